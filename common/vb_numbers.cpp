#include "common/vb_numbers.h"

#include "common/strings.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace kiv {
namespace {

int digitsOf(Precision p) { return p == Precision::Single ? 7 : 15; }

// The significant digits of a magnitude, trailing zeros dropped, and its
// decimal exponent: "%.*e" without its point and its zeros.
struct Digits {
    char text[24];
    std::size_t size = 0;
    int exponent = 0;
};

// The digits of a single whose plain form has no exponent (1E-04 up to, not
// including, 1E+07). Scaled by the power of ten that puts its seventh
// significant digit in the units, a single is exact in a double (at most 24
// bits times 5^12, below 2^53), so that rounding the product half to even
// rounds the exact value as "%.6e" does. False for anything else.
bool plainSingleDigits(double magnitude, Digits& d) {
    static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (!(magnitude >= 1e-5 && magnitude < 1e7) || static_cast<float>(magnitude) != magnitude) return false;
    // The binary exponent gives the decimal one, or one less: 1233 / 4096 is log10(2) within 5E-06.
    const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    int k = 6 - ((binary * 1233) >> 12);
    double scaled = magnitude * kTens[k];
    if (scaled >= 1e7) scaled = magnitude * kTens[--k];
    if (!(scaled >= 1e6 && scaled < 1e7)) return false;
    auto r = static_cast<double>(static_cast<std::uint32_t>(scaled));               // below 1E+07: its floor
    if (scaled - r > 0.5 || (scaled - r == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;  // a half to the even one
    d.exponent = 6 - k;
    if (r == 1e7) {
        r = 1e6;
        ++d.exponent;
    }
    if (d.exponent < -4 || d.exponent >= 7) return false;
    auto u = static_cast<std::uint32_t>(r);
    d.text[0] = static_cast<char>('0' + u / 1000000);
    for (std::uint32_t i = 1, pair = 10000; i < 7; i += 2, pair /= 100) {
        std::uint32_t two = u / pair % 100;
        d.text[i] = static_cast<char>('0' + two / 10);
        d.text[i + 1] = static_cast<char>('0' + two % 10);
    }
    d.size = 7;
    while (d.text[d.size - 1] == '0') --d.size;
    return true;
}

// The digits of "%.*e" with `digits` significant digits, made without a format string.
Digits libraryDigits(double magnitude, int digits) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1).ptr;
    char* e = std::find(buf, end, 'e');
    Digits d;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, d.exponent);
    d.text[d.size++] = buf[0];
    for (const char* p = buf + 2; p < e; ++p) d.text[d.size++] = *p;
    while (d.size > 1 && d.text[d.size - 1] == '0') --d.size;
    return d;
}

// Room for any general form with its sign: "-1.23456789012345E-308".
constexpr std::size_t kTextRoom = 32;

char* copied(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// The magnitude's general form: shortest text of at most `digits` significant
// digits, written at `at` (kTextRoom characters); returns its end.
char* magnitudeText(char* at, double magnitude, int digits) {
    if (magnitude == 0) return copied(at, "0");
    if (std::isinf(magnitude)) return copied(at, "1.#INF");
    if (std::isnan(magnitude)) return copied(at, "1.#QNAN");
    // A whole number of at most `digits` (7 or 15) digits prints as its digits.
    if (magnitude < (digits == 7 ? 1e7 : 1e15)) {
        auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) return std::to_chars(at, at + kTextRoom, whole).ptr;
    }
    Digits d;
    if (digits != 7 || !plainSingleDigits(magnitude, d)) d = libraryDigits(magnitude, digits);
    std::string_view m(d.text, d.size);
    const int exponent = d.exponent;
    if (exponent < -4 || exponent >= digits) {
        *at++ = m[0];
        if (m.size() > 1) {
            *at++ = '.';
            at = copied(at, m.substr(1));
        }
        int a = std::abs(exponent);
        *at++ = 'E';
        *at++ = exponent < 0 ? '-' : '+';
        if (a < 10) *at++ = '0';
        return std::to_chars(at, at + 8, a).ptr;
    }
    if (exponent < 0) {
        at = copied(at, "0.");
        at = std::fill_n(at, -exponent - 1, '0');
        return copied(at, m);
    }
    auto whole = static_cast<std::size_t>(exponent + 1);
    if (m.size() <= whole) return std::fill_n(copied(at, m), whole - m.size(), '0');
    at = copied(at, m.substr(0, whole));
    *at++ = '.';
    return copied(at, m.substr(whole));
}

// The number as one float type holds it.
double held(double value, Precision p) { return p == Precision::Single ? static_cast<float>(value) : value; }

// The plain form at `at`; returns its end.
char* plainText(char* at, double value, Precision precision) {
    double v = held(value, precision);
    if (v == 0) return copied(at, "0");
    if (v < 0) *at++ = '-';
    return magnitudeText(at, std::fabs(v), digitsOf(precision));
}

struct Cursor {
    std::string s;
    std::size_t i = 0;
    // The character at the cursor, letters ignoring case.
    bool at(char c) const {
        if (i >= s.size()) return false;
        char h = s[i];
        if (h >= 'A' && h <= 'Z') h = static_cast<char>(h - 'A' + 'a');
        return h == c;
    }
    bool digit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
};

