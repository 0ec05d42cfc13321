// Running a program and waiting for it, with no shell ever involved.
//
// Program lookup: a bare name ("KIVAD.EXE") is the file of that name in the
// start folder (the suite's own programs), else the entry of the program map;
// a name with a folder ("C:\SCORE\SCORE.EXE") is that file through the drive
// map when it is there and executable on the host, else the map entry of its
// file name. A name without an extension gets ".EXE". The host PATH is never
// searched. The program map is the section [Programs] of the platform settings
// file (platform_settings.h): Windows file names, ignoring case, to host
// executables, e.g. "NOTEPAD.EXE=/usr/local/bin/kiv-notepad".
//
// The child gets the caller's command text verbatim as its one argument
// (argv[1]; program_start.h reads it as Command$), argv[0] being the program as
// the caller named it with the extension the lookup added ("LJ" runs as "LJ.EXE"). It inherits the environment and only
// the standard streams, and starts in the folder the caller gives (else the caller's). A program that asks its
// questions on the console gets its answers as `input`.
#pragma once

#include "platform/command_line.h"

#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>

namespace kiv::platform {

// Runs `program` with `commandText` and waits for it to end. A ".BAT" file runs
// through our batch runner: each line is a command line run through this same
// service in the batch's folder (a bare name is looked up in that folder first),
// with a trailing ">file" or ">>file" taking its output; empty lines and lines
// of REM, "::" and ECHO are skipped, a leading "@" is dropped; its status is the
// last line's. Gives the exit status; a failed start or status 255 is -1.
int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options = {});
// The same with the child's standard output going to a file (-1 when it cannot be opened).
int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options,
               const OutputFile& output);

// A program started by startProgram and not yet waited for.
class RunningProgram {
public:
    RunningProgram(RunningProgram&& other) noexcept;
    RunningProgram& operator=(RunningProgram&&) = delete;
    // One never waited for is reaped here, its end told to no observer.
    ~RunningProgram();
    // Waits for the end: the status as runAndWait gives it, told to the
    // observers as runAndWait tells it. Asked again, the same status.
    int wait();

private:
    friend RunningProgram startProgram(std::string_view, std::string_view, const RunOptions&);
    RunningProgram(std::string program, pid_t pid, int status, int timeLimitSeconds);

    std::string program_;
    pid_t pid_;  // -1: none to wait for (a batch file run whole, a start that failed)
    int status_;
    int timeLimitSeconds_;
    bool waited_ = false;
};

// runAndWait in two halves, for a caller with other work to do while the
// program runs: the start as runAndWait makes it (a ".BAT" file runs whole here),
// the wait in wait(). The time limit counts from the wait.
RunningProgram startProgram(std::string_view program, std::string_view commandText, const RunOptions& options = {});

// A command line split by the program lookup (command_line.h): a program in
// double quotes, else the shortest blank-ended start that names a program (so
// "C:\Program Files\X.EXE a" works), else the first word.
CommandLine splitCommandLine(std::string_view commandLine);
// splitCommandLine, then runAndWait.
int runCommandLine(std::string_view commandLine, const RunOptions& options = {});

// The host executable a Windows program name or path resolves to; empty when none.
std::string resolveProgram(std::string_view program);

// Observers of every start and end (the session back end records them).
struct ProcessHooks {
    std::function<void(const std::string& program, const std::string& commandText, const std::string& folder,
                       int windowStyle)>
        started;
    std::function<void(const std::string& program, int status)> ended;
};
void setProcessHooks(ProcessHooks hooks);

}  // namespace kiv::platform
