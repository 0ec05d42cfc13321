// Text helpers over single-byte strings, as the programs compare and trim them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// The line break of the programs' texts, messages and files.
inline constexpr const char* kCrLf = "\r\n";

std::string upperCase(std::string_view s);                   // ASCII letters a-z to A-Z
std::string lowerCaseAZ(std::string_view s);                 // lowers A-Z only
std::string trimBlanks(std::string_view s);                  // leading and trailing blanks (" ")
std::string trimRight(std::string_view s);                   // trailing blanks (" ")
std::string_view withoutTrailingBlanks(std::string_view s);  // trimRight as a view of `s`
bool startsWith(std::string_view s, std::string_view prefix);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::vector<std::string> splitOn(std::string_view s, char separator);

// The characters after the first "."; 0 when there is none.
std::int16_t countDecimals(std::string_view text);
// Every character is a digit 0 .. 9; true for an empty text.
bool IsDigits(std::string_view text);
// Every character is a digit 0 .. 9; false for an empty text.
bool IsAllDigits(std::string_view text);

}  // namespace kiv
