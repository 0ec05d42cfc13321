#include "setpage_lines.h"

#include "common/eps/eps_sections.h"
#include "common/eps/line_tokenizer.h"

namespace kiveps02 {

namespace {

// The tokens of the line, trimmed, when it begins with the statement's first word.
bool setpageTokens(std::string_view lineAsRead, std::vector<std::string_view>& tokens) {
    std::string_view trimmed = kiv::eps::trimBlanks(lineAsRead);
    if (!trimmed.starts_with("statusdict")) return false;
    kiv::eps::tokenize(trimmed, tokens);
    return tokens.size() >= 3 && tokens[0] == "statusdict" && tokens[1] == "/setpage" && tokens[2] == "known";
}

}  // namespace

bool isSetpageStatement(std::string_view lineAsRead) {
    std::vector<std::string_view> tokens;
    return setpageTokens(lineAsRead, tokens) && tokens.size() == 11;
}

bool isSetpageLine(std::string_view lineAsRead) {
    std::vector<std::string_view> tokens;
    if (!setpageTokens(lineAsRead, tokens) || tokens.size() < 6) return false;
    // A line the run counts as the statement leaves the file, whatever it ends in.
    if (tokens.size() == 11) return true;
    std::size_t n = tokens.size();
    return tokens[3].starts_with('{') && tokens[n - 2].ends_with('}') && tokens[n - 1] == "if";
}

WithoutSetpage withoutSetpageLines(const std::vector<kiv::eps::EpsLine>& lines) {
    WithoutSetpage out;
    kiv::eps::Sections sections;
    for (const kiv::eps::EpsLine& line : lines)
        if (!sections.holds(kiv::eps::trimBlanks(line.text)) && isSetpageLine(line.text))
            ++out.dropped;
        else
            kiv::eps::appendLine(out.bytes, line);
    return out;
}

}  // namespace kiveps02
