/*
 * Changes case, compares and trims single-byte text, touching no letters outside a-z and so
 * independent of the locale.
 */
#include "platform/ascii_text.h"

namespace kiv::platform {
std::string asciiUpper(std::string_view s) {
    std::string u(s);
    asciiUpperInPlace(u);
    return u;
}

void asciiUpperInPlace(std::string& s) {
    for (char& c : s) c = asciiUpperOf(c);
}

bool asciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpperOf(a[i]) != asciiUpperOf(b[i])) return false;
    return true;
}

std::string trimmed(std::string_view s) {
    auto b = s.find_first_not_of(" \t");
    // Text of blanks alone has no first character to keep; for " ab " b is 1 and e is 2, so two
    // characters are taken.
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace kiv::platform
