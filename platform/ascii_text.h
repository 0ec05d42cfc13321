// Small text helpers of the platform layer: ASCII case and blank trimming over
// single-byte strings. (common/strings.h holds the suite's own; this layer
// cannot depend on it.)
#pragma once

#include <string>
#include <string_view>

namespace kiv::platform {

// a-z to A-Z, every other byte as it is.
constexpr char asciiUpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string asciiUpper(std::string_view s);
void asciiUpperInPlace(std::string& s);
bool asciiEqualsIgnoreCase(std::string_view a, std::string_view b);
// Without leading and trailing blanks and tabs.
std::string trimmed(std::string_view s);

}  // namespace kiv::platform
