#include "setpage_lines.h"

#include "tools/eps/line_tokenizer.h"

namespace kiveps02 {

bool isSetpageStatement(std::string_view lineAsRead) {
    std::vector<std::string> tokens = kiv::eps::stackLine(kiv::eps::trimBlanks(lineAsRead));
    return tokens.size() == 11 && tokens[0] == "statusdict" && tokens[1] == "/setpage" && tokens[2] == "known";
}

std::string withoutSetpageLines(const std::vector<kiv::eps::EpsLine>& lines) {
    std::string bytes;
    for (const kiv::eps::EpsLine& line : lines)
        if (!isSetpageStatement(line.text)) bytes += line.text + line.end;
    return bytes;
}

}  // namespace kiveps02
