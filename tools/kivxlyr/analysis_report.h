// The analysis report: the sorted lyric table joined into lyric lines, each
// with its system, size, font and height, a warning for lines that mix sizes
// or fonts, the census of the syllables' fonts and sizes, the lines the font
// and size filter leaves out, and the totals. It also fills the lyric line
// table that the extraction report is made from.
#pragma once

#include "lyric_table.h"

#include "common/score_files/font_metrics.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivxlyr {

struct LyricLine {
    int system = 0;
    int refrain = 0;  // counted from the top within its system, over the lines that passed the filter
    std::string text;
    int staff = 0;
};
struct RejectedLine {
    std::string file;  // the file's name, padded to 12
    int system = 0;
    std::string text;
    int staff = 0;
};

// What one analysis leaves for the extraction run.
struct Analysis {
    std::vector<LyricEntry> table;
    SystemTable systems;
    std::vector<LyricLine> lines;
    std::vector<RejectedLine> rejected;
    int mixedLines = 0;
};

// The panel's values the report shows and filters by.
struct ReportSettings {
    std::string versionText;
    std::string dateTime;     // "mm-dd-yyyy - hh:mm:ss"
    std::string currentFile;  // the first selected file
    std::string maxSyllable;
    bool spaceReplacement = false;
    std::string lyricsSize;
    std::string lyricsFont;
    std::string fontName;
    std::vector<std::string> files;  // the selection, by file number - 1
    const kiv::score_files::FontNameTable* fontNames = nullptr;
};

struct AnalysisReport {
    std::vector<std::string> lines;
    bool noSyllables = false;  // the report stops after its lines so far and is not shown
};

// Where a report's lines go, one at a time, as they are made.
using LineSink = std::function<void(std::string_view line)>;

// printLyrics: the report's lines to `out`; true when there are no syllables.
bool printLyrics(Analysis& analysis, const ReportSettings& settings, const LineSink& out);
// The same, its lines kept.
AnalysisReport printLyrics(Analysis& analysis, const ReportSettings& settings);

// The name after the last "\", padded with blanks to 12 characters.
std::string paddedName(const std::string& path);

}  // namespace kivxlyr
