/*
 * Loads a music file into an item table and writes the table back to disk, showing both in the
 * panel's label and progress bar. storeFile has to come first: writeFile takes the items from
 * table_ and the trailer from reader_, as the last load left them.
 */
#include "panel_music_file.h"

#include "common/music/backup.h"
#include "common/music/music_writer.h"
#include "platform/forms/application.h"

namespace kiv::services {
PanelMusicFile::PanelMusicFile(forms::Form& panel, PanelFileControls controls, const music::MusicVariant& variant)
    : panel_(panel),
      controls_(std::move(controls)),
      variant_(variant),
      reader_(music::readingForRewrite(variant.reader)),
      table_(variant.reader.itemLimit) {}

Loaded PanelMusicFile::storeFile(const std::string& path) {
    forms::Control& activity = panel_[controls_.activity];
    forms::Control& progress = panel_[controls_.progress];
    if (panel_[controls_.backup].value() == 1) {
        activity.setCaption("Backing up");
        forms::doEvents();
        // A file whose backup could not be made is left alone: its only copy
        // is never rewritten without the backup the user asked for.
        if (!music::TakeBackup(path)) {
            // The table may still hold the file loaded before this one; emptied, it makes a later
            // writeFile return at once.
            table_.clear();
            return Loaded::BackupFailed;
        }
    }
    activity.setCaption("Reading");
    progress.setValue(0);
    progress.setVisible(true);
    forms::BusyPointer busy;
    music::LoadHooks hooks{[&progress](int percent) { progress.setValue(percent); }, [] { forms::doEvents(); }};
    music::ReadStatus status = music::loadMusFile(reader_, path, table_, hooks);
    busy.done();
    progress.setVisible(false);
    // A load that ends otherwise can leave a part in the table, and writeFile tests only for an
    // empty one, so callers must not write after NotWhole.
    return status == music::ReadStatus::End ? Loaded::Whole : Loaded::NotWhole;
}

void PanelMusicFile::writeFile(const std::string& path) {
    if (table_.count() == 0) return;
    forms::Control& progress = panel_[controls_.progress];
    progress.setVisible(true);
    panel_[controls_.activity].setCaption("Writing");
    progress.setValue(0);
    forms::BusyPointer busy;
    music::writeFile(path, table_, reader_.trailer(), variant_);
    progress.setValue(100);
    forms::doEvents();
    busy.done();
    progress.setValue(0);
}

}  // namespace kiv::services
