// Numbers as the programs write and read them (the language's own conversions):
// Str$ for reports, the plain form for messages, Val for reading, and whole
// numbers rounded half to even. The decimal point is always ".".
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// Significant digits of the two float types: 7 for a single, 15 for a double.
enum class Precision { Single, Double };

// Str$: a sign position (a blank, or "-") before the digits; at most 7 or 15
// significant digits without trailing zeros; no zero before the decimal point
// (" .5", "-.25"); exponent form from 1E+7 (single) or 1E+15 (double) up and
// below 1E-4 (" 1E+15", " 1.5E-05"). Whole numbers print exactly within the
// precision (" 32767").
std::string vbStr(double value, Precision precision = Precision::Double);
// The plain form, as a number joined into a message: the same digits without
// the sign position and with the zero before the point ("0.5", "-3", "1E+15").
std::string vbPlain(double value, Precision precision = Precision::Double);
// Str$ appended to `out`, for a text built of many numbers.
void appendStr(std::string& out, double value, Precision precision = Precision::Double);
// The plain form appended to `out`, for a text built of many numbers.
void appendPlain(std::string& out, double value, Precision precision = Precision::Double);
// The plain form of a single, as a single-precision variable joins a message.
inline std::string vbPlainSingle(float value) { return vbPlain(value, Precision::Single); }
// Str$ of a whole-number variable (Integer, Long): the sign position and every
// digit (" 7", "-12"), never the exponent form that vbStr takes from 1E+15 up.
std::string vbStrWhole(long long value);

// Val, "the leading number of a text": an optional sign, digits, "." and
// digits, an exponent (E or D) that counts only with its digits; a text without
// a leading number gives 0. Two readings of it:
enum class ValRule {
    // As the language reads a text: blanks, tabs and line feeds anywhere are
    // ignored ("1 000" is 1000, "- 1" is -1); "&H" and "&O" numbers (16 bits when
    // they fit 4 hex or 6 octal digits: "&HFFFF" is -1); one beyond a double
    // gives an infinity. Fields and answers typed by the user.
    Language,
    // A value of a settings file or a command text: blanks and tabs only before
    // the number, which ends at the first other character ("3 2" is 3, "- 1" is
    // 0); no "&H"; one beyond a double gives 0, so that no file's value becomes
    // an infinity.
    SettingsValue,
};
double vbVal(std::string_view text, ValRule rule = ValRule::Language);

// True when the whole text, blanks around it aside, is a number (IsNumeric).
bool isNumericText(std::string_view text);
// CBool of a text: "True"/"False" in any case, or a number (non-zero is True);
// nullopt for any other text.
std::optional<bool> textToBoolean(std::string_view text);

// Rounded to the nearest whole number, a half to the even one (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), whatever the floating-point environment; NaN and infinities stay.
inline double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}
// A share in percent as a progress bar takes it: part x 100 / whole worked out as
// a float, rounded half to even as a float given to a whole-number property is.
inline double percentOf(double part, double whole) { return roundHalfEven(part * 100.0 / whole); }
// The same share with its fraction cut (Int), held to 0 .. 100; 0 of no whole.
inline int percentCut(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(part * 100 / whole, 0, 100));
}
// CInt and CLng: rounded half to even; nullopt when the result does not fit (overflow).
std::optional<std::int16_t> vbCInt(double value);
std::optional<std::int32_t> vbCLng(double value);

}  // namespace kiv
