// KivSystem's rows of the shared modules: its run-and-wait, its selection
// (names file, reader rules, selector, drop handler, viewer) and its music codec.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivsystem {
namespace launch = kiv::launch;
namespace rows = kiv::tools::rows;

// ExecCmd: "Some problem calling " + command, and the program goes on.
inline constexpr launch::ExecPolicy kExecCmd = launch::kExecCmdInform;
// ShellAndWait: the program by its file name; a ".BAT" through the ExecCmd above.
inline constexpr launch::ShellAndWaitOptions kShell{.routing = launch::kToolRouting, .exec = kExecCmd};

// KivSystem's names-file rules: names upper-cased; a line without " 1" is named
// and not taken; one folder for all ("This is a requirement for KivSystem.");
// a missing file on A: or B: keeps the names file; a names file that cannot be
// erased after a missing-file fault is named.
inline constexpr kiv::names::NamesReaderOptions kNamesRules{
    .upperCase = true,
    .unterminated = kiv::names::Unterminated::WarnAndSkip,
    .sameFolderPurpose = "This is a requirement for KivSystem.",
    .showComparedFolders = false,
    .floppyViewAndDelete = false,
    .reportFailedDelete = true,
};

// The viewer: "Notepad " + name, in its normal window.
inline constexpr kiv::tools::ToolViewer kViewer{
    "Notepad", {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = kExecCmd}};

inline constexpr kiv::tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kNamesRules,
    .selector =
        rows::selector(launch::viaShell(kShell), false, rows::ending("Module KIVNAMES.EXE not properly installed")),
    .dropHandler =
        rows::dropHandler(launch::viaShell(kShell), false, rows::ending("Module KIVOLE.EXE not properly installed")),
    .viewer = kViewer,
};

// Pages of 5000 items, Par1 .. Par20, text only in items whose code is exactly
// 11, 15 or 16; the writer emits staves 1 to 32 from the bottom up with each
// staff's vertical offset 0, and a trailer of creator 0 and inches.
const kiv::music::MusicVariant& kivSystemMusic();

}  // namespace kivsystem
