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
// KivCut's and KivLJ's copies: a ".BAT" goes to the silent runner.
inline constexpr ShellAndWaitOptions kKivCutShell{.routing = kToolRouting, .exec = kExecCmdSilent,
                                                  .runErrorLines = kToolRunErrorLines};



// KivProof's: its maximising runner, which informs and goes on.
inline constexpr HelpOptions kKivProofHelp{.onlyOnXP = false, .exec = kExecCmdMaximized};


}  // namespace kiv::launch

namespace kiv::tools {

inline constexpr ToolViewer kKivAdViewer{
    {}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivAdShell}};
inline constexpr ToolViewer kKivProofViewer{
    kNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}};
// KivCombi, KivRip, KivVert and KivEdit2.
inline constexpr ToolViewer kWindowsNotepadViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdSilent}};
inline constexpr ToolViewer kKivStackViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivStackShell}};
// KivCut and KivLJ.
inline constexpr ToolViewer kKivCutViewer{
    kNotepad, {.shortPath = false, .runner = launch::Runner::ShellAndWait, .shell = launch::kKivCutShell}};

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

inline constexpr SelectionRow kKivCombiSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNames,
    .selector = rows::selector(rows::kSilent, false,
                               rows::goingOn("Installation problem - Missing module KivNames.exe",
                                             rows::kInformation)),
    .dropHandler = rows::dropHandler(rows::kSilent, true, {}),
    .viewer = kWindowsNotepadViewer,
};
inline constexpr SelectionRow kKivCombiSelection2 =
    rows::withNamesFile(kKivCombiSelection, names::kNames2File, names::kToolNames2);

inline constexpr SelectionRow kKivCutSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kCutLastTwoNames,
    .selector = rows::selector(rows::kSilent, true, rows::ending("KivNames not installed."), false),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kKivCutShell), true,
                                     rows::ending("Module KIVOLE.EXE not properly installed"), false),
    .dropCarriesSuffixAndFolder = true,
    .viewer = kKivCutViewer,
};

inline constexpr SelectionRow kKivRipSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNamesSorted,
    .selector = rows::selector(rows::kSilent, false,
                               rows::goingOn("Installation porblem - KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kSilent, true,
                                     rows::goingOn("Installation porblem - KIVOLE.EXE not located")),
    .viewer = kWindowsNotepadViewer,
};

inline constexpr SelectionRow kKivVertSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNamesSorted,
    .selector = rows::selector(rows::kSilent, true, rows::ending("Installation problem. KIVNAMES.EXE not located")),
    .dropHandler = rows::dropHandler(rows::kSilent, true,
                                     rows::ending("Installation problem. KIVOLE.EXE not located")),
    .viewer = kWindowsNotepadViewer,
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

inline const music::MusicVariant& kivCombiMusic() {
    static const music::MusicVariant row = toolMusic();
    return row;
}

inline const music::MusicVariant& kivEdit2Music() {
    static const music::MusicVariant row = rewritingInPlace();
    return row;
}

inline const music::MusicVariant& kivRipMusic() {
    static const music::MusicVariant row = rewritingInPlace();
    return row;
}

inline const music::MusicVariant& kivVertMusic() {
    static const music::MusicVariant row = rewritingInPlace();
    return row;
}

inline const music::MusicVariant& kivCutMusic() {
    static const music::MusicVariant row = [] {
        music::MusicVariant v = toolMusic();
        v.reader.itemLimit = 5000;
        v.reader.filesTmp = music::FilesTmpRule::ExactCase;
        v.reader.walk.floorFractionalCode = true;
        v.reader.fractionalCode = music::switchboardMusic().reader.fractionalCode;
        v.reader.structuralError = {std::string(kToolStructuralError) + " Item={item}\r\nContinue?",
                                    music::kYesNo + music::kExclamation};
        v.writer.readOnly = toolReadOnly();
        v.writer.openFailed = {"Open of output MUS file failed. Hit OK to terminate", music::kCritical};
        return v;
    }();
    return row;
}

}  // namespace kiv::tools
// clang-format on
