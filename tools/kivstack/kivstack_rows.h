// KivStack's rows of the shared modules: its shell runner (with the "2K"
// re-forming of SCORE's argument), its selection, viewer and platform probe,
// and its music codec (4000 items, creator 0, inches, code 13 not written).
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/variants.h"
#include "common/tools/platform_probe.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivstack {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr launch::ShellAndWaitOptions kShell{.routing = launch::kToolRoutingWith2K,
                                                    .runErrorLines = launch::kToolRunErrorLines};

inline constexpr tools::ToolViewer kViewer{
    tools::kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = kShell}};

inline constexpr tools::GetOsOptions kGetOs{launch::viaShell(kShell), "Module KIVGETOS.EXE not properly installed",
                                            "Open error in GetOs"};

inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNames,
    .selector = rows::selector(launch::viaExecCmd(launch::kExecCmd), true, rows::ending("KivNames not installed.")),
    .dropHandler = rows::dropHandler(launch::viaShell(kShell), true, {}),
    .dropErrorLine = "Select files by pushing the button.",
    .viewer = kViewer,
    .viewMissing = rows::ending("{path} creation failed. Programming error. Hit OK to abort"),
};

const kiv::music::MusicVariant& kivStackMusic();

}  // namespace kivstack
