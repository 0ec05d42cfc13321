/*
 * Rewrites items of a table in place, so rows keep their numbers and a deleted item stays as a row
 * with the deleted code. halveItems asks beamed whether a beam takes over a note's change. The two
 * bulk edits count in fileChangeCount, while deleteItemAt counts nothing and just answers.
 */
#include "item_conversions.h"

#include <cmath>

namespace kiv::editor {

bool beamed(const music::ItemTable& t, const music::Item& note) {
    for (const music::Item& b : t.rows())
        if (b.par[1] == music::kBeamCode && b.par[2] == note.par[2] && b.par[3] - 1 <= note.par[3] &&
            note.par[3] <= b.par[6] + 1)
            return true;
    return false;
}

void halveItems(music::ItemTable& t, RunCounters& c) {
    for (music::Item& item : t.rows()) {
        auto& p = item.par;
        if (p[1] == music::kNoteCode) {
            p[7] /= 2;
            // Par6 0 has no lower step, so the note gets one more Par9 instead, unless a beam
            // holds it, which gets one more Par7 below.
            if (p[6] == 0.0f && !beamed(t, item))
                p[9] += 1;
            else if (p[6] == 1.0f || p[6] == 2.0f || p[6] == 3.0f)
                p[6] -= 1;
        } else if (p[1] == music::kRestCode) {
            p[7] /= 2;
            if (p[5] == 0.0f)
                p[5] = 1;
            else if (p[5] == -1.0f || p[5] == -2.0f || p[5] == -3.0f)
                p[5] += 1;
        } else if (p[1] == music::kBeamCode) {
            p[7] += 1;
        } else {
            continue;
        }
        ++c.fileChangeCount;  // each such item, changed or not
    }
}

void prepareForMidi(music::ItemTable& t, RunCounters& c) {
    auto& rows = t.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].par[1] != music::kNoteCode) continue;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            auto& q = rows[j].par;
            const auto& p = rows[i].par;
            if (j == i || q[1] != music::kNoteCode || q[2] != p[2] || q[4] != p[4] ||
                !(std::fabs(q[3] - p[3]) < 0.5f) || !(q[7] <= p[7]))
                continue;
            // As a rest the row is passed over when i reaches it, so of two equal durations the
            // earlier row stays a note.
            q[1] = 2;
            q[5] = 1;
            q[6] = 0;
            q[8] = 0;
            q[9] = 0;
            ++c.fileChangeCount;
        }
    }
}

bool deleteItemAt(music::ItemTable& t, double n) {
    // NaN is refused here too, being unequal to itself.
    if (n != std::floor(n) || n < 1 || n > t.count()) return false;
    t.row(static_cast<int>(n)).par[1] = music::kDeletedCode;
    return true;
}

}  // namespace kiv::editor
