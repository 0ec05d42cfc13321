/*
 * Finds the staves among the long lines, ties ledger lines to them by height, and then narrows and
 * classifies those ledger lines. The steps work in place on one LedgerTables and build on each
 * other: staves come from sorted lines, levels need the staves, and the marks and the grace test
 * need the staff numbers. Those numbers count from 1, with 0 for a line or mark that belongs to no
 * staff, so a lookup in the staves subtracts 1.
 */
#include "ledger_analysis.h"

#include <cstdlib>

namespace kivledger {
namespace {

bool sameDrawing(const HorizontalLine& a, const HorizontalLine& b) {
    return a.left == b.left && a.rite == b.rite && a.thick == b.thick && a.trX == b.trX && a.trY == b.trY;
}

// Rows j..j+3 are four lines of one staff drawn one after the other, spaced d apart.
bool fourLines(const std::vector<HorizontalLine>& h, std::size_t j, std::int32_t d) {
    if (j + 3 >= h.size()) return false;
    // A line takes two EPS lines, its move and its draw, hence the step of 2. With d = -350,
    // heights 1350 and 1702 are off by 2 and pass; 1350 and 1703 are off by 3 and fail.
    for (std::size_t k = j + 1; k <= j + 3; ++k)
        if (!sameDrawing(h[j], h[k]) || h[k].epsLine != h[k - 1].epsLine + 2 ||
            std::abs(h[k - 1].hite - h[k].hite - d) > 2)
            return false;
    return true;
}

}  // namespace

void establishStaves(LedgerTables& t) {
    const std::vector<HorizontalLine>& h = t.lines;
    t.staves.clear();
    for (std::size_t i = 0; i + 4 < h.size(); ++i) {
        const HorizontalLine& a = h[i];
        const HorizontalLine& b = h[i + 1];
        std::int32_t d = a.hite - b.hite;
        if (!sameDrawing(a, b) || b.epsLine != a.epsLine + 2 || d > 810) continue;
        bool found = false;
        for (std::size_t j = i + 1; j <= i + 4 && !found; ++j) found = fourLines(h, j, d);
        if (!found) continue;
        // The first row gives the bottom and the fifth the top. d is negative when the heights
        // rise, so apart takes the absolute value: 1000 and 1350 give 350.
        t.staves.push_back({a.hite, h[i + 4].hite, a.left, a.rite, a.trX, a.trY, std::abs(a.hite - b.hite)});
        i += 4;
    }
}

void qualifyLedgers(LedgerTables& t) {
    std::vector<LedgerLine>& l = t.ledgers;
    for (LedgerLine& k : l)
        for (std::size_t s = 0; s < t.staves.size(); ++s) {
            const Staff& st = t.staves[s];
            if (k.trX != st.trX || k.trY != st.trY) continue;
            // One spacing below the bottom line, within 4: with bottom 1000 and apart 350, height
            // 654 gets level -1 and 655 doesn't. The search goes on after a hit, so a line that
            // fits several staves keeps the last.
            if (std::abs(k.hite + st.apart - st.bottom) <= 4) {
                k.staff = static_cast<int>(s) + 1;
                k.level = -1;
            }
            if (std::abs(k.hite - st.apart - st.top) <= 4) {
                k.staff = static_cast<int>(s) + 1;
                k.level = 1;
            }
        }
    // Each sweep extends every chain of ledger lines of one note by one line.
    for (int direction : {-1, 1})
        for (int level = direction; std::abs(level) <= 16; level += direction)
            for (LedgerLine& k : l) {
                if (k.level != level || k.staff == 0) continue;
                std::int32_t expected = k.hite + direction * t.staves[k.staff - 1].apart;
                for (LedgerLine& p : l)
                    if (p.staff == 0 && std::abs(p.hite - expected) < 4 && std::abs(k.epsLine - p.epsLine) == 2) {
                        p.staff = k.staff;
                        p.level = level + direction;
                        // Only the first match extends this chain, so a second line near the
                        // expected height isn't taken by it as well.
                        break;
                    }
            }
}

std::optional<std::string> qualifyMarks(LedgerTables& t) {
    for (Mark& m : t.marks) {
        m.staff = 0;
        // Both comparisons are strict, so a mark exactly on the top or bottom line counts as
        // outside.
        for (std::size_t s = 0; s < t.staves.size() && m.staff == 0; ++s)
            if (t.staves[s].bottom < m.y && m.y < t.staves[s].top) m.staff = static_cast<int>(s) + 1;
    }
    if (t.marks.empty()) return std::nullopt;
    for (const Mark& m : t.marks)
        if (m.staff == 0) return "Begin/End mark found outside a staff. Put mark between top and bottom staff line.";
    if (t.marks.size() % 2 == 1) return "Odd number of Begin/End marks. They must come in pairs.";
    for (std::size_t r = 0; r + 1 < t.marks.size(); r += 2) {
        if (t.marks[r].staff != t.marks[r + 1].staff)
            return "Begin/End marks not in pair (staff not identical). Assure order is sorted (OS)";
        if (t.marks[r].x >= t.marks[r + 1].x)
            return "Begin/End marks not in pair (right < left). Assure order is sorted (OS)";
    }
    return std::nullopt;
}

// Clears only the staff of a ledger line outside the marked ranges; its level stays. With between
// set and no marks at all, every ledger line loses its staff.
void processBeginEndMarks(LedgerTables& t, bool between) {
    if (!between) return;
    for (LedgerLine& k : t.ledgers) {
        bool inside = false;
        for (std::size_t r = 0; r + 1 < t.marks.size() && !inside; r += 2) {
            const Mark& b = t.marks[r];
            const Mark& e = t.marks[r + 1];
            inside =
                b.staff != 0 && b.staff == e.staff && b.staff == k.staff && b.x < e.x && b.x < k.left && k.left < e.x;
        }
        if (!inside) k.staff = 0;
    }
}

void detectGraceNotes(LedgerTables& t) {
    for (LedgerLine& k : t.ledgers) {
        if (k.staff < 1 || k.staff > 255) continue;
        const Staff& s = t.staves[k.staff - 1];
        // The expected length scales with the staff: a height of 1400 gives size 1 and length 675,
        // so widths 669 to 681 are normal, while 668 and 682 are grace.
        float size = static_cast<float>((s.top - s.bottom) / kStaffHeight);
        float normal = size * static_cast<float>(kLedgerLength);
        float w = static_cast<float>(k.rite - k.left);
        if (std::abs(w - normal) > 6) k.grace = true;
    }
}

std::optional<std::string> analyse(LedgerTables& t, bool between) {
    sortLines(t.lines);
    establishStaves(t);
    qualifyLedgers(t);
    // A fault returns here with staves and levels already filled in, but without the exclusion by
    // marks or the grace flags.
    if (auto fault = qualifyMarks(t)) return fault;
    processBeginEndMarks(t, between);
    detectGraceNotes(t);
    return std::nullopt;
}

}  // namespace kivledger
