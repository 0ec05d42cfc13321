// The current work file of the note-input companions: the first line of the
// parameter file KIVINPUT.PAR / KIVINTAB.PAR names it; the panel shows it,
// steps the number at the end of the name and erases its keyboard-input file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

// The name as the panel shows it: right-trimmed and upper-cased.
std::string shownWorkFile(std::string_view line);

// The name with the number at its end one lower or higher, in the same width:
// SONG09 up is SONG10, SONG99 up SONG00, SONG00 down SONG99; a name without
// digits at its end stays as it is.
std::string steppedWorkFile(std::string_view line, bool up);

// The parameter file's lines after a step: line 1 replaced, the others kept
// (the companions may keep more in the file than its first line).
std::vector<std::string> steppedParameterLines(std::vector<std::string> lines, bool up);

// A work file name that can only name a file of the SCORE folder.
bool plainWorkFileName(std::string_view shown);

}  // namespace kiv::companions
