/*
 * Cleans the item table of one page in place, in passes that build on each other. An item is
 * dropped by giving it the deleted code, so rows keep their places and later passes skip it
 * because its code no longer matches. Par20 of a staff carries a mark from markContinuations to
 * staffRules, which acts on it and clears it.
 */
#include "project_cleanup.h"

#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::editor {
namespace {

using Rows = std::vector<music::Item>;

bool is(const music::Item& i, float code) { return i.par[1] == code; }
void remove(music::Item& i, int& changes) {
    i.par[1] = music::kDeletedCode;
    ++changes;
}

// Staves drawn in two pieces: the continuation right of 10 is marked for deletion.
void markContinuations(Rows& rows) {
    for (const music::Item& first : rows) {
        // Must see the staves before staffRules does, since that sets Par6 of such a first piece
        // to 200 and this range would no longer match.
        if (!is(first, 8) || first.par[3] != 0 || !(first.par[6] >= 7 && first.par[6] < 14)) continue;
        for (music::Item& s : rows)
            if (is(s, 8) && s.par[2] == first.par[2] && s.par[3] > 10) s.par[20] = 1;
    }
}

// A clef of the kind of a clef to its left with none of that kind between them.
void repeatedClefs(Rows& rows, int& changes) {
    for (const music::Item& left : rows) {
        if (!is(left, 3)) continue;
        for (music::Item& right : rows) {
            const auto& p = left.par;
            if (!is(right, 3) || right.par[2] != p[2] || right.par[5] != p[5] || !(right.par[3] > p[3])) continue;
            bool between = false;
            for (const music::Item& k : rows)
                between = between || (is(k, 3) && k.par[2] == p[2] && k.par[5] == right.par[5] && k.par[3] > p[3] &&
                                      k.par[3] < right.par[3]);
            // Takes effect at once: with equal clefs at 10, 50 and 90 in row order, 50 goes first
            // and then no longer lies between 10 and 90, so 90 goes too.
            if (!between) remove(right, changes);
        }
    }
}

void staffRules(music::Item& s, int& changes) {
    auto& p = s.par;
    if (p[3] < 1) {
        p[3] = 0;
        ++changes;
    }
    // Tested after the start was set to 0, so a staff from 0.5 to 10 is widened to 200 as well.
    if (p[3] == 0 && p[6] >= 7 && p[6] < 14) {
        p[6] = 200;
        ++changes;
    } else {
        if (p[20] == 1) remove(s, changes);
        p[20] = 0;
    }
    p[7] = std::fabs(p[7]);
}

void barlineRules(music::Item& b, int& changes) {
    auto& p = b.par;
    if (p[3] == 14) {
        p[3] = 0;
        ++changes;
    }
    if (p[5] == 1) {
        p[5] = 0;
        ++changes;
    }
    if (p[5] == 8) remove(b, changes);
    p[4] = std::fabs(p[4]);
}

void itemRules(Rows& rows, int& changes) {
    for (music::Item& i : rows) {
        auto& p = i.par;
        if (is(i, 2))
            p[6] = std::fabs(p[6]);
        else if (is(i, 8))
            staffRules(i, changes);
        else if (is(i, 12))
            remove(i, changes);
        else if (is(i, 14))
            barlineRules(i, changes);
        else if (is(i, 16) && p[3] > 7 && p[3] < 14)
            p[3] = -10;
        else if (is(i, 17) && p[3] > 14 && p[3] < 22)
            remove(i, changes);
    }
}

// A barline up to 14 left of a staff's start on its staff, once for each such staff item.
void barlinesBeforeStaves(Rows& rows, int& changes) {
    for (music::Item& b : rows) {
        if (!is(b, 14)) continue;
        float x = b.par[3], staff = b.par[2];
        for (const music::Item& s : rows) {
            if (!is(s, 8) || s.par[2] != staff) continue;
            // A staff starting at 20 removes a barline at 8 (gap 12) but leaves one at 19 (gap 1).
            float gap = s.par[3] - x;
            if (gap > 1 && gap <= 14) {
                b.par[1] = music::kDeletedCode;
                ++changes;
            }
        }
    }
}

}  // namespace

CleanupResult cleanUpProject(music::ItemTable& t) {
    Rows& rows = t.rows();
    CleanupResult r;
    markContinuations(rows);
    repeatedClefs(rows, r.changes);
    itemRules(rows, r.changes);
    barlinesBeforeStaves(rows, r.changes);
    float m = 0;
    for (const music::Item& s : rows)
        if (is(s, 8) && s.par[2] > m) m = static_cast<float>(roundHalfEven(s.par[2]));
    // Counts from the highest staff number down: with staves 1 to 4, staff 4 gets 1 and staff 1
    // gets 4.
    for (music::Item& s : rows)
        if (is(s, 8)) s.par[9] = m - s.par[2] + 1;
    // 999 stands for "no barline found on staff 1".
    float x = 999;
    for (const music::Item& b : rows)
        if (is(b, 14) && b.par[2] == 1 && b.par[3] < x) x = b.par[3];
    if (x == 999) {
        r.systemBarline = false;
        return r;
    }
    for (music::Item& b : rows) {
        // An exact comparison works because x was copied from one of these items.
        if (!is(b, 14) || b.par[3] != x) continue;
        if (b.par[2] == 1) {
            b.par[4] = m;
            b.par[3] = 0;
            ++r.changes;
        } else {
            remove(b, r.changes);
        }
    }
    return r;
}

std::string cleanupTarget(std::string_view path) {
    std::size_t name = path.find_last_of('\\');
    std::size_t dot = path.find_last_of('.');
    std::string target(path);
    // A dot before the last backslash belongs to a folder, so "A.B\PAGE" becomes "A.B\PAGE.MUS".
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name)) return target + ".MUS";
    return target.substr(0, dot + 1) + "MUS";
}

}  // namespace kiv::editor
