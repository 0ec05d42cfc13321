// Two text tests the panels use on values typed by the user.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiv {

// The characters after the first "."; 0 when there is none.
std::int16_t countDecimals(std::string_view text);

// Every character is a digit 0 .. 9; true for an empty text.
bool IsDigits(std::string_view text);
// Every character is a digit 0 .. 9; false for an empty text.
bool IsAllDigits(std::string_view text);

}  // namespace kiv
