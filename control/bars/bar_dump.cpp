/*
 * Lays the bar table out in print zones under a header line and writes the lines to a file, ending
 * the program when that fails.
 */
#include "control/bars/bar_dump.h"

#include "common/music/music_messages.h"
#include "common/print_line.h"
#include "platform/text_lines.h"

namespace kiv::bars {

std::vector<std::string> barDumpLines(const std::vector<BarEntry>& bars) {
    std::vector<std::string> lines;
    PrintLine header;
    for (const char* title : {"x", "Fil", "Sta", "Hor", "Sup", "Bar", "Typ"}) header.text(title).zone();
    // Gen, Inc and End follow one another with no zone between, so they share the last zone.
    lines.push_back(header.text("Gen").text("Inc").text("End").str());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BarEntry& e = bars[i];
        PrintLine line;
        // Entries are numbered from 1 here: bars[0] prints as 1.
        line.number(static_cast<double>(i + 1)).zone().number(e.file).zone().number(e.staff).zone();
        line.number(e.hor, Precision::Single).zone().number(e.span).zone().number(e.number).zone();
        line.number(e.kind).zone().number(e.gen).number(e.inc).number(e.end);
        lines.push_back(line.str());
    }
    return lines;
}

void writeBarDump(std::string_view path, const std::vector<BarEntry>& bars) {
    if (!platform::writeLines(path, barDumpLines(bars))) platform::showAndEnd({"Open error ", 0});
}

}  // namespace kiv::bars
