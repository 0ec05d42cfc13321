// Item tables built from items, for the tests of the passes over a page.
#pragma once

#include "common/music/item_table.h"

#include <vector>

namespace kiv::testkit {

// A table of `limit` rows (the reader's usual 2000) holding the items in order.
inline music::ItemTable tableOf(const std::vector<music::Item>& items, int limit = 2000) {
    music::ItemTable t(limit);
    for (const music::Item& i : items) t.append(i);
    return t;
}

}  // namespace kiv::testkit
