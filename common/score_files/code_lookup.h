// The lookup of a SCORE code in SCORE's code table CODE9.DAT.
#pragma once

#include <string>
#include <string_view>

namespace kiv::score_files {

// LookupCodeLine: a 4-character code beginning with "3" gives the first
// CODE9.DAT line that begins with it (trailing blanks removed); a font prefix
// "_" + two digits gives itself; anything else, or no match, gives empty.
std::string LookupCodeLine(std::string_view code, std::string_view code9Path);

}  // namespace kiv::score_files
