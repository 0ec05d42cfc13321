#include "common/date_time_text.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(DateTimeText, MonthDayYearAndA24HourClock) {
    struct Case {
        platform::LocalDateTime moment;
        const char* date;
        const char* time;
    } cases[] = {
        {{2026, 12, 21, 10, 0, 0}, "12-21-2026", "10:00:00"},
        {{1999, 3, 5, 23, 7, 9}, "03-05-1999", "23:07:09"},
        {{2000, 1, 1, 0, 0, 0}, "01-01-2000", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateText(c.moment), c.date);
        EXPECT_EQ(timeText(c.moment), c.time);
    }
}

TEST(DateTimeText, TheClockOfThePlatformCanBeFixed) {
    platform::setClock([] { return platform::LocalDateTime{2026, 12, 21, 14, 30, 5}; });
    EXPECT_EQ(dateText(platform::now()) + " " + timeText(platform::now()), "12-21-2026 14:30:05");
    platform::setClock({});
}

}  // namespace
}  // namespace kiv
