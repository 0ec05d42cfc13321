// The number and column forms of the comparison report KIVPROOF.TXT.
#pragma once

#include <string>
#include <string_view>

namespace kivproof {

// The 31-character label field " . . . ... " overwritten from its start by `label`.
std::string labelField(std::string_view label);
// `value` followed by blanks up to `width` characters; a longer value is kept whole.
std::string padded(std::string_view value, std::size_t width);
// The plain form with blanks in front up to 4 characters.
std::string fmtI4(double value);
// An 8-character field aligned on the decimal point ("  12.5  ", "    .   " for 0).
std::string fmt(float value);
std::string twoDigits(double value);           // "00"
std::string withLeadingZero(double value);     // "##0.###"
std::string withoutLeadingZero(double value);  // "###.###"

inline constexpr std::string_view kDetailIndent = "                        ";  // 24 blanks

}  // namespace kivproof
