// frmSplit's layout: the input, output, passing, voicing and cueing frames of
// the part extraction, its physical-extraction frame, buttons and menus.
#pragma once

#include "platform/forms/form_def.h"

#include <array>
#include <string_view>

namespace kiv::companions {

inline constexpr int kSplitHeight = 6660;  // twips, on an "XP" platform

// The six left-barline options, in the order of the profile's values None .. AccoladeLine.
inline constexpr std::array<std::string_view, 6> kLeftBarLineOptions{
    "optSplitLeftBarLineNone", "optSplitLeftBarLineLine",      "optSplitLeftBarLineBrace",
    "optSplitLeftBarLineAcco", "optSplitLeftBarLineBraceLine", "optSplitLeftBarLineAccoLine"};
// The begin-indicator fields and their labels, in the profile's order.
inline constexpr std::array<std::string_view, 5> kBeginFields{"panSplitA2", "panSplit1", "panSplit2", "panSplitDiv",
                                                              "panSplitUnis"};
inline constexpr std::array<std::string_view, 5> kBeginLabels{"lblSplitA2", "lblSplit1", "lblSplit2", "lblSplitDiv",
                                                              "lblSplitUnis"};

forms::FormDef splitForm();

}  // namespace kiv::companions
