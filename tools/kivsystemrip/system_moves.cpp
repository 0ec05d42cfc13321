/*
 * Moves systems between output pages by rewriting page numbers in a table whose rows stay in
 * place. A click or a typed count becomes a wanted number of systems for one page, and
 * updateSituation carries it out: in pair mode between that page and the next, in group mode by
 * shifting the later pages along. Each move then renumbers the staves in the layout texts, since a
 * staff's number depends on what else is on its page. The moves rely on the table being in page
 * order, and firstPage ties the display columns to pages.
 */
#include "system_moves.h"

#include "common/print_line.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kivsystemrip {
namespace {

using kiv::kCrLf;
using std::to_string;

std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

std::vector<std::string> traceLines(const std::vector<SystemRow>& table) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SystemRow& r = table[i];
        lines.push_back(kiv::PrintLine()
                            .number(static_cast<double>(i + 1))
                            .zone()
                            .text(r.file)
                            .zone()
                            .number(r.page)
                            .zone()
                            .number(r.stavesUp)
                            .zone()
                            .text(r.originalLayout)
                            .zone()
                            .text(r.layout)
                            .str());
    }
    return lines;
}

// Each staff entry ends in one comma, so "03(1),04(2)," gives 2.
int stavesOf(const std::string& layout) { return static_cast<int>(std::count(layout.begin(), layout.end(), ',')); }

std::vector<int> layoutStaves(const std::string& layout) {
    std::vector<int> staves;
    std::size_t at = 0;
    while (at < layout.size()) {
        std::size_t comma = layout.find(',', at);
        if (comma == std::string::npos) break;
        // atoi stops at the "(", so "03(1)" yields 3.
        staves.push_back(std::atoi(layout.substr(at, comma - at).c_str()));
        at = comma + 1;
    }
    return staves;
}

int SystemMoves::lastPage() const { return table_.empty() ? 0 : table_.back().page; }

int SystemMoves::first(int page) const {
    for (std::size_t i = 0; i < table_.size(); ++i)
        if (table_[i].page == page) return static_cast<int>(i);
    return -1;
}

int SystemMoves::last(int page) const {
    for (std::size_t i = table_.size(); i-- > 0;)
        if (table_[i].page == page) return static_cast<int>(i);
    return -1;
}

// Both ends are row indexes, inclusive and clipped to the table; an empty range such as 3 to 2
// gives 0.
int SystemMoves::staves(int from, int to) const {
    int n = 0;
    for (int i = std::max(from, 0); i <= to && i < static_cast<int>(table_.size()); ++i)
        n += stavesOf(table_[static_cast<std::size_t>(i)].layout);
    return n;
}

int SystemMoves::systemsOnPage(int page) const {
    return static_cast<int>(
        std::count_if(table_.begin(), table_.end(), [&](const SystemRow& r) { return r.page == page; }));
}

int SystemMoves::stavesOnPage(int page) const {
    int n = 0;
    for (const SystemRow& r : table_)
        if (r.page == page) n += stavesOf(r.layout);
    return n;
}

// Counts the page's top n systems, the ones that border on the previous page.
int SystemMoves::upperStavesToBeMoved(int page, int n) const {
    int f = first(page);
    return f < 0 ? 0 : staves(f, f + n - 1);
}

// Counts the bottom n systems: with the last row at index 5 and n = 2, rows 4 and 5.
int SystemMoves::lowerStavesToBeMoved(int page, int n) const {
    int l = last(page);
    return l < 0 ? 0 : staves(l - n + 1, l);
}

// With firstPage 4, column 3 is page 6. Columns off the display and pages past the last one give
// nullopt.
std::optional<int> SystemMoves::pageInColumn(int column) const {
    int page = firstPage + column - 1;
    if (column < 1 || column > kColumns || page < 1 || page > lastPage()) return std::nullopt;
    return page;
}

bool SystemMoves::columnInUse(int column) const { return pageInColumn(column).has_value(); }

