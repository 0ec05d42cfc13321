// Our runner of ".BAT" files: no host shell, each line a command line run
// through the process service (the rules are in process.h), which the caller
// hands in: the runner neither looks programs up nor starts them.
#pragma once

#include "platform/command_line.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform::detail {

// One line of a batch file as the runner understands it; nullopt for a line
// that runs nothing (empty, REM, "::", ECHO).
struct BatchLine {
    std::string command;     // the command line without its redirection
    std::string outputFile;  // empty: no redirection
    bool appendOutput = false;
    bool malformed = false;  // ">" without a file
};
std::optional<BatchLine> parseBatchLine(std::string_view line);

// Runs every line of the batch file `winPath` in `folder` (a Windows folder);
// `run` runs one command line (as written, its redirection cut) there with the options and output given (a line
// without its own redirection writes to the batch's output, appending after the
// first). The status of the last line; -1 when the file cannot be read.
using BatchLineRunner = std::function<int(std::string_view commandLine, const RunOptions&, const OutputFile&)>;
int runBatchFile(std::string_view winPath, const RunOptions& options, const OutputFile& output, std::string_view folder,
                 const BatchLineRunner& run);

}  // namespace kiv::platform::detail
