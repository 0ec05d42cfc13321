// The form frmKivXlyr of KivXlyr, as data.
#pragma once

#include "platform/forms/form_def.h"

namespace kivxlyr {

inline constexpr int kPanelWidth = 8700;   // twips, outer
inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef xlyrForm();

}  // namespace kivxlyr
