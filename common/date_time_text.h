// Dates and times as the programs write them in their own texts: month-day-year
// with hyphens ("12-21-2026") and hours:minutes:seconds on a 24-hour clock
// ("10:00:00"). The moment comes from platform/clock.h (KIV_CLOCK fixes it).
#pragma once

#include "platform/clock.h"

#include <string>
#include <string_view>

namespace kiv {

std::string dateText(const platform::LocalDateTime& moment);  // "mm-dd-yyyy"
std::string timeText(const platform::LocalDateTime& moment);  // "hh:mm:ss"

// A moment as the two texts that a file's header line carries.
struct Stamp {
    std::string date;  // "mm-dd-yyyy"
    std::string time;  // "hh:mm:ss"
};

// A file's date and time of last change as reports show it: "mm-dd-yyyy hh:mm:ss"
// in local time; empty when the file has no date (it does not exist).
std::string fileDateTimeText(std::string_view path);

}  // namespace kiv
