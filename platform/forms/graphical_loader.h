// The graphical back end is a module of its own (platform/gui/), loaded only
// when a program needs real windows: a program that shows nothing never loads
// the toolkit and its libraries, and starts at once.
#pragma once

#include "platform/forms/backend.h"

#include <filesystem>
#include <memory>

namespace kiv::forms {

// The back end of a program that may show real windows (a display is there and
// no session script is named): the graphical one, loaded when the program first
// needs it: it loads a form with controls, changes or shows a form, asks the
// user, waits for the user, or looks at the screen. Until then the toolkit stays
// out. Where the module or the display cannot be had, the headless back end
// without a user takes over.
std::unique_ptr<Backend> graphicalOnFirstUse();

// The file of the module: beside the program's executable (its real file, when
// the program was started through a link).
std::filesystem::path graphicalModulePath();

// The graphical back end on the display named by DISPLAY; null when there is no
// display, or the module or the toolkit cannot be had (then a line on standard
// error says why, unless there simply is no display).
std::unique_ptr<Backend> loadGraphicalBackend();

// The module's one entry: starts the toolkit and makes the back end; false when
// the display cannot be opened.
using GraphicalEntry = bool (*)(std::unique_ptr<Backend>& backend);
inline constexpr const char* kGraphicalEntryName = "kivGraphicalBackend";

}  // namespace kiv::forms