// w is the wanted number of systems on the page and cur the present one. A refused request returns
// before the closing steps, so it leaves the table untouched.
void SystemMoves::updateSituation(int w, int page, int column) {
    int cur = systemsOnPage(page);
    if (mode == Mode::Pair) {
        if (w <= cur) {
            if (page == lastPage()) {
                int k = lowerStavesToBeMoved(page, cur - w);
                if (dialogs_.ask("This page " + to_string(page) + " is the rightmost of a file selection." + kCrLf +
                                 "Number of staves to be moved to a new page: " + to_string(k) + "." + kCrLf +
                                 "Do you want to add a page?")) {
                    createNewPage(cur - w);
                    // From column 6 the added page would fall just outside the display; advancing
                    // firstPage by one brings it into column 6.
                    if (column > 5) ++firstPage;
                    dialogs_.redraw();
                }
                return;
            }
            if (!pairRight(w, cur, page, column)) return;
        } else if (!pairLeft(w, cur, page, column)) {
            return;
        }
    } else if (w <= cur) {
        for (int i = 0; i < cur - w; ++i) moveStavesToRightGroup(page);
    } else {
        // The rows behind the page are all it can draw on: a page of 2 with 3 rows after it can
        // grow to 5 at most.
        int after = static_cast<int>(table_.size()) - 1 - last(page);
        if (w - cur > after) {
            dialogs_.inform("Page " + to_string(page) + " cannot get " + to_string(w) + " systems: it and the pages " +
                            "after it hold " + to_string(cur + after) + " systems." + kCrLf + "No change made.");
            return;
        }
        for (int i = 0; i < w - cur; ++i) moveStavesFromRightGroup(page);
    }
    // A pair move may take every system of the right page. That leaves a gap in the page numbers,
    // which renumberPages closes before the redraw.
    verify32();
    renumberPages();
    dialogs_.redraw();
}

// The staves limit is tested before anything changes, and only that refusal returns false. If the
// right page is not on display, a message appears but the result is true, so the caller still runs
// its closing steps.
bool SystemMoves::pairRight(int w, int cur, int page, int column) {
    int n = cur - w;
    int moved = lowerStavesToBeMoved(page, n), right = stavesOnPage(page + 1);
    if (moved + right > kMaxStaves) {
        dialogs_.inform("Current page pair is " + to_string(page) + "/" + to_string(page + 1) + kCrLf +
                        "The right page has " + to_string(right) + " staves." + kCrLf + "The " + to_string(n) +
                        " system(s) to be moved to the right has/have " + to_string(moved) + " stave(s)." + kCrLf +
                        "This will exceed 32 staves." + kCrLf + "No change made.");
        return false;
    }
    if (columnInUse(column + 1))
        moveStavesToRightPair(page, n);
    else
        rightmostRefused();
    return true;
}

bool SystemMoves::pairLeft(int w, int cur, int page, int column) {
    std::string pair = "Current page pair is " + to_string(page) + "/" + to_string(page + 1) + kCrLf;
    if (page == lastPage()) {
        dialogs_.inform("This page " + to_string(page) + " is not the left one of a pair." + kCrLf +
                        "No systems can be moved from the right." + kCrLf + "No change made.");
        return false;
    }
    // n may equal right, which empties the right page.
    int n = w - cur, right = systemsOnPage(page + 1);
    if (n > right) {
        dialogs_.inform(pair + "The right page only has " + to_string(right) + " systems. " + kCrLf +
                        "You try to move " + to_string(n) + " systems forward." + kCrLf + "No change made.");
        return false;
    }
    int moved = upperStavesToBeMoved(page + 1, n), left = stavesOnPage(page);
    if (moved + left > kMaxStaves) {
        dialogs_.inform(pair + "The left page has " + to_string(left) + " staves." + kCrLf + "The " + to_string(n) +
                        " system(s) to be moved forward has/have " + to_string(moved) + " stave(s)." + kCrLf +
                        "This will exceed 32 staves." + kCrLf + "No change made.");
        return false;
    }
    if (columnInUse(column + 1))
        moveStavesToLeftPair(page, n);
    else
        rightmostRefused();
    return true;
}

void SystemMoves::rightmostRefused() {
    dialogs_.inform("When working in pair, you cannot change the rightmost page. Advance first.");
}

// The top systems of the next page directly follow this page's rows, so relabelling them keeps the
// table in page order.
void SystemMoves::moveStavesToLeftPair(int page, int n) {
    int f = first(page + 1);
    for (int i = f; i < f + n && i < static_cast<int>(table_.size()); ++i)
        table_[static_cast<std::size_t>(i)].page = page;
    renumberStaves();
}

