/*
 * Builds the start record from a single clock reading, so date and time cannot fall either side of
 * midnight.
 */
#include "control/shell/shared_values.h"

#include "common/date_time_text.h"
#include "platform/clock.h"

namespace kiv::shell {

settings::StartRecord startRecord(const SharedValues& v) {
    auto now = platform::now();
    return {dateText(now), timeText(now), v.computerName, v.osCode, v.processorBits, v.versionText};
}

}  // namespace kiv::shell
