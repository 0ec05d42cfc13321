// How a command line becomes a program and its argument text: the routing of
// ShellAndWait (which runner, which program text, which window style) and the
// split of a process-creation command line. Pure functions, so that every rule
// is tested by a table.
#pragma once

#include "platform/command_line.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::launch {

// What ShellAndWait does with a command.
enum class ShellRouteKind {
    ExecCmd,     // handed whole to the process-creation runner (the selector, a ".BAT")
    Shell,       // started through the shell: `program` with `arguments`, waited for
    ShellWhole,  // started through the shell as one text that the shell itself splits (ScoreEngine)
    Error,       // neither ".EXE" nor ".BAT": the "ShellAndWait error: " box ends the program
};

struct ShellRoute {
    ShellRouteKind kind = ShellRouteKind::Error;
    std::string program;    // Shell: the bare file name; ShellWhole: the whole command
    std::string arguments;  // Shell: the rest of the command, usually with its leading blank
    int windowStyle = 1;    // 1 normal, 3 maximised
};

// The routing rules in which the programs' copies differ.
struct RoutingRules {
    bool selectorToExecCmd = true;  // a command holding "KIVNAMES.EXE" goes to the process runner
    bool scoreEngineWhole = true;   // a command holding "ScoreEngine" keeps its folder and is not split
    bool doubleOn2K = true;         // on "2K" the argument of SCORE.EXE/SCOR4.EXE has its first character doubled
    bool batchToExecCmd = true;     // a ".BAT" without ".EXE" goes to the process runner
};

inline constexpr RoutingRules kSwitchboardRouting{};
// clang-format off
// The tools' copy (KivAd, KivCut); KivStack's adds the "2K" re-forming.
inline constexpr RoutingRules kToolRouting{.selectorToExecCmd = false, .scoreEngineWhole = false,
                                           .doubleOn2K = false};
inline constexpr RoutingRules kToolRoutingWith2K{.selectorToExecCmd = false, .scoreEngineWhole = false};
// clang-format on

ShellRoute routeShellCommand(std::string_view command, std::string_view osCode, const RoutingRules& rules);

// Window style of a shell start: maximised for the text viewers, help and clipboard.
int shellWindowStyle(std::string_view command);

// A process-creation command line split as the system splits it when no
// program name is given (platform/command_line.h), ".EXE" assumed for a bare
// name without extension: a quoted first token, or else the shortest prefix
// ending at a blank that names an existing program, or else the first token.
using CommandLine = platform::CommandLine;
using ProgramExists = std::function<bool(const std::string& program)>;
CommandLine splitCommandLine(std::string_view command, const ProgramExists& exists);

}  // namespace kiv::launch
