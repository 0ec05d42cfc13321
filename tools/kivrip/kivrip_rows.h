// KivRip's rows of the shared modules: its selection (NAMES.KIV, sorted), its
// silent runner for the selector, the drop handler, Notepad, help and KivScore,
// and its music codec.
#pragma once

#include "common/launch/help_and_engine.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivrip {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr tools::ToolViewer kViewer = tools::kWindowsNotepadViewer;

// clang-format off
// The panel stays visible while the selector runs; a missing helper is told and the names are reloaded.
inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNamesSorted,
    .selector = rows::selector(rows::kSilent, false,
                               rows::goingOn("Installation porblem - KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kSilent, true,
                                     rows::goingOn("Installation porblem - KIVOLE.EXE not located")),
    .viewer = kViewer,
};
// clang-format on

// 2000 items; a file is rewritten in place, so an item longer than Par20 is a structural error.
inline const kiv::music::MusicVariant& kivRipMusic() {
    static const kiv::music::MusicVariant row = tools::rewritingInPlace();
    return row;
}

}  // namespace kivrip
