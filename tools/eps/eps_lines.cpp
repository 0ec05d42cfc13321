/*
 * Cuts the bytes of an EPS file into lines that each keep their own line end, and puts such lines
 * together again, so that lines left alone come back as they were.
 */
#include "tools/eps/eps_lines.h"

namespace kiv::eps {

std::vector<EpsLine> splitEpsLines(std::string_view bytes) {
    std::vector<EpsLine> lines;
    // SCORE's lines are short: a first guess of the count saves the regrowing.
    lines.reserve(bytes.size() / 24 + 1);
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
        if (end == size) {
            lines.push_back({bytes.substr(start), {}});
            break;
        }
        std::size_t after = end + 1;
        // CR LF is taken as one end; a CR without LF ends its line alone, so "a\r\rb" gives "a",
        // an empty line and "b".
        if (data[end] == '\r' && after < size && data[after] == '\n') ++after;
        lines.push_back({bytes.substr(start, end - start), bytes.substr(end, after - end)});
        start = after;
    }
    return lines;
}

std::string joinEpsLines(const std::vector<EpsLine>& lines) {
    std::string bytes;
    for (const EpsLine& line : lines) appendLine(bytes, line);
    return bytes;
}

std::string_view trimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    // Blanks alone give an empty view, before npos could reach substr as a start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace kiv::eps
