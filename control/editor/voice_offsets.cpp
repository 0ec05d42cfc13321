/*
 * Looks for downstem notes without an offset in bars that hold more than one voice, and pairs each
 * with the upstem notes at the same place on its staff. The difference in height between the two
 * decides whether the downstem note gets a fixed offset, one from the table of defaults, or none.
 * A nonzero Par10 means that a note is settled: the search passes over it and no step overwrites
 * it. The bar test looks at codes, staves, positions and stems, none of which an offset changes,
 * so its result for a bar can be kept for the whole run.
 */
#include "voice_offsets.h"

#include "common/vb_numbers.h"

#include <cmath>
#include <optional>
#include <vector>

namespace kiv::editor {
namespace {

// The digit readings take the whole part of the absolute value; modular
// arithmetic keeps them bounded for any value a file holds (NaN reads as 0).
double whole(float v) { return std::trunc(std::fabs(static_cast<double>(v))); }
// Takes the last two digits: 10 to 19 is up, 20 to 99 is down, below 10 is neither. So 21, -21 and
// 121 all read as stem down.
int direction(float v) {
    double d = std::fmod(whole(v), 100);
    if (d >= 10 && d < 20) return 1;   // stem up
    if (d >= 20 && d < 100) return 2;  // stem down
    return 0;
}
int stemDir(const music::Item& note) { return direction(note.par[5]); }
// A beam keeps its direction in Par7 where a note has it in Par5; the coding is the same, so the
// two results can be compared.
int beamDir(const music::Item& beam) { return direction(beam.par[7]); }
double accidental(const music::Item& note) { return std::fmod(whole(note.par[5]), 10); }
double tails(const music::Item& note) { return std::fmod(whole(note.par[9]), 10); }
// The tens digit of Par9, beside the tails in the units: 11 is one dot and one tail, 20 is two
// dots.
double dots(const music::Item& note) { return std::floor(std::fmod(whole(note.par[9]), 100) / 10); }
// Par4 rounded and reduced into -99 .. 99.
double p4(const music::Item& note) { return std::fmod(roundHalfEven(note.par[4]), 100); }

bool isNote(const music::Item& i) { return i.par[1] == music::kNoteCode; }
bool isRest(const music::Item& i) { return i.par[1] == music::kRestCode; }

// The staff is that of the notes, even where the barlines were found on another one. Equality
// covers all three values and serves to find a bar looked at before.
struct Bar {
    float staff, left, right;
    bool operator==(const Bar&) const = default;
};

// The barlines of `staff` around x; none when the staff has none on either side.
std::optional<Bar> barAround(const music::ItemTable& t, float staff, float x) {
    // Both comparisons below are strict, so a barline exactly at x bounds neither side.
    bool hasLeft = false, hasRight = false;
    float left = -999, right = 999;
    for (const music::Item& b : t.rows()) {
        if (b.par[1] != music::kBarlineCode || b.par[2] != staff) continue;
        float p = b.par[3];
        if (p < x && (!hasLeft || p > left)) left = p, hasLeft = true;
        if (p > x && (!hasRight || p < right)) right = p, hasRight = true;
    }
    if (!hasLeft && !hasRight) return std::nullopt;
    // Before the first barline the bar starts at 0; after the last one it runs to 999. With
    // barlines at 50 and 100, x = 30 gives 0 to 50 and x = 120 gives 100 to 999.
    if (!hasLeft) left = 0;
    return Bar{staff, left, right};
}

// The bar of the note: on its own staff, else on the nearest lower staff with barlines.
std::optional<Bar> barOf(const music::ItemTable& t, const music::Item& note) {
    float staff = note.par[2], x = note.par[3];
    if (auto bar = barAround(t, staff, x)) return bar;
    std::optional<float> lower;
    for (const music::Item& b : t.rows()) {
        float s = b.par[2];
        if (b.par[1] != music::kBarlineCode || !(s >= 1 && s <= staff - 1)) continue;
        float steps = staff - s;
        if (steps != std::floor(steps)) continue;  // not one of staff - 1, staff - 2, ...
        if (!lower || s > *lower) lower = s;
    }
    if (!lower) return std::nullopt;
    auto bar = barAround(t, *lower, x);
    // The bounds come from the lower staff, but the voices must be looked for on the note's own
    // staff, which is the one barHasVoices reads from the bar.
    if (bar) bar->staff = staff;
    return bar;
}

// A rest counts as a voice by itself; a note needs a stem direction, so the stemless notes of a
// chord do not make a second voice.
bool voiced(const music::Item& i) { return isRest(i) || (isNote(i) && stemDir(i) != 0); }

// A rest or stemmed note of the staff whose first neighbour within 0.1 in the bar is one too.
bool barHasVoices(const music::ItemTable& t, const Bar& bar) {
    std::vector<const music::Item*> staff, inBar;
    for (const music::Item& i : t.rows()) {
        if ((!isNote(i) && !isRest(i)) || i.par[2] != bar.staff) continue;
        staff.push_back(&i);
        if (bar.left < i.par[3] && i.par[3] < bar.right) inBar.push_back(&i);
    }
    for (const music::Item* m : staff) {
        if (!voiced(*m)) continue;
        for (const music::Item* n : inBar) {
            if (n == m || std::fabs(n->par[3] - m->par[3]) >= 0.1f) continue;
            if (voiced(*n)) return true;
            // Table order matters here: when a stemless note comes first at a place, it ends the
            // search for m, even if a stemmed note follows.
            break;  // the first such item decides
        }
    }
    return false;
}

// Serves a single run: the count and the known bars build up in the object, and the table, options
// and counters are held by reference, so they have to outlive it.
class Offsets {
public:
    Offsets(music::ItemTable& t, const OffsetOptions& o, RunCounters& c) : t_(t), o_(o), c_(c) {}

