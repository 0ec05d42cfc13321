#include "edits.h"

#include "barline_update.h"
#include "item_pass.h"
#include "lyrics_edit.h"
#include "vocal_brackets.h"
#include "voice_offsets.h"

namespace kiv::editor {

EditsByTab builtEdits() {
    EditsByTab edits{};
    // The per-item pass; it changes nothing on the Font and Special tabs, whose
    // buttons do their work: Run there only rewrites (with Backup checked) and reports.
    for (Tab t : {kClefTab, kRestTab, kStaffTab, kTextTab, kNumbersTab, kSlurTab, kFontTab, kSpecialTab})
        edits[t] = updateFile;
    edits[kLyricsTab] = Code16Par9Setting;
    edits[kGeneralTab] = updateFile;  // which hands the tab over to GeneralEdit
    edits[kBarlineTab] = barLineUpdate;
    edits[kOffsetTab] = offset;
    edits[kLineTab] = RVB;
    return edits;
}

}  // namespace kiv::editor
