// Reading a damaged music file from the front: the item rules, the counting
// walk that finds how many items can be read, and the walk that reads them.
#pragma once

#include "damaged_file.h"
#include "recovered_items.h"
#include "recovery_log.h"
#include "recovery_ui.h"

#include <cstdint>

namespace kivrecov {

enum class ItemRead { Item, Stop };

// One item at the file's position by the front rules; Stop leaves the position
// where the rules gave up.
ItemRead readItemForward(DamagedFile& file, Item& item);

// The WordCount the walks go by: the file's own, or the length in words when it
// is to be ignored or holds no count.
std::int64_t walkWordCount(int wordCountRead, std::int64_t fileLength, bool ignoreWordCount);

struct WalkSettings {
    bool fileOpened = true;
    bool ignoreWordCount = false;
};

// Counts the items that can be read from the front.
int qualify(DamagedFile& file, const WalkSettings& settings, RecoveryLog& log, const RecoveryUi& ui);

// Reads at most `limit` items from the front into `items` (emptied first).
// The file's position is left where the walk ended.
WalkEnd forwardRecovery(DamagedFile& file, int limit, const WalkSettings& settings, RecoveredItems& items,
                        const RecoveryUi& ui);

}  // namespace kivrecov
