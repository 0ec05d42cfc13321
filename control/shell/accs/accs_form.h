// The layout of the ACCS front end frmAccs.
#pragma once

#include "platform/forms/form_def.h"

namespace kiv::shell {

inline constexpr int kAccsHeight = 6660;  // twips, before the platform's extra height

forms::FormDef accsForm();

}  // namespace kiv::shell
