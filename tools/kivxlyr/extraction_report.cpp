/*
 * Writes the lyrics report to a line sink: a heading that echoes the settings, then the lyric
 * lines, then the totals. A lyric line carries only its system number, so its file name is found
 * by going from system to file through the systems table and from file to path through the
 * selection; the analysis and the settings therefore have to come from the same run. The form that
 * returns a vector runs the sink form and keeps what it emits.
 */
#include "extraction_report.h"

#include "report_fields.h"
#include "score_codes.h"

#include "common/file_paths.h"

#include <algorithm>
#include <unordered_map>

namespace kivxlyr {
namespace {

// The name of the file of a system's first row, or blanks.
class SystemNames {
public:
    // Keeps a reference to the settings, so they must outlive this object.
    SystemNames(const Analysis& a, const ExtractionSettings& s) : s_(s) {
        // emplace leaves an existing key alone, so the first row of a system decides its file.
        for (const SystemRow& r : a.systems.rows) fileOf_.emplace(r.system, r.file);
    }
    std::string operator()(int system) const {
        auto row = fileOf_.find(system);
        if (row == fileOf_.end()) return std::string(12, ' ');
        int file = row->second;
        // File numbers start at 1. For 0 the index wraps to a huge value, but the file >= 1 test
        // is made first and gives twelve blanks.
        auto i = static_cast<std::size_t>(file - 1);
        return file >= 1 && i < s_.files.size() ? paddedName(s_.files[i]) : std::string(12, ' ');
    }

private:
    const ExtractionSettings& s_;
    std::unordered_map<int, int> fileOf_;  // system -> file of its first row
};

}  // namespace

void editRefrains(Analysis& a, const ExtractionSettings& s, const LineSink& line) {
    // The sort is stable, so lines of equal refrain keep the order they had before.
    if (s.byRefrain)
        std::stable_sort(a.lines.begin(), a.lines.end(),
                         [](const LyricLine& x, const LyricLine& y) { return x.refrain < y.refrain; });
    auto out = [&line](const std::string& text) { line(text); };
    const std::string star = s.commented ? "*" : "";
    std::string order = s.byRefrain ? "Refrain" : "System";
    if (s.commented)
        out("*KivXlyr " + s.versionText + " - Lyrics extraction (commented for postprocessing) - " + s.dateTime);
    else
        out("KivXlyr " + s.versionText + " - Lyrics extraction - " + s.dateTime);
    out(s.commented ? "*" : " ");
    out(star + "File prefix. . . . . . . . . . . . " + kiv::justPath(s.currentFile));
    out(star + "Refrain filter . . . . . . . . . . " + s.includeRefrains);
    out(star + "Sort order . . . . . . . . . . . . " + order);
    out(star + "Font size filter . . . . . . . . . " + s.lyricsSize);
    out(star + "Font filter. . . . . . . . . . . . " + s.lyricsFont + "  " + s.fontName);
    out(s.commented ? "*" : " ");
    if (!s.commented) {
        out("File        Staff  System Refrain  Lyrics");
        out("------------  --     --     --     ------ ");
    }
    int lastSystem = 0, lastRefrain = 0;
    std::string lastName;
    // Commented form takes two output lines per lyric, a bracketed key and then the text after 50
    // blanks; plain form takes one.
    auto write = [&](const LyricLine& row, const std::string& name) {
        if (s.commented) {
            out("[Fil=" + name + ",Sta=" + std::to_string(row.staff) + ",Sys=" + std::to_string(row.system) +
                ",Ref=" + std::to_string(row.refrain) + "]");
            out(std::string(50, ' ') + row.text);
            return;
        }
        std::string numbers = myFormatI(row.staff, 2) + "     " + myFormatI(row.system, 2) + "     " +
                              myFormatI(row.refrain, 2) + "     " + row.text;
        // The 14 blanks match a 12-character name plus its two spaces, which keeps the columns
        // aligned when the name is not repeated.
        out((name != lastName ? name + "  " : std::string(14, ' ')) + numbers);
    };
    const SystemNames displayName(a, s);
    for (LyricLine& row : a.lines) {
        // Done ahead of the refrain test, so lines the list leaves out are translated too.
        row.text = translateScoreToInternal(row.text);
        std::string name = displayName(row.system);
        bool systemChanged = row.system != lastSystem, refrainChanged = row.refrain != lastRefrain;
        if (s.refrains.empty()) {
            // A blank line opens each new group: a system in system order, a refrain in refrain
            // order. The last values start at 0, so a first line in system 1 also gets one.
            if ((!s.byRefrain && systemChanged) || (s.byRefrain && refrainChanged)) out(" ");
            write(row, name);
        } else {
            // The loop does not stop at a match, so a refrain listed twice writes its line twice.
            for (int wanted : s.refrains) {
                if (wanted != row.refrain) continue;
                if ((s.byRefrain && systemChanged) || (!s.byRefrain && refrainChanged)) out(" ");
                write(row, name);
            }
        }
        lastSystem = row.system;
        lastRefrain = row.refrain;
        lastName = name;
    }
    out(s.commented ? "*" : " ");
    // Systems are numbered over the whole run: the last row has the highest number.
    int systems = a.systems.rows.empty() ? 0 : a.systems.rows.back().system;
    out(star + "Number of systems inspected  . . . " + std::to_string(systems));
    out(star + "Number of files inspected  . . . . " + std::to_string(s.files.size()));
    out(star + "Number of lyric lines generated  . " + std::to_string(a.lines.size()));
}

std::vector<std::string> editRefrains(Analysis& a, const ExtractionSettings& s) {
    std::vector<std::string> lines;
    // The view may point at a temporary string, so each line is copied.
    editRefrains(a, s, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace kivxlyr
