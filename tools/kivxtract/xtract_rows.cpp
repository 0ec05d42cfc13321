#include "xtract_rows.h"

#include "common/tools/tool_music_rows.h"

namespace kivxtract {

const kiv::music::MusicVariant& kivXtractMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        // The writer keeps Par1 .. Par20 of an item: the user is told of the words it drops.
        v.reader.paramsDropped = {
            "Item {item} of this MUS file has more than 20 parameters. The parameters past P20 "
            "are left out.\r\n{path}",
            kiv::music::kInformation};
        v.writer.encode.setPar12 = true;
        v.writer.atLink = kiv::platform::AtLink::Replace;  // results under the program's own names
        return v;
    }();
    return row;
}

}  // namespace kivxtract
