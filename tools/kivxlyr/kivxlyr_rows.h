// KivXlyr's rows of the shared modules: its shell runner, its viewer
// (NOTEPAD.EXE), its selection and its music-file walk.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/music_walk.h"
#include "common/names/names_file.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivxlyr {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

// clang-format off
// A ".BAT" goes to the silent ExecCmd; "Assure that KIV knows ..." under the error.
inline constexpr launch::ShellAndWaitOptions kShell{.routing = launch::kToolRouting,
                                                    .exec = launch::kExecCmdSilent,
                                                    .runErrorLines = launch::kToolRunErrorLines};
inline constexpr tools::ToolViewer kViewer{
    tools::kNotepad, {.shortPath = false, .runner = launch::Runner::ShellAndWait, .shell = kShell}};
// clang-format on

inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNames,
    .selector = rows::selector(rows::kSilent, true, rows::ending("KivNames not installed."), false),
    .dropHandler = rows::dropHandler(launch::viaShell(kShell), true,
                                     rows::ending("Module KIVOLE.EXE not properly installed"), false),
    .dropCarriesSuffixAndFolder = true,
    .viewer = kViewer,
    .viewMissing = rows::goingOn("No names file located. Expecting {name}", rows::kInformation),
};

// Codes 1 .. 18, Par1 .. Par20, text only in items whose code is exactly 11, 15 or 16.
inline const kiv::music::WalkOptions& walkOptions() {
    static const kiv::music::WalkOptions options = [] {
        kiv::music::WalkOptions o;
        o.text.byWholePart = false;
        o.badPar12IsError = false;
        o.bytesPastEndAreError = true;  // a page past its word count is not read whole
        return o;
    }();
    return options;
}
inline constexpr int kItemLimit = 2000;

}  // namespace kivxlyr
