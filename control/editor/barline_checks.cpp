/*
 * Checks the barlines of an item table, lists them by staff, and removes those lying inside an
 * earlier one. The verification runs its checks in a fixed order over one shared grid of positions
 * and staves: first the grid counts how many barlines cover each cell, later it is refilled with
 * the span of the barline that starts there. Duplicates are marked deleted before the grid is
 * filled, so the later checks no longer see them. The listing and the removal work directly on the
 * rows and use no grid.
 */
#include "barline_checks.h"

#include "common/music/item_table.h"
#include "common/print_line.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kiv::editor {
namespace {

using kiv::music::kBarlineCode;
using kiv::music::kStaffCode;
constexpr int kTopStaff = 32, kLastPosition = 200;

bool isStaff(const music::Item& i) { return i.par[1] == kStaffCode; }
bool isBarline(const music::Item& i) { return i.par[1] == kBarlineCode; }
// An ordinary barline: neither a system barline nor a brace of a system's bottom staff.
bool isOrdinary(const music::Item& i) { return isBarline(i) && i.par[20] == 0; }

// v rounded (halves to even) when it lies in low .. high.
std::optional<int> rounded(float v, int low, int high) {
    // Halves go to the even neighbour: 2.5 becomes 2, and 0.5 becomes 0, which is refused when low
    // is 1. NaN fails both comparisons and gives nothing.
    double r = roundHalfEven(v);
    if (!(r >= low && r <= high)) return std::nullopt;
    return static_cast<int>(r);
}
// The staves a barline spans: Par4 rounded, 0 counting as 1.
double spanOf(const music::Item& b) {
    // A negative or NaN Par4 is passed on as it is; callers must cope with a span below 1.
    double u = roundHalfEven(b.par[4]);
    return u == 0 ? 1 : u;
}

// Small counters by whole position 0 .. 200 and staff 0 .. 32; they stop at 255.
class Grid {
public:
    // Neither at nor add checks its indices, so h must lie in 0 .. 200 and s in 0 .. 32. The
    // callers ensure this through rounded or their loop bounds.
    std::uint8_t at(int h, int s) const { return cells_[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)]; }
    void add(int h, int s) {
        auto& c = cells_[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)];
        if (c < 255) ++c;
    }
    void set(int h, int s, double v) {
        if (!(v >= 0)) v = 0;  // NaN too
        cells_[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)] =
            static_cast<std::uint8_t>(std::min(v, 255.0));
    }

private:
    std::array<std::array<std::uint8_t, kTopStaff + 1>, kLastPosition + 1> cells_{};
};

class Verification {
public:
    Verification(music::ItemTable& t, std::vector<std::string>& report, std::int32_t& errors)
        : rows_(t.rows()), report_(report), errors_(errors) {}

    // The order matters. coverage fills the counts that uncoveredStaves, overlaps and aboveTheTop
    // read, and the first and last of these also need highest_. startMap then overwrites the
    // counts, so configuration has to come last.
    void run() {
        duplicates();
        bottomStaves();
        coverage();
        highest_ = -1;
        // highest_ stays -1 without staff items. A NaN staff number is passed over, because
        // std::max keeps its first argument when the comparison fails.
        for (const music::Item& s : rows_)
            if (isStaff(s)) highest_ = std::max(highest_, roundHalfEven(s.par[2]));
        uncoveredStaves();
        overlaps();
        aboveTheTop();
        startMap();
        configuration();
    }

private:
    void error(const PrintLine& line) {
        report_.push_back(line.str());
        ++errors_;
    }
    static PrintLine line(std::string_view text) {
        PrintLine l;
        l.text("     ").text(text);
        return l;
    }

    void duplicates() {
        // Walks from the end so that each barline is compared with the rows behind it. A marked
        // one is no barline any more and is not reported again: three identical barlines give two
        // error lines, and the first one stays.
        for (std::size_t a = rows_.size(); a-- > 0;) {
            if (!isBarline(rows_[a])) continue;
            for (std::size_t b = a + 1; b < rows_.size(); ++b) {
                music::Item& d = rows_[b];
                // The type in Par5 must match too, so a barline and a bracket at one place are no
                // duplicates. A NaN position matches nothing.
                if (!isBarline(d) || d.par[2] != rows_[a].par[2] || d.par[5] != rows_[a].par[5] ||
                    !(std::fabs(d.par[3] - rows_[a].par[3]) < 0.5f))
                    continue;
                error(line("Duplicate barline at staff")
                          .number(d.par[2], Precision::Single)
                          .text("Horizontal position=")
                          .number(d.par[3], Precision::Single));
                d.par[1] = music::kDeletedCode;
            }
        }
    }

