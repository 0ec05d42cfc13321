/*
 * Prints a single in C's %G form and trims the mantissa apart from the exponent.
 */
#include "common/music/music_messages.h"

#include <cstdio>

namespace kiv::music {

std::string singleText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    // Split here so that trimming zeros can't eat into the exponent: 1.5E+10 would turn into
    // 1.5E+1.
    auto e = text.find('E');
    std::string mantissa = text.substr(0, e);
    std::string exponent = e == std::string::npos ? "" : text.substr(e);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + exponent;
}

}  // namespace kiv::music
