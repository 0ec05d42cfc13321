// KivCBLS's rows of the shared modules: its own selection KIVNAMES.TXT (the
// selector and the drop handler through its fatal ExecCmd), its Notepad
// viewer, and its music codec that keeps staves and barlines only.
#pragma once

// Rows are tables, laid out by hand.
// clang-format off

#include "common/launch/run_and_wait.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"

#include <string_view>

namespace kivcbls {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

inline constexpr std::string_view kNamesFile = "KIVNAMES.TXT";
inline constexpr std::string_view kReportFile = "KIVCBLS.TXT";

inline constexpr tools::ToolViewer kViewer{
    tools::kNotepad, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmd}};

inline constexpr tools::SelectionRow kSelection{
    .namesFile = kNamesFile,
    .reader = kiv::names::kSwitchboardNames,
    .prompt = "Select Score file(s)",
    .selector = rows::selector(launch::viaExecCmd(launch::kExecCmd), true,
                               rows::ending("Installation problem. KIVNAMES.EXE not located."), false),
    .dropHandler = rows::dropHandler(launch::viaExecCmd(launch::kExecCmd), true,
                                     rows::ending("Installation problem. KIVOLE.EXE not located."), false),
    .viewer = kViewer,
    .viewMissing = rows::ending("{name} creation failed. Programming error. Hit OK to abort"),
};

// Staves other than those with Par7 = -1; barlines with Par5 below 8 or 9 (a heavy bracket).
inline bool checkedStaffOrBarline(const kiv::music::Item& item) {
    if (item.code() == kiv::music::kStaffCode) return item.par[7] != -1;
    if (item.code() == kiv::music::kBarlineCode) return item.par[5] < 8 || item.par[5] == 9;
    return false;
}

inline const kiv::music::MusicVariant& kivCBLSMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = tools::toolMusic();
        v.reader.keep = checkedStaffOrBarline;
        return v;
    }();
    return row;
}

}  // namespace kivcbls
// clang-format on
