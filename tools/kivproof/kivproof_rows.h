// KivProof's rows of the shared modules: its two selections (NAMES.KIV and
// NAMES2.KIV, both sorted), its maximising runner for the selector, the drop
// handler, Notepad and help, and its music codec (Par1 .. Par21 kept).
#pragma once

#include "common/launch/help_and_engine.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivproof {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr launch::HelpOptions kHelp{.onlyOnXP = false, .exec = launch::kExecCmdMaximized};

inline constexpr tools::ToolViewer kViewer{
    tools::kNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}};

// clang-format off
inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNamesSorted,
    .selector = rows::selector(rows::kMaximized, false,
                               rows::goingOn("Installation problem - KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kMaximized, true,
                                     rows::goingOn("Installation problem - KIVOLE.EXE not located")),
    .viewer = kViewer,
};
// clang-format on
inline constexpr tools::SelectionRow kSelection2 =
    rows::withNamesFile(kSelection, kiv::names::kNames2File, kiv::names::kToolNamesSorted);

const kiv::music::MusicVariant& kivProofMusic();

}  // namespace kivproof
