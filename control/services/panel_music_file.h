// storeFile and writeFile of the switchboard's panels that rewrite music files
// in place (the batch editor, renumbering, resizing, bar numbers): the load of
// the current file into the item table, after a backup generation when the
// panel's backup box is checked, and its rewrite, each shown in the panel's
// activity label and progress bar.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "platform/forms/form.h"

#include <string>

namespace kiv::services {

// The panel's controls that the two operations use.
struct PanelFileControls {
    std::string backup;    // check box: a backup generation before the load
    std::string activity;  // label: "Backing up", "Reading", "Writing"
    std::string progress;  // progress bar 0 .. 100
};

// How a load ended. Only a file read whole may be rewritten.
enum class Loaded {
    Whole,
    // A structural error (bytes beyond the end the word count names included) or
    // a file that could not be read: the table holds only a part.
    NotWhole,
    BackupFailed,  // the backup box is checked and no backup generation could be made: nothing was read
};

class PanelMusicFile {
public:
    PanelMusicFile(forms::Form& panel, PanelFileControls controls,
                   const music::MusicVariant& variant = music::switchboardMusic());

    // storeFile: empties the table and loads the file into it.
    Loaded storeFile(const std::string& path);
    // writeFile: replaces the file by the table, with the trailer values read
    // from it (atomically: whatever fails, the old file stays whole). An empty
    // table leaves the file as it is.
    void writeFile(const std::string& path);

    music::ItemTable& table() { return table_; }
    const music::MusicReader& reader() const { return reader_; }

private:
    forms::Form& panel_;
    PanelFileControls controls_;
    const music::MusicVariant& variant_;
    music::MusicReader reader_;
    music::ItemTable table_;
};

}  // namespace kiv::services
