// Rounding as the programs round: to the nearest whole number, halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>

namespace kiv::music {

// Independent of the floating-point environment. NaN stays NaN.
inline double roundHalfEven(double x) {
    double f = std::floor(x);
    double d = x - f;
    if (d < 0.5) return f;
    if (d > 0.5) return f + 1;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// A rounded value held in 16 bits; out of range (or NaN) it is clamped, so that no
// hostile parameter stops the program.
inline std::int16_t roundTo16Clamped(double x) {
    double r = roundHalfEven(x);
    if (std::isnan(r)) return 0;
    if (r > INT16_MAX) return INT16_MAX;
    if (r < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(r);
}

}  // namespace kiv::music
