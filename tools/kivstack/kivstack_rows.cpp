/*
 * Builds KivStack's codec settings once, from the row shared by the tools, and returns the same
 * object on each call.
 */
#include "kivstack_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivstack {

const kiv::music::MusicVariant& kivStackMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        // Replaces the limit of the shared row, since a stack gathers the items of several files.
        v.reader.itemLimit = 4000;
        v.reader.structuralError = {
            "Structural error in MUS file: {path}\r\nOr this is not a MUS file at all... "
            "Try to recover with KivValid/KivRecover.",
            kiv::music::kInformation};
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.readOnly = kiv::tools::toolReadOnly();
        v.writer.zeroItem = kiv::tools::zeroItem();
        // Items of code 13 are dropped on writing, so a file can come out with fewer items than
        // were read.
        v.writer.encode.skipCode13 = true;
        v.writer.atLink = kiv::platform::AtLink::Replace;  // results under the program's own names
        return v;
    }();
    return row;
}

}  // namespace kivstack
