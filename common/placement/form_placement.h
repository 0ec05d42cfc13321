// The one adapter between a form and the panel placement: a form's position and
// size as the placement takes them, its placed position given back, and a form
// placed on the screen the programs are given.
#pragma once

#include "common/placement/panel_placement.h"
#include "platform/forms/form.h"
#include "platform/profile.h"

namespace kiv::placement {

PanelGeometry geometryOf(forms::Form& form);
void placeAt(forms::Form& form, const PanelGeometry& g);
// positionPanel on the form, with the screen of forms::app() (and [KIV] as read, where given).
void positionForm(forms::Form& form, Placement placement);
void positionForm(forms::Form& form, Placement placement, const platform::ProfileSection& kiv);

}  // namespace kiv::placement
