// The colours of the suite's forms, as 0xRRGGBB: every form names its colours
// here, so that one colour is one value everywhere.
#pragma once

namespace kiv::forms {

inline constexpr int kBlack = 0x000000;
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kRed = 0xFF0000;
inline constexpr int kBlue = 0x0000FF;
inline constexpr int kCyan = 0x00FFFF;
inline constexpr int kMagenta = 0xFF00FF;
inline constexpr int kYellow = 0xFFFF00;       // a field that shows the system's or the run's state
inline constexpr int kLightYellow = 0xFFFF80;  // a field that another panel sets
inline constexpr int kPaleYellow = 0xFFFFC0;
inline constexpr int kLightCyan = 0xC0FFFF;  // a field the user types into
inline constexpr int kLightGreen = 0x80FF80;
inline constexpr int kPaleGreen = 0xC0FFC0;
inline constexpr int kLightBlue = 0x8080FF;
inline constexpr int kPaleBlue = 0xC0C0FF;
inline constexpr int kPink = 0xFFC0C0;
inline constexpr int kLightGrey = 0xE0E0E0;
inline constexpr int kSilver = 0xC0C0C0;
inline constexpr int kWindowBackground = 0xF0F0F0;  // a window's own face

}  // namespace kiv::forms
