// The analysis of BARS.TMP, the work file of SCORE's page program: its tables
// of files, bars and a third table, as a readable report.
#include "developer_tools.h"

#include "common/print_line.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kiv::shell {
namespace {

using kiv::platform::kCritical;
constexpr const char* kBarsReport = "KivBARScontents.txt";

// Field k (from 1) of a line of fixed-width fields.
std::string field(const std::vector<std::string>& lines, std::size_t line, int k, std::size_t width) {
    // A line the file does not have gives an empty field, which the numeric readers below take as
    // 0.
    if (line >= lines.size()) return {};
    // Fields count from 1 and offsets from 0: field 2 of width 12 starts at offset 12. substr
    // stops at the line's end, so a last field cut short still comes back with what is there.
    std::size_t at = static_cast<std::size_t>(k - 1) * width;
    return at < lines[line].size() ? lines[line].substr(at, width) : std::string();
}

double number(const std::vector<std::string>& lines, std::size_t line, int k, std::size_t width) {
    return vbVal(field(lines, line, k, width));
}

// A count of line 1, shown as read; one beyond 16 bits reads as 0.
int count(const std::vector<std::string>& lines, int k) { return vbCInt(number(lines, 0, k, 12)).value_or(0); }

// A single-precision value; one beyond its range reads as 0.
double single(double value) {
    // The range is tested before the cast, because converting a double that no float can hold is
    // undefined: 1E+39 gives 0, -2.5 stays -2.5.
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0;
}

// Cuts as well as fills, so the result has exactly width characters: the 49-character title below
// gains one blank to match the 50 equals signs.
std::string padded(std::string s, std::size_t width) {
    if (s.size() < width) s += std::string(width - s.size(), ' ');
    return s.substr(0, width);
}

}  // namespace

// Finds everything by line position: counts on index 0, bars per file on 1, file names on 2, the
// three bar columns on 3 to 5 and the third table on 6 and 7. The index and the field width in a
// call belong together.
std::vector<std::string> barTableReport(const std::vector<std::string>& bars) {
    int files = count(bars, 1), barCount = count(bars, 2), entries = count(bars, 3);
    auto name = [&](int k) { return trimBlanks(field(bars, 2, k, 24)); };

    std::vector<std::string> out{padded("Analysis of BARS.TMP - KIV developers, 12-21-2026", 50), std::string(50, '='),
                                 ""};
    // With a count of zero or less no name is looked up and both places stay empty.
    out.push_back(PrintLine()
                      .text("Number of TMP files:")
                      .text(vbStr(files))
                      .zone()
                      .text("First = ")
                      .text(files > 0 ? name(1) : std::string())
                      .text("  Last = ")
                      .text(files > 0 ? name(files) : std::string())
                      .str());
    out.push_back(PrintLine().text("Bar table. Number of entries:").text(vbStr(barCount)).str());
    // The three markers stand at offsets 45, 58 and 72, over the numbers of the bar rows, whose
    // print zones begin at 42, 56 and 70.
    out.push_back(std::string(45, ' ') + "V" + std::string(43, '-') + "ideal width? in unknown unit");
    out.push_back(std::string(58, ' ') + "V" + std::string(30, '-') + "right barline position");
    out.push_back(std::string(72, ' ') + "V" + std::string(16, '-') +
                  "flexibility to contract? in unknown unit but always multiple of 25 ");

    // Runs on across the files, since the bar lines hold one sequence for all of them: with 3 and
    // 2 bars, the second file shows bars 4 and 5.
    int bar = 0;
    for (int k = 1; k <= files; ++k) {
        int barsOfFile = vbCInt(number(bars, 1, k, 3)).value_or(0);
        out.push_back(
            PrintLine().number(k).zone().text(name(k)).text(" (").text(std::to_string(barsOfFile)).text(")").str());
        for (int i = 0; i < barsOfFile; ++i) {
            if (++bar > barCount) continue;  // beyond the bar table: nothing to show
            double ideal = vbCLng(number(bars, 3, bar, 7)).value_or(0);
            double position = single(number(bars, 4, bar, 7));
            double flexibility = vbCInt(number(bars, 5, bar, 5)).value_or(0);
            out.push_back(PrintLine()
                              .zone()
                              .zone()
                              .number(bar)
                              .zone()
                              .number(ideal)
                              .zone()
                              .number(position, Precision::Single)
                              .zone()
                              .number(flexibility)
                              .str());
        }
    }
    out.push_back("");
    out.push_back(PrintLine().text("Table of unknown meaning. Number of entries:").text(vbStr(entries)).str());
    // Entry i pairs field i of two lines; a count below 1 prints no row.
    for (int i = 1; i <= entries; ++i)
        out.push_back(PrintLine()
                          .number(i)
                          .zone()
                          .number(single(number(bars, 6, i, 8)), Precision::Single)
                          .zone()
                          .number(single(number(bars, 7, i, 8)), Precision::Single)
                          .str());
    return out;
}

void cmdBars(const services::ShellValues& shell) {
    auto lines = platform::readLines("BARS.TMP");
    // fatal does not return, so the lines are used below only after a successful read.
    if (!lines) {
        platform::fatal("Failed to open BARS.TMP for input.");
    }
    if (!platform::writeLines(kBarsReport, barTableReport(*lines))) {
        platform::fatal("Failed to open output file.");
    }
    services::viewFile(shell, platform::absoluteWindowsPath(kBarsReport));
}

}  // namespace kiv::shell
