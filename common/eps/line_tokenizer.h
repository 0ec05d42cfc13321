// The PostScript line tokenizer of the EPS tools (stackLine): blank-separated
// words, strings from "(" to the next ")" not preceded by "\", and a "%" where
// a token would begin ends the line. A line that begins with "%" is one token.
// The ledger tool's variant also returns every line inside an embedded font
// whole, so that nothing of a font program is taken for a drawing statement.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::eps {

// Whether the reader is inside an embedded font ("%%BeginFont:" up to the line
// that holds "%%EndFont"). The caller sets it; the tokenizer clears it.
struct FontState {
    bool inFont = false;
};

// The tokens of a line (passed trimmed by the tools), as views of the line,
// into `tokens` (emptied first; a caller that keeps the vector from line to
// line allocates nothing). An empty line gives one empty token. A string left
// open runs to the end of the line. With `font`, a line inside a font is one
// token, and a whole-line token holding "%%EndFont" ends the font.
void tokenize(std::string_view line, std::vector<std::string_view>& tokens, FontState* font = nullptr);

// The number of a line's tokens and the first kKept of them, for a reader
// that tests only short lines: the same tokens as above, without a list.
struct LineTokens {
    static constexpr std::size_t kKept = 8;
    std::array<std::string_view, kKept> first;
    std::size_t count = 0;
    std::size_t size() const { return count; }
    // Token `i`, for i < min(size(), kKept).
    std::string_view operator[](std::size_t i) const { return first[i]; }
};
void tokenize(std::string_view line, LineTokens& tokens, FontState* font = nullptr);

// The same tokens as texts of their own.
std::vector<std::string> stackLine(std::string_view line, FontState* font = nullptr);

}  // namespace kiv::eps
