/*
 * Accepts or refuses a dropped music file by walking its items under a row of options of its own.
 * IsValidMus reads the bytes and isValidMusic walks them, with the options that droppedFilesMusic
 * builds on its first call.
 */
#include "common/dropped_files/dropped_music.h"

#include "common/music/music_reader.h"
#include "platform/files.h"

namespace kiv::dropped {

const music::MusicVariant& droppedFilesMusic() {
    static const music::MusicVariant row = [] {
        // Starts from the switchboard's row: an option not set below follows any change made
        // there.
        music::MusicVariant v = music::switchboardMusic();
        music::WalkOptions& walk = v.reader.walk;
        // Replaces the whole text rule, so a member not named here gets its default and not the
        // switchboard's value.
        walk.text = {.byWholePart = false, .code15IsText = false};
        walk.floorFractionalCode = false;
        walk.paramsKept = 20;
        walk.extraParamsAreError = false;
        walk.badPar12IsError = false;  // a text item is walked by its count word alone
        walk.staff = {.scope = music::StaffScope::NumericItems, .min = 0, .max = 100};
        walk.trailerAtMinus5 = false;
        v.reader.filesTmp = music::FilesTmpRule::Never;
        v.reader.fractionalCode = {};  // no message
        v.reader.structuralError = {};
        v.writer.filesTmp = music::FilesTmpRule::Never;
        return v;
    }();
    return row;
}

bool isValidMusic(std::string bytes) {
    music::MusicWalk walk(std::move(bytes), false, droppedFilesMusic().reader.walk);
    music::WalkStatus status;
    // The body is empty because readItem does the checking; the first status other than Item ends
    // the loop.
    while ((status = walk.readItem()) == music::WalkStatus::Item) {
    }
    return status == music::WalkStatus::End;
}

bool IsValidMus(std::string_view path) {
    // The walk reads no further than this, however long the file.
    auto bytes = music::readMusicBytes(path);
    return bytes && isValidMusic(std::move(*bytes));
}

}  // namespace kiv::dropped
