// The state of bar numbering: the bar table, the whole-rest table, the options
// the renumbering panel hands over, and the counters of the commit. One set
// lives in the switchboard; the bar panel and the renumbering panel share it.
#pragma once

#include "common/music/load_mus_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::bars {

inline constexpr std::int16_t kNone = -1;
// A table holds at most this many entries (its count is a signed 16-bit number).
inline constexpr int kMaxEntries = 32767;

enum BarKind : std::int16_t { kCounted = 0, kUncounted = 1, kSystemStart = 2 };
enum BarStyle : std::int16_t { kOrdinary = 0, kInvisible = 1, kDashed = 2 };

// One place where a bar begins on the lowest staff of a system.
struct BarEntry {
    std::int16_t file = 0;   // position in the names list, from 1
    std::int16_t staff = 0;  // the system's lowest staff
    float hor = 0;           // P3 of the barline, or of the staff item at a system start without one
    std::int16_t span = 1;   // staves of the system
    std::int16_t number = kNone;
    std::int16_t kind = kCounted;
    std::int16_t label = kNone;  // the number box that shows the entry on the page picture
    std::int16_t gen = -1;       // 1 generated, 0 not, -1 not yet decided
    std::int16_t style = kOrdinary;
    std::int16_t inc = 1;  // bars that end here
    std::int16_t end = 0;  // restart mark: 2 ending, 3 repeat, 12 page mark
};

struct RestEntry {
    std::int16_t file = 0;
    std::int16_t staff = 0;
    float hor = 0;
    float cue = 0;  // the instrument id the rest cues, 0 for none
};

enum BarOption : std::int16_t { kFirst = 0, kEach = 1, kEvery = 2 };

// What the renumbering panel's bar tab decides.
struct BarOptions {
    std::int16_t start = 1;  // 0 for a pickup bar
    std::int16_t option = kFirst;
    std::int16_t every = 10;
    std::int16_t countInvisible = 0;
    std::int16_t countDashed = 0;
    std::int16_t afterEnding = 0;
    std::int16_t afterRepeat = 0;
    std::int16_t afterPageMark = 0;
    std::int16_t numberGen1 = 0;
    float horzDispl = 0;
    float vertDispl = 0;       // -999: between the two piano staves
    std::int16_t contour = 0;  // 1 circle, 2 box
    float contourThickness = 0;
    std::int16_t center = 0;
    std::int16_t systemPt1 = 0;
};

inline constexpr float kBetweenPianoStaves = -999.0f;

struct BarNumbering {
    std::vector<BarEntry> bars;
    std::vector<RestEntry> rests;
    BarOptions options;
    std::string backupSwitch = "OFF";  // "ON": a backup generation before each rewrite
    music::NumberStyles styles;        // the project's bar- and page-number size and font texts
    // "Multibar rests as PAGE" of the renumbering panel: 0, 1, or 2 (grey).
    int multibarAsPage = 1;
    std::int32_t numbersRemoved = 0;
    std::int32_t numbersCreated = 0;
    std::int16_t cueUpdateCount = 0;
};

}  // namespace kiv::bars
