/*
 * Splits a command into program and arguments, starts it and waits, by one of two ways. ExecCmd
 * starts the process directly and lets its policy decide what a failure does. ShellAndWait first
 * asks routeShellCommand, then either passes the command to ExecCmd, ends the program with an
 * error, or starts it itself after checking that the program can be found. ShellStart shares that
 * routing but returns without waiting, and runWith picks the way from a service row.
 */
#include "common/launch/run_and_wait.h"

#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/program_end.h"

namespace kiv::launch {
namespace {

using kiv::platform::kCritical;
using kiv::platform::kInformation;

// Handed to splitCommandLine as its test for a program, and used again before the shell's starts.
bool programExists(const std::string& program) { return !platform::resolveProgram(program).empty(); }

void runError(const std::string& program, const ShellAndWaitOptions& options) {
    std::string text;
    // An exact comparison: other spelling, a path or arguments lead to the general text with the
    // option's lines.
    if (program == "KIVSCHLP.EXE") {
        text = "Call to KivScHlp causes error: " + vbStrWhole(kShellFileNotFound) + kCrLf +
               "This is usually the case when the physical screen is not big enough." + kCrLf +
               "Change DPI setting to lower value.";
    } else {
        text = "Call to " + program + " causes error: " + vbStrWhole(kShellFileNotFound);
        for (std::string_view line : options.runErrorLines) text += kCrLf + std::string(line);
    }
    platform::msgBox(text, kInformation);
}

// The program and arguments of a route the shell starts itself.
std::optional<CommandLine> shellLine(const ShellRoute& route) {
    switch (route.kind) {
        case ShellRouteKind::ShellWhole: return splitCommandLine(route.program, programExists);
        case ShellRouteKind::Shell: return CommandLine{route.program, route.arguments};
        // The ExecCmd and Error routes have no line here, which makes ShellStart return nullopt
        // for them.
        default: return std::nullopt;
    }
}

// The shell's start: a program it cannot find is an error it reports; the status is dropped.
void shellRun(const CommandLine& line, int windowStyle, const ShellAndWaitOptions& options,
              const std::string& programText) {
    if (!programExists(line.program)) {
        runError(programText, options);
        return;
    }
    platform::runAndWait(line.program, line.arguments, {.folder = {}, .windowStyle = windowStyle});
}

}  // namespace

int ExecCmd(std::string_view command, const ExecPolicy& policy) {
    CommandLine line = splitCommandLine(command, programExists);
    std::string upper = upperCase(command);
    int style = 1;
    // The name is sought in the upper-cased command, so a policy must give it in capitals. Style 0
    // is hidden, 1 normal and 3 maximised.
    if (!policy.hiddenProgram.empty() && upper.find(policy.hiddenProgram) != std::string::npos) style = 0;
    // Tested last, so maximising wins when a command matches both rules.
    if (policy.maximiseNotepad && upper.find("NOTEPAD.EXE") != std::string::npos) style = 3;
    // A command that yields no program takes the same failure path as a start that failed.
    int status =
        line.program.empty()
            ? -1
            : platform::runAndWait(line.program, line.arguments,
                                   {.folder = {}, .windowStyle = style, .timeLimitSeconds = policy.timeLimitSeconds});
    // Other statuses, nonzero ones included, go back to the caller without a message.
    if (status != -1) return status;
    std::string message{policy.messageBefore};
    if (policy.namesCommand) message += command;
    switch (policy.onFailure) {
        // Needs no break, because fatal ends the program.
        case OnFailure::EndProgram: platform::fatal(message);
        case OnFailure::Inform: platform::msgBox(message, kInformation); break;
        case OnFailure::Silent: break;
    }
    return -1;
}

void ShellAndWait(std::string_view command, std::string_view osCode, const ShellAndWaitOptions& options) {
    ShellRoute route = routeShellCommand(command, osCode, options.routing);
    switch (route.kind) {
        // The exit status is dropped, so a caller learns of a failure only through what
        // options.exec does.
        case ShellRouteKind::ExecCmd: ExecCmd(command, options.exec); return;
        case ShellRouteKind::Error: {
            std::string text = "ShellAndWait error: " + std::string(command);
            if (options.assureLine) text += std::string(kCrLf) + "Assure that KIV knows where NOTEPAD/WORDPAD are.";
            platform::fatal(text);
        }
        case ShellRouteKind::ShellWhole:
        // shellLine has a value for exactly these two kinds, so it can be dereferenced. The error
        // text names route.program as routed, before any splitting.
        case ShellRouteKind::Shell: shellRun(*shellLine(route), route.windowStyle, options, route.program); return;
    }
}

std::optional<platform::RunningProgram> ShellStart(std::string_view command, std::string_view osCode,
                                                   const ShellAndWaitOptions& options) {
    ShellRoute route = routeShellCommand(command, osCode, options.routing);
    auto line = shellLine(route);
    // Checked before the start and without a message, so that a caller falling back to
    // ShellAndWait shows the error once.
    if (!line || !programExists(line->program)) return std::nullopt;
    return platform::startProgram(line->program, line->arguments, {.folder = {}, .windowStyle = route.windowStyle});
}

void runWith(std::string_view command, std::string_view osCode, const RunService& service) {
    if (service.runner == Runner::ShellAndWait)
        ShellAndWait(command, osCode, service.shell);
    else
        ExecCmd(command, service.exec);
}

}  // namespace kiv::launch
