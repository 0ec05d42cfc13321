// Item tables of pages for the tests.
#pragma once

#include "page_file.h"

#include "common/music/music_file_builder.h"

#include <initializer_list>

namespace kivsystem {

inline kiv::music::ItemTable tableOf(std::initializer_list<kiv::music::Item> items) {
    kiv::music::ItemTable t = pageTable();
    for (const kiv::music::Item& i : items) t.append(i);
    return t;
}

}  // namespace kivsystem
