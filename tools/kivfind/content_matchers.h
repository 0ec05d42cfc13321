// The matchers of the criteria tabs: each walks the item table of the file just
// read and counts how often it satisfies the tab's criterion.
#pragma once

#include "common/music/item_table.h"
#include "common/score_files/font_metrics.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kivfind {

using kiv::music::ItemTable;

// The three-way option frames; None where no option of the frame is chosen.
enum class Choice { None, Include, Exclude, Only };

struct TextOptions {
    bool latin = true;  // optLatin: texts not in a TimeScore font; else only those
    bool caseSensitive = false;
    bool wholeWord = false;                                  // chkWholeWord = 1
    const kiv::score_files::FontNameTable* fonts = nullptr;  // for isTimeScore; none: every text is Latin
};
int matchingString(const ItemTable& table, std::string_view s, const TextOptions& options);
int wildcardString(const ItemTable& table, std::string_view s, const TextOptions& options);

struct FontOptions {
    Choice outline = Choice::Include;
    Choice code10 = Choice::Include;
};
int matchingFont(const ItemTable& table, std::string_view s, const FontOptions& options);

// The page- and bar-number values of the project options.
struct ProjectNumbers {
    std::int16_t pageFont = 0, barFont = 0;
    float pageSize = 0, barSize = 0;
};
struct NumberOptions {
    std::string lower, upper;  // the two number fields
    bool barPage = false;      // optBarPage; else circle/box
    Choice circle = Choice::None, box = Choice::Include;
    bool pageInclude = true, barInclude = true;
    ProjectNumbers project;
};
int countNumber(const ItemTable& table, const NumberOptions& options);

int countSymbol(const ItemTable& table, std::string_view s, bool code9, bool code11);
int countLibrary(const ItemTable& table, std::string_view s);

struct Par1Options {
    std::string par1, parNumber, parValue, margin;
};
int countPar1(const ItemTable& table, const Par1Options& options);

// Helpers.
std::string removeFont(std::string_view text);
std::string removeText(std::string_view text);
bool equalFont(int font, std::string_view criterion);
bool IsDigitAlpha(char c);

}  // namespace kivfind
