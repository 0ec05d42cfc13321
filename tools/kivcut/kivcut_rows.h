// KivCut's rows of the shared modules: its selection (NAMES.KIV without the
// " 1" test), the selector by its bare name through the silent runner, the drop
// handler through its shell runner, Notepad, and its music codec (5000 items,
// FILES.TMP, a fractional code floored).
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/music/variants.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"

#include <string>

namespace kivcut {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

// Its ShellAndWait: a ".BAT" goes to the silent runner.
inline constexpr launch::ShellAndWaitOptions kShell{
    .routing = launch::kToolRouting, .exec = launch::kExecCmdSilent, .runErrorLines = launch::kToolRunErrorLines};

inline constexpr tools::ToolViewer kViewer{
    tools::kNotepad, {.shortPath = false, .runner = launch::Runner::ShellAndWait, .shell = kShell}};

inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kCutLastTwoNames,
    .selector = rows::selector(rows::kSilent, true, rows::ending("KivNames not installed."), false),
    .dropHandler = rows::dropHandler(launch::viaShell(kShell), true,
                                     rows::ending("Module KIVOLE.EXE not properly installed"), false),
    .dropCarriesSuffixAndFolder = true,
    .viewer = kViewer,
};

inline const kiv::music::MusicVariant& kivCutMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = tools::toolMusic();
        v.reader.itemLimit = 5000;
        v.reader.filesTmp = kiv::music::FilesTmpRule::ExactCase;
        v.reader.walk.floorFractionalCode = true;
        v.reader.fractionalCode = kiv::music::switchboardMusic().reader.fractionalCode;
        static const std::string structuralError =
            std::string(tools::kToolStructuralError) + " Item={item}\r\nContinue?";
        v.reader.structuralError = {structuralError, kiv::music::kYesNo + kiv::music::kExclamation};
        v.writer.readOnly = tools::toolReadOnly();
        v.writer.openFailed = {"Open of output MUS file failed. Hit OK to terminate", kiv::music::kCritical};
        v.writer.atLink = kiv::platform::AtLink::Replace;  // KIVCUT01.MUS, KIVCUT1A.MUS, KIVCUT1B.MUS
        return v;
    }();
    return row;
}

}  // namespace kivcut
