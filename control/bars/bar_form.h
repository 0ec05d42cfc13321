// The layout of frmBar, the bar-number panel: navigation, the page picture, the
// analysis frame, the colour legend, the pop-up lists and the menus.
#pragma once

#include "platform/forms/form_def.h"

namespace kiv::bars {

inline constexpr int kBarPanelWidth = 11700;
inline constexpr int kBarPanelHeight = 6660;

forms::FormDef barForm();

}  // namespace kiv::bars
