// frmInput's layout: the key, time-signature, left-bar-line and bar-line
// stacking options of staff notation, the strings, parts and staff size of
// tablature, the click delay, the current work file and the commands.
#pragma once

#include "platform/forms/form_def.h"

#include <array>
#include <string_view>
#include <utility>

namespace kiv::companions {

inline constexpr int kInputHeight = 6660;  // twips, on an "XP" platform

// Each option and the value it records.
using OptionValue = std::pair<std::string_view, std::string_view>;
inline constexpr std::array<OptionValue, 15> kKeyOptions{{
    {"optInputNone", ""},
    {"optInput1f", "1f"},
    {"optInput2f", "2f"},
    {"optInput3f", "3f"},
    {"optInput4f", "4f"},
    {"optInput5f", "5f"},
    {"optInput6f", "6f"},
    {"optInput7f", "7f"},
    {"optInput1s", "1s"},
    {"optInput2s", "2s"},
    {"optInput3s", "3s"},
    {"optInput4s", "4s"},
    {"optInput5s", "5s"},
    {"optInput6s", "6s"},
    {"optInput7s", "7s"},
}};
inline constexpr std::array<OptionValue, 8> kTimeOptions{{
    {"optInput2t4", "2/4"},
    {"optInput3t4", "3/4"},
    {"optInput4t4", "4/4"},
    {"optInput3t8", "3/8"},
    {"optInput6t8", "6/8"},
    {"optInput9t8", "9/8"},
    {"optInputCom", "COM"},
    {"optInputCut", "CUT"},
}};
inline constexpr std::array<OptionValue, 3> kLeftBarOptions{{
    {"optInputLeftBarNone", ""},
    {"optInputLeftBarBracket", "BRACKET"},
    {"optInputLeftBarAccolade", "ACCOLADE"},
}};
inline constexpr std::array<OptionValue, 4> kStackOptions{{
    {"optInputStack1", "1"},
    {"optInputStack2", "2"},
    {"optInputStack21", "21"},
    {"optInputStackAll", "ALL"},
}};

forms::FormDef inputForm();

}  // namespace kiv::companions
