/*
 * Converts text to numbers and booleans, and numbers to 16- or 32-bit integers, by VB's rules, and
 * forwards the path tests to the shared helpers. One scanner, numberPrefix, decides what counts as
 * a number: leadingNumber converts the stretch it measures, isNumericText asks whether that
 * stretch is the whole text, and textToBoolean uses both. Text without a number reads as 0 in
 * leadingNumber, while the integer and boolean conversions answer nullopt for what they cannot
 * represent.
 */
#include "common/settings/interim_helpers.h"

#include "common/file_paths.h"

#include "platform/files.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace kiv::interim {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of `s` (after blanks), 0 when none.
std::size_t numberPrefix(std::string_view s, std::size_t i) {
    // Kept so that the sign counts in the length: "-3.5x" measures 4.
    std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so ".8" and "5." are numbers while
    // "." and "+" are not.
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // The exponent is scanned with its own index and taken only when a digit follows: "2D1"
        // measures 3, but "1e" measures 1.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i - start;
}

}  // namespace

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t n = numberPrefix(text, i);
    if (n == 0) return 0;
    std::string number(text.substr(i, n));
    // strtod knows no D exponent: "2D1" has to become "2E1" to give 20.
    for (char& c : number) if (c == 'D' || c == 'd') c = 'E';
    double v = std::strtod(number.c_str(), nullptr);
    // A number too large for a double, such as "1e999", comes back infinite and is turned into 0.
    return std::isfinite(v) ? v : 0;
}

// nearbyint follows the current rounding mode, which by default takes ties to even: 2.5 gives 2,
// 3.5 gives 4.
double roundHalfEven(double value) { return std::nearbyint(value); }

std::optional<std::int16_t> toInt16(double value) {
    double r = roundHalfEven(value);
    // The limits apply after rounding: 32767.4 fits, 32767.5 becomes 32768 and is refused. Written
    // as a negated range so that NaN, which fails both comparisons, is refused before the cast.
    if (!(r >= -32768 && r <= 32767)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> toInt32(double value) {
    double r = roundHalfEven(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

bool isNumericText(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return false;
    std::size_t e = text.find_last_not_of(' ');
    std::string_view core = text.substr(b, e - b + 1);
    // The core holds at least one character here, so a prefix of 0 cannot pass as a match.
    return numberPrefix(core, 0) == core.size();
}

std::optional<bool> textToBoolean(std::string_view text) {
    std::string t(text);
    std::size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    t = t.substr(b, t.find_last_not_of(' ') - b + 1);
    // toupper is undefined for negative values, hence the step through unsigned char.
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t == "TRUE") return true;
    if (t == "FALSE") return false;
    // The whole text must be a number: "1abc" gives nullopt although leadingNumber alone would
    // read 1.
    if (isNumericText(t)) return leadingNumber(t) != 0;
    return std::nullopt;
}

// The file and path tests are the shared ones.
bool FileExists(std::string_view path) { return kiv::FileExists(path); }
// The kiv:: is needed: the bare name would find this function itself and recurse without end.
std::string justPath(std::string_view path) { return kiv::justPath(path); }
std::string withoutPath(std::string_view path) { return kiv::withoutPath(path); }
std::string ShortPath(std::string_view path) { return kiv::ShortPath(path); }

std::string trimRight(std::string_view text) {
    auto e = text.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(text.substr(0, e + 1));
}

Stamp nowStamp() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // Fills the local struct, not a buffer shared with other callers.
    localtime_r(&t, &local);
    char date[48], time[48];
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 124 print as 01 and 2024.
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return {date, time};
}

}  // namespace kiv::interim
