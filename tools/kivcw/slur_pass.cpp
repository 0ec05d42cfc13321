// The slur pass: slurs from the slur codes, brackets from the marks "D", "B"
// and "[", and the brackets of the quarter-note triplets, in that order per bar.
#include "voice_conversion.h"

namespace kivcw {

// Slurs and triplet brackets end alike; a voice flag other than U and D writes the number as O does.
std::string VoiceConversion::curveEnd(int unit) const {
    // The blank comes from a different place in each branch: unit 7 gives " +7" or " -7" here,
    // while untrimmed supplies its own and gives " 7".
    if (voiceFlag_ == 'U') return " +" + trimmed(unit);
    if (voiceFlag_ == 'D') return " -" + trimmed(unit);
    return untrimmed(unit);
}

// Joins each begin code to the next nonzero code in the bar, so slurs can neither nest nor run
// into the next bar. A begin at unit 4 and an end at unit 7 give "4 +7" in a U voice.
void VoiceConversion::editSlurs() {
    for (int p = 1; p <= kPositions; ++p) {
        int code = model_.slur[p];
        if (code == 0) continue;
        if (code == 2) staffBarEnd("Found slur end before begin");
        separator();
        out_.put(trimmed(unitAt(p)));
        int q = p + 1;
        for (;; ++q) {
            // Must come before the read of slur[q]: staffBarEnd throws, which keeps q within the
            // positions.
            if (q > kPositions) staffBarEnd("End of slur not defined");
            if (model_.slur[q] == 0) continue;
            if (model_.slur[q] == 1) staffBarEnd("Slur begin found when end expected");
            break;
        }
        out_.put(curveEnd(unitAt(q)));
        // Resumes behind the end code, which would otherwise be met again and reported as an end
        // without a begin.
        p = q;
    }
}

// "D" and "B" marks write nothing; they set direction and length for the next "[" in slot order,
// whatever their positions. A "D" in a slot after the "[" therefore does not affect it.
void VoiceConversion::editBrackets() {
    std::string direction;
    int length = 0;
    for (int j = 1; j <= kMarkSlots; ++j) {
        const MarkSlot& slot = model_.marks[j];
        int p = slot.position;
        if (p > kPositions) staffBarEnd("Program error in edit.brackets");
        if (p == 0) continue;
        const std::string& code = slot.code;
        char first = code.empty() ? '\0' : code[0];
        if (first == 'D') {
            direction = code.substr(1, 1);
        } else if (first == 'B') {
            length = markNumber(code);
        } else if (first == '[') {
            outputBracket(p, code, direction, length);
            direction.clear();
            length = 0;
        }
    }
}

// With length 3, direction "+" and code "[2" at unit 2, the start is 3 * 100 + 2 = 302 and the end
// 2 + 2 + 1 = 5, written "302 +5". An end past the last unit of the whole voice becomes 99, which
// readEn keeps free by refusing 99 or more units.
void VoiceConversion::outputBracket(int p, const std::string& code, const std::string& direction, int length) {
    separator();
    long start = unitAt(p);
    if (length > 0) start += length * 100L;
    out_.put(trimmed(start));
    long end = static_cast<long>(unitAt(p)) + markNumber(code) + 1;
    int last = lastUnit();
    if (last == 0) staffBarEnd("Program error in outputBracket. No target notes in this staff");
    if (end > last) end = 99;
    out_.put(" " + direction + trimmed(end));
}

// Beams that are not quarter-note triplets are walked too, without output, so that their end codes
// are consumed in pairs.
void VoiceConversion::editTripletQE() {
    for (int p = 1; p <= kPositions; ++p) {
        int code = model_.beam[p];
        if (code == 0) continue;
        if (code == 2) staffBarEnd("Invalid triplet beam end");
        if (code != 1) staffBarEnd("Logical error in edit.tripletQE");
        bool triplet = quarterTriplet(p);
        if (triplet) {
            separator();
            out_.put(trimmed(model_.tuplet[p] * 100L + unitAt(p)));
        }
        int q = p + 1;
        for (;; ++q) {
            if (q > kPositions) staffBarEnd("Invalid triplet beam end");
            int c = model_.beam[q];
            if (c == 0) continue;
            if (c == 1) staffBarEnd(triplet ? "Triplet beam end not found (1)" : "Triplet beam end not found (2)");
            if (c == 2 && triplet) out_.put(curveEnd(unitAt(q)));
            break;
        }
        p = q;
    }
}

}  // namespace kivcw
