/*
 * Takes the music row shared by the tools and overrides its item limit, trailer, open-failure
 * message and link handling, once on the first call; later calls return the same object.
 */
#include "kivdecom_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivdecom {

const kiv::music::MusicVariant& kivDecomMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.itemLimit = 1000;
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.openFailed = {"Open of output Decombine file failed. Hit OK to terminate", kiv::music::kCritical};
        v.writer.atLink = kiv::platform::AtLink::Replace;  // results under the program's own names
        return v;
    }();
    return row;
}

}  // namespace kivdecom
