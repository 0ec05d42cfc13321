/*
 * Turns rows of the finder's result table into list entries, fixed-width work lines and report
 * lines, reads a work line back, and sorts the table in place. The layouts share padding helpers
 * that widen a text but do not cut it. rowFromWorkLine reads by the column positions that workLine
 * writes, so the two must change together. writeReport hands each line to a callback, so one body
 * serves a file as well as the vector of reportLines; with upper set it also changes the rows it
 * is given.
 */
#include "result_report.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>

namespace kivfind {
namespace {

std::string left(const std::string& s, size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}
std::string right(const std::string& s, size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
// A number right-aligned in `width`, or `width` asterisks above `most`.
std::string numberField(long long n, size_t width, long long most, bool blankZero = false) {
    if (blankZero && n == 0) return std::string(width, ' ');
    // Stars fill the whole width, so the columns after them stay in place: 150000 in a size field
    // of 7 gives seven stars.
    if (n > most) return std::string(width, '*');
    return right(std::to_string(n), width);
}
std::string lastChars(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }
std::string shownName(const std::string& path) {
    std::string name = fileNameOf(path);
    // Longer names all become the same 12 characters and so count as equal when sorted by name;
    // the path still holds the full name.
    return name.size() > 12 ? "????????.???" : name;
}
std::string mid(const std::string& s, size_t from, size_t length = std::string::npos) {
    // Positions count from 1, so column 13 is index 12. A start past the end gives an empty string
    // where substr would throw.
    return from - 1 < s.size() ? s.substr(from - 1, length) : std::string();
}
long long numberIn(const std::string& field) {
    double v = kiv::vbVal(field, kiv::ValRule::SettingsValue);
    // A field of stars reads as 0, and the upper bound keeps the cast within long long.
    return v > 0 && v < 9e18 ? static_cast<long long>(v) : 0;
}

}  // namespace

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A size over five digits becomes stars, but the two counts keep their last four digits: 12345
// occurrences show as 2345.
std::array<std::string, 7> listEntries(const ResultRow& r) {
    std::string size = std::to_string(r.size);
    return {left(shownName(r.path), 14),
            size.size() > 5 ? "*****" : right(size, 5),
            r.items == 0 ? "" : lastChars(right(std::to_string(r.items), 8), 4),
            left(r.dateTime, 30),
            left(r.creator, 10),
            lastChars(right(std::to_string(r.occurs), 7), 4),
            r.path};
}

// The columns start at 1 name, 13 size, 20 items, 28 date, 56 creator, 67 occurrences, 76 date key
// and 90 path. Only the date key is cut to its width, so dateTime must fit 28 characters and
// creator 11, or the path moves right.
std::string workLine(const ResultRow& r, bool upper) {
    std::string line = left(shownName(r.path), 12) + numberField(r.size, 7, 99999) +
                       numberField(r.items, 8, 9999, true) + left(r.dateTime, 28) + left(r.creator, 11) +
                       numberField(r.occurs, 9, 9999) + left(r.dateKey.substr(0, 14), 14) + r.path;
    return upper ? kiv::upperCase(line) : line;
}

// The path is taken from position 90 to the end, since the name column may hold just the mask. The
// texts come back with their padding.
ResultRow rowFromWorkLine(const std::string& line) {
    ResultRow r;
    r.path = mid(line, 90);
    r.occurs = static_cast<int>(numberIn(mid(line, 67, 9)));
    r.creator = mid(line, 56, 11);
    r.size = numberIn(mid(line, 13, 7));
    r.dateTime = mid(line, 28, 28);
    r.dateKey = mid(line, 76, 14);
    r.items = static_cast<int>(numberIn(mid(line, 20, 8)));
    return r;
}

void sortRows(ResultTable& rows, char key, char direction, bool upper) {
    auto text = [upper](const std::string& s) { return upper ? kiv::upperCase(s) : s; };
    auto less = [&](const ResultRow& a, const ResultRow& b) {
        switch (key) {
            case '1': return text(shownName(a.path)) < text(shownName(b.path));
            case '2': return a.size < b.size;
            case '3': return a.items < b.items;
            case '4': return a.dateKey < b.dateKey;
            case '5': return text(a.creator) < text(b.creator);
            case '6': return a.occurs < b.occurs;
            default: return text(a.path) < text(b.path);
        }
    };
    // Swapping the arguments, rather than reversing an ascending result, keeps equal rows in their
    // former order here too.
    if (direction == 'D')
        std::stable_sort(rows.begin(), rows.end(), [&](const ResultRow& a, const ResultRow& b) { return less(b, a); });
    else
        std::stable_sort(rows.begin(), rows.end(), less);
}

void writeReport(ResultTable& rows, const ReportContext& c, const std::function<void(const std::string&)>& line) {
    line("KIVFIND " + c.versionText + " - List of Score MUS files - " + c.date + " - " + c.time);
    line(" ");
    line(" Named . . . . . . . " + c.named);
    line(" Look in . . . . . . " + c.lookIn);
    line(" Tab . . . . . . . . " + c.tab + c.scanNote);
    if (!c.optionsLine.empty()) line(c.optionsLine);
    line(" Date filter . . . . " + c.dateFilter + " ");
    line(" ");
    line("---Name----  -Size- -Items- ---------Date/time---------  -License- -Occurs-  --Path--");
    for (ResultRow& r : rows) {
        if (c.upper) r.path = kiv::upperCase(r.path);
        std::string name = shownName(r.path);
        line(left(name, 13) + numberField(r.size, 5, 99999) + numberField(r.items, 8, 99999999, true) + "  " +
             left(r.dateTime, 30) + left(r.creator.substr(0, 10), 10) + right(std::to_string(r.occurs), 6) + "   " +
             r.path);
    }
    line("");
    // vbStrWhole puts a blank before the number, hence none after the colon.
    line("Number of files listed:" + kiv::vbStrWhole(static_cast<long long>(rows.size())));
    line("");
    if (!c.unreadableFolders.empty()) {
        line("Folders that could not be searched");
        line(" ");
        for (const std::string& f : c.unreadableFolders) line(f);
        line(" ");
    }
    // The note is compared as exact text, so FindPanel::report must spell it the same way. An
    // empty note also gets the summary.
    if (c.scanNote != ", Scan=OFF") {
        if (!c.unmatches.empty()) {
            line("Summary of files which do not have a Score MUS file structure");
            line(" ");
            for (const std::string& u : c.unmatches) line(u);
            line(" ");
            line("Number of scanned files not having a Score MUS file structure:" +
                 kiv::vbStrWhole(static_cast<long long>(c.unmatches.size())));
            line("Use KivValid to verify structure and optionally recover damaged Score files.");
        } else {
            line("All scanned files have a Score MUS file structure.");
        }
    }
}

std::vector<std::string> reportLines(ResultTable& rows, const ReportContext& c) {
    std::vector<std::string> out;
    writeReport(rows, c, [&out](const std::string& l) { out.push_back(l); });
    return out;
}

}  // namespace kivfind
