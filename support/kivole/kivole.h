// KivOLE's one form frmKivOLE, never shown: its Load reads the command text,
// checks every dropped file against the type the caller asked for, writes the
// names file into the start folder and reports in message boxes; every path
// ends the program.
#pragma once

#include <string_view>

namespace kivole {

// A dropped name that can count: a full path with its drive ("C:\..."). A
// fragment of a path split at a comma in its name is relative, and must never
// select a file of the current folder instead.
bool isDroppedPath(std::string_view name);

void frmKivOLE_Load();

}  // namespace kivole
