// The pitch and duration passes: one item per note or rest position of a bar.
#include "voice_conversion.h"

#include <cstdlib>

namespace kivcw {
namespace {

// Rows run downwards in pitch: row 1 is B, row 7 is C and row 8 is B again.
char letterOfRow(int r) { return "CBAGFED"[r % 7]; }
// The octave changes below each C: rows 1 to 7 give 6, rows 8 to 14 give 5.
char octaveOfRow(int r) { return static_cast<char>('0' + 6 - (r - 1) / 7); }

const char* accidental(int cell) {
    switch (cell) {
        case kSharp: return "s";
        case kFlat: return "f";
        case kNatural: return "n";
        default: return nullptr;
    }
}

// The duration token of a note or rest; empty when a tuplet leaves none (a 128th).
std::string durationToken(int cell, int& tupletCount) {
    // Both tables are indexed by the cell's absolute value, so a note and a rest of the same
    // length share a token.
    static const char* const plain[] = {"", "d", "w", "h", "q", "e", "s", "32", "64", "128"};
    static const char* const inTuplet[] = {"", "", "", "", "Tq", "Te", "Ts", "48", "96", ""};
    int a = std::abs(cell);
    // Value 10 is the one place where the sign matters: "g" for a note, "e" for a rest.
    if (a == 10) return cell == 10 ? "g" : "e";
    if (tupletCount != 0 && a >= 4 && a <= 8) {
        // The caller's count drops with each token taken and so carries over to later positions.
        // With a count of 3, three cells of value 5 give "Te" and a fourth gives "e".
        --tupletCount;
        return inTuplet[a];
    }
    if (tupletCount != 0 && a == 9) return "";
    return plain[a];
}

struct WholeBarRest {
    float ratio;
    const char* token;
};
// These ratios are exact in binary, as are the divisions that yield them, so comparing with ==
// works: 3/4 and 6/8 both give 0.75.
constexpr WholeBarRest kWholeBarRests[] = {{1.125f, "q.//"}, {1.0f, "w"},    {0.75f, "h."},
                                           {0.5f, "h"},      {0.375f, "q."}, {1.5f, "w."}};

}  // namespace

// Guards the division in editDurations. The assumed 1 is stored, so a later call finds it and does
// not repeat the message.
void VoiceConversion::lowerTimeCheck() {
    if (header_.lowerTime != 0) return;
    info_("Lower time signature value zero, assumed 1");
    header_.lowerTime = 1;
}

// Walks the positions in time order and the rows from the top, so a chord is written from its
// highest note down, joined by ":". Only its first note writes a separator.
void VoiceConversion::editNotesRests() {
    int items = 0;
    char lastOctave = '0';
    for (int p = 1; p <= kPositions; ++p) {
        int notes = 0;
        for (int r = 1; r <= kRows; ++r) {
            int v = model_.grid[p][r];
            if (v >= 1 && v <= 10) {
                if (notes > 0) {
                    out_.put(":");
                } else {
                    separator();
                }
                out_.put(std::string(1, letterOfRow(r)));
                if (p > 1) {
                    // An accidental stands in the same row one position earlier; position 1 has
                    // none before it.
                    if (const char* a = accidental(model_.grid[p - 1][r])) out_.put(a);
                }
                char octave = octaveOfRow(r);
                // The octave carries over between notes and positions, and is written only on a
                // change.
                if (octave != lastOctave) out_.put(std::string(1, octave));
                lastOctave = octave;
                if (++notes == 1) ++items;
            } else if (v >= -10 && v <= -1) {
                ++items;
                separator();
                out_.put("r");
                if (v == -10) {
                    out_.put("i");
                } else if (voiceFlag_ == 'U') {
                    out_.put("u");
                } else if (voiceFlag_ == 'D') {
                    out_.put("d");
                }
            }
        }
    }
    // A bar without notes or rests still needs one item here, to which editDurations adds the
    // matching duration.
    if (items == 0) {
        lowerTimeCheck();
        out_.put("rw");
    }
}

void VoiceConversion::editDurations() {
    int items = 0;
    int tupletCount = 0;
    std::string last;
    for (int p = 1; p <= kPositions; ++p) {
        for (int r = 1; r <= kRows; ++r) {
            int cell = model_.grid[p][r];
            int a = std::abs(cell);
            bool noteOrRest = a >= 1 && a <= 10;
            if (noteOrRest) separator();
            // Taken before the token, so the note at this position uses up one of the count. The
            // break below keeps further rows from resetting it.
            if (model_.tuplet[p] > 0) tupletCount = model_.tuplet[p];
            if (!noteOrRest) continue;
            std::string token = durationToken(cell, tupletCount);
            if (token.empty()) {
                token.assign(1, '*');
                info_("Duration unassigned");
            }
            // Dots stand in the dot row of the next one or two positions; the bounds keep both
            // lookups within the bar.
            if (p < kPositions && model_.grid[p + 1][kDotRow] == kDot) {
                token += ".";
                if (p < kPositions - 1 && model_.grid[p + 2][kDotRow] == kDot) token += ".";
            }
            ++items;
            // Compared with its dots, so "q" after "q." is written again, while an equal token
            // leaves only its separator.
            if (token != last) out_.put(token);
            last = token;
            break;  // the first note or rest row decides the position's duration
        }
    }
    if (items > 0) return;
    lowerTimeCheck();
    float ratio = static_cast<float>(header_.upperTime) / static_cast<float>(header_.lowerTime);
    for (const WholeBarRest& rest : kWholeBarRests) {
        if (ratio == rest.ratio) {
            out_.put(rest.token);
            return;
        }
    }
    // A ratio such as 5/4 is not in the table: the user is told and no duration is written.
    info_("Upper/lower = " + untrimmed(header_.upperTime) + "/" + untrimmed(header_.lowerTime) +
          " - Whole rest of this duration not foreseen");
}

}  // namespace kivcw
