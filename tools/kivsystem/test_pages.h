// Staves, barlines and item tables of pages for the tests.
#pragma once

#include "page_file.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <initializer_list>

namespace kivsystem {

// A staff item: staff number, instrument id (Par9).
inline kiv::music::Item staff(float number, float id = 0) {
    return kiv::music::itemOf({8, number, 0, 0, 0, 0, 0, 0, id});
}
// A barline: staff number, position, Par4 (span), Par5 (type).
inline kiv::music::Item barline(float number, float x, float span = 1, float type = 0) {
    return kiv::music::itemOf({14, number, x, span, type});
}

inline kiv::music::ItemTable tableOf(std::initializer_list<kiv::music::Item> items) {
    return kiv::testkit::tableOf(items, pageTable().limit());
}

}  // namespace kivsystem
