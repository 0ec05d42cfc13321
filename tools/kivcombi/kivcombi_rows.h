// KivCombi's rows of the shared modules: its two selections (NAMES.KIV and
// NAMES2.KIV), its silent runner for the selector, the drop handler, Notepad
// and help, and its music codec.
#pragma once

#include "common/launch/help_and_engine.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivcombi {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr tools::ToolViewer kViewer = tools::kWindowsNotepadViewer;

// clang-format off
// The panel stays visible while the selector runs; a missing drop handler runs nothing and says nothing.
inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kToolNames,
    .selector = rows::selector(rows::kSilent, false,
                               rows::goingOn("Installation problem - Missing module KivNames.exe",
                                             rows::kInformation)),
    .dropHandler = rows::dropHandler(rows::kSilent, true, {}),
    .viewer = kViewer,
};
// clang-format on
inline constexpr tools::SelectionRow kSelection2 =
    rows::withNamesFile(kSelection, kiv::names::kNames2File, kiv::names::kToolNames2);

// 2000 items; the results are new files, so the words past Par20 of an item go.
inline const kiv::music::MusicVariant& kivCombiMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = tools::toolMusic();
        v.writer.atLink = kiv::platform::AtLink::Replace;  // results under the program's own names
        return v;
    }();
    return row;
}

}  // namespace kivcombi
