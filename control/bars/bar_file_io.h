// The bar panel's own pair of routines: a music file read whole into the item
// table, and the item table written back over it. A file is rewritten only when
// it was read whole (and, with the backup switch on, its backup was taken).
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"

#include <functional>
#include <string_view>

namespace kiv::bars {

struct StoredFile {
    music::ReadStatus status = music::ReadStatus::StructuralError;
    music::WalkError error = music::WalkError::None;
    bool backupMissing = false;  // the backup generation asked for could not be taken
    music::TrailerInfo trailer;

    // Read to its trailer, with the backup it needed.
    bool rewritable() const { return status == music::ReadStatus::End && !backupMissing; }
};

// Takes a backup generation first when `backupSwitch` is "ON" (after letting
// pending window events run); its refusals end the program. Then reads every
// item of the file; a load that stops at a faulty item keeps the items before it.
StoredFile storeFile(std::string_view path, std::string_view backupSwitch, music::ItemTable& table,
                     const std::function<void()>& doEvents = {});

// Writes the table over the file (atomically); an empty table leaves the file as
// it is. The creator number and units come from the trailer the file was read with.
void writeFile(std::string_view path, music::ItemTable& table, const StoredFile& stored);

// The message for a file that is not rewritten because it was not read whole.
std::string notRewrittenText(std::string_view path, const StoredFile& stored);

}  // namespace kiv::bars
