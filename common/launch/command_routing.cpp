/*
 * Turns command text into a program and its argument text by looking for parts of the text, with
 * file lookups left to others. The shell route tries the rules that keep a command whole before it
 * cuts at ".EXE". The process-creation split is done by the platform code, which asks a callback
 * here whether each candidate names a program; this side adds only the assumed extension.
 */
#include "common/launch/command_routing.h"

#include "common/file_paths.h"
#include "common/strings.h"

namespace kiv::launch {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first character after the leading blank stands twice: " C:\A.MUS" becomes " CC:\A.MUS".
std::string doubledArgument(const std::string& arguments) {
    // substr(1) throws on an empty string, so a command that ends right at ".EXE" needs the guard.
    return arguments.substr(0, 2) + (arguments.empty() ? std::string{} : arguments.substr(1));
}

// ".EXE" is assumed for a bare program name without an extension.
std::string withAssumedExtension(const std::string& token) {
    if (token.find_first_of("\\/:") != std::string::npos || token.find('.') != std::string::npos) return token;
    return token + ".EXE";
}

}  // namespace

int shellWindowStyle(std::string_view command) {
    std::string upper = upperCase(command);
    for (std::string_view viewer : {"NOTEPAD.EXE", "WORDPAD.EXE", "WINHELP.EXE", "CLIPBRD.EXE"})
        if (contains(upper, viewer)) return 3;
    return 1;
}

ShellRoute routeShellCommand(std::string_view command, std::string_view osCode, const RoutingRules& rules) {
    ShellRoute route;
    route.program = std::string(command);
    if (rules.selectorToExecCmd && contains(command, "KIVNAMES.EXE")) {
        route.kind = ShellRouteKind::ExecCmd;
        return route;
    }
    route.windowStyle = shellWindowStyle(command);
    if (rules.scoreEngineWhole && contains(command, "ScoreEngine")) {
        route.kind = ShellRouteKind::ShellWhole;
        return route;
    }
    std::string upper = upperCase(command);
    // The position found in the upper-cased copy cuts the original text, so both must have the
    // same length; the program name keeps its own letter case.
    auto exe = upper.find(".EXE");
    if (exe == std::string::npos) {
        // `program` still holds the whole command here, for the process runner and for the error
        // alike.
        route.kind = rules.batchToExecCmd && contains(upper, ".BAT") ? ShellRouteKind::ExecCmd : ShellRouteKind::Error;
        return route;
    }
    route.kind = ShellRouteKind::Shell;
    route.program = withoutPath(command.substr(0, exe + 4));
    route.arguments = std::string(command.substr(exe + 4));
    // The name is compared case-sensitively and in part: KIVSCORE.EXE matches through "SCORE.EXE",
    // score.exe does not.
    if (rules.doubleOn2K && osCode.substr(0, 2) == "2K" &&
        (contains(route.program, "SCORE.EXE") || contains(route.program, "SCOR4.EXE")))
        route.arguments = doubledArgument(route.arguments);
    return route;
}

CommandLine splitCommandLine(std::string_view command, const ProgramExists& exists) {
    bool found = false;
    CommandLine line = platform::splitCommandLine(command, [&](std::string_view start) -> std::optional<std::string> {
        std::string candidate = withAssumedExtension(std::string(start));
        if (!exists || !exists(candidate)) return std::nullopt;
        found = true;
        return candidate;
    });
    // The first word of a line that names no program gets the extension too; a quoted one stays.
    std::size_t first = command.find_first_not_of(" \t");
    bool quoted = first != std::string_view::npos && command[first] == '"';
    // A blank line leaves the program empty, and the check keeps it from becoming ".EXE".
    if (!found && !quoted && !line.program.empty()) line.program = withAssumedExtension(line.program);
    return line;
}

}  // namespace kiv::launch
