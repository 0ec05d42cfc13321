// Small conversions and path tests used by the settings, names-file, launch,
// placement and SCORE-file modules. Interim: they move into the shared number
// and file-path helpers once those land, and their callers follow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::interim {

// The leading number of a text as VB's Val reads it: leading blanks skipped,
// an optional sign, digits with "." as the decimal point, an optional exponent
// (E or D). A text without a leading number gives 0.
double leadingNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even one.
double roundHalfEven(double value);
// The value rounded half-even when it fits a 16-bit (32-bit) signed integer.
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);

// True when the whole text, blanks around it aside, is a number.
bool isNumericText(std::string_view text);
// VB's CBool of a text: "True"/"False" in any case, or a number (non-zero is True).
std::optional<bool> textToBoolean(std::string_view text);

// A file counts as present when its path holds no doubled "\" and it is a file
// that exists now.
bool FileExists(std::string_view path);
// The path up to and including its last "\"; empty when it holds none.
std::string justPath(std::string_view path);
// The text after the last "\"; the whole text when it holds none.
std::string withoutPath(std::string_view path);
// The short (8.3) form of a path: volumes here keep no short names.
std::string ShortPath(std::string_view path);

std::string trimRight(std::string_view text);  // trailing blanks

// The moment of writing as the programs write it: "mm-dd-yyyy" and "hh:mm:ss".
struct Stamp {
    std::string date;
    std::string time;
};
Stamp nowStamp();

}  // namespace kiv::interim
