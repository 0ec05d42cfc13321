// KivLJ's rows of the shared modules: its shell runner (a ".BAT" goes to the
// silent process runner), its Notepad viewer, and its selection NAMES.KIV,
// whose lines end in a blank and the tiling value.
#pragma once

// Rows are tables, laid out by hand.
// clang-format off

#include "common/launch/run_and_wait.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivlj {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr launch::ShellAndWaitOptions kShell{.routing = launch::kToolRouting, .exec = launch::kExecCmdSilent,
                                                    .runErrorLines = launch::kToolRunErrorLines};

// KivStaves, which surveys each file, is waited for a bounded time.
inline constexpr launch::ExecPolicy kStavesRun = launch::kExecCmdSilentBounded;

inline constexpr tools::ToolViewer kViewer{
    tools::kNotepad, {.shortPath = false, .runner = launch::Runner::ShellAndWait, .shell = kShell}};

inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kLJNames,
    .selector = rows::selector(rows::kSilent, true, rows::ending("KivNames not installed."), false),
    .dropHandler = rows::dropHandler(launch::viaShell(kShell), true,
                                     rows::ending("Module KIVOLE.EXE not properly installed"), false),
    .dropCarriesSuffixAndFolder = true,
    .viewer = kViewer,
    .viewMissing = rows::goingOn("No names file located. Expecting {name}", rows::kInformation),
};

}  // namespace kivlj
// clang-format on
