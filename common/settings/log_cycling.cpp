/*
 * Moves the suite log to its backup name when the run count ends in "00" and the log has outgrown
 * its limit, then tells the user.
 */
#include "common/settings/log_cycling.h"
#include "common/file_paths.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <string>

namespace kiv::settings {

void cycleLogOnHundredthStart(std::string_view startFolder, std::int32_t timesExecuted, std::int32_t maxLogRecords) {
    // Compared as text: 100 and 1200 go on, 0 and 50 return.
    if (!std::to_string(timesExecuted).ends_with("00")) return;
    std::string log = inFolder(startFolder, kLogName);
    std::string backup = inFolder(startFolder, kLogBackupName);
    // No log yet: nothing to cycle, and no reason to stop the switchboard.
    if (!platform::fileExists(log)) return;
    auto lines = platform::readLines(log);
    if (!lines) {
        platform::fatal("Failed to open" + log + " for input. Hit OK to terminate");
    }
    // A log exactly at the limit stays.
    if (static_cast<std::int64_t>(lines->size()) <= maxLogRecords) return;
    // The old backup goes first to free its name, so one earlier log is kept.
    platform::removeFile(backup);
    platform::renameFile(log, backup);
    platform::msgBox("Cycled logging file " + log + " and saved previous to KIVLOG.BKP", platform::kInformation);
}

}  // namespace kiv::settings