    int run() {
        const int n = t_.count();
        for (int i = 1; i <= n; ++i) {
            const music::Item& down = t_.row(i);
            if (!isNote(down) || stemDir(down) != 2 || down.par[10] != 0 || !inVoicedBar(down)) continue;
            // Par10 is read again at each step, so the first upstem note that brings an offset
            // ends the search, while one that brings none lets the next be tried.
            for (int j = 1; j <= n && t_.row(i).par[10] == 0; ++j) {
                const music::Item& up = t_.row(j);
                if (!isNote(up) || up.par[2] != down.par[2] || std::fabs(up.par[3] - down.par[3]) >= 0.01f ||
                    stemDir(up) != 1)
                    continue;
                meet(i, j);
            }
        }
        return count_;
    }

private:
    bool inVoicedBar(const music::Item& note) {
        auto bar = barOf(t_, note);
        if (!bar) return false;
        for (const auto& [b, voices] : bars_)
            if (b == *bar) return voices;
        bars_.emplace_back(*bar, barHasVoices(t_, *bar));
        return bars_.back().second;
    }

    // With heights 5 over 4 the difference is 1 and the fixed offset applies. A difference of 2 or
    // more leaves room for both notes and changes nothing.
    void meet(int i, int j) {
        music::Item& down = t_.row(i);
        const music::Item& up = t_.row(j);
        double d = p4(up) - p4(down);
        if (d == 1) {
            down.par[10] = dots(up) != 0 ? 20.0f : 10.0f;
            ++c_.fileChangeCount;
            ++count_;
            // Par10 of the note has to be set before these two calls, as both copy it from there.
            beamOffset(down);
            buddyNoteOffset(i);
        } else if (d == 0) {
            // A unison can share one place only when Par6 and Par7 agree exactly; otherwise, or
            // when overlaps are to be kept, the notes stay put.
            if (up.par[6] != down.par[6] || up.par[7] != down.par[7] || o_.keepOverlaps) return;
            offsetUpNote(down, up);
        } else if (d < 0) {
            offsetUpNote(down, up);
        }
    }

    // The note that moves is down; up is only read. The largest value that applies wins, they are
    // not added: with the defaults, a dotted and tailed upstem note (6, 8) over a downstem note
    // with an accidental (7) gives 8.
    void offsetUpNote(music::Item& down, const music::Item& up) {
        const auto& t = o_.defaults;
        double dotCount = dots(up);
        float o = dotCount == 0 ? t[0] : dotCount == 1 ? t[1] : t[2];
        if (tails(up) != 0 && t[3] > o) o = t[3];
        if (double a = accidental(down); a != 0) {
            float v = a == 4 ? t[5] : t[4];
            if (v > o) o = v;
        }
        // Table values of 0 or less leave the note without an offset and count no change.
        if (o <= 0) return;
        down.par[10] = o;
        ++c_.fileChangeCount;
    }

    void beamOffset(const music::Item& down) {
        for (music::Item& b : t_.rows()) {
            if (b.par[1] != music::kBeamCode || b.par[2] != down.par[2] || beamDir(b) != stemDir(down)) continue;
            // The two ends are tested separately: Par3 goes with Par14, Par6 with Par15. For a
            // beam from 70 to 90 and a note at 70, Par14 alone is set. An end that already has an
            // offset keeps it.
            if (std::fabs(b.par[3] - down.par[3]) < 0.01f && b.par[14] == 0) {
                b.par[14] = down.par[10];
                ++c_.fileChangeCount;
            }
            if (std::fabs(b.par[6] - down.par[3]) < 0.01f && b.par[15] == 0) {
                b.par[15] = down.par[10];
                ++c_.fileChangeCount;
            }
        }
    }

    // The lower notes of the chord follow; they are not counted.
    void buddyNoteOffset(int i) {
        const music::Item& down = t_.row(i);
        for (music::Item& b : t_.rows()) {
            // Chord notes are the stemless ones at exactly the same Par3, without the 0.01 of play
            // allowed between the two voices.
            if (&b == &down || !isNote(b) || b.par[2] != down.par[2] || stemDir(b) != 0 || b.par[3] != down.par[3] ||
                !(p4(b) < p4(down)) || b.par[10] != 0)
                continue;
            b.par[10] = down.par[10];
        }
    }

    music::ItemTable& t_;
    const OffsetOptions& o_;
    RunCounters& c_;
    int count_ = 0;
    std::vector<std::pair<Bar, bool>> bars_;  // bars already looked at
};

}  // namespace

OffsetOptions offsetOptions(forms::Form& f) {
    OffsetOptions o;
    // A box that is checked but disabled counts as off.
    o.keepOverlaps = f["chkOverlap"].enabled() && f["chkOverlap"].value() == 1;
    for (int k = 0; k < 6; ++k)
        o.defaults[static_cast<std::size_t>(k)] = static_cast<float>(vbVal(f("Text1", k).text()));
    return o;
}

int applyOffsets(music::ItemTable& t, const OffsetOptions& o, RunCounters& c) { return Offsets(t, o, c).run(); }

// Without barlines to bound the note the answer is false. Nothing is kept between calls, so each
// one reads the table anew.
bool multivoice(const music::ItemTable& t, int i) {
    auto bar = barOf(t, t.row(i));
    return bar && barHasVoices(t, *bar);
}

void offset(EditPass& pass) {
    int count = applyOffsets(pass.table, offsetOptions(pass.panel), pass.counters);
    pass.report.push_back("        Offsets applied:" + vbStr(count));
}

}  // namespace kiv::editor
