#include "common/eps/line_tokenizer.h"

namespace kiv::eps {

namespace {

// The tokens of a line one after the other to `add` (a view each); the one
// walk behind both forms of tokenize.
template <class Add>
void eachToken(std::string_view line, FontState* font, Add&& add) {
    bool inFont = font && font->inFont;
    if ((!line.empty() && line.front() == '%') || inFont) {
        if (font && line.find("%%EndFont") != std::string_view::npos) font->inFont = false;
        add(line);
        return;
    }
    // The line is read as if one blank followed it, so that the last token
    // always ends at a blank: a token reaching `end` ends there, and blanks
    // reaching it end the line.
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* at = begin;
    for (;;) {
        const char* from = at;
        if (at != end && *at == '(') {
            while (at != end && *at != ')') at += (*at == '\\' && at + 1 != end && at[1] == ')') ? 2 : 1;
            if (at == end) {
                // Not closed on its line: the string is the rest of the line.
                add(std::string_view(from, static_cast<std::size_t>(end - from)));
                return;
            }
            ++at;  // the ")" belongs to the string
        } else {
            while (at != end && *at != ' ') ++at;
        }
        add(std::string_view(from, static_cast<std::size_t>(at - from)));
        while (at != end && *at == ' ') ++at;
        if (at == end || *at == '%') return;
    }
}

}  // namespace

void tokenize(std::string_view line, std::vector<std::string_view>& tokens, FontState* font) {
    tokens.clear();
    eachToken(line, font, [&](std::string_view token) { tokens.push_back(token); });
}

void tokenize(std::string_view line, LineTokens& tokens, FontState* font) {
    std::size_t count = 0;
    eachToken(line, font, [&](std::string_view token) {
        if (count < LineTokens::kKept) tokens.first[count] = token;
        ++count;
    });
    tokens.count = count;
}

std::vector<std::string> stackLine(std::string_view line, FontState* font) {
    std::vector<std::string_view> views;
    tokenize(line, views, font);
    return {views.begin(), views.end()};
}

}  // namespace kiv::eps
