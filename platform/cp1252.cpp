/*
 * Converts text between Windows-1252 and UTF-8 and raises 1252 text to upper case. Towards UTF-8,
 * each byte becomes a code point, which is then encoded; a pure ASCII text is copied unchanged.
 * The other way, one character at a time is decoded strictly and looked up as a 1252 byte. The
 * conversion and the fitness test share that decoder and lookup, so a text that fits converts
 * without a replacement.
 */
#include "platform/cp1252.h"

#include <algorithm>
#include <optional>

namespace kiv::platform {
namespace {

// Code points of bytes 0x80..0x9F; the rest of 1252 equals Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The inverse of cp1252CodePoint. Code points 0x80 to 0x9F skip the direct route and must be found
// in the table: 0x81 is there and keeps its number, while 0x80 is not and has no byte.
std::optional<char> byteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Three bytes are enough, because the code points passed in come from cp1252CodePoint, whose
// largest value is 0x2122.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One UTF-8 character at `i` (advanced past it); nullopt for an invalid sequence
// (then `i` moves one byte).
std::optional<char32_t> decodeAt(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The leading bits give the length; a continuation byte or a lead byte above 0xF7 gives 0.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return std::nullopt;
    }
    // The mask strips the length bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. For E2 82
    // AC the value grows from 0x2 to 0x82 to 0x20AC, the euro sign.
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            // Moving one byte, not the whole length, lets a valid character that follows a broken
            // lead byte still be read.
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest value each length may carry; a lower one is an overlong form, such as C0 AF for
    // "/".
    constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += length;
    return cp;
}

}  // namespace

char32_t cp1252CodePoint(char c) {
    auto b = static_cast<unsigned char>(c);
    // The unsigned copy matters: where char is signed, bytes from 0x80 up would compare as
    // negative.
    return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void cp1252UpperInPlace(std::string& text) {
    for (char& c : text) {
        // ASCII letters are handled here without a call; the result must stay the same as
        // cp1252Upper gives.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
        else if (static_cast<unsigned char>(c) >= 0x80)
            c = cp1252Upper(c);
    }
}

std::string cp1252ToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) appendUtf8(out, cp1252CodePoint(c));
    return out;
}

std::string utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto cp = decodeAt(text, i);
        auto byte = cp ? byteOf(*cp) : std::nullopt;
        // One replacement per failed decoding step, so a broken sequence can yield several.
        out += byte ? *byte : replacement;
    }
    return out;
}

bool fitsCp1252(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto cp = decodeAt(text, i);
        if (!cp || !byteOf(*cp)) return false;
    }
    return true;
}

char cp1252Upper(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // Capitals lie 0x20 below their small letters here; 0xF7 is the division sign and has no
    // capital.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);  // š
        case 0x9C: return static_cast<char>(0x8C);  // œ
        case 0x9E: return static_cast<char>(0x8E);  // ž
        case 0xFF: return static_cast<char>(0x9F);  // ÿ
        default: return c;
    }
}

}  // namespace kiv::platform
