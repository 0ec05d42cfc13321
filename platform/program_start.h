// What a program knows of its own start: its command text and start folder.
#pragma once

#include <string>

namespace kiv::platform {

// Called first in every main: records the command text (argv[1], leading blanks
// removed as Command$ does) and the start folder (the current folder, Windows form).
void startProgram(int argc, char** argv);

const std::string& commandText();
const std::string& startFolder();
// The deliverable's own file name ("KIVGETOS.EXE").
const std::string& programName();

}  // namespace kiv::platform
