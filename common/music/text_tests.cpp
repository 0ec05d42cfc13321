/*
 * Looks at characters only and parses no number, so a sign or a space simply counts as a
 * non-digit.
 */
#include "common/music/text_tests.h"

#include <algorithm>

namespace kiv {

std::int16_t countDecimals(std::string_view text) {
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    // "1.25" gives 4 - 1 - 1 = 2 and "1." gives 0.
    return static_cast<std::int16_t>(std::min<std::size_t>(text.size() - point - 1, INT16_MAX));
}

bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsAllDigits(std::string_view text) { return !text.empty() && IsDigits(text); }

}  // namespace kiv
