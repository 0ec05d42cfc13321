/*
 * Moves finger numbers of one size onto a nearby note of the same staff, in three passes over the
 * item table that count each change in fileChangeCount. The first takes the nearest note and
 * derives the offset Par15 from it, the second parts aligned fingers that share a place, and the
 * third gives those still at Par16 = 0 a simpler test. The order matters: the second pass relies
 * on the marks and offsets of the first, and what the third aligns is not parted in the same call.
 */
#include "finger_alignment.h"

#include "common/vb_numbers.h"

#include <cmath>
#include <optional>

namespace kiv::editor {
namespace {

constexpr float kBaseOffset = -2.0f;
constexpr float kReach = 4.0f;
constexpr float kSearchLimit = 10.0f;
constexpr float kNearness = 0.5f;
constexpr float kCollisionShift = 1.7f;

bool isNote(const music::Item& i) { return i.par[1] == music::kNoteCode; }

// The note's widening of the offset, by its digit.
float widening(const music::Item& note) {
    // A note with Par5 = 14 has digit 4: its finger may stand up to 7 away and gets the offset -5,
    // before the note's Par10 is added.
    int digit = maskNNNX(note.par[5]);
    return digit == 0 ? 0.0f : digit == 4 ? 3.0f : 1.6f;
}

// A vertical position rounded and brought into -99 .. 99 by hundreds; none for a value that is no number.
std::optional<double> step(float v) {
    double r = roundHalfEven(v);
    if (!std::isfinite(r)) return std::nullopt;
    // 104 becomes 4 and -104 becomes -4, so positions are compared without their hundreds.
    if (r > 99) return std::fmod(r, 100.0);
    if (r < -99) return -std::fmod(-r, 100.0);
    return r;
}

void pass1(music::ItemTable& t, float size, float selector, RunCounters& c) {
    auto& rows = t.rows();
    for (music::Item& f : rows) {
        auto& p = f.par;
        if (p[1] != music::kNumberCode || p[6] != size || p[8] != 0.0f || p[5] < 0 || p[5] > 4) continue;
        if (!(selector == 2 || (selector < 2 && p[16] == selector))) continue;
        const music::Item* note = nullptr;
        float best = 999;
        for (const music::Item& n : rows) {
            if (!isNote(n) || n.par[2] != p[2] || !(n.par[3] >= p[3] - kNearness)) continue;
            float d = n.par[3] - p[3] - kNearness;
            // The strict comparison keeps the note that comes first in the table when two are
            // equally near.
            if (d < best) {
                best = d;
                note = &n;
            }
        }
        if (!note || best > kSearchLimit) continue;
        float w = widening(*note);
        if (note->par[3] - p[3] > kReach + w) continue;
        auto a = step(p[4]), b = step(note->par[4]);
        // A note more than two steps above the finger is passed over; one below it has no such
        // limit.
        if (!a || !b || *b - *a > 2) continue;
        p[3] = note->par[3];
        p[16] = 1;
        p[15] = kBaseOffset - w + note->par[10];
        ++c.fileChangeCount;
    }
}

void pass2(music::ItemTable& t, float size, RunCounters& c) {
    auto& rows = t.rows();
    auto aligned = [size](const music::Item& i) {
        return i.par[1] == music::kNumberCode && i.par[6] == size && i.par[16] == 1;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!aligned(rows[i])) continue;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            music::Item& o = rows[k];
            const auto& p = rows[i].par;
            // The match is exact. Of two fingers at 5 and 3, both with offset -2, the one at 3
            // goes to -3.7, and the changed offset keeps the pair from matching again.
            if (k == i || !aligned(o) || o.par[2] != p[2] || o.par[3] != p[3] || o.par[15] != p[15] ||
                o.par[4] != p[4] - 2)
                continue;
            o.par[15] -= kCollisionShift;
            ++c.fileChangeCount;
            break;
        }
    }
}

void pass3(music::ItemTable& t, float size, RunCounters& c) {
    auto& rows = t.rows();
    for (music::Item& f : rows) {
        auto& p = f.par;
        if (p[1] != music::kNumberCode || p[6] != size || p[16] != 0) continue;
        // Takes the first fitting note in table order, not the nearest, and leaves its Par10 out
        // of the offset.
        for (const music::Item& n : rows) {
            if (!isNote(n) || n.par[2] != p[2] || !(n.par[3] > p[3]) || !(std::fabs(n.par[3] - p[3]) <= kReach) ||
                !(n.par[4] >= p[4]) || !(std::fabs(p[4] - n.par[4]) <= kReach))
                continue;
            p[3] = n.par[3];
            p[16] = 1;
            p[15] = maskNNNX(n.par[5]) == 0 ? kBaseOffset : -4.0f;
            ++c.fileChangeCount;
            break;
        }
    }
}

}  // namespace

int maskNNNX(float value) {
    double r = roundHalfEven(std::fabs(value));
    if (!std::isfinite(r)) return 0;
    return static_cast<int>(std::fmod(r, 10.0));
}

void alignFingers(music::ItemTable& t, float size, float selector, RunCounters& c) {
    pass1(t, size, selector, c);
    pass2(t, size, c);
    pass3(t, size, c);
}

}  // namespace kiv::editor
