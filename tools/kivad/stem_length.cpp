/*
 * Sets the stem length, Par8, of beamed notes so that the stems reach their beam, working in place
 * on a loaded item table. A first pass treats notes standing at an end of a beam and marks them in
 * Par19; a second pass takes the notes still unmarked and works out the height of the beam above
 * or below them from its slope. The passes must keep this order, because the mark is what keeps
 * finished notes out of the second one. The small functions at the end split parameters that pack
 * several values into one number.
 */
#include "stem_length.h"

#include "common/music/item_table.h"
#include "common/music/rounding.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace kivad {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;

using kiv::music::kBeamCode;
using kiv::music::kNoteCode;
using kiv::music::kStaffCode;
constexpr float kHundredsFactor = 1.6666f;
constexpr double kTolerance = 0.1;
constexpr double kOffsetCode = 2.9;  // offset codes 10 and 20: +2.9 and -2.9 staff sizes
constexpr float kFarSide = 8;        // an end note whose beam lies further on the far side stays

// A whole number held in 16 bits; out of range (or not a number) it is clamped,
// so that no parameter stops the run.
std::int16_t to16(double whole) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(whole)) return 0;
    if (whole > INT16_MAX) return INT16_MAX;
    if (whole < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(whole);
}

// Parameters are singles; a difference is taken in double and kept as a single.
float single(double v) { return static_cast<float>(v); }

bool within(float a, float b) { return std::fabs(static_cast<double>(single(double(a) - double(b)))) < kTolerance; }

// A note with a Par5 below 10 has direction 0 and is left out, as is one already marked by
// endNote.
bool qualifies(const Item& n) {
    return n.par[1] == kNoteCode && unitsDigit(n.par[9]) == 0 && directionCode(n.par[5]) != 0 && n.par[19] != kDoneMark;
}

// Only the tens of the direction count: a beam with Par7 23 fits a note with Par5 20.
bool sameStaffBeam(const Item& b, const Item& n) {
    return b.par[1] == kBeamCode && b.par[2] == n.par[2] && directionCode(b.par[7]) == directionCode(n.par[5]);
}

// 1 / Par15 of a note with a size; else the factor given.
float noteFactor(const Item& n, float factor) {
    // The size replaces the given factor and is not multiplied with it: size 0.5 gives 2, whatever
    // the factor was.
    return n.par[15] != 0 ? single(1.0 / static_cast<double>(n.par[15])) : factor;
}

// Other codes are distances in staff sizes: at size 0.5, code 3 gives 1.5 and code 10 gives 1.45.
double offset(float code, double staffSize) {
    if (code == 10) return kOffsetCode * staffSize;
    if (code == 20) return -kOffsetCode * staffSize;
    return static_cast<double>(code) * staffSize;
}

// Looks at each beam without stopping at a match, so a later matching beam overwrites the length
// set by an earlier one.
void endNote(ItemTable& table, Item& n) {
    const std::int16_t P = wholePosition(n.par[4]);
    const float c = directionCode(n.par[5]);
    for (const Item& b : table.rows()) {
        if (!sameStaffBeam(b, n) || b.par[7] == 10 || b.par[7] == 20) continue;
        const std::int16_t K = hundredsPart(b.par[8]);
        float W = 0;
        // Position and offset code must both agree, at the left end (Par3, Par14) or the right
        // (Par6, Par15); W is then the beam's height at that end.
        if (within(b.par[3], n.par[3]) && within(b.par[14], n.par[10])) {
            W = reducedPosition(b.par[4]);
        } else if (within(b.par[6], n.par[3]) && within(b.par[15], n.par[10])) {
            W = reducedPosition(b.par[5]);
        } else {
            continue;
        }
        float d = c == 10 ? single(P - double(W)) : single(double(W) - P);
        // With direction 10, P 5 and W -4, d is 9 and the beam is passed over. The note stays
        // unmarked unless another beam fits, so insideNote may still take it.
        if (d > kFarSide) continue;
        float a = hundredsPart(b.par[4]) != 0 && hundredsPart(n.par[4]) != 0 ? kHundredsFactor : 1.0f;
        a = noteFactor(n, a);
        double rise = directionCode(b.par[7]) == 10 ? double(W) - P : P - double(W);
        // With direction 10, P 3, W 12, K 0 and a note size of 0.5, the stem becomes 9 * 2 = 18. K
        // is added unscaled.
        n.par[8] = single(rise * a + K);
        n.par[19] = kDoneMark;
    }
}

