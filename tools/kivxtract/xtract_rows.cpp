#include "xtract_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivxtract {

const kiv::music::MusicVariant& kivXtractMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.encode.setPar12 = true;
        return v;
    }();
    return row;
}

}  // namespace kivxtract
