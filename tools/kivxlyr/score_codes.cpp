/*
 * Replaces the character codes in a text by one walk through a table: each row in turn is applied
 * to the whole text by charReplace, and the result goes on to the next row. The order of the rows
 * is therefore part of the behaviour.
 */
#include "score_codes.h"

#include <array>
#include <utility>

namespace kivxlyr {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

// The replacements are Windows-1252 bytes.
constexpr std::array<Row, 80> kCodes{{
    {"%%a", "\xE4"}, {"%%A", "\xC4"}, {"%%e", "\xEB"}, {"%%E", "\xCB"}, {"%%i", "\xEF"}, {"%%I", "\xCF"},
    {"%%o", "\xF6"}, {"%%O", "\xD6"}, {"%%u", "\xFC"}, {"%%U", "\xDC"}, {"<<a", "\xE1"}, {"<<e", "\xE9"},
    {"<<i", "\xED"}, {"<<o", "\xF3"}, {"<<u", "\xFA"}, {"<<A", "\xC1"}, {"<<E", "\xC9"}, {"<<I", "\xCD"},
    {"<<O", "\xD3"}, {"<<U", "\xDA"}, {">>a", "\xE0"}, {">>e", "\xE8"}, {">>i", "\xEC"}, {">>o", "\xF2"},
    {">>u", "\xF9"}, {">>A", "\xC0"}, {">>E", "\xC8"}, {">>I", "\xCC"}, {">>O", "\xD2"}, {">>U", "\xD9"},
    {"^^a", "\xE2"}, {"^^e", "\xEA"}, {"^^i", "\xEE"}, {"^^o", "\xF4"}, {"^^u", "\xFB"}, {"^^A", "\xC2"},
    {"^^E", "\xCA"}, {"^^I", "\xCE"}, {"^^O", "\xD4"}, {"^^U", "\xDB"}, {"##c", "\xE7"}, {"##C", "\xC7"},
    {"~a", "\xE3"},  {"~A", "\xC3"},  {"~n", "\xF1"},  {"~N", "\xD1"},  {"~o", "\xF5"},  {"~O", "\xD5"},
    {"?o", "\xF8"},  {"?O", "\xD8"},  {"?a", "\xE6"},  {"?A", "\xC6"},  {"!a", "\xE5"},  {"!A", "\xC5"},
    {"?s", "\xDF"},  {"?e", "\x9C"},  {"?E", "\x8C"},  {"?[", "["},     {"?]", "]"},     {"?\\", "\\"},
    {"?|", "|"},     {"?{", "{"},     {"?}", "}"},     {"?-", "-"},     {"!3", "\xA1"},  {"!q", "\xBF"},
    {"!8", "'"},     {"!4", "\xF0"},  {"!y", "\xD0"},  {"!7", "\xFE"},  {"!f", "\xDE"},  {"?m", "\xB0"},
    {"?f", "\xAA"},  {"?l", "l"},     {"!s", "\x9A"},  {"!S", "\x8A"},  {"!z", "\x9E"},  {"!Z", "\x8E"},
    {"!i", "fi"},    {"!l", "fl"},
}};

}  // namespace

std::string charReplace(std::string text, std::string_view from, std::string_view to) {
    if (from.empty() || from == to) return text;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from)) text.replace(at, from.size(), to);
    return text;
}

std::string translateScoreToInternal(std::string_view text) {
    std::string out(text);
    // Every code begins with one of these; a text without them has nothing to replace.
    if (out.find_first_of("%<>^#~?!") == std::string::npos) return out;
    // A row already passed is not tried again: "?!l" becomes "?fl" through the last row and stays
    // so, though "?f" is a code too.
    for (const auto& [code, character] : kCodes) out = charReplace(std::move(out), code, character);
    return out;
}

}  // namespace kivxlyr
