// KivSystemRip's rows of the shared modules: its selection (NAMES.KIV in the
// start folder, names sorted, one folder for all), the selector and the drop
// handler run by the ExecCmd that maximises Notepad and tells a failed start,
// its Notepad view of a short path, and its reading of the project options.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/settings/project_options.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

#include <string>

namespace kivsystemrip {
namespace launch = kiv::launch;
namespace rows = kiv::tools::rows;

inline constexpr kiv::tools::ToolViewer kViewer{
    "Notepad", {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}};

inline constexpr kiv::tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNamesSorted,
    .selector = rows::selector(rows::kMaximized, true, rows::ending("Installation problem - KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kMaximized, true, rows::ending("Module KIVOLE.EXE not properly installed")),
    .viewer = kViewer,
    .viewMissing = {"{name} creation failed. Programming error. Hit OK to abort", rows::kOKOnly,
                    rows::Ending::ByTheBox},
};

// The project options the system mover takes from KIVPROJ.PRO.
struct MasterProfile {
    std::string musFolder;
    std::string preferredSuffix;
    float pageNumberSize = 0;
};

// getMasterProfile: keys and values upper-cased, every value whole; a missing
// file gives "Logical error reading KIV project profile." and the program ends.
MasterProfile getMasterProfile(const std::string& path);

}  // namespace kivsystemrip
