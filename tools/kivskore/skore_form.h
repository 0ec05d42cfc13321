// The form frmSkore of KivSkore, as data: the selection buttons, the SCORE,
// PAGE, DRAW and JUST buttons, the Scorlas print area, the folders shown, the
// hidden hint lists and the menus.
#pragma once

#include "platform/forms/form_def.h"

namespace kivskore {

inline constexpr int kPanelWidth = 9180;   // twips, outer
inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"
inline constexpr int kPrintScrHintWidth = 5400;

kiv::forms::FormDef skoreForm();

}  // namespace kivskore
