// A value read from a file made a whole number that may index a table, count
// rows, span staves or bound a loop. NaN, infinities and values outside the
// caller's range give no number, so the caller takes its own error path; no
// such value is ever converted unchecked (a conversion of NaN or of a value
// beyond the int range is undefined).
#pragma once

#include "common/vb_numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kiv::music {

// The value rounded half to even, when the result lies in lo .. hi.
inline std::optional<int> wholeWithin(double value, int lo, int hi) {
    double r = roundHalfEven(value);
    if (!(r >= lo && r <= hi)) return std::nullopt;  // NaN compares false
    return static_cast<int>(r);
}

// The value cut to its whole part (toward zero), when the result lies in lo .. hi.
inline std::optional<int> truncatedWithin(double value, int lo, int hi) {
    if (!std::isfinite(value)) return std::nullopt;
    double t = std::trunc(value);
    if (!(t >= lo && t <= hi)) return std::nullopt;
    return static_cast<int>(t);
}

// The value rounded half to even and held within lo .. hi; NaN gives `ifNaN`.
// For a bound that may be reached but not passed (a span beyond the staves
// that exist ends at the last of them).
inline int wholeClamped(double value, int lo, int hi, int ifNaN) {
    double r = roundHalfEven(value);
    if (std::isnan(r)) return ifNaN;
    return static_cast<int>(std::clamp(r, static_cast<double>(lo), static_cast<double>(hi)));
}

// The value cut to its whole part and held within lo .. hi; NaN gives `ifNaN`.
inline int truncatedClamped(double value, int lo, int hi, int ifNaN) {
    if (std::isnan(value)) return ifNaN;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace kiv::music
