// The data of the first selected music file, shown beside the button that
// opens it in SCORE: its date, size, number of items and what its trailer says.
#pragma once

#include "common/music/music_walk.h"

#include <string>
#include <vector>

namespace kivskore {

// KivSkore's item reader: codes up to 22, Par1 .. Par22, text only in items
// whose code is exactly 11, 15 or 16.
const kiv::music::WalkOptions& skoreWalk();

struct FileData {
    std::vector<std::string> lines;  // the four lines of the list
    bool structuralError = false;
};

FileData fileData(std::string_view path);

// getScoreData: the lines, after the structural-error box where the walk met one.
std::vector<std::string> getScoreData(std::string_view path);

}  // namespace kivskore
