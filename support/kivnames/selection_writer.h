// The end of every completed selection: the selection list becomes the names
// file that the caller loads. NAMES.KIV and NAMES2.KIV get each file's short
// path in upper case; any other names file gets the long path.
#pragma once

#include "selector_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivnames {

// Ascending by listed name in character-code order (upper case before lower);
// equal names keep their order.
void sortSelection(std::vector<SelectedFile>& selection);

// The lines of the names file for a sorted selection.
std::vector<std::string> namesLines(const std::vector<SelectedFile>& selection, std::string_view namesFileName);

// A path with each short component ("MUSICF~1", upper case) replaced by the
// folder entry whose short name it is; empty for a text without "\".
std::string LongPath(std::string_view path);

// writeNamesFile: sorts the selection and writes the names file. A file that
// cannot be written is reported and ends the program, leaving no names file.
// An empty selection leaves an empty file and says so; in debug mode the file
// is shown in Notepad; the first read-only file is named, and Cancel there
// deletes the names file.
void writeNamesFile(const SelectorSettings& settings, std::vector<SelectedFile>& selection);

}  // namespace kivnames
