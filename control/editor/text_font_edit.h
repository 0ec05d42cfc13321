// The Text (16) tab's "delete/modify text font": text items whose font prefix
// is the input font deleted, or that prefix changed to the output font in the
// texts; with "Include Code10 par7" the font Par7 of numbers changes too.
#pragma once

#include "edits.h"
#include "pass_dialogs.h"

#include <string>

namespace kiv::editor {

struct TextFontOptions {
    bool active = false;  // "delete/modify text font" is the tab's edit
    bool modify = true;   // "Modify"; else "Delete"
    bool verify = false;
    bool includeNumbers = false;    // "Include Code10  par7"
    std::string in = {}, out = {};  // two-digit font numbers
    std::string filter = {};        // "if text =", as typed
    std::string size = {};          // "if size =", empty: any size
};
TextFontOptions textFontOptions(forms::Form& panel);

// The font of a number item (Par7, with its 1000 and 100 indicators kept).
ItemOutcome numberFontEdit(music::Item& number, int index, const TextFontOptions& options, RunCounters& counters,
                           const PassDialogs& dialogs);
// Modify or delete one text item.
ItemOutcome textFontEdit(music::Item& text, int index, const TextFontOptions& options, RunCounters& counters,
                         const PassDialogs& dialogs);

}  // namespace kiv::editor
