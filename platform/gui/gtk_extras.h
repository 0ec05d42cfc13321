// The few toolkit calls that wxWidgets does not offer, made on the GTK library
// it runs on (looked up at run time; each does nothing where a call is missing).
#pragma once

namespace kiv::gui::gtk {

void useX11Only();       // before the toolkit starts: the X display, never Wayland
void quietenWarnings();  // GTK's own size warnings stay off standard error
// Widget metrics close to the classic desktop the forms were designed on: a
// small font and little padding, so that controls fit the places designed for them.
void useCompactStyle();
void useDialogFont();                 // the same font for what the toolkit measures and draws itself
void closeMenuBar(void* gtkMenuBar);  // a menu bar that opened a menu without entries
// A list's rows as tight as the classic desktop's: no padding above and below the text.
void tightRows(void* gtkTreeView);
// A list that measures no row again as it grows: every row as high as the
// first, and its column as wide as setColumnWidth says (the toolkit would
// otherwise measure every row on every change of the list).
void fixedRows(void* gtkTreeView);
void setColumnWidth(void* gtkTreeView, int pixels);
// Scroll bars beside a list's rows, as the classic desktop's, not laid over them
// (an overlay bar hides the text of a narrow list).
void besideScrollBars(void* gtkScrolledWindow);
// A list's height of one row, and the height of its rows it shows now (0 where
// they cannot be told).
int rowHeight(void* gtkTreeView);
int visibleHeight(void* gtkTreeView);
// A check or option button narrower than its caption cuts the caption with an
// ellipsis instead of asking the toolkit for more room than its place has.
void ellipsizeCaption(void* gtkButton);
// A button shows `pixbuf` as its image (null: none), whatever the desktop's setting for images.
void showImage(void* gtkButton, void* pixbuf);
bool hasImage(void* gtkButton);
void flushDisplay();  // what was drawn or hidden reaches the screen now

}  // namespace kiv::gui::gtk
