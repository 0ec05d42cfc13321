// The font analysis of KivEpsFx: which fonts each EPS file selects and which
// characters each font shows, and the report of both (two cross-reference
// tables and the characters per font).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kivepsfx {

struct FontChars {
    std::string name;     // without its "/"
    std::string plain;    // each character once, in order of first use
    std::string escapes;  // each "\" with up to three digits once
};

class FontUsage {
public:
    // The analysis of one file starts: nothing shown before its first font
    // selection belongs to a font.
    void startFile(std::string path);
    // One line's tokens (of the trimmed line).
    void line(const std::vector<std::string_view>& tokens);
    // Whether a line can hold what the analysis records (a text shown or a
    // font selected): only such a line needs its tokens.
    static bool mayRecord(std::string_view trimmed);
    // A line that may be recorded holds one of these.
    static constexpr std::string_view kRecordedWords[] = {"show", "sf", "aw", "%"};

    // The report body after the title line and its empty line.
    std::vector<std::string> report(int filesProcessed) const;

    const std::vector<FontChars>& fonts() const { return fonts_; }
    const std::vector<std::string>& files() const { return files_; }

private:
    void storeFont(std::string_view font);
    void storeFontChars(std::string_view text);
    bool pair(std::size_t file, std::size_t font) const;

    std::string file_;  // the report's name of the file being analysed
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t fileIndex_ = kNone;  // its place in files_ once it selected a font
    std::size_t fontIndex_ = kNone;  // the font it selected last; none before its first selection
    // The fonts and the files in order of their first selection, the files
    // also by name, and the (file, font) pairs seen by their places: looked up
    // at each selection, so that a run over thousands of files stays linear.
    std::vector<FontChars> fonts_;
    std::vector<std::string> files_;
    std::map<std::string, std::size_t, std::less<>> fileIndexes_;
    std::set<std::pair<std::size_t, std::size_t>> pairs_;
};

// A shown text: the token without its parentheses, "\(" and "\)" made plain;
// nullopt when the token is not in parentheses.
std::optional<std::string> shownText(std::string_view token);
// The file name of the report: no folder, no last four characters.
std::string reportFileName(std::string_view path);
std::string sortString1(std::string_view text);
std::string sortString2(std::string_view text);
bool isFontSelection(const std::vector<std::string_view>& t);

}  // namespace kivepsfx
