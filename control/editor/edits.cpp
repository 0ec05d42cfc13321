#include "edits.h"

namespace kiv::editor {

EditsByTab builtEdits() {
    EditsByTab edits{};
    // The per-item pass changes nothing on the Font and Special tabs: their
    // buttons do their work; Run only rewrites (with Backup checked) and reports.
    auto nothing = [](EditPass&) {};
    edits[kFontTab] = nothing;
    edits[kSpecialTab] = nothing;
    return edits;
}

}  // namespace kiv::editor
