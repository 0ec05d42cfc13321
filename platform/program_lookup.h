// Which host executable a Windows program name stands for, and the split of a
// command line into program and arguments (the rules are in process.h).
#pragma once

#include "platform/command_line.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform::detail {

struct FoundProgram {
    std::filesystem::path host;
    std::string name;    // the Windows name as found, extension included
    bool batch = false;  // a ".BAT" file, run by our batch runner
};

// `firstFolder` (a Windows folder, may be empty) is searched before the start
// folder, and relative paths are taken from it; batch lines also try ".COM",
// ".EXE" and ".BAT" for a name without extension, as the command interpreter does.
std::optional<FoundProgram> lookUpProgram(std::string_view program, std::string_view firstFolder = {},
                                          bool batchLine = false);
CommandLine splitCommandLineIn(std::string_view commandLine, std::string_view firstFolder, bool batchLine);

}  // namespace kiv::platform::detail
