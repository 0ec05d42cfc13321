// The two text helpers of the developer conversions: name casing of a text
// written in capitals, and the n-th field of a tab-separated line.
#pragma once

#include <string>
#include <string_view>

namespace kiv::shell {

// lowercase: every letter of a word lowered but its first ("SONG-BOOK OF TUNES"
// gives "Song-Book Of Tunes"); the first character of the text is never changed;
// the accented capitals of Windows-1252 are lowered wherever they stand, also at
// the start of a word; the letter after the first "-" is a capital.
std::string lowercase(std::string_view text);

// fldnr: field n (from 1) of a tab-separated text, up to its closing tab; the
// last field of a text without a closing tab runs to the end.
std::string fldnr(std::string_view text, int n);

}  // namespace kiv::shell
