// The layout of the project-options panel frmGlobalOptions: the project name
// above a tab control of ten tabs (two of them with sub-tabs), Return below.
// Fields are clicked, not typed into; the "?" buttons only carry tool tips.
#pragma once

#include "platform/forms/form_def.h"

#include <array>
#include <string_view>

namespace kiv::services {

inline constexpr std::string_view kGlobalOptionsForm = "frmGlobalOptions";
inline constexpr int kGlobalOptionsHeight = 6660;  // twips, before the platform's extra height

// The tabs of SSTab1 in their order; the panel opens on "General".
inline constexpr std::array<std::string_view, 10> kOptionTabs{"SCORE",      "Page number", "Bar number", "Plate number",
                                                              "Rehearsals", "Lyrics",      "Fingering",  "General",
                                                              "3rd party",  "Other"};
inline constexpr int kGeneralTab = 7;

// The captions of optPanelPreference(0..2): those of the launcher's tabs 0, 1 and 2.
inline constexpr std::array<std::string_view, 3> kPanelPreferenceCaptions{"Main", "Utilities", "Special"};

forms::FormDef globalOptionsForm();

}  // namespace kiv::services
