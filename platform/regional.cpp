/*
 * Renders dates and times through patterns taken from section [intl], with built-in values behind
 * it. The formatters walk a pattern from left to right, treat a run of one pattern letter as a
 * single token and copy other characters. Overloads without a RegionalFormat read the settings
 * again at each call, so code that renders many dates should fetch one format and pass it along.
 */
#include "platform/regional.h"

#include "platform/ascii_text.h"

#include "platform/files.h"

#include <array>
#include <map>

namespace kiv::platform {
namespace {

// Pads but never cuts: 7 gives "07" and 123 stays "123". A negative number would get a stray zero
// in front.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The length of the run of `c` that starts at `i`.
size_t runLength(std::string_view s, size_t i) {
    // Starts at 1 because the character at `i` counts itself, so `i` must lie inside the text. The
    // result is never 0, which keeps the formatters' loops moving.
    size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i]) ++n;
    return n;
}

}  // namespace

IntlSection::IntlSection() : section_("intl") {}

IntlSection::IntlSection(const ProfileReading& winIni) : section_(winIni, "intl") {}

std::string IntlSection::value(std::string_view key) const {
    // The keys are in upper case because the lookup below raises the requested key before
    // searching; a new entry in mixed case would never be found.
    static const std::map<std::string, std::string, std::less<>> defaults = {
        {"SSHORTDATE", "M/d/yyyy"},
        {"SDATE", "/"},
        {"STIME", ":"},
        {"STIMEFORMAT", "h:mm:ss tt"},
        {"S1159", "AM"},
        {"S2359", "PM"},
        {"SDECIMAL", "."},
    };
    if (auto value = section_.value(key)) return *value;
    std::string upper;
    for (char c : key) upper += asciiUpperOf(c);
    auto it = defaults.find(upper);
    // An unknown key gives empty text, which a caller can't tell from an empty setting.
    return it == defaults.end() ? std::string() : it->second;
}

RegionalFormat IntlSection::format() const {
    // The order must match the fields of RegionalFormat: short date, time, morning mark, afternoon
    // mark.
    return {value("sShortDate"), value("sTimeFormat"), value("s1159"), value("s2359")};
}

std::string intlValue(std::string_view key) { return IntlSection().value(key); }

std::string formatRegionalDate(const LocalDateTime& moment, std::string_view pattern) {
    static const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t n = (c == 'd' || c == 'M' || c == 'y') ? runLength(pattern, i) : 1;
        // "M/d/yyyy" on 5 March 1998 gives "3/5/1998". Three or more M pick the name at (month +
        // 11) % 12, so 1 gives index 0 and 12 gives 11. One or two y give two digits, 2005
        // becoming "05"; longer runs give the full year.
        if (c == 'd')
            out += n == 1 ? std::to_string(moment.day) : twoDigits(moment.day);
        else if (c == 'M' && n >= 3)
            out += months[static_cast<size_t>((moment.month + 11) % 12)];
        else if (c == 'M')
            out += n == 1 ? std::to_string(moment.month) : twoDigits(moment.month);
        else if (c == 'y')
            out += n <= 2 ? twoDigits(moment.year % 100) : std::to_string(moment.year);
        else
            out += c;
        i += n;
    }
    return out;
}

std::string formatRegionalTime(const LocalDateTime& moment, std::string_view pattern, std::string_view am,
                               std::string_view pm) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        bool token = c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
        size_t n = token ? runLength(pattern, i) : 1;
        int value = 0;
        // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
        if (c == 'h')
            value = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
        else if (c == 'H')
            value = moment.hour;
        else if (c == 'm')
            value = moment.minute;
        else if (c == 's')
            value = moment.second;
        // A single t takes the first character of the mark, a longer run the whole mark. An empty
        // mark adds nothing, since substr from 0 is valid on empty text.
        if (c == 't')
            out += std::string(moment.hour < 12 ? am : pm).substr(0, n == 1 ? 1 : std::string::npos);
        else if (token)
            out += n == 1 ? std::to_string(value) : twoDigits(value);
        else
            out += c;
        i += n;
    }
    return out;
}

RegionalFormat regionalFormat() { return IntlSection().format(); }

std::string regionalDateTimeText(const LocalDateTime& moment, const RegionalFormat& f) {
    std::string text = formatRegionalDate(moment, f.shortDate);
    // One second past midnight already brings the time back, as "12:00:01 AM" under the default
    // pattern.
    if (moment.hour == 0 && moment.minute == 0 && moment.second == 0) return text;
    return text + " " + formatRegionalTime(moment, f.timeFormat, f.am, f.pm);
}

std::string regionalDateTimeText(const LocalDateTime& moment) { return regionalDateTimeText(moment, regionalFormat()); }

std::string fileRegionalDateTimeText(std::string_view winPath) {
    auto seconds = modifiedTime(winPath);
    return seconds ? regionalDateTimeText(localDateTime(*seconds)) : std::string();
}

std::string fileRegionalDateTimeText(std::string_view winPath, const RegionalFormat& format) {
    auto seconds = modifiedTime(winPath);
    return seconds ? regionalDateTimeText(localDateTime(*seconds), format) : std::string();
}

}  // namespace kiv::platform
