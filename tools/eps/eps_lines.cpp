#include "tools/eps/eps_lines.h"

namespace kiv::eps {

std::vector<EpsLine> splitEpsLines(std::string_view bytes) {
    std::vector<EpsLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        std::size_t after = end + 1;
        if (bytes[end] == '\r' && after < bytes.size() && bytes[after] == '\n') ++after;
        lines.push_back({std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, after - end))});
        start = after;
    }
    return lines;
}

std::string joinEpsLines(const std::vector<EpsLine>& lines) {
    std::string bytes;
    for (const EpsLine& line : lines) bytes += line.text + line.end;
    return bytes;
}

std::string_view trimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace kiv::eps
