#include "setpage_lines.h"

#include "common/eps/line_tokenizer.h"

namespace kiveps02 {

bool isSetpageStatement(std::string_view lineAsRead) {
    // Only a line that begins with the statement's first word can be one.
    std::size_t first = 0;
    while (first < lineAsRead.size() && lineAsRead[first] == ' ') ++first;
    if (first == lineAsRead.size() || lineAsRead[first] != 's' || !lineAsRead.substr(first).starts_with("statusdict"))
        return false;
    std::string_view trimmed = kiv::eps::trimBlanks(lineAsRead);
    std::vector<std::string_view> tokens;
    kiv::eps::tokenize(trimmed, tokens);
    return tokens.size() == 11 && tokens[0] == "statusdict" && tokens[1] == "/setpage" && tokens[2] == "known";
}

bool isSetpageLine(std::string_view lineAsRead) {
    return lineAsRead.find(" statusdict /setpage known ") != std::string_view::npos || isSetpageStatement(lineAsRead);
}

WithoutSetpage withoutSetpageLines(const std::vector<kiv::eps::EpsLine>& lines) {
    WithoutSetpage out;
    for (const kiv::eps::EpsLine& line : lines)
        if (isSetpageLine(line.text))
            ++out.dropped;
        else
            kiv::eps::appendLine(out.bytes, line);
    return out;
}

}  // namespace kiveps02
