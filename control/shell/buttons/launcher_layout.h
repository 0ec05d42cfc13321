// The launcher panel's tab control, frames, labels and buttons as control
// definitions, laid out from the button table, for the panel's form.
#pragma once

#include "platform/forms/form_def.h"

#include <vector>

namespace kiv::shell {

// The panel's client area these controls are laid out for, in twips.
inline constexpr int kLogoClientWidth = 9000;
inline constexpr int kLogoClientHeight = 6000;

// The tab control tabLogo, the frames of its tabs, the labels beside the
// buttons, every launcher button, and the developer frame fraDeveloper
// (hidden; the start-up shows it in developer mode). Containers come first.
std::vector<forms::ControlDef> launcherControls();

}  // namespace kiv::shell
