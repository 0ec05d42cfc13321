/*
 * Turns the bytes of a DOS help file into checked, converted lines and works out what one page of
 * them shows. Loading splits the bytes, checks and converts line by line, and counts the
 * separators, which gives the number of the last page. The page display keeps no state: it walks
 * the lines from the start at each call, so it needs just the loaded text and a page number from
 * 0.
 */
#include "help_file.h"

#include "platform/text_lines.h"

#include <array>

namespace kivschlp {
namespace {

bool isSeparator(const std::string& line) { return !line.empty() && line.front() == '*'; }

bool offends(unsigned char v) {
    // These three lie inside the refused ranges but have a replacement in the table, so they must
    // be let through first.
    if (v == 9 || v == 155 || v == 159) return false;
    return v < 32 || (v >= 127 && v <= 144) || (v >= 147 && v <= 160);
}

// The DOS drawing characters and the few others shown in place of their code page 437 form.
constexpr std::array<unsigned char, 256> conversionTable() {
    std::array<unsigned char, 256> table{};
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = static_cast<unsigned char>(v);
    table[196] = '-';
    for (int v : {194, 193, 210, 208, 191, 217, 192, 218, 201, 187, 200, 188}) table[static_cast<size_t>(v)] = '+';
    table[205] = '=';
    table[179] = table[186] = '|';
    table[203] = '.';
    table[207] = table[202] = '\'';
    table[9] = ' ';
    table[155] = 162;  // the cent sign
    table[159] = 'f';
    return table;
}
constexpr std::array<unsigned char, 256> kConversion = conversionTable();

}  // namespace

bool convertHelpLine(std::string& line, const Offending& offending) {
    bool fits = line.size() <= kLongestLine;
    // A line that is too long skips the byte check, so nobody is told of its bytes.
    if (fits) {
        for (char c : line) {
            auto v = static_cast<unsigned char>(c);
            if (!offends(v)) continue;
            fits = false;
            if (offending) offending(c, v, line);
        }
    }
    // The cast to unsigned keeps bytes above 127 from becoming negative indexes where char is
    // signed.
    for (char& c : line) c = static_cast<char>(kConversion[static_cast<unsigned char>(c)]);
    return fits;
}

bool loadHelpText(std::string_view bytes, HelpText& text, const Offending& offending) {
    text = {};
    for (std::string line : kiv::platform::splitLines(bytes)) {
        if (!convertHelpLine(line, offending)) return false;
        if (isSeparator(line)) ++text.lastPage;
        text.lines.push_back(std::move(line));
    }
    return true;
}

PageView showPage(const HelpText& text, int currentPage) {
    PageView view;
    size_t count = text.lines.size();
    size_t at = 0;  // counted from 0: line number - 1
    // Passing the last separator also steps over it, onto the page's first line. The walk stops at
    // the last line: with "a", "*" and page 1 it stays on the "*", and the page is empty.
    for (int toPass = currentPage; toPass > 0; ++at) {
        if (at + 1 >= count) break;
        if (isSeparator(text.lines[at])) --toPass;
    }
    for (int row = 0; row < kPageRows; ++row) {
        // The position stays put at a separator or the end, so the remaining rounds add nothing.
        if (at >= count || isSeparator(text.lines[at])) continue;
        view.rows.push_back(text.lines[at++]);
    }
    if (text.lastPage == 0) return view;
    std::string counted = "End (" + std::to_string(text.lastPage + 1) + ")";
    if (currentPage == 0) {
        view.pageDown = view.end = true;
        view.endCaption = counted;
    } else if (currentPage < text.lastPage) {
        view.home = view.pageUp = view.pageDown = view.end = true;
        view.endCaption = counted;
    } else {
        view.home = view.pageUp = true;
    }
    return view;
}

}  // namespace kivschlp