// The beams spanning the note, by their left-end Par4 descending; equal ones in table order.
struct Candidate {
    // Counted from 0 in table.rows(), while noteRow and table.row() count from 1.
    std::size_t row;
    float par4;
};
void sortDescending(std::vector<Candidate>& list) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            // The strict comparison never swaps equal heights, which keeps them in table order and
            // lets the loop end.
            if (list[i].par4 < list[i + 1].par4) {
                std::swap(list[i], list[i + 1]);
                swapped = true;
            }
        }
    }
}

void insideNote(ItemTable& table, int noteRow) {
    Item& n = table.row(noteRow);
    const std::int16_t P = wholePosition(n.par[4]);
    const float lower = single(double(n.par[3]) - kTolerance), upper = single(double(n.par[3]) + kTolerance);
    std::int16_t K = 0;
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < table.rows().size(); ++i) {
        const Item& b = table.rows()[i];
        if (!sameStaffBeam(b, n)) continue;
        K = hundredsPart(b.par[8]);  // the last such beam's, spanning or not
        // The beam must pass the note by more than the tolerance on both sides: a note at 50 needs
        // one from before 49.9 to beyond 50.1.
        if (std::abs(hundredsPart(n.par[4])) == std::abs(hundredsPart(b.par[4])) && b.par[3] < lower &&
            upper < b.par[6])
            candidates.push_back({i, b.par[4]});
    }
    sortDescending(candidates);
    const double rank = static_cast<double>(n.par[19]) + 1;  // Par19 selects the beam: 0 the first
    // Par19 of 1 takes the second beam. A fraction, a negative, a NaN or a rank past the list
    // leaves Par8 as it was.
    if (!(rank >= 1 && rank <= static_cast<double>(candidates.size()) && rank == std::floor(rank))) return;
    const Item& b = table.rows()[candidates[static_cast<std::size_t>(rank) - 1].row];

    const double s = getStaffSize(table, noteRow);
    const double xn = n.par[3] + offset(n.par[10], s);
    const double xl = b.par[3] + offset(b.par[14], s);
    const double xr = b.par[6] + offset(b.par[15], s);
    const float span = single(xr - xl), distance = single(xn - xl);
    if (span == 0 || std::isnan(span)) return;  // stem ends at one place: no slope to follow
    const float L = reducedPosition(b.par[4]);
    // For a beam from x 10 to 30 and height 5 to 9, a note at x 15 gets a rise of 4 * 5 / 20 = 1;
    // with P 2 and K 0, v is 4.
    const double rise = (double(b.par[5]) - L) * distance / span;
    double v = L + rise - P + K;
    if (directionCode(b.par[7]) == 20) v = -v;
    float a = hundredsPart(n.par[4]) != 0 ? kHundredsFactor : 1.0f;
    a = noteFactor(n, a);
    n.par[8] = single(a * v);
}

}  // namespace

float directionCode(float v) {
    // The sign is dropped too: 23 gives 20, 110 and -15 give 10, and 7 gives 0.
    float a = std::fmod(std::fabs(v), 100.0f);  // 100 taken off while it is at least 100
    return std::trunc(a / 10.0f) * 10.0f;
}

std::int16_t wholePosition(float v) {
    if (v >= 0) return to16(std::fmod(std::trunc(double(v)), 100.0));
    // Truncates here but rounds from -100 down: -3.7 gives -3, while -103.7 gives -4.
    if (v > -100) return to16(std::trunc(double(v)));
    return to16(kiv::music::roundHalfEven(double(v) + 100));
}

// Like wholePosition but with the fraction kept: 105.5 gives 5.5 and -103.5 gives -3.5.
float reducedPosition(float v) {
    if (v >= 0) return std::fmod(v, 100.0f);
    if (v > -100) return v;
    return single(double(v) + 100);
}

std::int16_t hundredsPart(float v) {
    // Rounded before the division, so 99.6 counts as 100 and gives 1; -105 gives -1.
    std::int16_t whole = to16(kiv::music::roundHalfEven(v));
    return static_cast<std::int16_t>(whole / 100);
}

std::int16_t unitsDigit(float v) {
    double whole = kiv::music::roundHalfEven(std::fabs(double(v)));
    return to16(std::fmod(whole, 10.0));
}

float getStaffSize(ItemTable& table, int note) {
    const float staff = table.row(note).par[2];
    for (Item& item : table.rows()) {
        if (item.par[1] != kStaffCode || item.par[2] != staff) continue;
        // A size of 0 is written back as 1, so asking for the size can change the staff item in
        // the table. The first staff item with the note's Par2 decides.
        if (item.par[5] == 0) item.par[5] = 1;
        return item.par[5];
    }
    return 1.0f;
}

void stemLength(ItemTable& table) {
    for (Item& n : table.rows())
        if (qualifies(n)) endNote(table, n);
    for (int i = 1; i <= table.count(); ++i)
        if (qualifies(table.row(i))) insideNote(table, i);
}

}  // namespace kivad
