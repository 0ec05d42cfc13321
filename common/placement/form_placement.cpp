/*
 * Copies a form's geometry, lets positionPanel change the copy against the application's screen
 * size, and sets the result on the form.
 */
#include "common/placement/form_placement.h"

#include "platform/forms/application.h"

namespace kiv::placement {
namespace {

ScreenSize appScreen() { return {forms::app().screenWidth(), forms::app().screenHeight()}; }

}  // namespace

PanelGeometry geometryOf(forms::Form& form) { return {form.left(), form.top(), form.width(), form.height()}; }

// Only the position is set; width and height in g are ignored, so the form keeps its size.
void placeAt(forms::Form& form, const PanelGeometry& g) {
    form.setLeft(g.left);
    form.setTop(g.top);
}

void positionForm(forms::Form& form, Placement placement) {
    PanelGeometry g = geometryOf(form);
    positionPanel(g, placement, appScreen());
    placeAt(form, g);
}

void positionForm(forms::Form& form, Placement placement, const platform::ProfileSection& kiv) {
    PanelGeometry g = geometryOf(form);
    positionPanel(g, placement, appScreen(), kiv);
    placeAt(form, g);
}

}  // namespace kiv::placement
