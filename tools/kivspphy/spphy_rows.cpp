#include "spphy_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivspphy {

const kiv::music::MusicVariant& kivSpPhyMusic() {
    using kiv::music::kCritical;
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.structuralError = {"Structural error in MUS file. Try to recover with KivValid/KivRecover.\r\n{path}",
                                    kiv::music::kInformation};
        v.writer.trailer = {.keepCreator = true, .keepUnits = false};
        v.writer.encode.setPar12 = true;
        v.writer.readOnly = {"File cannot be updated because it is Read-only:\r\n{path}", kCritical};
        v.writer.openFailed = {"Open of output MUS file failed:\r\n{path}", kCritical};
        return v;
    }();
    return row;
}

}  // namespace kivspphy
