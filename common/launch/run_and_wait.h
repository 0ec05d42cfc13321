// Running a program and waiting until it ends, as every program of the suite
// does: ExecCmd (process creation) and ShellAndWait (the shell's start by
// program name, with its routing). The programs' copies differ only in what a
// failure does and in a few routing rules; each copy is a row.
#pragma once

#include "common/launch/command_routing.h"
#include "platform/process.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kiv::launch {

// What a runner does when the program cannot be started or ends with -1.
enum class OnFailure {
    EndProgram,  // critical box, then the program ends
    Inform,      // information box, the caller goes on
    Silent,      // the caller gets -1
};

struct ExecPolicy {
    OnFailure onFailure = OnFailure::EndProgram;
    std::string_view messageBefore = "Failed to execute ";  // followed by the command
    bool namesCommand = true;                               // false: the message stands alone
    bool maximiseNotepad = false;                           // a command holding "NOTEPAD.EXE" runs maximised
    std::string_view hiddenProgram = {};                    // a command holding this name runs hidden
    int timeLimitSeconds = 0;  // a program still running after it is ended (-1, the failure); 0: no limit
};

// The switchboard's ExecCmd (and KivAd's, KivCBLS's, KivStack's, ...).
inline constexpr ExecPolicy kExecCmd{};
// clang-format off
// The copies in the support programs and several tools: -1 comes back.
inline constexpr ExecPolicy kExecCmdSilent{.onFailure = OnFailure::Silent};
// KivProof's ExecCmdMaximized.
inline constexpr ExecPolicy kExecCmdMaximized{.onFailure = OnFailure::Inform,
                                              .messageBefore = "Some problem calling ",
                                              .maximiseNotepad = true};
// A program of the suite that works on one file and ends by itself, run
// silently (KivLJ's KivStaves): one still running after a minute is ended, so
// that a damaged file cannot hold its caller.
inline constexpr ExecPolicy kExecCmdSilentBounded{.onFailure = OnFailure::Silent, .timeLimitSeconds = 60};
// The system mover's and KivSystem's copy.
inline constexpr ExecPolicy kExecCmdInform{.onFailure = OnFailure::Inform,
                                           .messageBefore = "Some problem calling "};
// clang-format on

// Starts the command line as a process in the current folder and waits, without
// limit unless the policy sets one. Gives the exit status; -1 (also a start that
// failed, or a program ended at its time limit) is the failure.
int ExecCmd(std::string_view command, const ExecPolicy& policy = kExecCmd);

// The lines under "Call to <program> causes error: <n>" when the shell cannot start a program.
inline constexpr std::string_view kSwitchboardRunErrorLines[] = {
    "Usually this error occurs when too many files are selected with Drag/Drop.",
    "It could also be that the physical screen is not big enough.",
    "In that case change DPI setting to lower value.",
    "This could also be an installation or a programming error. Contact Development.",
};
inline constexpr std::string_view kToolRunErrorLines[] = {
    "This is usually the case when the physical screen is not big enough.",
    "Change DPI setting to lower value.",
};
struct ShellAndWaitOptions {
    RoutingRules routing = kSwitchboardRouting;
    ExecPolicy exec = kExecCmd;  // the runner of the selector and of ".BAT" commands
    bool assureLine = true;      // "Assure that KIV knows where NOTEPAD/WORDPAD are." under the error
    std::span<const std::string_view> runErrorLines = kSwitchboardRunErrorLines;
};

inline constexpr ShellAndWaitOptions kSwitchboardShell{};
inline constexpr ShellAndWaitOptions kToolShell{.routing = kToolRouting, .runErrorLines = kToolRunErrorLines};
// The error number the shell reports for a program it cannot find.
inline constexpr long kShellFileNotFound = -2147024894;

// Starts the command through the shell's routing and waits until the program
// ends; `osCode` is the running platform's code ("XP", "2K", ...).
void ShellAndWait(std::string_view command, std::string_view osCode,
                  const ShellAndWaitOptions& options = kSwitchboardShell);

// ShellAndWait in two halves, for a caller with other work to do while the
// program runs: the program started as ShellAndWait starts it, when the shell
// starts it itself and finds it. Nothing starts (nullopt) where ShellAndWait
// would show a message or run the command otherwise: the caller runs
// ShellAndWait in its place then, its messages coming where they always do.
std::optional<platform::RunningProgram> ShellStart(std::string_view command, std::string_view osCode,
                                                   const ShellAndWaitOptions& options = kSwitchboardShell);

// Which runner a program uses for one kind of start, with that runner's row.
enum class Runner { ShellAndWait, ExecCmd };
struct RunService {
    Runner runner = Runner::ShellAndWait;
    ShellAndWaitOptions shell = kSwitchboardShell;
    ExecPolicy exec = kExecCmd;
};
constexpr RunService viaShell(const ShellAndWaitOptions& shell) { return {Runner::ShellAndWait, shell, kExecCmd}; }
constexpr RunService viaExecCmd(const ExecPolicy& exec) { return {Runner::ExecCmd, kSwitchboardShell, exec}; }

// Runs the command with the service's runner and waits until it ends.
void runWith(std::string_view command, std::string_view osCode, const RunService& service);

}  // namespace kiv::launch
