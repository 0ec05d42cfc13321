// The four panels of the duplicate cleaner, as designed.
#pragma once

#include "platform/forms/form_def.h"

namespace kivclean {

inline constexpr int kPhaseHeight = 6660;   // twips, phases 1 to 3, on "XP"
inline constexpr int kPhase4Height = 7500;  // twips, on "XP"
inline constexpr int kPhase4Width = 14085;

kiv::forms::FormDef phase1Form();
kiv::forms::FormDef phase2Form();
kiv::forms::FormDef phase3Form();
kiv::forms::FormDef phase4Form();

}  // namespace kivclean
