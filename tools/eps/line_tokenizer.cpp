#include "tools/eps/line_tokenizer.h"

namespace kiv::eps {

std::vector<std::string> stackLine(std::string_view line, FontState* font) {
    bool inFont = font && font->inFont;
    if ((!line.empty() && line.front() == '%') || inFont) {
        if (font && line.find("%%EndFont") != std::string_view::npos) font->inFont = false;
        return {std::string(line)};
    }
    // The line with one blank appended, so that the last token always ends at a blank.
    std::string rest = std::string(line) + " ";
    std::size_t at = 0;
    const std::size_t end = rest.size();
    auto skipBlanks = [&] {
        while (at < end && rest[at] == ' ') ++at;
    };
    std::vector<std::string> tokens;
    while (at < end) {
        std::string token;
        if (rest[at] == '(') {
            std::size_t from = at;
            while (at < end && rest[at] != ')') at += (rest[at] == '\\' && at + 1 < end && rest[at + 1] == ')') ? 2 : 1;
            if (at >= end) {
                // Not closed on its line: the string is the rest of the line.
                tokens.push_back(std::string(line.substr(from)));
                return tokens;
            }
            token = rest.substr(from, at - from) + ")";
            ++at;
        } else {
            std::size_t from = at;
            while (rest[at] != ' ') ++at;
            token = rest.substr(from, at - from);
        }
        tokens.push_back(std::move(token));
        skipBlanks();
        if (at < end && rest[at] == '%') break;
    }
    return tokens;
}

}  // namespace kiv::eps
