// Item tables of pages for the tests.
#pragma once

#include "page_file.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <initializer_list>

namespace kivsystem {

inline kiv::music::ItemTable tableOf(std::initializer_list<kiv::music::Item> items) {
    return kiv::testkit::tableOf(items, pageTable().limit());
}

}  // namespace kivsystem
