// The switchboard's shell values for a test: owned here, changed by the test,
// seen by the panels through their references.
#pragma once

#include "shell_values.h"

#include <string>

namespace kiv::services::testing {

struct ShellStore {
    std::string startFolder = "C:\\KIV";
    std::string versionText = "v1.0.0.7";
    std::string osCode = "XP Professional";
    bool developerMode = false;
    std::string viewerProgram = "NOTEPAD.EXE";
    ShellValues values{startFolder, versionText, osCode, developerMode, viewerProgram};

    ShellStore() = default;
    ShellStore(const ShellStore&) = delete;
    ShellStore& operator=(const ShellStore&) = delete;
};

}  // namespace kiv::services::testing
