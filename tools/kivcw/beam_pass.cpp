// The beam pass: one item per beam group of the beam codes (a quarter-note
// triplet is left to the slur pass), then one per group of grace notes. A bar
// whose beam codes pass here has well-formed groups.
#include "voice_conversion.h"

#include <cstdlib>

namespace kivcw {

bool VoiceConversion::quarterTriplet(int p) const {
    if (model_.tuplet[p] != 3) return false;
    for (int r = 1; r <= kRows; ++r)
        if (std::abs(model_.grid[p][r]) == 4) return true;
    return false;
}

int VoiceConversion::beamEnd(int begin) const {
    for (int q = begin + 1;; ++q) {
        if (q > kPositions) staffBarEnd("Invalid beam end");
        if (model_.beam[q] == 0) continue;
        if (model_.beam[q] == 2) return q;
        staffBarEnd("Beam end not found");
    }
}

void VoiceConversion::editBeams() {
    for (int p = 1; p <= kPositions; ++p) {
        int code = model_.beam[p];
        if (code == 0) continue;
        if (code != 1) staffBarEnd("Invalid beam begin");
        if (quarterTriplet(p)) {
            p = beamEnd(p);
            continue;
        }
        separator();
        out_.put(trimmed(model_.tuplet[p] * 100L + unitAt(p)));
        int end = beamEnd(p);
        out_.put(untrimmed(unitAt(end)));
        p = end;
    }
    editBeamsGrace();
}

int VoiceConversion::countGraceNotes(int p) const {
    int count = 0;
    for (int r = 1; r <= kRows; ++r) {
        int v = model_.grid[p][r];
        if (v == 0 || v == kSharp || v == kFlat || v == kNatural) continue;
        if (v != 10) return -1;
        ++count;
    }
    return count;
}

void VoiceConversion::editBeamsGrace() {
    int p = 1;
    while (p <= kPositions) {
        if (countGraceNotes(p) < 1) {
            ++p;
            continue;
        }
        int first = p, last = p;
        int q = p + 1;
        for (; q <= kPositions; ++q) {
            int g = countGraceNotes(q);
            if (g < 0) break;
            if (g >= 1) last = q;
        }
        if (first != last) {
            separator();
            out_.put(trimmed(unitAt(first)));
            out_.put(untrimmed(unitAt(last)));
        }
        p = q + 1;
    }
}

}  // namespace kivcw
