// KivSkore's rows of the shared modules: its process runner (a failure is
// fatal), its shell runner, its names-file reader, its viewer (the NotepadPath=
// setting) and its selection.
#pragma once

#include "common/launch/page_run.h"
#include "common/launch/run_and_wait.h"
#include "common/names/names_file.h"
#include "common/tools/selection_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivskore {
namespace launch = kiv::launch;
namespace tools = kiv::tools;
namespace rows = kiv::tools::rows;

// clang-format off
inline constexpr launch::ExecPolicy kExecCmd{.messageBefore = "Debug message. Contact support. Failed to execute "};
// A ".BAT" goes to its fatal ExecCmd; no "Assure ..." line under the error.
inline constexpr launch::ShellAndWaitOptions kShell{.routing = launch::kToolRouting, .exec = kExecCmd,
                                                    .assureLine = false,
                                                    .runErrorLines = launch::kToolRunErrorLines};
// The switchboard's rules with the names kept as written.
inline constexpr kiv::names::NamesReaderOptions kNames{.upperCase = false};
inline constexpr tools::ToolViewer kViewer{
    {}, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = kExecCmd}};
// clang-format on

// A file that cannot be copied into the SCORE folder stops the PAGE run.
inline constexpr launch::PageRunOptions kPage{.stopOnCopyFailure = true};

// clang-format off
inline constexpr tools::SelectionRow kSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kNames,
    .selector = rows::selector(launch::viaShell(kShell), true,
                               rows::goingOn("File does not exist: {path}", rows::kInformation)),
    .dropHandler = rows::dropHandler(launch::viaShell(kShell), true,
                                     rows::goingOn("File does not exist: {path}", rows::kInformation)),
    .dropErrorLine = "KIV has this problem currently under investigation. No files were selected.\r\n"
                     "Somehow the technical information from Microsoft does not seem to match reality.\r\n"
                     "Probably it has to do with too many files attempted to be dropped on a file select button.",
    .viewer = kViewer,
    .viewMissing = rows::ending("{path} creation failed. Programming error. Hit OK to abort"),
};
// clang-format on

}  // namespace kivskore
