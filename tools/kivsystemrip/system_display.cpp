/*
 * Turns the system table into coordinates for the columns, boxes and frame lines of the pages on
 * show, without drawing anything. One pass over the table opens a column at each new page and
 * stacks that page's boxes; the frames follow afterwards, because they share a bottom that is
 * known only when the tallest column is complete. The table must be in page order, as its last row
 * supplies the last page.
 */
#include "system_display.h"

#include <algorithm>
#include <cstdio>

namespace kivsystemrip {

std::string outputName(int page, const std::string& suffix) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%04d", page);
    return "AUTO" + std::string(digits) + "." + suffix;
}

// x counts from 1; an x outside the table makes at() throw.
int numberOfSystemsThisPage(const std::vector<SystemRow>& table, int x) {
    int page = table.at(static_cast<std::size_t>(x - 1)).page;
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [&](const SystemRow& r) { return r.page == page; }));
}

int numberOfStaves(const std::vector<SystemRow>& table, int x) {
    int page = table.at(static_cast<std::size_t>(x - 1)).page, n = 0;
    for (const SystemRow& r : table)
        if (r.page == page) n += stavesOf(r.layout);
    return n;
}

SystemDisplay layoutDisplay(const std::vector<SystemRow>& table, int firstPage, Mode mode) {
    SystemDisplay d;
    d.frameColor = mode == Mode::Pair ? kBlue : kRed;
    if (table.empty()) return d;
    const int lastShown = firstPage + kColumns - 1, lastPage = table.back().page;
    auto shown = [&](const SystemRow& r) { return r.page >= firstPage && r.page <= lastShown; };
    int previous = 0, boxLeft = -600, boxTop = 0, lowest = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SystemRow& r = table[i];
        const int s = static_cast<int>(i) + 1;
        if (shown(r)) {
            if (r.page != previous) {
                // Taken before the push, so the first column gets 0 and the second 1440.
                int base = static_cast<int>(d.columns.size()) * 1440;
                d.columns.push_back({r.page, numberOfSystemsThisPage(table, s), numberOfStaves(table, s), base,
                                     mode == Mode::Group && r.page == lastPage});
                // The start value of -600 puts the first column's boxes at 840, and each further
                // column 1440 to the right.
                boxLeft += 1320 + 120;
                boxTop = kRule + 1000;
            }
            d.boxes.push_back({s, boxLeft, boxTop, "System " + std::to_string(s),
                               "  " + r.layout + "   stavesUp=" + std::to_string(r.stavesUp) + "  "});
            boxTop += kBoxHeight;
            lowest = std::max(lowest, boxTop);
        }
        previous = r.page;
    }
    d.bottom = lowest + 120;
    for (const DisplayColumn& c : d.columns) {
        const int b = c.base, top = kRule + 200;
        // The top edge is drawn in two pieces, leaving a gap between 960 and 1800 in the first
        // column.
        d.lines.push_back({b + 698, top, b + 960, top});
        d.lines.push_back({b + 1800, top, b + 2040, top});
        d.lines.push_back({b + 720, d.bottom, b + 2040, d.bottom});
        d.lines.push_back({b + 720, top, b + 720, d.bottom});
        d.lines.push_back({b + 2040, top, b + 2040, d.bottom});
    }
    d.panelHeight = d.bottom + 600;
    d.leftButtons = firstPage > 1;
    d.rightButtons = lastShown < lastPage;
    d.outputPages = lastPage;
    return d;
}

}  // namespace kivsystemrip
