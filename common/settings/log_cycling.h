// The suite log KIVLOG.LOG, to which the utilities append: on every hundredth
// start of the switchboard it is moved to KIVLOG.BKP once it holds more lines
// than MaxLogRecords allows.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiv::settings {

inline constexpr std::string_view kLogName = "KIVLOG.LOG";
inline constexpr std::string_view kLogBackupName = "KIVLOG.BKP";

// `timesExecuted` is the run count as read, before this start is added.
void cycleLogOnHundredthStart(std::string_view startFolder, std::int32_t timesExecuted, std::int32_t maxLogRecords);

}  // namespace kiv::settings
