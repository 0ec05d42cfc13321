// The page files of the system mover: the staves and barlines of an input page
// read for system detection, and the output pages AUTO0001, AUTO0002, ...
// assembled from the input pages read again, each system's items given the
// staff numbers it has on its new page.
#pragma once

#include "page_systems.h"

#include "common/music/music_walk.h"
#include "common/music/variants.h"

#include <functional>
#include <string>
#include <vector>

namespace kivsystemrip {

// The start's reading (staff and barline items, "MUS file too big. ...") and
// the writing's (every item, "MUS file too big for operation. ..."), both of
// Par1 .. Par21; an item of more words is a structural error, so that no word
// is dropped from an output page.
const kiv::music::MusicVariant& pageReading();
const kiv::music::MusicVariant& pageWriting();

struct InputPage {
    std::vector<kiv::music::Item> rows;  // staff items (Par9 made non-negative) and barlines, in file order
    kiv::music::TrailerInfo trailer;
};

// A structural error shows its box and keeps the items read before it.
InputPage readPage(const std::string& path);

struct Selection {
    std::vector<SystemRow> table;          // by page, the top system of each first
    kiv::music::TrailerInfo firstTrailer;  // of the first page
    int firstFileSystems = 0;
};

// The system table of the selection, page by page: each page read, sorted,
// checked for its staff numbering and its systems detected. A page that breaks
// the numbering goes to `badPage` with its message; `badPage` ends the program.
Selection readSelection(const std::vector<std::string>& names, const std::function<void(const std::string&)>& badPage);

struct OutputSettings {
    std::string firstFile;  // the folder of the first input file is the output folder
    std::string suffix;
    float pageNumberSize = 0;  // number items of this size are page numbers: not written
    bool overwrite = false;
    kiv::music::TrailerInfo firstTrailer;  // the creator and the units of every output page
};

// The output path of page p.
std::string outputPath(const OutputSettings& settings, int page);

// Writes every page. True when it stopped before writing all: an output would
// replace an input page (nothing is written), or an output file exists while
// Overwrite is off (the pages before it are written).
bool writeAllFiles(const std::vector<SystemRow>& table, const OutputSettings& settings);

}  // namespace kivsystemrip
