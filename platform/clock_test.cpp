/*
 * Checks the strict text form, the order in which now() picks its source, and the conversion of
 * epoch seconds to local time.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace kiv::platform {
namespace {

TEST(Clock, ParsesTheFixedMomentForm) {
    EXPECT_EQ(parseClock("2026-12-21 10:00:00"), (LocalDateTime{2026, 12, 21, 10, 0, 0}));
    EXPECT_EQ(parseClock("2024-02-29 23:59:59"), (LocalDateTime{2024, 2, 29, 23, 59, 59}));
    // A one-digit month, a sign or a trailing blank fails even where the numbers themselves would
    // be in range.
    for (const char* bad :
         {"", "2026-12-21", "2026-12-21T10:00:00", "2026-13-01 00:00:00", "2025-02-29 00:00:00", "2026-12-21 24:00:00",
          "2026-12-21 10:60:00", "2026-1-21 10:00:00", "2026-+1-21 10:00:00", "2026-12-21 10:00:00 "})
        EXPECT_FALSE(parseClock(bad)) << bad;
}

TEST(Clock, KivClockFixesNowAndAnInstalledClockWins) {
    ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
    // Drops any installed clock first, so that this reading can come from KIV_CLOCK.
    setClock({});
    EXPECT_EQ(now(), (LocalDateTime{2026, 12, 21, 10, 0, 0}));
    setClock([] { return LocalDateTime{2000, 1, 2, 3, 4, 5}; });
    EXPECT_EQ(now().year, 2000);
    ::unsetenv("KIV_CLOCK");
    setClock({});
    LocalDateTime host = now();
    EXPECT_GE(host.year, 2024);
}

TEST(Clock, AFileTimeReadsAsLocalTime) {
    std::tm moment{};
    // tm counts years from 1900 and months from 0, so month 2 is March.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 4;
    moment.tm_hour = 5;
    moment.tm_min = 6;
    moment.tm_sec = 7;
    // -1 leaves daylight saving to mktime; a fixed flag could shift the hour in some time zones.
    moment.tm_isdst = -1;
    EXPECT_EQ(localDateTime(std::mktime(&moment)), (LocalDateTime{2026, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace kiv::platform
