/*
 * Prints the lyric entries as a report and sorts the finished lines into accepted lyrics and
 * rejected texts. Entries are taken in table order: pieces gather in text_ and key_ until the
 * file, staff or vertical position changes, and then flush prints the line and tests it against
 * the font and size filter. A census of fonts and sizes is kept alongside and printed in the
 * footer with the rejected lines and the totals. The Analysis passed in is changed on the way: its
 * lines, rejected texts and mixed count are set anew, and its syllables may have their spaces
 * replaced.
 */
#include "analysis_report.h"

#include "report_fields.h"
#include "score_codes.h"

#include "common/file_paths.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cmath>

namespace kivxlyr {
namespace {

// One byte, the middle dot of the Windows Western code page, not a UTF-8 sequence.
constexpr const char* kMiddleDot = "\xB7";

// One row per distinct pair of font and size, with the number of syllables that use it.
struct CensusRow {
    std::string font;
    int occurs = 0;
    float size = 0;
};

// Brings a stored size to the nearest thousandth so that it can equal a typed one: 0.7999 becomes
// 799.9, then 800, then 0.8. The work is done in double and narrowed once at the end.
float roundedTo3(float v) { return static_cast<float>(std::round(static_cast<double>(v) * 1000.0) / 1000.0); }

// Holds only references to the analysis, the settings and the sink, so it must not outlive the
// printLyrics call that makes it. Its counters start at zero with the object and are not reset, so
// one object serves one report.
class Printer {
public:
    Printer(Analysis& a, const ReportSettings& s, const LineSink& out) : a_(a), s_(s), out_(out) {}

    // Whether the table held no syllables (the report then ends after its entries).
    bool run() {
        a_.mixedLines = 0;
        header();
        // By reference, because census may rewrite the text of an entry in the table.
        for (LyricEntry& e : a_.table) entry(e);
        if (census_.empty()) return true;
        // A line is otherwise flushed only when the next one begins, so the last one needs this
        // call. It has to come before the footer, which prints the totals and the rejected lines.
        flush();
        std::stable_sort(census_.begin(), census_.end(), [](const CensusRow& x, const CensusRow& y) {
            if (x.font != y.font) return x.font < y.font;
            return x.size < y.size;
        });
        footer();
        return false;
    }

private:
    void line(const std::string& text) { out_(text); }

    void header() {
        line("KivXlyr " + s_.versionText + " - Analysis report - " + s_.dateTime);
        line(" ");
        line("File prefix . . . . . . . . . . . . . . " + kiv::justPath(s_.currentFile));
        line("Max syllable length . . . . . . . . . . " + s_.maxSyllable);
        line(std::string("Space replacement . . . . . . . . . . . ") + (s_.spaceReplacement ? "Yes" : "No"));
        line("Font size filter  . . . . . . . . . . . " + s_.lyricsSize);
        line("Font filter . . . . . . . . . . . . . . " + s_.lyricsFont + "  " + s_.fontName);
        line(" ");
        line("File         Staff System Line   Size   Font Vertical Warning  Lyrics");
        line("------------  --    ----  ---- --------  --  -------- -------  ------ ");
    }

    std::string fileOf(const LyricEntry& e) const {
        // File numbers count from 1, so file 1 is files[0]. A number below 1 wraps here, but the
        // test on e.file keeps it from being used; such an entry gets an empty name.
        auto i = static_cast<std::size_t>(e.file - 1);
        return e.file >= 1 && i < s_.files.size() ? s_.files[i] : std::string{};
    }

    void census(LyricEntry& e) {
        std::string font = isolateFont(e.text);
        // A syllable without a font of its own counts under that of the syllable before it, "00"
        // at the very start. Syllables with 05, none and 07 are counted as 05, 05 and 07.
        if (font.empty()) font = lastFont_;
        auto row = std::find_if(census_.begin(), census_.end(),
                                [&](const CensusRow& r) { return r.size == e.size && r.font == font; });
        if (row != census_.end())
            ++row->occurs;
        else
            census_.push_back({font, 1, e.size});
        lastFont_ = font;
        // Done after the font is isolated, and before piece builds the line, so the dots show in
        // the report and in the stored lines.
        if (s_.spaceReplacement) e.text = charReplace(e.text, " ", kMiddleDot);
    }

