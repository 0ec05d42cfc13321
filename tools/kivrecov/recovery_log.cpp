/*
 * Keeps each line in memory and, when a path is set, appends it to the file at once.
 */
#include "recovery_log.h"

#include "common/vb_numbers.h"
#include "platform/files.h"

namespace kivrecov {

bool RecoveryLog::create() { return !path_.empty() && kiv::platform::replaceFile(path_, ""); }

void RecoveryLog::line(std::string_view text) {
    lines_.emplace_back(text);
    if (!path_.empty()) kiv::platform::appendFile(path_, std::string(text) + "\r\n");
}

}  // namespace kivrecov
