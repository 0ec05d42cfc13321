/*
 * Checks the date and time texts against literal moments, a fixed platform clock and the
 * modification time of a file in a test folder.
 */
#include "common/date_time_text.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <cstdlib>
#include <ctime>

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
    // Takes the fixed clock away again, so that it does not outlast this test.
    platform::setClock({});
}

TEST(DateTimeText, AFileDateInLocalTime) {
    testkit::ProgramFolder folder;
    folder.write("KIV/A.MUS", "x");
    const char* previous = std::getenv("TZ");
    // Copied before setenv runs, since that call may invalidate the pointer getenv returned.
    std::string saved = previous ? previous : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::tm t{};
    // A tm counts years from 1900 and months from 0, so 107 and 2 mean March 2007. timegm reads
    // the fields as UTC, which is also the local zone set above.
    t.tm_year = 2007 - 1900, t.tm_mon = 2, t.tm_mday = 3, t.tm_hour = 14, t.tm_min = 5, t.tm_sec = 9;
    ASSERT_TRUE(platform::setModifiedTime("C:\\KIV\\A.MUS", ::timegm(&t)));
    EXPECT_EQ(fileDateTimeText("C:\\KIV\\A.MUS"), "03-03-2007 14:05:09");
    EXPECT_EQ(fileDateTimeText("C:\\KIV\\NONE.MUS"), "");
    if (previous)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace kiv
