// The widget of each kind of control: how it is made, bound to the user's
// actions, and brought up to the model's state.
#pragma once

#include <wx/cursor.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace kiv::gui {

class FormWindow;
struct ControlWidget;

// Makes the widget of `w.control` on `parent` (null for what has no window:
// menu entries, timers, lines, shapes) and binds its events.
wxWindow* createWidget(FormWindow& window, ControlWidget& w, wxWindow* parent);
// Puts the control's present state on its widget, at `place` (pixels in its parent).
void applyWidget(FormWindow& window, ControlWidget& w, const wxRect& place);

wxCursor cursorFor(int mousePointer);

class Surface;
// Adds the page of tab `tab` to a tab control.
Surface* addTabPage(FormWindow& window, ControlWidget& w, int tab);  // the model's pointer numbers; 0: the window's own

}  // namespace kiv::gui