    void bottomStaves() {
        for (int s = 1; s <= kTopStaff; ++s) {
            const float staff = static_cast<float>(s);
            // isOrdinary leaves the system barline out, so a bottom staff that has just that one
            // is still reported. The barline must start on this staff; one reaching it from below
            // does not count.
            bool barred = std::any_of(rows_.begin(), rows_.end(),
                                      [staff](const music::Item& b) { return isOrdinary(b) && b.par[2] == staff; });
            for (const music::Item& k : rows_)
                if (isStaff(k) && k.par[2] == staff && k.par[20] == 1 && !barred)
                    error(line("No barline(s) on bottom staff of system. Staff=").number(s));
        }
    }

    // The ordinary barlines of staves 1 .. 32 at a whole position of the grid;
    // one outside it gets an error line and is left out.
    template <class F>
    void eachOrdinary(bool tell, F&& f) {
        for (const music::Item& b : rows_) {
            // A staff number that does not round into 1 .. 32 is passed over without an error
            // line, even when tell is set.
            auto s = rounded(b.par[2], 1, kTopStaff);
            if (!isOrdinary(b) || !s) continue;
            auto h = rounded(b.par[3], 0, kLastPosition);
            if (!h) {
                // The table is walked twice, by coverage and by startMap; tell is set for the
                // first walk alone, so that each fault is reported once.
                if (tell)
                    error(line("Barline outside horizontal positions 0-200. Staff=")
                              .number(b.par[2], Precision::Single)
                              .text("Horizontal position=")
                              .number(b.par[3], Precision::Single));
                continue;
            }
            f(b, *s, *h);
        }
    }

    void coverage() {
        grid_ = Grid{};
        eachOrdinary(true, [this](const music::Item& b, int s, int h) {
            const double u = spanOf(b);
            // k is a double because the span comes from the file and may exceed an int. The break
            // at staff 33 bounds the loop: from staff 31 with span 3, staves 31 and 32 are counted
            // and the third step reports the error.
            for (double k = 0; k < u; ++k) {
                if (s + k > kTopStaff) {
                    error(line("Barline protruding staff 32. Staff=")
                              .number(b.par[2], Precision::Single)
                              .text("Horizontal position=")
                              .number(b.par[3], Precision::Single)
                              .text("Staves Up=")
                              .number(b.par[4], Precision::Single));
                    break;
                }
                grid_.add(h, s + static_cast<int>(k));
            }
        });
    }

    bool barred(int s) const {
        // Position 0 has a column in the grid, but the scans start at 1, so a barline there does
        // not count as one.
        for (int h = 1; h <= kLastPosition; ++h)
            if (grid_.at(h, s) > 0) return true;
        return false;
    }

    void uncoveredStaves() {
        for (const music::Item& k : rows_) {
            if (!isStaff(k) || k.par[20] != 0) continue;
            double s = roundHalfEven(k.par[2]);
            // Staves above 32 lie outside the grid.
            if (!(s >= 1 && s <= highest_ && s <= kTopStaff) || barred(static_cast<int>(s))) continue;
            error(line("Staff which is not bottom of system has no barlines:").number(s));
        }
    }

    void overlaps() {
        // Each cell counts the barlines covering it, so 2 or more means that spans of different
        // barlines meet on this staff.
        for (int s = 1; s <= kTopStaff; ++s)
            for (int h = 1; h <= kLastPosition; ++h)
                if (grid_.at(h, s) > 1)
                    error(line("Barlines overlap at staff").number(s).text("Horizontal position=").number(h));
    }

    void aboveTheTop() {
        // The row above staff 32 does not exist in the grid, and coverage has already reported
        // barlines that pass it.
        if (highest_ >= kTopStaff) return;
        // Looking at one row is enough for a barline that starts at or below the highest staff,
        // since its span fills the rows without gaps. Without staves this is row 0, which stays
        // empty because barlines start at staff 1 or higher.
        const int above = static_cast<int>(std::max(highest_, -1.0)) + 1;
        for (int h = 1; h <= kLastPosition; ++h)
            if (grid_.at(h, above) > 0) error(line("Barline protruding highest staff. Horizontal position=").number(h));
    }

    void startMap() {
        grid_ = Grid{};
        // Only the starting cell is set, to the span. Equal columns therefore mean barlines that
        // start on the same staves and reach equally high. Of two barlines starting in one cell,
        // the later row wins.
        eachOrdinary(false, [this](const music::Item& b, int s, int h) { grid_.set(h, s, spanOf(b)); });
    }

    void configuration() {
        // Bounded before the cast, as highest_ may be far beyond the range of an int.
        const int last = static_cast<int>(std::min(highest_, static_cast<double>(kTopStaff)));
        for (int s = 1; s <= last; ++s) {
            for (const music::Item& k : rows_) {
                if (!isStaff(k) || k.par[2] != static_cast<float>(s) || k.par[20] != 1) continue;
                // The band s .. top; a height below 1 (or NaN, from a hostile file) gives none.
                double top = s + roundHalfEven(k.par[19]) - 1;
                // With s = 1 and a height of 2 in Par19, top is 1 + 2 - 1 = 2, so staves 1 and 2
                // are compared.
                if (top >= s) system(s, top >= kTopStaff ? kTopStaff : static_cast<int>(top));
            }
        }
    }