// Relabels from the page's last row upwards, so the systems moved are those next to the following
// page.
void SystemMoves::moveStavesToRightPair(int page, int n) {
    int l = last(page);
    for (int i = l; i > l - n && i >= 0; --i) table_[static_cast<std::size_t>(i)].page = page + 1;
    renumberStaves();
}

void SystemMoves::moveStavesToRightGroup(int page) {
    int l = last(page);
    if (page == lastPage() || l < 0) return;
    // Each row takes the page of the row after it, read before that one is overwritten. For page
    // 1, pages 1,1,2,2,3 become 1,2,2,3,3: page 1 loses a system, page 2 keeps its count and the
    // last page gains one.
    for (std::size_t i = static_cast<std::size_t>(l); i + 1 < table_.size(); ++i) table_[i].page = table_[i + 1].page;
    renumberStaves();
}

void SystemMoves::moveStavesFromRightGroup(int page) {
    int f = first(page + 1);
    if (f <= 0) return;
    // The reverse shift runs from the end so that each row still reads its predecessor's old page.
    // For page 1, pages 1,2,2,3,3 become 1,1,2,2,3. When the last page runs out its number
    // disappears, so repeated calls leave no gap.
    for (std::size_t i = table_.size() - 1; i >= static_cast<std::size_t>(f); --i) table_[i].page = table_[i - 1].page;
    renumberStaves();
}

// Raises the page of the table's last m rows by one; as they all lie on the last page, they form
// the new one.
void SystemMoves::createNewPage(int m) {
    for (int i = static_cast<int>(table_.size()) - 1, k = 0; i >= 0 && k < m; --i, ++k)
        ++table_[static_cast<std::size_t>(i)].page;
    renumberStaves();
}

// Reports crowded pages without undoing anything. Group moves are not tested against the limit
// beforehand, so this is where they are reported.
bool SystemMoves::verify32() {
    bool over = false;
    for (int page = 1; page <= lastPage(); ++page) {
        int st = stavesOnPage(page);
        if (st <= kMaxStaves) continue;
        dialogs_.inform("Page " + to_string(page) + " has more than 32 staves (" + to_string(st) + ").");
        over = true;
    }
    return over;
}

void SystemMoves::renumberPages() {
    int counter = 0, previous = 0;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (i == 0 || table_[i].page != previous) ++counter;
        // The old number is kept before it is overwritten, because the next row is compared with
        // old numbers: 1,1,3,3 becomes 1,1,2,2.
        previous = table_[i].page;
        table_[i].page = counter;
    }
}

// Numbers each page's staves from 1 at its bottom staff, changing only the digits and keeping the
// instrument ids. Top "01(1),02(2)," above bottom "01(1)," becomes "02(1),03(2)," above "01(1),".
void SystemMoves::renumberStaves() {
    for (int page = 1; page <= lastPage(); ++page) {
        int f = first(page), l = last(page), counter = 0;
        // A page just emptied by a pair move has no rows until renumberPages has run.
        if (f < 0) continue;
        for (int s = l; s >= f; --s) {
            std::string& layout = table_[static_cast<std::size_t>(s)].layout;
            std::string renumbered;
            std::size_t at = 0;
            while (at < layout.size()) {
                std::size_t open = layout.find('(', at), comma = layout.find(',', at);
                if (comma == std::string::npos) break;
                renumbered += twoDigits(++counter);
                // An entry without "(" has open at npos or in a later entry; it becomes just the
                // number and a comma.
                if (open < comma)
                    renumbered += layout.substr(open, comma + 1 - open);
                else
                    renumbered += ",";
                at = comma + 1;
            }
            layout = renumbered;
        }
    }
}

std::optional<int> SystemMoves::systemsAnswer(const std::optional<std::string>& answer) {
    if (!answer || !kiv::isNumericText(*answer)) {
        dialogs_.inform("Input not numeric. No change made.");
        return std::nullopt;
    }
    double value = kiv::vbVal(*answer);
    // The range is tested before rounding, so 0.6 and 32.4 are refused rather than rounded into
    // it. Callers divide and step by the result, which must therefore never be 0.
    if (value < 1 || value > kMaxStaves) {
        dialogs_.inform("Incorrect value. No change made.");
        return std::nullopt;
    }
    return static_cast<int>(kiv::roundHalfEven(value));
}

