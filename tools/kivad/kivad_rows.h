// KivAd's rows of the shared modules: how it runs the selector and the viewer
// (its shell runner), its selection, its viewer and its music codec.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

#include <string_view>

namespace kivad {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr std::string_view kRunErrorLines[] = {
    "This could be the case when the physical screen is not big enough.",
    "Change DPI setting to lower value.",
};
// A ".BAT" goes to its fatal ExecCmd; "This could be the case ...".
inline constexpr launch::ShellAndWaitOptions kShell{.routing = launch::kToolRouting, .runErrorLines = kRunErrorLines};

// The viewer is the NotepadPath= setting.
inline constexpr tools::ToolViewer kViewer{
    {}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = kShell}};

inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kSwitchboardNames,
    .prompt = "Select Score music file(s)",
    .selector = rows::selector(launch::viaShell(kShell), true, rows::ending("Module not installed: {path}")),
    .dropHandler = rows::dropHandler(launch::viaShell(kShell), true,
                                     rows::goingOn("KIVOLE.EXE not (properly) installed", rows::kInformation)),
    .viewer = kViewer,
};

// 5000 items, a file too big for them left alone (the load stops with status
// TableFull); a read-only check, "Zero item..", code 13 not written, creator 0,
// the units word of the file read kept. The panel's "Erase Code1Par19 in
// result" sets writer.encode.clearNotePar19 of a copy.
const kiv::music::MusicVariant& kivAdMusic();

}  // namespace kivad
