/*
 * Derives the codec variant from the tools' shared one, changing writer options alone, and keeps
 * it in a static built on the first call, so callers share one constant object.
 */
#include "kivanli2_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivanli2 {

const kiv::music::MusicVariant& kivAnli2Music() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.writer.encode.setPar12 = true;
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.openFailed = {"Open of output MUS file failed. Hit OK to terminate", kiv::music::kCritical};
        v.writer.atLink = kiv::platform::AtLink::Replace;  // results under the program's own names
        return v;
    }();
    return row;
}

}  // namespace kivanli2
