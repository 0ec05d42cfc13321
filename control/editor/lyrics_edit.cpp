#include "lyrics_edit.h"

#include "common/vb_numbers.h"

namespace kiv::editor {

void setLyricsAngle(music::ItemTable& table, std::string_view size, std::string_view font, bool minus360,
                    RunCounters& counters) {
    const float lyricsSize = static_cast<float>(vbVal(size));
    for (music::Item& item : table.rows()) {
        if (item.par[1] != music::kTextCode) continue;
        if (item.par[6] == 0.0f) item.par[6] = 1;  // size 0 is size 1; no change of its own
        if (item.par[6] != lyricsSize || std::string_view(item.text).substr(0, 3) != font) continue;
        item.par[9] = minus360 ? -360.0f : 0.0f;
        // Counted also when Par9 had that value already.
        ++counters.lyricsCount;
        ++counters.fileChangeCount;
    }
}

void Code16Par9Setting(EditPass& pass) {
    forms::Form& f = pass.panel;
    setLyricsAngle(pass.table, f["txtLJsize"].text(), f["txtLJfont"].text(), f["optLJ360"].value() == 1, pass.counters);
}

}  // namespace kiv::editor
