// The host's local date and time. KIV_CLOCK="2026-12-21 10:00:00" fixes it: every
// reading gives that moment, so programs run by tests write stable dates. Tests
// inside one process may install a clock of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kiv::platform {

struct LocalDateTime {
    int year = 0, month = 0, day = 0;      // 1-based month and day
    int hour = 0, minute = 0, second = 0;  // 24-hour clock
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// "YYYY-MM-DD hh:mm:ss"; nullopt when malformed or out of range.
std::optional<LocalDateTime> parseClock(std::string_view text);

// Now: the installed clock, else KIV_CLOCK, else the host's clock. A KIV_CLOCK
// that cannot be read is reported on standard error and the host's clock used.
LocalDateTime now();
// A moment given in seconds since the epoch (a file's modification time) as local time.
LocalDateTime localDateTime(std::int64_t secondsSinceEpoch);
// Installs a clock (tests); an empty function restores the default.
void setClock(std::function<LocalDateTime()> clock);

}  // namespace kiv::platform
