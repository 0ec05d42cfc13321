// Two text helpers of the launcher panel that the developer conversions use on
// names of persons and works written in capitals, and on tab-separated lines.
#pragma once

#include <string>
#include <string_view>

namespace kiv::shell {

// Name casing: every word keeps its first letter and lowers the rest. The first
// character is never changed; a capital A-Z is lowered unless a blank stands
// before it; the 23 accented capitals of the Western code page are lowered
// everywhere; the letter after the first "-" becomes a capital.
// lowercase("SONG-BOOK OF TUNES") == "Song-Book Of Tunes".
std::string lowercase(std::string_view text);

// Field n (from 1) of a text whose fields end in a tab. A last field without
// its tab is the rest of the text; a field beyond the end is empty.
std::string fldnr(std::string_view text, int n);

}  // namespace kiv::shell
