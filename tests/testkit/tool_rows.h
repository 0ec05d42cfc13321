// The rows of the tools that the shared modules' tests exercise: each shows a
// variant of a shared handler, reader or runner. They are test data; a tool
// that is built keeps its own rows in its folder.
#pragma once

// Rows are tables, laid out by hand.
// clang-format off

#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/tools/platform_probe.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"
#include "tools/kivcombi/kivcombi_rows.h"
#include "tools/kivcut/kivcut_rows.h"
#include "tools/kivedit2/kivedit2_rows.h"
#include "tools/kivrip/kivrip_rows.h"
#include "tools/kivvert/kivvert_rows.h"

#include <string>

namespace kiv::launch {

inline constexpr std::string_view kKivAdRunErrorLines[] = {
    "This could be the case when the physical screen is not big enough.",
    "Change DPI setting to lower value.",
};

// KivAd's copy: a ".BAT" goes to its fatal ExecCmd; "This could be the case ...".
inline constexpr ShellAndWaitOptions kKivAdShell{.routing = kToolRouting, .runErrorLines = kKivAdRunErrorLines};
// KivStack's copy, with the "2K" re-forming of SCORE's argument.
inline constexpr ShellAndWaitOptions kKivStackShell{.routing = kToolRoutingWith2K,
                                                    .runErrorLines = kToolRunErrorLines};



// KivProof's: its maximising runner, which informs and goes on.
inline constexpr HelpOptions kKivProofHelp{.onlyOnXP = false, .exec = kExecCmdMaximized};


}  // namespace kiv::launch

namespace kiv::tools {

inline constexpr ToolViewer kKivAdViewer{
    {}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivAdShell}};
inline constexpr ToolViewer kKivProofViewer{
    kNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}};
inline constexpr ToolViewer kKivStackViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivStackShell}};

// KivStack's.
inline constexpr GetOsOptions kKivStackGetOs{launch::viaShell(launch::kKivStackShell),
                                             "Module KIVGETOS.EXE not properly installed", "Open error in GetOs"};

inline constexpr SelectionRow kKivAdSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kSwitchboardNames,
    .prompt = "Select Score music file(s)",
    .selector = rows::selector(launch::viaShell(launch::kKivAdShell), true,
                               {"Module not installed: ", rows::Names::Path, {}, rows::kCritical, true}),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kKivAdShell), true,
                                     rows::goingOn("KIVOLE.EXE not (properly) installed", rows::kInformation)),
    .viewer = kKivAdViewer,
};

inline constexpr SelectionRow kKivProofSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNamesSorted,
    .selector = rows::selector(rows::kMaximized, false,
                               rows::goingOn("Installation problem - KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kMaximized, true,
                                     rows::goingOn("Installation problem - KIVOLE.EXE not located")),
    .viewer = kKivProofViewer,
};
inline constexpr SelectionRow kKivProofSelection2 =
    rows::withNamesFile(kKivProofSelection, names::kNames2File, names::kToolNamesSorted);

inline constexpr SelectionRow kKivStackSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNames,
    .selector = rows::selector(launch::viaExecCmd(launch::kExecCmd), true, rows::ending("KivNames not installed.")),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kKivStackShell), true, {}),
    .dropErrorLine = "Select files by pushing the button.",
    .viewer = kKivStackViewer,
    .viewMissing = {"", rows::Names::Path, " creation failed. Programming error. Hit OK to abort", rows::kCritical,
                    true},
};


inline const music::MusicVariant& kivAdMusic() {
    static const music::MusicVariant row = [] {
        music::MusicVariant v = rewritingInPlace();
        v.reader.itemLimit = 5000;
        // A file too big for the table is left as it was, and the run goes on.
        v.reader.fullTableEndsProgram = false;
        v.reader.tableFull = {"MUS file too big for operation. It is left as it was:\r\n{path}", music::kExclamation};
        v.writer.trailer.keepCreator = false;
        v.writer.readOnly = toolReadOnly();
        v.writer.zeroItem = zeroItem();
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

inline const music::MusicVariant& kivProofMusic() {
    static const music::MusicVariant row = [] {
        music::MusicVariant v = toolMusic();
        v.reader.walk.paramsKept = 21;
        v.writer.encode.paramsWritten = 21;
        v.reader.structuralError = {"{path}\r\n" + std::string(kToolStructuralError), music::kInformation};
        v.reader.inchesText = "Inches";
        v.reader.metricText = "Metric";
        return v;
    }();
    return row;
}

inline const music::MusicVariant& kivStackMusic() {
    static const music::MusicVariant row = [] {
        music::MusicVariant v = toolMusic();
        v.reader.itemLimit = 4000;
        v.reader.structuralError = {"Structural error in MUS file: {path}\r\nOr this is not a MUS file at all... "
                                    "Try to recover with KivValid/KivRecover.",
                                    music::kInformation};
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.readOnly = toolReadOnly();
        v.writer.zeroItem = zeroItem();
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

}  // namespace kiv::tools
// clang-format on