double radixNumber(Cursor& c, int radix, std::size_t shortDigits) {
    std::uint64_t value = 0;
    std::size_t count = 0;
    for (; c.i < c.s.size(); ++c.i, ++count) {
        char ch = c.s[c.i];
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : 99;
        if (d >= radix) break;
        value = (value * static_cast<unsigned>(radix) + static_cast<unsigned>(d)) & 0xFFFFFFFFu;
    }
    if (count <= shortDigits) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at s[i..] (no blanks inside), 0 when none.
std::size_t numberPrefix(std::string_view s, std::size_t i) {
    std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i - start;
}

double settingsValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t n = numberPrefix(text, i);
    if (n == 0) return 0;
    std::string number(text.substr(i, n));
    for (char& c : number)
        if (c == 'D' || c == 'd') c = 'E';
    double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// The number of a text that holds at most 15 digits, an optional sign before
// them and a point among them, and no blank, tab or line feed (which Val drops
// anywhere) after its first digit: the digits as a whole number (exact in a
// double) divided by the power of ten of the fraction (exact too), one correctly
// rounded operation, the value the library's reading gives. Nullopt for any
// other text, which the full reading takes.
std::optional<double> shortDecimal(std::string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    const bool negative = i < size && text[i] == '-';
    if (i < size && (text[i] == '-' || text[i] == '+')) ++i;
    std::uint64_t whole = 0;
    int digits = 0, fraction = -1;
    for (; i < size; ++i) {
        char ch = text[i];
        if (isDigit(ch)) {
            whole = whole * 10 + static_cast<std::uint64_t>(ch - '0');
            ++digits;
            if (fraction >= 0) ++fraction;
        } else if (ch == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (digits == 0 || digits > 15) return std::nullopt;
    if (i < size) {
        // What follows ends the number unless it is an exponent or Val reads on past a blank.
        char ch = text[i];
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D')
            return std::nullopt;
    }
    constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double v = static_cast<double>(whole);
    if (fraction > 0) v /= kTens[fraction];
    return negative ? -v : v;
}

std::string trimmedBlanks(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

}  // namespace

bool isNumericText(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return false;
    std::string_view core = text.substr(b, text.find_last_not_of(' ') - b + 1);
    return numberPrefix(core, 0) == core.size();
}

std::optional<bool> textToBoolean(std::string_view text) {
    std::string t = trimmedBlanks(text);
    if (t.empty()) return std::nullopt;
    t = upperCase(t);
    if (t == "TRUE") return true;
    if (t == "FALSE") return false;
    if (isNumericText(t)) return settingsValue(t) != 0;
    return std::nullopt;
}

void appendPlain(std::string& out, double value, Precision precision) {
    char text[kTextRoom];
    out.append(text, static_cast<std::size_t>(plainText(text, value, precision) - text));
}

std::string vbPlain(double value, Precision precision) {
    char text[kTextRoom];
    return std::string(text, plainText(text, value, precision));
}

namespace {

// Str$ at `at` (kTextRoom characters); returns its end.
char* strText(char* at, double value, Precision precision) {
    double v = held(value, precision);
    if (v == 0) return copied(at, " 0");
    at[0] = v < 0 ? '-' : ' ';
    char* end = magnitudeText(at + 1, std::fabs(v), digitsOf(precision));
    // No zero before the point.
    if (end - at > 2 && at[1] == '0' && at[2] == '.') end = std::copy(at + 2, end, at + 1);
    return end;
}

}  // namespace

void appendStr(std::string& out, double value, Precision precision) {
    char text[kTextRoom];
    out.append(text, static_cast<std::size_t>(strText(text, value, precision) - text));
}

std::string vbStr(double value, Precision precision) {
    char text[kTextRoom];
    return std::string(text, strText(text, value, precision));
}

std::string vbStrWhole(long long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

double vbVal(std::string_view text, ValRule rule) {
    if (rule == ValRule::SettingsValue) return settingsValue(text);
    if (auto v = shortDecimal(text)) return *v;
    Cursor c;
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n') c.s += ch;
    if (c.at('&')) {
        ++c.i;
        if (c.at('h')) {
            ++c.i;
            return radixNumber(c, 16, 4);
        }
        if (c.at('o')) ++c.i;
        return radixNumber(c, 8, 6);
    }
    std::string number;
    if (c.at('-') || c.at('+')) number += c.s[c.i++];
    std::size_t mantissaDigits = 0;
    for (; c.digit(); ++c.i, ++mantissaDigits) number += c.s[c.i];
    if (c.at('.')) {
        number += c.s[c.i++];
        for (; c.digit(); ++c.i, ++mantissaDigits) number += c.s[c.i];
    }
    if (mantissaDigits == 0) return 0;
    if (c.at('e') || c.at('d')) {
        std::size_t mark = c.i++;
        std::string exponent = "e";
        if (c.at('-') || c.at('+')) exponent += c.s[c.i++];
        if (c.digit()) {
            for (; c.digit(); ++c.i) exponent += c.s[c.i];
            number += exponent;
        } else {
            c.i = mark;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

std::optional<std::int16_t> vbCInt(double value) {
    double r = roundHalfEven(value);
    if (!(r >= -32768 && r <= 32767)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> vbCLng(double value) {
    double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

}  // namespace kiv
