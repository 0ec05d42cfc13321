// The selection of each tool as a row: its names file and reader, its prompt,
// how it runs the selector and the drop handler and what it says when one is
// missing, and its viewer.
#pragma once

#include "common/tools/file_selection.h"

namespace kiv::tools {
namespace rows {

using Names = HandlerMessage::Names;
constexpr int kCritical = 16;
constexpr int kInformation = 64;

constexpr HelperStart selector(launch::RunService run, bool hide, HandlerMessage missing, bool inFolder = true) {
    return {kSelector, inFolder, run, hide, missing};
}
constexpr HelperStart dropHandler(launch::RunService run, bool hide, HandlerMessage missing, bool inFolder = true) {
    return {kDropHandler, inFolder, run, hide, missing};
}
constexpr HandlerMessage ending(std::string_view text) { return {text, Names::Nothing, {}, kCritical, true}; }
constexpr HandlerMessage goingOn(std::string_view text, int style = kCritical) {
    return {text, Names::Nothing, {}, style, false};
}
constexpr SelectionRow withNamesFile(SelectionRow row, std::string_view namesFile,
                                     const names::NamesReaderOptions& reader) {
    row.namesFile = namesFile;
    row.reader = reader;
    return row;
}

inline constexpr auto kSilent = launch::viaExecCmd(launch::kExecCmdSilent);
inline constexpr auto kMaximized = launch::viaExecCmd(launch::kExecCmdMaximized);

}  // namespace rows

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

inline constexpr std::string_view kKivCBLSNamesFile = "KIVNAMES.TXT";
inline constexpr SelectionRow kKivCBLSSelection{
    .namesFile = kKivCBLSNamesFile,
    .reader = names::kSwitchboardNames,
    .prompt = "Select Score file(s)",
    .selector = rows::selector(launch::viaExecCmd(launch::kExecCmd), true,
                               rows::ending("Installation problem. KIVNAMES.EXE not located."), false),
    .dropHandler = rows::dropHandler(launch::viaExecCmd(launch::kExecCmd), true,
                                     rows::ending("Installation problem. KIVOLE.EXE not located."), false),
    .viewer = kKivCBLSViewer,
    .viewMissing = {"", rows::Names::FileName, " creation failed. Programming error. Hit OK to abort",
                    rows::kCritical, true},
};

inline constexpr SelectionRow kKivLJSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kLJNames,
    .selector = rows::selector(rows::kSilent, true, rows::ending("KivNames not installed."), false),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kKivCutShell), true,
                                     rows::ending("Module KIVOLE.EXE not properly installed"), false),
    .dropCarriesSuffixAndFolder = true,
    .viewer = kKivCutViewer,
    .viewMissing = {"No names file located. Expecting ", rows::Names::FileName, {}, rows::kInformation, false},
};

inline constexpr SelectionRow kKivSkoreSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kKivSkoreNames,
    .selector = rows::selector(launch::viaShell(launch::kKivSkoreShell), true,
                               {"File does not exist: ", rows::Names::Path, {}, rows::kInformation, false}),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kKivSkoreShell), true,
                                     {"File does not exist: ", rows::Names::Path, {}, rows::kInformation, false}),
    .dropErrorLine = "KIV has this problem currently under investigation. No files were selected.\r\n"
                     "Somehow the technical information from Microsoft does not seem to match reality.\r\n"
                     "Probably it has to do with too many files attempted to be dropped on a file select button.",
    .viewer = kKivSkoreViewer,
    .viewMissing = {"", rows::Names::Path, " creation failed. Programming error. Hit OK to abort", rows::kCritical,
                    true},
};

}  // namespace kiv::tools
