// The lyric table: the syllables written below the staves (text items) and the
// dashes and extenders between them (horizontal lines), collected from every
// file of the selection, matched to their syllable line and sorted into
// reading order; and the staff systems that number the lyric lines.
#pragma once

#include "common/music/item_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivxlyr {

inline constexpr std::string_view kDash = "[dash]";
inline constexpr std::string_view kExtender = "[extender]";
inline constexpr std::string_view kLine = "[line]";  // a dash or extender without a syllable line

struct LyricEntry {
    int file = 0;      // position of the file in the selection, from 1
    std::string text;  // the syllable as read (font prefix included), or a marker
    int staff = 0;
    float base = 0;          // Par4
    float lineVertical = 0;  // a syllable's Par4; a matched marker's syllable line
    float sortPosition = 0;  // Par3 + Par11 for a syllable, Par3 for a marker
    int system = 0;
    float size = 0;  // Par6 of a syllable (1 for 0); 0 for a marker

    bool isSyllable() const { return text.empty() || text.front() != '['; }
};

// The staff systems: the staves that one barline at their left edge joins,
// numbered from the top of the page down and on across the files of a run.
struct SystemRow {
    int system = 0;
    int staff = 0;
    int file = 0;
};
struct SystemTable {
    std::vector<SystemRow> rows;
    int counter = 0;  // the last system number given
    // By file number: where the file's first row stands (no row before it is the file's).
    std::vector<std::size_t> firstRow;
};

void establishSystems(SystemTable& systems, const std::vector<kiv::music::Item>& items, int file);
// The system of a staff of a file (Par2 as it stands); 0 when no row has it.
int setSystem(const SystemTable& systems, int file, float staff);

enum class Classified { PassedOver, Added, FontModifier };
// Files one item: a syllable, a dash, an extender or nothing. FontModifier: a
// syllable candidate holds "_" after its font prefix (the caller tells and ends).
Classified classify(const kiv::music::Item& item, int file, int maxSyllable, const SystemTable& systems,
                    std::vector<LyricEntry>& table);

// Every dash and extender joins the first syllable line of its file and staff within its window.
void qualifyLines(std::vector<LyricEntry>& table);
// File ascending, staff descending, line vertical descending, position ascending; stable.
void sortLyrics(std::vector<LyricEntry>& table);

// The text without one font prefix ("_07" or "__07"), and the prefix's two digits.
std::string stripFont(std::string_view text);
std::string isolateFont(std::string_view text);

}  // namespace kivxlyr
