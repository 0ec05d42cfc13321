// The rows that the EPS tools share: how they read NAMESEPS.KIV and how they
// show a text file.
#pragma once

#include "common/names/names_file.h"
#include "common/tools/tool_viewers.h"

namespace kiv::eps {

// NAMESEPS.KIV as written, unterminated lines skipped, no same-folder rule, a
// missing file on A: or B: keeps the names file.
inline constexpr names::NamesReaderOptions kEpsNames = [] {
    names::NamesReaderOptions o = names::kToolNames;
    o.sameFolderPurpose = {};
    return o;
}();

// Their NotepadPath= setting, the path as it stands, the silent runner.
inline constexpr tools::ToolViewer kEpsViewer{
    {}, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdSilent}, true};
// KivCmpPS and KivLedger: the runner that maximises Notepad and reports a failed start.
inline constexpr tools::ToolViewer kEpsMaximizedViewer{
    {}, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}, true};

}  // namespace kiv::eps
