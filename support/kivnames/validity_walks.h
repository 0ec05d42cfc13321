// The two validity walks of KivNames over the shared music-file walk: they
// only follow a file's items from its word count to its trailer, keep nothing
// and show nothing. Each is a row of the walk's options:
// - the selection panel's check (checkValidMus): text items by the exact codes
//   11.0 and 16.0, an imported EPS file walked as numbers, staves 0 to 32 on
//   items other than text;
// - the date panel's check (IsValidMus): codes by their whole part, the EPS
//   file as numbers, staves 1 to 32 on every item, and a status for each refusal.
// Both accept a file whose items end at WordCount - 5 also when nothing follows them.
#pragma once

#include "common/music/variants.h"

#include <string_view>

namespace kivnames {

// The rows; neither writes, and their writers keep the walk's text rule.
const kiv::music::MusicVariant& selectionPanelMusic();
const kiv::music::MusicVariant& datePanelMusic();

// The statuses of the date panel's walk.
enum ValidityStatus : int {
    kValidMusic = 0,
    kCannotOpen = 1,  // also a negative word count
    kPastWordCount = 2,
    kShortFile = 3,  // the file ends before its word count says
    kCountWordBelow2 = 4,
    kCodeOutOfRange = 5,
    kCountWordOverflow = 6,
    kShortTextItem = 7,
    kStaffOutOfRange = 8,
};

// The walk of the file at `path` with these options: where it stopped.
kiv::music::WalkError walkMusicFile(std::string_view path, const kiv::music::WalkOptions& options);

// The selection panel's verdict on a file.
bool acceptedBySelectionPanel(std::string_view path);
// IsValidMus: 0 for a valid music file, else why not.
int IsValidMus(std::string_view path);

}  // namespace kivnames
