// The font prefix of a SCORE text (code 16): "_" or "__" and a two-digit font
// number at its start ("_05Allegro", "__10Solo"); the same prefixes inside a
// text switch the font for the rest of it. The text edits keep the leading
// prefix apart from the body they search, compare and rebuild.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kiv::music {

// The leading prefix as the text edits protect it: the first four characters of
// a text that begins with "__", the first three of one that begins with "_",
// nothing otherwise; a shorter text is all prefix.
struct PrefixedText {
    std::string_view prefix;
    std::string_view body;
};
PrefixedText splitLeadingPrefix(std::string_view text);

// A text that is its leading prefix alone: "__" and two more characters, or "_"
// and two more.
bool isPrefixAlone(std::string_view text);

// The text begins with "_" + digits or "__" + digits (the two digits of a font number).
bool beginsWithFont(std::string_view text, std::string_view digits);

// What the text shows: the text after its leading underscores and the two
// characters that follow them (a text without an underscore loses its first two).
std::string_view visibleText(std::string_view text);

// An underscore at `at` followed by two digits.
bool prefixAt(std::string_view text, std::size_t at);

}  // namespace kiv::music
