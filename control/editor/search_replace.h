// The Text (16) tab's "Search and replace": a string replaced by another in the
// body of text items, never in their leading font prefix; filters by font and
// size, whole words only, whole texts with their fonts, and the two special
// searches "$barre$" (barre marks C1 .. C19 to Roman numerals) and
// "$cyrillic$" (font 55 and the character of code 195).
#pragma once

#include "edits.h"
#include "pass_dialogs.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::editor {

struct SearchOptions {
    bool active = false;                    // "Search and replace" is the tab's edit
    std::string search = {}, replace = {};  // the two boxes as they stand (with their delimiters)
    bool includeFont = false;               // "Text string including font(s)"
    bool wholeWord = false;
    bool verify = false;
    bool fontFilter = false;
    std::string font = "00";
    bool sizeFilter = false;
    float size = 1, margin = 0.01f;
};
SearchOptions searchOptions(forms::Form& panel);

// Not a digit or a letter a-z / A-Z: a word ends there.
bool isTextDelimiter(char c);
// A text between two quote marks or two apostrophes: its content; any other text as it is.
std::string undelimited(std::string_view text);
// I .. XIX for 1 .. 19.
std::string romanNumeral(int n);

// Search and replace in one text item; the item is deleted when nothing but its
// prefix is left. A special search puts its replacement into `replaceBox`.
ItemOutcome searchReplace(music::Item& text, int index, const SearchOptions& options, RunCounters& counters,
                          const PassDialogs& dialogs, std::optional<std::string>& replaceBox);

}  // namespace kiv::editor
