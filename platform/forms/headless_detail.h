// Text helpers shared by the parts of the headless back end.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace kiv::forms::headless_detail {

inline std::string lower(std::string_view s) {
    std::string l(s);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

inline bool sameIgnoringCase(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

}  // namespace kiv::forms::headless_detail
