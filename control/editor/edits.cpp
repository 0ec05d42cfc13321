#include "edits.h"

#include "item_pass.h"
#include "lyrics_edit.h"

namespace kiv::editor {

EditsByTab builtEdits() {
    EditsByTab edits{};
    // The per-item pass; it changes nothing on the Font and Special tabs, whose
    // buttons do their work: Run there only rewrites (with Backup checked) and reports.
    for (Tab t : {kClefTab, kRestTab, kStaffTab, kTextTab, kNumbersTab, kSlurTab, kFontTab, kSpecialTab}) edits[t] = updateFile;
    edits[kLyricsTab] = Code16Par9Setting;
    return edits;
}

}  // namespace kiv::editor
