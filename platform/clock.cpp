/*
 * Gives the local date and time from a replaceable source. now calls the installed function, which
 * is the host's clock, a fixed moment from KIV_CLOCK, or whatever setClock was given. parseClock
 * checks the text form strictly, so a bad setting falls back to the host's clock.
 */
#include "platform/clock.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kiv::platform {
namespace {

LocalDateTime local(std::time_t t) {
    std::tm tm{};
    ::localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime hostNow() { return local(std::time(nullptr)); }

std::function<LocalDateTime()> environmentClock() {
    const char* text = std::getenv("KIV_CLOCK");
    if (!text || !*text) return hostNow;
    // The moment is copied into the function, so each call gives the same time and the clock
    // stands still.
    if (auto fixed = parseClock(text)) return [moment = *fixed] { return moment; };
    std::fprintf(stderr, "KIV_CLOCK is not \"YYYY-MM-DD hh:mm:ss\": %s\n", text);
    return hostNow;
}

std::function<LocalDateTime()>& installed() {
    // The environment is read at the first use, not at program start; the reference returned lets
    // setClock replace the function in place.
    static std::function<LocalDateTime()> clock = environmentClock();
    return clock;
}

bool field(std::string_view text, std::size_t at, std::size_t width, int& out) {
    if (at + width > text.size()) return false;
    auto first = text.data() + at, last = first + width;
    auto [end, ec] = std::from_chars(first, last, out);
    // from_chars stops quietly at the first non-digit, so "1x" is caught by end != last. It also
    // takes a minus sign, which would let "-5" through as a two-character field.
    return ec == std::errc{} && end == last && *first != '-' && *first != '+';
}

// 2000 is a leap year, 1900 is not.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<LocalDateTime> parseClock(std::string_view t) {
    LocalDateTime d;
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    if (!field(t, 0, 4, d.year) || !field(t, 5, 2, d.month) || !field(t, 8, 2, d.day) || !field(t, 11, 2, d.hour) ||
        !field(t, 14, 2, d.minute) || !field(t, 17, 2, d.second))
        return std::nullopt;
    // The month is checked before daysIn uses it as an index; keep this order. Hours, minutes and
    // seconds need no lower bound, since field refuses signs.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

LocalDateTime now() { return installed()(); }

LocalDateTime localDateTime(std::int64_t secondsSinceEpoch) {
    return local(static_cast<std::time_t>(secondsSinceEpoch));
}

// An empty function brings back the environment's clock, reading KIV_CLOCK anew.
void setClock(std::function<LocalDateTime()> clock) { installed() = clock ? std::move(clock) : environmentClock(); }

}  // namespace kiv::platform
