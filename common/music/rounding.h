// A rounded parameter value held in 16 bits (kiv::roundHalfEven, halves to the even neighbour).
#pragma once

#include "common/vb_numbers.h"

#include <cmath>
#include <cstdint>

namespace kiv::music {

using kiv::roundHalfEven;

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
