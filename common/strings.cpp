/*
 * Small text helpers that work on views and leave their input unchanged.
 */
#include "common/strings.h"

#include "platform/ascii_text.h"

#include <algorithm>

namespace kiv {

std::string upperCase(std::string_view s) { return platform::asciiUpper(s); }

std::string lowerCaseAZ(std::string_view s) {
    std::string l(s);
    for (char& c : l)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return l;
}

std::string trimBlanks(std::string_view s) {
    auto b = s.find_first_not_of(' ');
    // A text of blanks only ends here, since substr would throw with npos as its start.
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// substr stops at the end of the text, so a prefix longer than the text simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return upperCase(a) == upperCase(b); }

std::vector<std::string> splitOn(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the last character to add the final part: "a,,b" gives three parts, an
    // empty text one empty part.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            parts.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string trimRight(std::string_view s) { return std::string(withoutTrailingBlanks(s)); }

// The result points into the caller's text and must not outlive it.
std::string_view withoutTrailingBlanks(std::string_view s) {
    auto e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

std::int16_t countDecimals(std::string_view text) {
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    // Capped at 32767 before narrowing, so a very long text cannot turn negative.
    return static_cast<std::int16_t>(std::min<std::size_t>(text.size() - point - 1, INT16_MAX));
}

bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsAllDigits(std::string_view text) { return !text.empty() && IsDigits(text); }

}  // namespace kiv
