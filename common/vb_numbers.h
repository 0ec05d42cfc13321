// Numbers as the programs write and read them (the language's own conversions):
// Str$ for reports, the plain form for messages, Val for reading, and whole
// numbers rounded half to even. The decimal point is always ".".
#pragma once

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

// Val: the leading number of a text. Blanks, tabs and line feeds anywhere are
// ignored ("1 000" is 1000); an optional sign, digits, "." and digits, an
// exponent (E or D); "&H" and "&O" numbers (16 bits when they fit 4 hex or 6
// octal digits: "&HFFFF" is -1). No number gives 0; one beyond a double gives
// an infinity.
double vbVal(std::string_view text);

// Rounded to the nearest whole number, a half to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// CInt and CLng: rounded half to even; nullopt when the result does not fit (overflow).
std::optional<std::int16_t> vbCInt(double value);
std::optional<std::int32_t> vbCLng(double value);

}  // namespace kiv
