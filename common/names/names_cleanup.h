// The switchboard's clean-up of names files at start: a names file that names
// a missing file does not survive, and the EPS and MusicXML selections are
// counted for the names status.
#pragma once

#include "common/names/names_file.h"

#include <string_view>

namespace kiv::names {

struct NamesStatusCounts {
    int eps = 0;  // names of NAMESEPS.KIV whose files exist
    int xml = 0;  // names of NAMESXML.KIV whose files exist
};

// `namesPath` is the switchboard's NAMES.KIV; NAMESEPS.KIV and NAMESXML.KIV
// are taken from the current folder.
NamesStatusCounts CleanNamesFilesAtStart(NamesTable& table, std::string_view namesPath, const ViewNamesFile& view);

// The names of a plain list file (every line counts, comments included), as the
// clean-up reads NAMESEPS.KIV and NAMESXML.KIV: the file is deleted when not
// all of them exist. Gives the number that exist (0 when the file cannot be read).
int cleanNamesList(std::string_view path);

}  // namespace kiv::names