    void system(int s, int top) {
        auto barredAt = [&](int h) {
            for (int st = s; st <= top; ++st)
                if (grid_.at(h, st) > 0) return true;
            return false;
        };
        auto differ = [&](int a, int b) {
            for (int st = s; st <= top; ++st)
                if (grid_.at(a, st) != grid_.at(b, st)) return true;
            return false;
        };
        // r is the reference position, at first the leftmost one with a barline in the band. A
        // system without one has nothing to compare.
        int r = 1;
        while (r <= kLastPosition && !barredAt(r)) ++r;
        if (r > kLastPosition) return;
        for (int h = r + 1; h <= kLastPosition; ++h) {
            if (!barredAt(h) || !differ(r, h)) continue;
            error(line("Barline configuration error on system with bottom staff")
                      .number(s)
                      .text("Horizontal position=")
                      .number(r)
                      .text("and")
                      .number(h));
            // The differing position becomes the new reference, so a single deviation is reported
            // twice: once where it begins and once where the old arrangement returns.
            r = h;
        }
    }

    std::vector<music::Item>& rows_;
    std::vector<std::string>& report_;
    std::int32_t& errors_;
    Grid grid_;
    double highest_ = -1;
};

std::string rightAligned(std::string s, std::size_t width) {
    // Text that is already wider is returned uncut.
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

}  // namespace

void VerifyBarlines(music::ItemTable& t, std::vector<std::string>& report, std::int32_t& errors) {
    Verification(t, report, errors).run();
}

std::vector<std::string> discoveryLines(const music::ItemTable& t) {
    std::vector<std::string> out;
    for (int s = kTopStaff; s >= 1; --s) {
        const float staff = static_cast<float>(s);
        for (const music::Item& k : t.rows()) {
            if (!isStaff(k) || k.par[2] != staff) continue;
            std::string head = "Staff " + rightAligned(std::to_string(s), 2);
            // An instrument id of 0 counts as none and leaves two blanks in place of the id.
            head += k.par[9] != 0 ? "  Instr =" + vbStr(k.par[9], Precision::Single) : "  ";
            out.push_back(std::move(head));
            std::string bars(19, ' ');
            for (const music::Item& b : t.rows()) {
                // The system barline is recognised by sharing the whole part of the staff's own
                // position: a staff at 10 hides a barline at 10.4.
                if (!isBarline(b) || b.par[2] != staff || std::trunc(b.par[3]) == std::trunc(k.par[3])) continue;
                std::string up = vbPlain(b.par[4], Precision::Single);
                // The position is cut, not rounded: 50.7 is listed as 50. A span of 0 is shown as
                // 1, in line with spanOf.
                bars += "  " + rightAligned(vbPlain(std::trunc(b.par[3]), Precision::Single), 3) + "/" +
                        vbPlain(b.par[5], Precision::Single) + "(" + (up == "0" ? "1" : up) + ")";
            }
            out.push_back(bars + "  ");
        }
    }
    return out;
}

void updateFileRemoveOverlapBarlines(music::ItemTable& t, std::vector<std::string>& report, RunCounters& c) {
    // Starts again at 0, so the count is that of this call and not a running total.
    c.fileChangeCount = 0;
    struct Bar {
        music::Item* item;
        double staff, position, span, type;
    };
    // The pointers into the rows stay valid because removal changes Par1 and neither adds nor
    // erases a row.
    std::vector<Bar> bars;
    for (music::Item& b : t.rows())
        if (isBarline(b)) bars.push_back({&b, roundHalfEven(b.par[2]), b.par[3], spanOf(b), roundHalfEven(b.par[5])});
    // Only barlines further on in the table are tested against x, so a small one standing before
    // the larger one is kept. Example: x on staff 1 with span 3 ends at 4; y on staff 2 with span
    // 2 also ends at 4 and is removed, with span 3 it ends at 5 and stays.
    for (std::size_t a = 0; a < bars.size(); ++a) {
        const Bar& x = bars[a];
        for (std::size_t b = a + 1; b < bars.size(); ++b) {
            const Bar& y = bars[b];
            // A barline already removed is not counted twice.
            if (y.item->par[1] == music::kDeletedCode || y.type != x.type ||
                !(std::fabs(y.position - x.position) < 0.5) || y.staff < x.staff || y.staff + y.span > x.staff + x.span)
                continue;
            y.item->par[1] = music::kDeletedCode;
            ++c.fileChangeCount;
        }
    }
    // Written even when nothing was removed; the count is then 0.
    report.push_back(std::string(64, ' ') + "Overlapping barlines removed: " + std::to_string(c.fileChangeCount));
}

}  // namespace kiv::editor
