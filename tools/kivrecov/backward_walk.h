// Reading a damaged music file from its end: the trailer (units and creator
// number), then the items one after another going backward down to where the
// front walk stopped, so that items behind a damaged stretch are saved.
#pragma once

#include "damaged_file.h"
#include "recovered_items.h"
#include "recovery_log.h"
#include "recovery_ui.h"

#include <cstdint>

namespace kivrecov {

// The creator number a recovered file gets when its trailer is lost.
inline constexpr std::uint32_t kDefaultCreator = 0;

struct Trailer {
    bool found = false;
    std::int32_t units = 0;  // 0 inches, 1 metric
    std::uint32_t creator = kDefaultCreator;
    std::int64_t word2Position = 0;  // where the trailer's second word lies
};

// Looks for the trailer from the end of the file down to `forwardLimit`, and
// logs what it established.
Trailer searchTrailer(DamagedFile& file, std::int64_t forwardLimit, RecoveryLog& log);

struct BackwardSettings {
    std::int64_t forwardLimit = 0;  // the walk does not go below this position
    int highestStaff = 32;
};

// Recognises items from the trailer back and stores them. Does nothing when no
// trailer was found.
WalkEnd itemsFromEnd(DamagedFile& file, const Trailer& trailer, const BackwardSettings& settings, RecoveredItems& items,
                     RecoveryLog& log, const RecoveryUi& ui);

}  // namespace kivrecov
