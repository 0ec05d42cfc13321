// How a program is run: its options, the file that takes its output, and the
// split of a command line into program and arguments as the process-creation
// service makes it. The process service, the program lookup and the batch
// runner all build on this file, and on nothing of each other's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

struct RunOptions {
    std::string folder;   // the child's current folder, Windows form; empty: the caller's
    int windowStyle = 1;  // as the caller asked (1 normal, 3 maximised, ...); recorded only
    // The child's standard input: these bytes, then the end of input. Empty: the caller's.
    std::string input = {};
    // Seconds the caller waits at most; a child still running then is ended and
    // the status is -1. 0: no limit.
    int timeLimitSeconds = 0;
};

// A file that takes the child's standard output (a Windows path), replaced or appended to.
struct OutputFile {
    std::string path;
    bool append = false;
};

struct CommandLine {
    std::string program;
    std::string arguments;  // the rest of the line verbatim, its leading blank included
};

// The program that a blank-ended start of a line names, spelt as it is to be
// run; nullopt when it names none.
using ProgramAt = std::function<std::optional<std::string>(std::string_view start)>;

// A command line split as the process-creation service splits it: leading
// blanks and tabs skipped; a program in double quotes (to the closing quote, or
// the rest of the line); else the shortest start ending at a blank or tab, or at
// the end, that names a program; else the first word as it stands.
CommandLine splitCommandLine(std::string_view commandLine, const ProgramAt& programAt);

}  // namespace kiv::platform
