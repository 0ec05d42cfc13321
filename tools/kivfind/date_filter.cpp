/*
 * Turns dates and times written in the system's regional style into one fixed form and tests them
 * against the date panel's filter. establishDateOrder comes first, since the order and separators
 * it returns steer formatDate and formatTime, whose results absDateTime joins into a key that
 * sorts by time. withinDateRange takes the day-first text of formatDate and compares it with the
 * limits as numbers such as 19990305. Fields are read by fixed position, and one without digits
 * counts as 0 instead of raising an error.
 */
#include "date_filter.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace kivfind {
namespace {

using kiv::kCrLf;

struct OrderRow {
    DateOrder order;
    std::string_view word;
    std::string_view pattern;  // the short-date pattern without separators, upper-cased
};

// Each order has a row here and a case in positionsOf, and a new one needs both. Without its row
// orderWord returns an empty view, on which RegionalDates::dayFirst() would call front().
constexpr std::array<OrderRow, 8> kOrders{{
    {DateOrder::ddmmyy, "ddmmyy", "DDMMYY"},
    {DateOrder::mmddyy, "mmddyy", "MMDDYY"},
    {DateOrder::mdyy, "mdyy", "MDYY"},
    {DateOrder::mdyyyy, "mdyyyy", "MDYYYY"},
    {DateOrder::mmddyyyy, "mmddyyyy", "MMDDYYYY"},
    {DateOrder::yymmdd, "yymmdd", "YYMMDD"},
    {DateOrder::yyyymmdd, "yyyymmdd", "YYYYMMDD"},
    {DateOrder::ddmmyyyy, "ddmmyyyy", "DDMMYYYY"},
}};

// Where day, month and year stand in a date text of each order (1-based start, length).
struct Field {
    size_t start, length;
};
// zeroFill marks the orders that write day and month without a leading zero; formatDate pads such
// texts before it uses the positions.
struct Positions {
    Field day, month, year;
    bool zeroFill;
};

// The positions count on separators of one character: in dd-mm-yyyy the month starts at 4 and the
// year at 7. The m-d orders share the places of the mm-dd orders because their texts are padded
// first.
Positions positionsOf(DateOrder order) {
    switch (order) {
        case DateOrder::ddmmyy: return {{1, 2}, {4, 2}, {7, 2}, false};
        case DateOrder::mmddyy: return {{4, 2}, {1, 2}, {7, 2}, false};
        case DateOrder::mmddyyyy: return {{4, 2}, {1, 2}, {7, 4}, false};
        case DateOrder::yymmdd: return {{7, 2}, {4, 2}, {1, 2}, false};
        case DateOrder::yyyymmdd: return {{9, 2}, {6, 2}, {1, 4}, false};
        case DateOrder::ddmmyyyy: return {{1, 2}, {4, 2}, {7, 4}, false};
        case DateOrder::mdyy: return {{4, 2}, {1, 2}, {7, 2}, true};
        case DateOrder::mdyyyy: return {{4, 2}, {1, 2}, {7, 4}, true};
    }
    return {{1, 2}, {4, 2}, {7, 2}, false};
}

// Two-digit years: 00 to 50 are 2000 to 2050, 51 to 99 are 1951 to 1999. A
// four-digit year is kept as it stands.
long yearOf(long read) {
    if (read >= 100) return read;
    return read <= 50 ? 2000 + read : 1900 + read;
}

std::string digits(long n, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*ld", width, n);
    return buf;
}

// With the year in the highest digits, comparing two keys compares the dates: 5 March 1999 gives
// 19990305, below 19990401 for 1 April. The parts are not checked against the calendar.
long keyOf(long year, long month, long day) { return year * 10000 + month * 100 + day; }

long keyOf(CalendarDay d) { return keyOf(d.year, d.month, d.day); }

// A number of days or months as the filter takes it: Val, rounded half to even.
long countOf(const std::string& text) { return static_cast<long>(kiv::roundHalfEven(kiv::vbVal(text))); }

CalendarDay daysBefore(CalendarDay today, long n) {
    using namespace std::chrono;
    year_month_day ymd{year{today.year}, month{static_cast<unsigned>(today.month)},
                       day{static_cast<unsigned>(today.day)}};
    // The subtraction is done on sys_days so that month lengths and leap years count. A negative
    // count becomes 0, and the upper limit keeps a present-day date within chrono's range of
    // years.
    year_month_day back{sys_days{ymd} - days{std::clamp(n, 0L, 1000000L)}};
    return {static_cast<int>(back.year()), static_cast<int>(static_cast<unsigned>(back.month())),
            static_cast<int>(static_cast<unsigned>(back.day()))};
}

}  // namespace

