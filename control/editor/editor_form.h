// The layout of frmEdit, the batch editor: the tab control with one edit a
// tab, and the frame below it with the file being processed, the progress,
// the backup box and the selection and run buttons.
#pragma once

#include "platform/forms/form_def.h"

#include <array>
#include <string_view>

namespace kiv::editor {

inline constexpr int kEditHeight = 6660;  // twips, on an "XP" platform

// The tabs of tabEdit, in order; Run dispatches on the index.
inline constexpr std::array<std::string_view, 14> kTabCaptions{
    "Clef (3)", "Rest (2)", "Staff (8)", "Text (16)", "Nmbrs(10)", "Barline(14)", "General",
    "Offset",   "Slur (5)", "Line (4)",  "-",         "Lyrics",    "Font",        "Special"};
enum Tab : int {
    kClefTab = 0,
    kRestTab,
    kStaffTab,
    kTextTab,
    kNumbersTab,
    kBarlineTab,
    kGeneralTab,
    kOffsetTab,
    kSlurTab,
    kLineTab,
    kDashTab,
    kLyricsTab,
    kFontTab,
    kSpecialTab,
};

// The controls that only developer mode shows.
inline constexpr std::array<std::string_view, 12> kDeveloperControls{
    "cmdProjectCleanup", "cmdHalve",     "cmdMidiPrep",      "cmdAugDots",         "cmdBeamEnds", "cmd16to10",
    "cmdTextAccent",     "cmdLHfingers", "txtLHfingerPar16", "optEditFingerDispl", "cmdEdit2",    "lblKivEdit2"};
// The ones a click on the bare panel shows and hides in developer mode.
inline constexpr std::array<std::string_view, 6> kToggledControls{"cmdAugDots",    "cmdBeamEnds",  "cmd16to10",
                                                                  "cmdTextAccent", "cmdLHfingers", "txtLHfingerPar16"};

// The eight fields of the Line tab that the profile KIVEDIT.PRO keeps, with
// their keys and the texts the panel starts with.
struct ProfileField {
    std::string_view key;
    std::string_view control;
    std::string_view initial;
};
inline constexpr std::array<ProfileField, 8> kProfileFields{{
    {"RVBheightLine", "txtRVBheightLine", "14.0"},
    {"RVBheight", "txtRVBheight", "-1.0"},
    {"RVBdotCorr", "txtRVBdotCorr", "0.6"},
    {"RVBwidth", "txtRVBwidth", "1.0"},
    {"RVBhalfOffsetLeft", "txtRVBhalfOffsetLeft", "-2.0"},
    {"RVBhalfOffsetRite", "txtRVBhalfOffsetRite", "4.0"},
    {"RVBwholeOffsetLeft", "txtRVBwholeOffsetLeft", "-.5"},
    {"RVBwholeOffsetRite", "txtRVBwholeOffsetRite", "2.5"},
}};

forms::FormDef editForm();

}  // namespace kiv::editor