// Tries pages of w systems without changing the table and counts those over the limit. Stopping
// early still returns at least 1, so the caller refuses either way.
int SystemMoves::willMovedSystemsFit(int w) {
    int over = 0;
    for (std::size_t from = 0, page = 1; from < table_.size(); from += static_cast<std::size_t>(w), ++page) {
        int st = staves(static_cast<int>(from), static_cast<int>(from) + w - 1);
        if (st <= kMaxStaves) continue;
        ++over;
        if (!dialogs_.ask("Potential output page " + to_string(page) + " will exceed 32 staves (" + to_string(st) +
                          ")." + kCrLf + "No change made." + kCrLf + kCrLf + "Continue checking?"))
            break;
    }
    return over;
}

std::optional<int> SystemMoves::allPages(const std::optional<std::string>& answer) {
    auto w = systemsAnswer(answer);
    if (!w || willMovedSystemsFit(*w) != 0) return std::nullopt;
    // Earlier page limits are ignored: with w = 3, rows 0 to 2 go to page 1, rows 3 to 5 to page 2
    // and row 6 to page 3.
    for (std::size_t i = 0; i < table_.size(); ++i) table_[i].page = static_cast<int>(i) / *w + 1;
    renumberStaves();
    firstPage = 1;
    dialogs_.redraw();
    return w;
}

// True means that a valid, different count was passed on; updateSituation may still have refused
// it.
bool SystemMoves::pageSystems(int column, const std::optional<std::string>& answer) {
    auto page = pageInColumn(column);
    if (!page) return false;
    auto w = systemsAnswer(answer);
    if (!w || *w == systemsOnPage(*page)) return false;
    updateSituation(*w, *page, column);
    return true;
}

void SystemMoves::oneMore(int column) {
    auto page = pageInColumn(column);
    // The last page has no page after it to take a system from.
    if (!page || *page == lastPage()) return;
    int n = systemsOnPage(*page);
    if (n < kMaxStaves) updateSituation(n + 1, *page, column);
}

void SystemMoves::oneFewer(int column) {
    auto page = pageInColumn(column);
    if (!page) return;
    int n = systemsOnPage(*page);
    // Stops at one system, so this button cannot empty a page.
    if (n > 1) updateSituation(n - 1, *page, column);
}

bool SystemMoves::isTopSystem(int index) const { return first(table_[static_cast<std::size_t>(index)].page) == index; }

bool SystemMoves::isBottomSystem(int index) const {
    return last(table_[static_cast<std::size_t>(index)].page) == index;
}

// A top system moves to the page before and a bottom system to the page after; those in between do
// nothing. The only system of a page counts as its top one.
void SystemMoves::systemClick(int system) {
    int s = system - 1;
    if (s < 0 || s >= static_cast<int>(table_.size())) return;
    int page = table_[static_cast<std::size_t>(s)].page;
    auto columnOf = [&](int page, int from, int to) -> int {
        for (int k = from; k <= to; ++k)
            if (pageInColumn(k) == page) return k;
        return 0;
    };
    if (isTopSystem(s)) {
        if (page == 1) return;
        // The move is expressed as growth of the page before, which takes the top system of its
        // right neighbour. The search starts at column 2 so that page q is on display in column k
        // - 1.
        int q = page - 1, w = systemsOnPage(q) + 1;
        if (int k = columnOf(page, 2, kColumns)) return updateSituation(w, q, k - 1);
        // Scrolling back by one puts page q in column 1: with firstPage 3 and page 3 clicked, page
        // 2 comes into view.
        --firstPage;
        dialogs_.redraw();
        return updateSituation(w, q, 1);
    }
    if (!isBottomSystem(s)) return;
    // At least 1, since a page with a single system was handled as a top system above.
    int w = systemsOnPage(page) - 1;
    if (int k = columnOf(page, 1, kColumns - 1)) return updateSituation(w, page, k);
    // From column 6 the display moves on by one, so the page stands in column 5 with room for its
    // right neighbour.
    ++firstPage;
    dialogs_.redraw();
    updateSituation(w, page, kColumns - 1);
}

}  // namespace kivsystemrip
