/*
 * Cuts and tests texts by the underscores at their start; the views returned point into the
 * caller's text, which must outlive them.
 */
#include "common/music/font_prefix.h"

namespace kiv::music {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

PrefixedText splitLeadingPrefix(std::string_view text) {
    std::size_t n = text.starts_with("__") ? 4 : text.starts_with('_') ? 3 : 0;
    if (n > text.size()) n = text.size();
    return {text.substr(0, n), text.substr(n)};
}

bool isPrefixAlone(std::string_view text) {
    return (text.size() == 4 && text.starts_with("__")) || (text.size() == 3 && text.starts_with('_'));
}

bool beginsWithFont(std::string_view text, std::string_view digits) {
    std::string one{"_"};
    one += digits;
    // The second test drops one underscore: "__05" becomes "_05" and matches, while "___05" still
    // has two and fails.
    return text.starts_with(one) || (text.starts_with('_') && text.substr(1).starts_with(one));
}

std::string_view visibleText(std::string_view text) {
    std::size_t lead = text.find_first_not_of('_');
    if (lead == std::string_view::npos) return {};
    // Skips two characters after the underscores: in "__24C12" lead goes from 2 to 4, leaving
    // "C12".
    lead += 2;
    return lead >= text.size() ? std::string_view{} : text.substr(lead);
}

bool prefixAt(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && text[at] == '_' && digit(text[at + 1]) && digit(text[at + 2]);
}

}  // namespace kiv::music
