// The launcher panel's tab control, frames, labels and buttons as control
// definitions, laid out from the button table, for the panel's form.
#pragma once

#include "platform/forms/form_def.h"

#include <vector>

namespace kiv::shell {

// Laid out for the panel's client area of 8610 x 6000 twips: the tab control on
// the left, the panel's own buttons in a column on its right, the developer
// frame below the tabs.
// Rows of the column right of the tab control (directly on the panel).
inline constexpr int kSideLeft = 6840, kSideWidth = 1650;
inline constexpr int kSideRowTops[] = {240, 840, 1320, 1800, 2280, 3840, 4320, 5505};

// The tab control tabLogo, the frames of its tabs, the labels beside the
// buttons, every launcher button, and the developer frame fraDeveloper
// (hidden; the start-up shows it in developer mode). Containers come first.
std::vector<forms::ControlDef> launcherControls();

}  // namespace kiv::shell
