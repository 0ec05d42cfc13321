// SCORE's DOS help files as the help viewer reads them: byte lines of at most
// 101 characters, checked for the byte values a help file may hold and shown
// with the drawing characters of the DOS character set replaced by plain ones;
// lines beginning with "*" divide the pages, and a page shows 24 lines at most.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivschlp {

inline constexpr size_t kLongestLine = 101;
inline constexpr int kPageRows = 24;

// Told of each offending character: the character, its value and the whole line.
using Offending = std::function<void(char character, int value, const std::string& line)>;

// Checks a line (a line over 101 characters fails without a word) and converts
// its characters in place. False when the line fails the check.
bool convertHelpLine(std::string& line, const Offending& offending);

struct HelpText {
    std::vector<std::string> lines;  // converted, separators kept
    int lastPage = 0;                // the number of separator lines
};

// A whole file's bytes, lines ended by CR LF (or CR). Stops at the first line
// that fails: false, with `text` holding the lines read before it.
bool loadHelpText(std::string_view bytes, HelpText& text, const Offending& offending);

// What the page display and its four buttons show for one page.
struct PageView {
    std::vector<std::string> rows;
    bool home = false, pageUp = false, pageDown = false, end = false;
    std::string endCaption = "End";
};
PageView showPage(const HelpText& text, int currentPage);

}  // namespace kivschlp
