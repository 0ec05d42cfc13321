// KivSystem's panel frmKivSystem as data.
#pragma once

#include "platform/forms/form_def.h"

namespace kivsystem {

inline constexpr int kPanelHeight = 6660;  // twips, outer, on "XP"

kiv::forms::FormDef kivSystemForm();

}  // namespace kivsystem
