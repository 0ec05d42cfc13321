// What the run loop hands an edit, and the edits by tab. An edit works on the
// item table of the current file, may write lines into the run report, adds to
// the counters when it changes or deletes items (a file whose change count is
// above 0 is rewritten) and stops the run by emptying txtEditFile.
#pragma once

#include "editor_form.h"
#include "run_checks.h"

#include "common/music/item_table.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv::editor {

// The counters of one run (each 32-bit), read by the report's summary lines.
struct RunCounters {
    std::int32_t fileChangeCount = 0;  // changes to the current file; cleared before each file
    std::int32_t editCount = 0;
    std::int32_t textDeleteCount = 0;
    std::int32_t restOneSetCount = 0;
    std::int32_t restOneResetCount = 0;
    std::int32_t multiRestCount = 0;
    std::int32_t plateNumberCount = 0;
    std::int32_t slurAlignCount = 0;
    std::int32_t lyricsCount = 0;
    std::int32_t runTotal = 0;       // fileChangeCount summed over the processed files
    bool deletionConfirmed = false;  // the text deletion's once-per-run question answered Yes
};

struct EditPass {
    forms::Form& panel;
    music::ItemTable& table;
    std::vector<std::string>& report;  // lines of KIVEDIT.PRN
    RunCounters& counters;
    const std::string& currentFile;
    int fileIndex;                                 // 1-based, in the names list
    const settings::ProjectOptionValues& project;  // the plate number, its font and size
    const GeneralRelations* relations = nullptr;   // the General tab's lists, as clicked
};

using TabEdit = std::function<void(EditPass&)>;

// The edit Run calls for each tab (updateFile, barLineUpdate, offset, RVB,
// Code16Par9Setting); none: the tab's edit is not in this version.
using EditsByTab = std::array<TabEdit, kTabCaptions.size()>;

// The edits of this version.
EditsByTab builtEdits();

}  // namespace kiv::editor