std::string_view orderWord(DateOrder order) {
    for (const OrderRow& row : kOrders)
        if (row.order == order) return row.word;
    return {};
}

std::optional<RegionalDates> establishDateOrder(std::string_view timeSeparator, std::string_view dateSeparator,
                                                std::string_view shortDatePattern, std::string* refusal) {
    std::string pattern(shortDatePattern);
    // An empty separator is found at the first place every time: the pattern is used up.
    if (dateSeparator.empty()) pattern.clear();
    // Each hit removes one character, so the loop ends. Of a two-character separator the second
    // stays behind: "dd. MM. yyyy" becomes "dd MM yyyy", which matches no row.
    for (size_t at; !pattern.empty() && (at = pattern.find(dateSeparator)) != std::string::npos;) pattern.erase(at, 1);
    std::string key = kiv::upperCase(pattern);
    // The whole remaining pattern must match, so d/M/yyyy is refused: DMYYYY has no row.
    for (const OrderRow& row : kOrders)
        if (key == row.pattern) return RegionalDates{std::string(timeSeparator), std::string(dateSeparator), row.order};
    if (refusal)
        *refusal = "Regional Settings defines the short date format as " + std::string(shortDatePattern) + kCrLf +
                   "This program only supports dd-mm-yy, mm-dd-yy, m-d-yy, m-d-yyyy, mm-dd-yyyy," + kCrLf +
                   "yy-mm-dd, yyyy-mm-dd and dd-mm-yyyy" + kCrLf + "irrespective of the date separator (currently '" +
                   std::string(dateSeparator) + "').";
    return std::nullopt;
}

long fieldNumber(std::string_view text, size_t start, size_t length) {
    // Positions outside the text give 0; this also keeps substr from throwing on a text that is
    // too short.
    if (start < 1 || start > text.size()) return 0;
    std::string_view part = text.substr(start - 1, length);
    size_t i = 0;
    while (i < part.size() && part[i] == ' ') ++i;
    long n = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) n = n * 10 + (part[i] - '0');
    return n;
}

std::string formatDate(std::string_view stampDate, const RegionalDates& r) {
    Positions p = positionsOf(r.order);
    std::string text(stampDate);
    if (p.zeroFill) {
        const std::string& sep = r.dateSeparator;
        auto at = [&](size_t i) { return !sep.empty() && text.size() > i && text.compare(i, sep.size(), sep) == 0; };
        // The month is padded first because the next test expects the day's separator at index 4:
        // 1/5/1999 becomes 01/5/1999 and then 01/05/1999.
        if (at(1)) text.insert(0, "0");
        if (at(4)) text.insert(3, "0");
    }
    long day = fieldNumber(text, p.day.start, p.day.length);
    long month = fieldNumber(text, p.month.start, p.month.length);
    // An empty text reads as 0 throughout and yearOf makes the year 2000, so with '/' the result
    // is 00/00/2000.
    long year = yearOf(fieldNumber(text, p.year.start, p.year.length));
    return digits(day, 2) + r.dateSeparator + digits(month, 2) + r.dateSeparator + digits(year, 4);
}

