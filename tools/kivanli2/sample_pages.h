// The sample pages: every member of the listed libraries as one item on an
// invisible staff, with its library name, number and member name under it;
// and the font sample page of the phase-1 work file. Pure: tables out.
#pragma once

#include "library_list.h"

#include "common/music/item_table.h"

#include <string>
#include <vector>

namespace kivanli2 {

inline constexpr int kPageItems = 2000;
inline constexpr int kMostStaves = 32;
inline constexpr int kMostSymbols = 32;

struct PageLayout {
    int staves = 5;            // S
    int symbolsPerStaff = 10;  // n
    float staffSize = 1;
};

// A page of S staves with n symbols each fits the item table.
bool layoutFits(int staves, int symbolsPerStaff);

// The display size of member k of a library (by its base name).
float factor(const std::string& baseName, int k);

// The symbol pages in order; the last may be partly filled (or hold only its
// staves when no member is listed).
std::vector<kiv::music::ItemTable> symbolPages(const LibraryList& list, const PageLayout& layout);

// The font sample page of the work file's lines.
kiv::music::ItemTable fontSamplePage(const std::vector<std::string>& lines, float staffSize);

// The page file: folder, "\", prefix, four-digit number, ".MUS".
std::string pageFileName(const std::string& folder, const std::string& prefix, int page);

}  // namespace kivanli2
