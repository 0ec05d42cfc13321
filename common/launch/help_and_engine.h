// Help, the ScoreEngine start and the viewing of a text file in the user's
// editor, over the run-and-wait services.
#pragma once

#include "common/launch/run_and_wait.h"

#include <string>
#include <string_view>

namespace kiv::launch {

struct HelpOptions {
    bool onlyOnXP = true;  // elsewhere the discontinued-WinHelp notice is shown instead
    ExecPolicy exec = kExecCmd;
};
inline constexpr HelpOptions kSwitchboardHelp{};
// The tools start the help viewer on every platform, with their own runner.
inline constexpr HelpOptions kToolHelp{.onlyOnXP = false, .exec = kExecCmdSilent};
// Runs "KIVWINHELP " + topic and waits.
void Help(std::string_view topic, std::string_view osCode, const HelpOptions& options = kSwitchboardHelp);

// Starts ScoreEngine through the dispatcher linked at first use
// (ScoreEngineProgramPath of KIVCNTRL.INI) with its fixed command line, in
// the dispatcher's folder, and waits. `version` "3" runs SCORE, anything else SCOR4.
// `exec` is the runner's row (the SCORE starter's copy is silent).
void RunScoreEngine(std::string_view version, std::string_view command, std::string_view scoreEngineProgramPath,
                    const ExecPolicy& exec = kExecCmd);
// The command line RunScoreEngine runs.
std::string scoreEngineCommandLine(std::string_view enginePath, std::string_view version, std::string_view command);

// How a program shows a text file in the user's editor and waits.
using ViewRunner = Runner;
struct ViewFileOptions {
    bool shortPath = true;
    ViewRunner runner = ViewRunner::ShellAndWait;
    ShellAndWaitOptions shell = kSwitchboardShell;
    ExecPolicy exec = kExecCmd;
};
inline constexpr ViewFileOptions kSwitchboardView{};

// The viewer program (NotepadPath or WordpadPath for the switchboard), a blank
// and the file's path (its short form where the volume has one); waits until
// the editor is closed.
void ViewFile(std::string_view path, std::string_view viewerProgram, std::string_view osCode,
              const ViewFileOptions& options = kSwitchboardView);

}  // namespace kiv::launch
