/*
 * Tests the date model from the recognition of the system's date pattern to the filter of the date
 * panel. The formatting tests get their regional settings through establishDateOrder, by way of a
 * helper, so a fault there shows up in them as well. The filter tests pass today's date in as a
 * value, which keeps the results independent of the day they run.
 */
#include "date_filter.h"

#include <gtest/gtest.h>

namespace kivfind {
namespace {

// A refused pattern is reported as a failure, but the test goes on with default settings instead
// of reading an empty optional.
RegionalDates dates(const char* pattern, const char* sep = "/", const char* time = ":") {
    auto r = establishDateOrder(time, sep, pattern);
    EXPECT_TRUE(r) << pattern;
    return r.value_or(RegionalDates{});
}

TEST(DateOrder, TheEightPatternsAndTheRefusal) {
    // The refused rows each break the match in another way: single-digit day first, a separator of
    // two characters, no separator at all, and a month written as MMM.
    struct Case {
        const char* pattern;
        const char* sep;
        const char* word;  // empty: refused
    } cases[] = {
        {"dd.MM.yy", ".", "ddmmyy"},
        {"MM/dd/yy", "/", "mmddyy"},
        {"M/d/yy", "/", "mdyy"},
        {"M/d/yyyy", "/", "mdyyyy"},
        {"MM/dd/yyyy", "/", "mmddyyyy"},
        {"yy-MM-dd", "-", "yymmdd"},
        {"yyyy-MM-dd", "-", "yyyymmdd"},
        {"dd/MM/yyyy", "/", "ddmmyyyy"},
        {"d/M/yyyy", "/", ""},
        {"dd. MM. yyyy", ". ", ""},
        {"M/d/yyyy", "", ""},
        {"dd-MMM-yy", "-", ""},
    };
    for (const Case& c : cases) {
        std::string refusal;
        auto r = establishDateOrder(":", c.sep, c.pattern, &refusal);
        if (*c.word) {
            // Has to be an ASSERT, since the next line reads through r.
            ASSERT_TRUE(r) << c.pattern;
            EXPECT_EQ(orderWord(r->order), c.word);
        } else {
            EXPECT_FALSE(r) << c.pattern;
        }
    }
    std::string refusal;
    establishDateOrder(":", "/", "d/M/yyyy", &refusal);
    // The message quotes the pattern as it was passed in, with its own case and separators, and
    // its lines end in CR LF.
    EXPECT_EQ(refusal,
              "Regional Settings defines the short date format as d/M/yyyy\r\n"
              "This program only supports dd-mm-yy, mm-dd-yy, m-d-yy, m-d-yyyy, mm-dd-yyyy,\r\n"
              "yy-mm-dd, yyyy-mm-dd and dd-mm-yyyy\r\n"
              "irrespective of the date separator (currently '/').");
}

TEST(FormatDate, DayFirstWithTheYearWindowForTwoDigitYears) {
    // The rows cover one- and two-digit months, a stamp with a time behind the date, and both
    // sides of the year window: 50 becomes 2050 and 51 becomes 1951. An empty stamp still gives a
    // full text, with 2000 as its year.
    struct Case {
        const char* pattern;
        const char* sep;
        const char* stamp;
        const char* normalised;
    } cases[] = {
        {"M/d/yyyy", "/", "1/5/1999", "05/01/1999"},     {"M/d/yyyy", "/", "12/15/1999 10:04:05 PM", "15/12/1999"},
        {"M/d/yy", "/", "12/5/99", "05/12/1999"},        {"yyyy-MM-dd", "-", "2049-07-31", "31-07-2049"},
        {"yyyy-MM-dd", "-", "1950-01-02", "02-01-1950"},  // four-digit years are kept
        {"yyyy-MM-dd", "-", "1949-01-02", "02-01-1949"}, {"dd.MM.yy", ".", "01.02.50", "01.02.2050"},
        {"dd.MM.yy", ".", "01.02.51", "01.02.1951"},     {"yy-MM-dd", "-", "07-03-09", "09-03-2007"},
        {"MM/dd/yyyy", "/", "03/09/2001", "09/03/2001"}, {"dd/MM/yyyy", "/", "", "00/00/2000"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDate(c.stamp, dates(c.pattern, c.sep)), c.normalised) << c.stamp;
}

TEST(FormatTime, TwelveAndTwentyFourHourClocks) {
    // Only the time separator matters to formatTime; the date pattern is used by the absDateTime
    // checks below.
    RegionalDates r = dates("M/d/yyyy");
    // 12:30 is tested in both halves of the day because 12 is the hour that does not follow the
    // rule of adding 12 for PM. The last row has a letter in the hour and must give no time, not
    // midnight.
    struct Case {
        const char* text;
        const char* time;
    } cases[] = {
        {"1/5/1999 12:30:00 AM", "003000"},
        {"1/5/1999 12:30:00 PM", "123000"},
        {"1/5/1999 10:04:05 pm", "220405"},
        {"1/5/1999 9:15:00 AM", "091500"},
        {"1/5/1999 14:07:09", "140709"},
        {"1/5/1999", ""},
        {"1/5/1999 x9:15", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(formatTime(c.text, r), c.time) << c.text;
    RegionalDates noSeparator = r;
    // Without a separator the hour cannot be told from the minutes, so even a well-formed time
    // gives an empty result.
    noSeparator.timeSeparator.clear();
    EXPECT_EQ(formatTime("1/5/1999 9:15:00 AM", noSeparator), "");
    EXPECT_EQ(absDateTime("12/15/1999 10:04:05 PM", r), "19991215220405");
    // A stamp without a time gives the 8 date digits alone.
    EXPECT_EQ(absDateTime("12/15/1999", r), "19991215");
}

TEST(WithinDateRange, FilterModes) {
    DateFilter between{.mode = DateMode::Between, .lower = "01/03/1999", .upper = "31/03/1999", .dayFirst = true};
    // The same range as above with the pairs exchanged; 15/03/1999 must pass here too, because the
    // tested date stays day-first whatever the order of the limits.
    DateFilter monthFirst = between;
    monthFirst.dayFirst = false;
    monthFirst.lower = "03/01/1999";
    monthFirst.upper = "03/31/1999";
    DateFilter days{.mode = DateMode::PreviousDays, .previousDays = "1"};
    // Used with 31 March, where the lower limit becomes 20260231: 1 March passes and 28 February
    // does not.
    DateFilter months{.mode = DateMode::PreviousMonths, .previousMonths = "1"};
    // Reaches from February back into the year before; the limit is 20251110, so 10 November
    // passes and the 9th fails.
    DateFilter threeMonths{.mode = DateMode::PreviousMonths, .previousMonths = "3"};
    DateFilter none{.mode = DateMode::None};
    // Empty limits both read as 0, and a real date has a larger key, so it fails the upper limit.
    DateFilter emptyBounds{.mode = DateMode::Between, .lower = "", .upper = ""};
    struct Case {
        const DateFilter* filter;
        CalendarDay today;
        const char* date;
        bool passes;
    } cases[] = {
        {&between, {2026, 1, 1}, "01/03/1999", true},
        {&between, {2026, 1, 1}, "31/03/1999", true},
        {&between, {2026, 1, 1}, "28/02/1999", false},
        {&between, {2026, 1, 1}, "01/04/1999", false},
        {&monthFirst, {2026, 1, 1}, "15/03/1999", true},
        {&monthFirst, {2026, 1, 1}, "15/04/1999", false},
        // Yesterday passes also across the end of a month.
        {&days, {2026, 5, 1}, "30/04/2026", true},
        {&days, {2026, 5, 1}, "29/04/2026", false},
        {&days, {2026, 5, 10}, "09/05/2026", true},
        {&days, {2026, 5, 10}, "11/05/2026", false},
        {&days, {2026, 1, 1}, "31/12/2025", true},
        {&months, {2026, 3, 31}, "01/03/2026", true},
        {&months, {2026, 3, 31}, "28/02/2026", false},
        {&threeMonths, {2026, 2, 10}, "10/11/2025", true},
        {&threeMonths, {2026, 2, 10}, "09/11/2025", false},
        {&none, {2026, 1, 1}, "01/01/2026", false},
        {&emptyBounds, {2026, 1, 1}, "01/01/2026", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withinDateRange(c.date, *c.filter, c.today), c.passes)
            << c.date << " on " << c.today.year << "-" << c.today.month << "-" << c.today.day;
    // With All the answer comes before the text or today's date is read, so neither has to be
    // valid.
    EXPECT_TRUE(withinDateRange("garbage", DateFilter{.mode = DateMode::All}, {}));
}

}  // namespace
}  // namespace kivfind
