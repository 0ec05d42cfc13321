/*
 * Formats a double with a digit pattern. The pattern sets the number of decimals and the fewest
 * digits on each side of the point; the rounded magnitude is printed in full, then trimmed and
 * padded to fit. The sign goes on last.
 */
#include "common/vb_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kiv {

std::string vbFormat(double value, std::string_view pattern) {
    auto point = pattern.find('.');
    std::string_view whole = pattern.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    auto minWhole = static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '0'));
    auto minFraction = static_cast<std::size_t>(std::count(fraction.begin(), fraction.end(), '0'));
    int decimals = static_cast<int>(fraction.size());
    if (!std::isfinite(value)) return std::to_string(value);
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale) / scale;  // half away from zero
    // Holds the 309 whole digits of the largest double.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string digits = buffer;
    std::string integer = digits.substr(0, digits.find('.'));
    std::string decimalsText = decimals > 0 ? digits.substr(digits.find('.') + 1) : std::string();
    while (decimalsText.size() > minFraction && decimalsText.back() == '0') decimalsText.pop_back();
    // 0.5 with "###.###" loses its "0" and gives ".5"; "0000.000" pads the empty whole part back
    // to "0000.500".
    std::size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? std::string() : integer.substr(first);
    if (integer.size() < minWhole) integer.insert(0, minWhole - integer.size(), '0');
    // Tests the rounded value, so -0.0001 at three decimals gives "0." without a sign.
    bool negative = value < 0 && rounded != 0;
    std::string text = (negative ? "-" : "") + integer;
    if (point != std::string_view::npos) text += "." + decimalsText;
    return text;
}

}  // namespace kiv
