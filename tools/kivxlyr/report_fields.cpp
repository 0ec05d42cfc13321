#include "report_fields.h"

#include <cmath>
#include <cstdio>

namespace kivxlyr {

std::string myFormatI(long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

namespace {

// "####.###": no zero before the point, the point always, up to three fraction digits.
std::string patternText(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", std::fabs(static_cast<double>(value)));
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.starts_with("0.")) text.erase(0, 1);
    bool negative = std::signbit(value) && text != ".";
    return (negative ? "-" : "") + text;
}

}  // namespace

std::string myFormatR(float value) {
    std::string text = patternText(value);
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    // The point moves to column 5; digits before it beyond four drop off.
    for (std::size_t guard = 0; text[4] != '.' && guard < 64; ++guard) text = text.substr(1) + " ";
    if (text.ends_with(".   ")) text = text.substr(0, 4) + "    ";
    if (text.find_first_not_of(' ') == std::string::npos) return "   0.0  ";
    return text;
}

}  // namespace kivxlyr
