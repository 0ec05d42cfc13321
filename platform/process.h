// Running a program and waiting for it, with no shell ever involved.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kiv::platform {

struct RunOptions {
    std::string folder;   // the child's current folder, Windows form; empty: the caller's
    int windowStyle = 1;  // as the caller asked (1 normal, 3 maximised, ...); recorded only
};

// Runs `program` with `commandText` passed verbatim as its one argument and
// waits for it to end. The program is a Windows name or path: a bare name is
// looked up in the start folder, then in the program map ([Programs] of the
// platform settings); a path names that file through the drive map, else the
// program map entry of its file name. A ".BAT" file runs line by line through
// this same service. Gives the exit status; a failed start or status 255 is -1.
int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options = {});

// The host executable a Windows program name or path resolves to; empty when none.
std::string resolveProgram(std::string_view program);

// Observers of every start and end (the session back end records them).
struct ProcessHooks {
    std::function<void(const std::string& program, const std::string& commandText,
                       const std::string& folder, int windowStyle)> started;
    std::function<void(const std::string& program, int status)> ended;
};
void setProcessHooks(ProcessHooks hooks);

}  // namespace kiv::platform
