// Checks of a real SCORE file after the stem-length tool rewrote it: read back
// through the music core, it holds the items of the original, changed only in
// the stems (Par8) and done marks (Par19) of notes and a staff size 0 made 1,
// with the units word kept; a few stems worked out by hand have their values.
#pragma once

#include "common/music/music_reader.h"
#include "common/music/variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv::testkit {

// A stem of a real file as the adjustment gives it, worked out by hand.
struct HandStem {
    const char* fixture;
    int item;
    float par8;
    float par19;
};
inline constexpr HandStem kHandStems[] = {
    {"chor005", 13, -1.5f, -1},             // left end of beam 12: W - P = 12.5 - 14
    {"chor005", 59, -1.5f, 0},              // inside the flat beam 56 at 13.5, the note at 15
    {"brahms-op76n7-p1", 9, 0.637225f, 0},  // inside beam 7, its stem 0.5 staff sizes to the left
    {"chopin2801", 675, -8, -1},            // an end note whose beam lies 8 steps on the far side
};

inline music::ItemTable readAll(const std::string& winPath, music::TrailerInfo& trailer, music::ReadStatus& status) {
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ItemTable table(5000);
    status = music::loadMusFile(reader, winPath, table);
    trailer = reader.trailer();
    return table;
}

// `original` and `rewritten` name files (Windows paths); `fixture` the real file both come from.
inline ::testing::AssertionResult adjustedStems(const std::string& original, const std::string& rewritten,
                                                const std::string& fixture) {
    music::TrailerInfo before, after;
    music::ReadStatus s1, s2;
    music::ItemTable was = readAll(original, before, s1), now = readAll(rewritten, after, s2);
    if (s1 != music::ReadStatus::End || s2 != music::ReadStatus::End)
        return ::testing::AssertionFailure() << "a file does not read whole";
    if (was.count() != now.count())
        return ::testing::AssertionFailure() << was.count() << " items before, " << now.count() << " after";
    if (after.units != before.units) return ::testing::AssertionFailure() << "the units word changed";
    int stems = 0;
    for (int i = 1; i <= was.count(); ++i) {
        music::Item rest = now.row(i);
        const music::Item& w = was.row(i);
        if (w.par[1] == 1) {
            rest.par[8] = w.par[8];
            rest.par[19] = w.par[19];
            if (now.row(i).par[8] != w.par[8]) ++stems;
        } else if (w.par[1] == 8 && w.par[5] == 0 && rest.par[5] == 1) {
            rest.par[5] = 0;
        }
        if (!(rest == w)) return ::testing::AssertionFailure() << "item " << i << " changed beyond its stem";
    }
    if (stems == 0) return ::testing::AssertionFailure() << "no stem changed";
    for (const HandStem& h : kHandStems) {
        if (fixture != h.fixture) continue;
        const music::Item& n = now.row(h.item);
        if (std::fabs(n.par[8] - h.par8) > 1e-4f || n.par[19] != h.par19)
            return ::testing::AssertionFailure()
                   << fixture << " item " << h.item << ": Par8 " << n.par[8] << ", Par19 " << n.par[19];
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kiv::testkit
