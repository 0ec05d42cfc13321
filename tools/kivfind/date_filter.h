// The finder's date model: the system's date order learnt once from the
// regional settings, the file dates normalised to one day-first form, the
// filter test of the date panel and the key that orders files by date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kivfind {

// The system's date orders that the finder supports.
enum class DateOrder { ddmmyy, mmddyy, mdyy, mdyyyy, mmddyyyy, yymmdd, yyyymmdd, ddmmyyyy };
std::string_view orderWord(DateOrder order);  // "ddmmyy", ...

struct RegionalDates {
    std::string timeSeparator;
    std::string dateSeparator;
    DateOrder order = DateOrder::mdyyyy;
    bool dayFirst() const { return orderWord(order).front() == 'd'; }
};

// api: the order of the short-date pattern once the date separator is taken out
// of it; nullopt when it is none of the eight, and then `refusal` gets the text
// of the box that ends the program.
std::optional<RegionalDates> establishDateOrder(std::string_view timeSeparator, std::string_view dateSeparator,
                                                std::string_view shortDatePattern, std::string* refusal = nullptr);

// formatDate: a file date-time text (or its date part) as day, month and
// four-digit year joined by the date separator ("05/03/1999").
std::string formatDate(std::string_view stampDate, const RegionalDates& r);
// formatTime: the time of a file date-time text as six digits hhmmss on a
// 24-hour clock; empty when the text holds no readable time.
std::string formatTime(std::string_view dateTime, const RegionalDates& r);
// absDateTime: year, month, day and the time of formatDate and formatTime, 8 or 14 digits.
std::string absDateTime(std::string_view dateTime, const RegionalDates& r);

// The date panel's state at the moment of a test.
enum class DateMode { None, All, Between, PreviousDays, PreviousMonths };
struct DateFilter {
    DateMode mode = DateMode::All;
    std::string lower{}, upper{};  // the date fields, two digits, separator, two digits, separator, year
    bool dayFirst = true;          // optDDMM: the first pair of digits is the day
    std::string previousDays{"1"}, previousMonths{"1"};
};

struct CalendarDay {
    int year = 0, month = 0, day = 0;
};

// year * 10000 + month * 100 + day of a date field read by position.
long boundKey(std::string_view field, bool dayFirst);
// withinDateRange: whether a normalised date passes the filter on `today`.
bool withinDateRange(std::string_view normalised, const DateFilter& filter, CalendarDay today);

// The number of the characters of `text` from 1-based `start` on, as Val reads
// them: leading blanks skipped, digits up to the first other character, 0 for none.
long fieldNumber(std::string_view text, size_t start, size_t length);

}  // namespace kivfind
