#include "kivad_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivad {

const kiv::music::MusicVariant& kivAdMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::rewritingInPlace();
        v.reader.itemLimit = 5000;
        // A file too big for the table is left as it was, and the run goes on.
        v.reader.fullTableEndsProgram = false;
        v.reader.tableFull = {"MUS file too big for operation. It is left as it was:\r\n{path}",
                              kiv::music::kExclamation};
        v.writer.trailer.keepCreator = false;
        v.writer.readOnly = kiv::tools::toolReadOnly();
        v.writer.zeroItem = kiv::tools::zeroItem();
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

}  // namespace kivad
