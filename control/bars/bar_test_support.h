// Test support of bar numbering: item tables from parameter lists, and the real
// SCORE files of the fixtures.
#pragma once

#include "common/music/item_table.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace kiv::bars::testing {

// An item from its parameters P1, P2, ...
inline music::Item item(std::initializer_list<float> pars) {
    music::Item i;
    int n = 1;
    for (float p : pars) i.par[static_cast<std::size_t>(n++)] = p;
    return i;
}

inline music::ItemTable table(std::initializer_list<music::Item> items) {
    music::ItemTable t(2000);
    for (const auto& i : items) t.append(i);
    return t;
}

// The bytes of a fixture music file ("chopin2801.mus").
inline std::string fixture(const char* name) {
    std::ifstream in(std::filesystem::path(KIV_FIXTURES_DIR) / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace kiv::bars::testing
