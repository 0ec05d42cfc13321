// The test that an EPS file was written by SCORE, applied to lines 1 and 2 as
// read: line 1 begins with "%!PS", line 2 holds "SCORE" in any letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv::eps {

// The message of the critical box when line `number` fails; nullopt when it passes
// (every line after the second passes).
std::optional<std::string> scoreEpsFault(int number, std::string_view line);

}  // namespace kiv::eps
