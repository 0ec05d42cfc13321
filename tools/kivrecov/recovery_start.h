// What the recovery is started with: a command text "path" or "path n" (n the
// number of items the validation could read), the first name of NAMES.KIV, and
// the runner that starts the selector and the viewer.
#pragma once

#include <string>
#include <string_view>

namespace kivrecov {

struct StartRequest {
    std::string path;
    int itemLimit = 0;
};

// The count is the whole number after the last blank, so that a path holding
// blanks arrives whole; without one the whole text is the path.
StartRequest parseCommandText(std::string_view text);

// The first usable name of the names file, as written; empty when there is none.
std::string readFirstName(std::string_view namesFilePath);

// The folder a command runs in: the folder of its program, or the current one.
// Ends the program for a command that names no ".EXE" or ".BAT".
std::string SetPathName(std::string_view command);

// Runs the command in its program's folder and waits; the current folder comes back.
void RunAndWait(std::string_view command);

}  // namespace kivrecov
