// The few toolkit calls that wxWidgets does not offer, made on the GTK library
// it runs on (looked up at run time; each does nothing where a call is missing).
#pragma once

namespace kiv::gui::gtk {

void useX11Only();             // before the toolkit starts: the X display, never Wayland
void quietenWarnings();        // GTK's own size warnings stay off standard error
// Widget metrics close to the classic desktop the forms were designed on: a
// small font and little padding, so that controls fit the places designed for them.
void useCompactStyle();
void useDialogFont();  // the same font for what the toolkit measures and draws itself
void closeMenuBar(void* gtkMenuBar);  // a menu bar that opened a menu without entries
void flushDisplay();                  // what was drawn or hidden reaches the screen now

}  // namespace kiv::gui::gtk
