// An EPS file as the EPS tools read it: text lines, each kept with the line
// end it had (CR LF, CR or LF; none for a last line without one), so that a
// rewrite changes only the lines it means to change. The lines are views of
// the file's bytes, which the caller keeps for as long as it uses them.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kiv::eps {

struct EpsLine {
    std::string_view text;  // without its end
    std::string_view end;   // "\r\n", "\r", "\n" or ""
};

// The lines of a text one after the other, without a list of them.
class EpsLineReader {
public:
    explicit EpsLineReader(std::string_view bytes) : bytes_(bytes) {}
    // The next line; false after the last.
    bool next(EpsLine& line);
    // The offset of the next line; a walk may go on from any line start.
    std::size_t at() const { return at_; }
    void seek(std::size_t lineStart) { at_ = lineStart; }

private:
    // The first CR or LF at or after `from`; the text's size when there is none.
    std::size_t lineEnd(std::size_t from) const;

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The line ends of a text that stops at a line start (no CR LF split at its
// end): all of them, and those of a single CR or LF.
struct LineEndCount {
    std::size_t ends = 0;
    std::size_t singles = 0;
};
LineEndCount countLineEnds(std::string_view bytes);

// An empty text has no lines; a last line without an end counts.
std::vector<EpsLine> splitEpsLines(std::string_view bytes);
// The lines would outlive a temporary text: keep the bytes in a variable.
template <class Bytes>
requires std::is_same_v<Bytes, std::string> std::vector<EpsLine> splitEpsLines(Bytes&& bytes)
= delete;
std::string joinEpsLines(const std::vector<EpsLine>& lines);
// Appends the line's text and its end.
inline void appendLine(std::string& out, const EpsLine& line) {
    out.append(line.text);
    out.append(line.end);
}

// The text without leading and trailing blanks (only the blank, as the tools trim).
inline std::string_view trimBlanks(std::string_view text) {
    const char* from = text.data();
    const char* to = from + text.size();
    while (from != to && *from == ' ') ++from;
    if (from == to) return {};
    while (to[-1] == ' ') --to;
    return {from, static_cast<std::size_t>(to - from)};
}

}  // namespace kiv::eps
