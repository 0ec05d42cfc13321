// What a program knows of its own start: its command text and start folder.
#pragma once

#include <string>

namespace kiv::platform {

// Called first in every main: records the command text (argv[1], leading blanks
// removed as Command$ does), the start folder (the current folder, Windows form)
// and the program's name (argv[0] after its last "\" or "/").
void startProgram(int argc, char** argv);

const std::string& commandText();
// The start folder; before startProgram (in tests) the current folder.
const std::string& startFolder();
// The deliverable's own file name ("KIVGETOS.EXE").
const std::string& programName();

}  // namespace kiv::platform
