/*
 * Builds the music-reading rules of the finder by changing a few fields of the shared tool rules.
 */
#include "kivfind_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivfind {

const kiv::music::MusicVariant& kivFindMusic() {
    // Built at the first call and then shared by reference. It starts as a copy, so the changes do
    // not reach the shared row.
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.walk.text.code15IsText = false;
        v.reader.walk.badPar12IsError = false;
        v.reader.walk.shortEndNeedsAllWords = false;
        v.reader.itemLimit = 4000;
        v.reader.fullTableEndsProgram = false;
        v.reader.tableFull = {"Number of items in MUS file cannot be handled\r\nMaximum number of items is 4000",
                              kiv::music::kInformation};
        v.reader.structuralError = {};
        return v;
    }();
    return row;
}

}  // namespace kivfind