    void startLine() {
        text_.clear();
        key_.clear();
        size_ = 0;
    }

    // Closes the line in progress when the entry belongs to another file, staff or vertical
    // position, tested in that order, then adds the entry to the current line. The old line has to
    // be flushed before any line field changes, since printLine still reads its file, staff and
    // system from them.
    void entry(LyricEntry& e) {
        if (e.isSyllable()) census(e);
        std::string file = fileOf(e);
        if (file != currentFile_) {
            if (!currentFile_.empty()) flush();
            currentStaff_ = 0;
            currentVertical_ = 999;
            startLine();
            line(paddedName(file) + "  " + myFormatI(e.staff, 2));
            lineStaff_ = e.staff;
        } else if (e.staff != currentStaff_) {
            // Zero means no line is open yet, so there is nothing to flush.
            if (currentStaff_ != 0) {
                flush();
                startLine();
            }
            currentVertical_ = 999;
            lineStaff_ = e.staff;
            line(std::string(14, ' ') + myFormatI(e.staff, 2));
        } else if (e.lineVertical != currentVertical_) {
            flush();
            startLine();
        }
        // While the text is empty the position is taken from this entry, so the line shows the
        // position of its first piece.
        if (text_.empty()) verticalShown_ = e.lineVertical;
        piece(e);
        currentFile_ = file;
        currentStaff_ = e.staff;
        currentVertical_ = e.lineVertical;
        // Set after the flush above, so a closing line prints the system of its own last entry,
        // not that of the entry that closed it.
        lineSystem_ = e.system;
    }

    void piece(const LyricEntry& e) {
        if (e.text == kDash) {
            text_ += "- ";
            ++dashes_;
            return;
        }
        if (e.text == kExtender) {
            text_ += "_ ";
            ++extenders_;
            return;
        }
        // An unmatched line adds no text but counts with the syllables.
        ++syllables_;
        if (e.text == kLine) return;
        text_ += stripFont(e.text) + " ";
        // Font and size as one text. The first one opens key_, and one that differs from it is
        // appended, so a longer key marks a mixed line.
        std::string c = isolateFont(e.text) + myFormatR(e.size);
        if (key_.empty()) {
            key_ = c;
            size_ = roundedTo3(e.size);
        } else if (key_.substr(0, 10) != c) {
            key_ += c;
        }
    }

    void flush() {
        // Raised before printing because it is also the line number shown. It runs on across files
        // and staves, and its last value is the footer's number of potential lyrics lines.
        ++count_;
        printLine();
    }

    void printLine() {
        bool mixed = key_.size() > 10;
        a_.mixedLines += mixed ? 1 : 0;
        // The font of the first syllable, as size_ is its size, so a mixed line is filtered by its
        // first syllable alone. A line of only dashes or extenders has an empty key and size 0.
        std::string font = key_.substr(0, 2);
        line(std::string(20, ' ') + myFormatI(lineSystem_, 4) + "  " + myFormatI(count_, 4) + " " + myFormatR(size_) +
             "  " + font + "  " + myFormatR(verticalShown_) + " " + (mixed ? "**MSF**" : "       ") + "  " + text_);
        const std::string& filterFont = s_.lyricsFont;
        // Only the last two characters of the filter font count, so "105" is compared as "05". A
        // shorter text is taken whole, since size() - 2 would wrap.
        bool fontPasses = filterFont.substr(filterFont.size() >= 2 ? filterFont.size() - 2 : 0) == font;
        bool sizePasses = static_cast<float>(kiv::vbVal(s_.lyricsSize)) == size_;
        if (fontPasses && sizePasses) {
            // Numbers the accepted lines within a system: two in a row in system 3 get 1 and 2,
            // and the first of system 4 starts at 1 again. Rejected lines do not raise the number.
            int refrain = a_.lines.empty() || a_.lines.back().system != lineSystem_ ? 1 : a_.lines.back().refrain + 1;
            a_.lines.push_back({lineSystem_, refrain, text_, lineStaff_});
        } else {
            a_.rejected.push_back({paddedName(currentFile_), lineSystem_, text_, lineStaff_});
        }
    }

