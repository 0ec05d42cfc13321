// The launcher panel frmLogo as data: one table of its controls (the tab
// control with the launcher buttons, the panel's own buttons, the developer
// frame, the menu bar, the timer). Handlers are attached to the Form built
// from it (switchboard.cpp, launcher_buttons.cpp).
//
// A launcher button is a row of the button table (buttons/launcher_buttons.cpp),
// which also lays it out; anything else is a plain ControlDef row in
// logo_panel.cpp. Containers (tabs, frames, menus) come before what they hold.
#pragma once

#include "platform/forms/form_def.h"

namespace kiv::shell {

// The panel's outer size as designed; the start-up sets the height for the platform.
inline constexpr int kLogoWidth = 8700;
inline constexpr int kLogoHeight = 6660;
inline constexpr int kTimer1Interval = 2000;  // ms between two records of the panel position

forms::FormDef logoPanelDefinition();

}  // namespace kiv::shell