// Takes what follows the first blank, removes an AM or PM at its end and splits the rest at the
// time separator. Seconds may be missing and then count as 0.
std::string formatTime(std::string_view dateTime, const RegionalDates& r) {
    const std::string& sep = r.timeSeparator;
    size_t blank = dateTime.find(' ');
    if (sep.empty() || blank == std::string_view::npos) return {};
    std::string time = kiv::trimBlanks(dateTime.substr(blank + 1));
    char designator = 0;
    if (time.size() >= 2) {
        std::string tail = kiv::upperCase(time.substr(time.size() - 2));
        if (tail == "AM" || tail == "PM") {
            designator = tail[0];
            time = kiv::trimBlanks(time.substr(0, time.size() - 2));
        }
    }
    size_t first = time.find(sep);
    if (first == std::string::npos || first == 0 || first > 2) return {};
    // fieldNumber would read an hour such as x9 as 0 and so pass it off as midnight; this check
    // returns an empty time instead.
    for (size_t i = 0; i < first; ++i)
        if (time[i] < '0' || time[i] > '9') return {};
    long hour = fieldNumber(time, 1, first);
    long minute = fieldNumber(time, first + sep.size() + 1, 2);
    size_t second = time.find(sep, first + sep.size());
    long seconds = second == std::string::npos ? 0 : fieldNumber(time, second + sep.size() + 1, 2);
    // On the 12-hour clock 12 is the exception: 12:30 PM stays 12, 12:30 AM becomes 00, and 10 PM
    // becomes 22.
    if (designator == 'P' && hour >= 1 && hour <= 11) hour += 12;
    if (designator == 'A' && hour == 12) hour = 0;
    return digits(hour, 2) + digits(minute, 2) + digits(seconds, 2);
}

// Reorders the parts from the largest unit to the smallest, so that texts of equal length sort by
// time: 12/15/1999 10:04:05 PM in month-first order gives 19991215220405. Without a readable time
// only the 8 date digits remain.
std::string absDateTime(std::string_view dateTime, const RegionalDates& r) {
    std::string d = formatDate(dateTime, r);
    size_t sep = r.dateSeparator.size();
    // The normalised date is dd<sep>mm<sep>yyyy.
    return d.substr(4 + 2 * sep, 4) + d.substr(2 + sep, 2) + d.substr(0, 2) + formatTime(dateTime, r);
}

// The year is taken as written, without the window for two-digit years, and an empty field gives
// 0.
long boundKey(std::string_view field, bool dayFirst) {
    long first = fieldNumber(field, 1, 2), second = fieldNumber(field, 4, 2);
    long year = fieldNumber(field, 7, 4);
    return dayFirst ? keyOf(year, second, first) : keyOf(year, first, second);
}

bool withinDateRange(std::string_view normalised, const DateFilter& filter, CalendarDay today) {
    if (filter.mode == DateMode::All) return true;
    long file = keyOf(fieldNumber(normalised, 7, 4), fieldNumber(normalised, 4, 2), fieldNumber(normalised, 1, 2));
    // The modes that count back keep today as the upper limit, so files dated later fail.
    long lower = 0, upper = keyOf(today);
    switch (filter.mode) {
        case DateMode::Between:
            lower = boundKey(filter.lower, filter.dayFirst);
            upper = boundKey(filter.upper, filter.dayFirst);
            break;
        case DateMode::PreviousMonths: {
            long month = today.month - countOf(filter.previousMonths);
            long year = today.year;
            // One step back over the year is enough for counts up to 12: three months before
            // February gives 2 - 3 = -1, which becomes 11 of the year before.
            if (month < 1) {
                month += 12;
                --year;
            }
            // The day is kept even if that month lacks it. One month before 31 March gives
            // 20260231, which as a number still lies between 28 February and 1 March.
            lower = keyOf(year, month, today.day);
            break;
        }
        case DateMode::PreviousDays:
            // Real calendar days back, so that yesterday passes across a month's end.
            lower = keyOf(daysBefore(today, countOf(filter.previousDays)));
            break;
        // With no mode chosen no file passes.
        default: return false;
    }
    return lower <= file && file <= upper;
}

}  // namespace kivfind
