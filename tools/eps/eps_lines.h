// An EPS file as the EPS tools read it: text lines, each kept with the line
// end it had (CR LF, CR or LF; none for a last line without one), so that a
// rewrite changes only the lines it means to change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::eps {

struct EpsLine {
    std::string text;  // without its end
    std::string end;   // "\r\n", "\r", "\n" or ""
};

// An empty text has no lines; a last line without an end counts.
std::vector<EpsLine> splitEpsLines(std::string_view bytes);
std::string joinEpsLines(const std::vector<EpsLine>& lines);

// The text without leading and trailing blanks (only the blank, as the tools trim).
std::string_view trimBlanks(std::string_view text);

}  // namespace kiv::eps
