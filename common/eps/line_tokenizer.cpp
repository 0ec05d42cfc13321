#include "common/eps/line_tokenizer.h"

namespace kiv::eps {

void tokenize(std::string_view line, std::vector<std::string_view>& tokens, FontState* font) {
    tokens.clear();
    bool inFont = font && font->inFont;
    if ((!line.empty() && line.front() == '%') || inFont) {
        if (font && line.find("%%EndFont") != std::string_view::npos) font->inFont = false;
        tokens.push_back(line);
        return;
    }
    // The line is read as if one blank followed it, so that the last token always ends at a blank.
    const std::size_t size = line.size();
    const std::size_t end = size + 1;
    auto at_ = [&](std::size_t i) { return i < size ? line[i] : ' '; };
    std::size_t at = 0;
    while (at < end) {
        std::size_t from = at;
        if (at_(at) == '(') {
            while (at < end && at_(at) != ')') at += (at_(at) == '\\' && at + 1 < end && at_(at + 1) == ')') ? 2 : 1;
            if (at >= end) {
                // Not closed on its line: the string is the rest of the line.
                tokens.push_back(line.substr(from));
                return;
            }
            ++at;  // the ")" belongs to the string
        } else {
            while (at_(at) != ' ') ++at;
        }
        tokens.push_back(line.substr(from, at - from));
        while (at < end && at_(at) == ' ') ++at;
        if (at < end && at_(at) == '%') break;
    }
}

std::vector<std::string> stackLine(std::string_view line, FontState* font) {
    std::vector<std::string_view> views;
    tokenize(line, views, font);
    return {views.begin(), views.end()};
}

}  // namespace kiv::eps