    void footer() {
        line("");
        line("Number of fonts for potential syllables: " + std::to_string(census_.size()));
        line("");
        line("     Occurs    Size    Font    Name");
        line("     ------  --------  ----    ----");
        for (const CensusRow& r : census_) {
            // The font text serves as an index into the names. Without a name table, or for a
            // number outside 0 to 99, the name stays empty.
            int n = static_cast<int>(kiv::vbVal(r.font));
            std::string name = s_.fontNames && n >= 0 && n < 100 ? (*s_.fontNames)[static_cast<std::size_t>(n)] : "";
            line("      " + myFormatI(r.occurs, 5) + "  " + myFormatR(r.size) + "   " + r.font + "     " + name);
        }
        line("");
        // The heading and its columns are left out when the filter rejected nothing.
        if (!a_.rejected.empty()) {
            line(
                "List of texts below staves that will NOT be considered as lyrics with current size/font "
                "filtering (" +
                std::to_string(a_.rejected.size()) + " item(s))");
            line("");
            line("File         System Staff Text");
            line("------------ ------ ----- ---- ");
            for (const RejectedLine& r : a_.rejected)
                line(r.file + myFormatI(r.system, 5) + myFormatI(r.staff, 7) + "  " + r.text);
        }
        line("");
        line("Number of files processed . . . . . . . " + std::to_string(s_.files.size()));
        line("Number of syllables . . . . . . . . . . " + std::to_string(syllables_));
        line("Number of dashes  . . . . . . . . . . . " + std::to_string(dashes_));
        line("Number of extenders . . . . . . . . . . " + std::to_string(extenders_));
        line("Number of potential lyrics lines  . . . " + std::to_string(count_));
        line("Number of lines with mixed size/fonts . " + std::to_string(a_.mixedLines));
        line("");
        line("          +-------------------------------------------------------------+");
        line("          |     Note that this analysis shows the POTENTIAL lyrics.     |");
        line("          |     Only by defining a unique font/size combination as      |");
        line("          |     global settings (tab Lyrics in Global settings on       |");
        line("          |     the main KIV panel) can the Run command create the      |");
        line("          |     lyrics summary.                                         |");
        line("          +-------------------------------------------------------------+");
    }

    Analysis& a_;
    const ReportSettings& s_;
    const LineSink& out_;
    std::vector<CensusRow> census_;
    std::string lastFont_ = "00";
    std::string currentFile_;
    int currentStaff_ = 0;
    float currentVertical_ = 999;
    std::string text_, key_;
    float size_ = 0, verticalShown_ = 0;
    int lineSystem_ = 0, lineStaff_ = 0, count_ = 0;
    int syllables_ = 0, dashes_ = 0, extenders_ = 0;
};

}  // namespace

std::string paddedName(const std::string& path) {
    std::string name = kiv::withoutPath(path);
    // Fills up to the twelve characters of the File column: "SONG.MUS" gets four spaces. A longer
    // name is kept whole and pushes the rest of its line to the right.
    if (name.size() < 12) name.append(12 - name.size(), ' ');
    return name;
}

bool printLyrics(Analysis& analysis, const ReportSettings& settings, const LineSink& out) {
    // Both lists are only appended to while printing, so without this a second report on the same
    // analysis would repeat the first one's lines.
    analysis.lines.clear();
    analysis.rejected.clear();
    return Printer(analysis, settings, out).run();
}

// Collects the report in memory instead of sending it on. Each line is copied into a string of its
// own, because the view handed to the sink need not outlast the call.
AnalysisReport printLyrics(Analysis& analysis, const ReportSettings& settings) {
    AnalysisReport report;
    report.noSyllables =
        printLyrics(analysis, settings, [&](std::string_view line) { report.lines.emplace_back(line); });
    return report;
}

}  // namespace kivxlyr
