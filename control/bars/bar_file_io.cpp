/*
 * Reads a music file into the item table, after a backup if asked, and writes the table back with
 * the trailer kept from that reading. writeFile does not test rewritable() itself, so a caller
 * must ask before calling it and can take the refusal from notRewrittenText.
 */
#include "control/bars/bar_file_io.h"

#include "common/music/backup.h"
#include "common/music/music_writer.h"
#include "common/music/variants.h"

#include <string>

namespace kiv::bars {

StoredFile storeFile(std::string_view path, std::string_view backupSwitch, music::ItemTable& table,
                     const std::function<void()>& doEvents) {
    StoredFile stored;
    if (backupSwitch == "ON") {
        if (doEvents) doEvents();
        // A failed backup does not stop the reading; it only makes rewritable() false.
        stored.backupMissing = !music::TakeBackup(path);
    }
    music::MusicReader reader(music::barPanelMusic().reader);
    stored.status = music::loadMusFile(reader, path, table);
    stored.error = reader.error();
    stored.trailer = reader.trailer();
    return stored;
}

void writeFile(std::string_view path, music::ItemTable& table, const StoredFile& stored) {
    music::writeFile(path, table, stored.trailer, music::barPanelMusic());
}

std::string notRewrittenText(std::string_view path, const StoredFile& stored) {
    std::string file(path);
    // The missing backup is tested first, so it wins when the reading failed as well.
    if (stored.backupMissing) return "No backup copy could be taken of " + file + ". The file is not rewritten.";
    if (stored.error == music::WalkError::CannotOpen)
        return "MUS file " + file + " cannot be read. The file is not rewritten.";
    if (stored.error == music::WalkError::BytesPastEnd)
        return "MUS file " + file +
               " goes on beyond the end its word count names: it could not be read whole. "
               "The file is not rewritten.";
    return "Structural error in MUS file " + file +
           ". The file is not rewritten.\r\nTry to recover with KivValid/KivRecover.";
}

}  // namespace kiv::bars
