/*
 * Builds this program's music settings by copying the shared tool settings and overriding the item
 * limit, the two reader messages, the encoding options and the trailer.
 */
#include "kivsystem_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivsystem {

const kiv::music::MusicVariant& kivSystemMusic() {
    // The lambda runs on the first call only; later calls return a reference to the same constant
    // object.
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.itemLimit = 5000;
        v.reader.tableFull = {"MUS file too big for operation. Hit OK to terminate.", kiv::music::kCritical};
        v.reader.structuralError = {kiv::tools::kToolStructuralError, kiv::music::kCritical};
        v.writer.encode.setPar12 = true;
        v.writer.encode.staffOrder = {.byStaff = true, .lastStaff = 32, .zeroStaffOffset = true};
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        return v;
    }();
    return row;
}

}  // namespace kivsystem
