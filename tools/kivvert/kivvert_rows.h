// KivVert's rows of the shared modules: its selection (NAMES.KIV, sorted), its
// silent runner for the selector, the drop handler, Notepad and help, and its
// music codec.
#pragma once

#include "common/launch/help_and_engine.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivvert {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr tools::ToolViewer kViewer = tools::kWindowsNotepadViewer;

// clang-format off
// The panel hides while a helper runs; a missing helper ends the program.
inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNamesSorted,
    .selector = rows::selector(rows::kSilent, true, rows::ending("Installation problem. KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kSilent, true,
                                     rows::ending("Installation problem. KIVOLE.EXE not located")),
    .viewer = kViewer,
};
// clang-format on

// 2000 items; files are rewritten in place with their own creator and units.
inline const kiv::music::MusicVariant& kivVertMusic() {
    static const kiv::music::MusicVariant row = tools::rewritingInPlace();
    return row;
}

}  // namespace kivvert
