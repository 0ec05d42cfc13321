// The host side of starting one program: fork, the child's streams and folder,
// exec, wait. Used by process.cpp only.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace kiv::platform::detail {

struct ChildStart {
    std::filesystem::path executable;  // host path
    std::string argv0;                 // the program as the caller named it
    std::string commandText;           // argv[1], verbatim
    std::filesystem::path folder;      // empty: the caller's
    std::filesystem::path output;      // empty: the caller's standard output
    bool appendOutput = false;
    std::string input;         // the child's standard input; empty: the caller's
    int timeLimitSeconds = 0;  // 0: wait without limit
};

// The exit status, or -1 when the child could not start or did not exit normally.
// Status 255 is -1 as well (the Windows -1 seen through an 8-bit status), and so
// is a child that was ended because it outran its time limit.
int spawnAndWait(const ChildStart& start);

// The two halves of spawnAndWait: the child started (-1 when it could not
// start), and its status as spawnAndWait gives it, with the start's time limit
// counted from the wait.
pid_t spawnChild(const ChildStart& start);
int waitForStatus(pid_t pid, int timeLimitSeconds);

}  // namespace kiv::platform::detail
