// Windows-1252, the single-byte character set of every text of the suite:
// file contents, command texts and file names. Conversion to UTF-8 happens only
// where text meets the host (file names at the system call, the graphical back end).
#pragma once

#include <string>
#include <string_view>

namespace kiv::platform {

// Every byte maps to one character; the five bytes 1252 leaves undefined
// (81, 8D, 8F, 90, 9D) map to the control characters of the same number, as
// Windows maps them, so the conversion is reversible.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters that 1252 cannot hold, and bytes that are not UTF-8, become `replacement`.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');
// True when `text` is valid UTF-8 and every character has a 1252 byte.
bool fitsCp1252(std::string_view text);

// Upper case of one 1252 byte, accented letters included (a-z, à-þ but ÷, š, œ, ž, ÿ).
char cp1252Upper(char c);
// Every byte of the text in upper case, as cp1252Upper gives it.
void cp1252UpperInPlace(std::string& text);
// True when every byte is ASCII: such a text is its own UTF-8 form.
bool isAscii(std::string_view text);
// The Unicode code point of one 1252 byte (for ordering names as a Windows volume does).
char32_t cp1252CodePoint(char c);

}  // namespace kiv::platform
