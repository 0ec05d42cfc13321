// Runs a session of real programs: a temporary program folder with its own
// drive map and platform settings, the suite's programs linked into it from
// KIV_DIST_DIR, a program started there with a session script, and what the
// session left behind (the transcript, the status, the files) to compare.
#pragma once

#include "tests/testkit/program_folder.h"

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::testkit {

struct SessionResult {
    int status = 0;          // the program's exit status (-1 when it did not end by itself)
    std::string transcript;  // every line the programs of the session wrote
    bool timedOut = false;
    long peakMemoryKb = 0;  // the program's largest resident size

    bool passed() const;                     // no FAILED line, and it ended by itself
    std::string failure() const;             // the first FAILED line, or empty
    std::vector<std::string> lines() const;  // the transcript, line by line
};

// The folder of the tests' own small programs (TESTPARENT.EXE, ...).
std::filesystem::path testProgramsDir();

class SessionRunner {
public:
    SessionRunner();  // every program of KIV_DIST_DIR is linked into C:\KIV
    SessionRunner(const SessionRunner&) = delete;
    SessionRunner& operator=(const SessionRunner&) = delete;

    ProgramFolder& folder() { return folder_; }

    // An executable of the tests under `name` in the program folder.
    void install(const std::filesystem::path& executable, const std::string& name);
    void remove(const std::string& name);
    // The platform settings (KIV_PLATFORM) of the programs; see ProgramFolder::usePlatform.
    // The programs get the test's environment otherwise, KIV_CLOCK among it.
    void setPlatformSettings(const std::string& text);

    // Runs `program` of the program folder with the command text (its argv[1]) in
    // `folder` (Windows form), the script playing the user (nullopt: no script is
    // named, as when a user starts the program by hand); waits until it ends.
    SessionResult run(const std::string& program, const std::string& commandText,
                      const std::optional<std::string>& script, const std::string& folder = "C:\\KIV");

    std::chrono::milliseconds timeout{60000};  // a session that takes longer is killed

private:
    ProgramFolder folder_;
    std::filesystem::path files_;  // script and transcript, outside the drives
};

// Script lines, after the click that starts a run: at the run's first look at
// the user's input, each control named is disabled.
inline std::string disabledDuringRun(std::initializer_list<std::string_view> controls) {
    std::string lines;
    for (std::string_view c : controls) lines += "during expect " + std::string(c) + " disabled\n";
    return lines;
}

}  // namespace kiv::testkit
