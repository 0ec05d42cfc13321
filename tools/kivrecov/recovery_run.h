// One whole recovery, from the log's header to the recovered file: the output
// is prepared, the items are read from the front and from the end, sorted and
// checked, and written. Every way through it ends the program; the damaged
// file itself is never changed.
#pragma once

#include "recovered_items.h"
#include "recovery_log.h"
#include "recovery_ui.h"

#include <string>

namespace kivrecov {

inline constexpr std::string_view kVersion = "v1.088";

struct RecoveryRequest {
    std::string inputPath;
    int itemLimit = 0;  // items to read from the front; 0: counted first
    int highestStaff = 32;
    bool ignoreWordCount = false;
    bool toBackup = false;  // the result takes the input's name, the input is kept as .BAK
    std::string logPath;    // KIVRECOV.PRN in the current folder
};

// Runs the recovery and ends the program.
[[noreturn]] void recover(RecoveryRequest request, const RecoveryUi& ui);

// The bytes of the recovered file; empty when the items need more words than a
// music file holds. Items without a code are dropped and logged.
std::string recoveredBytes(const RecoveredItems& items, std::uint32_t creator, std::int32_t units, RecoveryLog& log);

}  // namespace kivrecov
