/*
 * Builds KivSpPhy's codec settings on the first call, starting from the row shared by the tools
 * and changing only what differs; later calls return the same object, so the reference stays valid
 * until the program ends.
 */
#include "spphy_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivspphy {

const kiv::music::MusicVariant& kivSpPhyMusic() {
    using kiv::music::kCritical;
    static const kiv::music::MusicVariant row = [] {
        // The item limit is not set here, so the 2000 items come from this shared row.
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.structuralError = {"Structural error in MUS file. Try to recover with KivValid/KivRecover.\r\n{path}",
                                    kiv::music::kInformation};
        v.writer.trailer = {.keepCreator = true, .keepUnits = false};
        // The writer keeps Par1 .. Par20 of an item: the user is told of the words it drops.
        v.reader.paramsDropped = {
            "Item {item} of this MUS file has more than 20 parameters. The parameters past P20 "
            "are left out.\r\n{path}",
            kiv::music::kInformation};
        v.writer.encode.setPar12 = true;
        v.writer.readOnly = {"File cannot be updated because it is Read-only:\r\n{path}", kCritical};
        v.writer.openFailed = {"Open of output MUS file failed:\r\n{path}", kCritical};
        return v;
    }();
    return row;
}

}  // namespace kivspphy
