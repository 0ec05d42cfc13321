// The per-item pass: the clef, rest and slur edits as tables of items in and
// items and counters out, and the Lyrics tab's edit.
#include "item_pass.h"

#include "lyrics_edit.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"

#include <gtest/gtest.h>

namespace kiv::editor {
namespace {

using music::itemOf;
using testkit::tableOf;
using Clef = PassOptions::Clef;

// Runs the pass with the default dialogs and no report. Messages about a full table go to told, or
// are dropped when it is null.
PassResult pass(music::ItemTable& t, const PassOptions& o, RunCounters& c, std::vector<std::string>* told = nullptr) {
    return itemPass(t, o, c, [told](const std::string& m) {
        if (told) told->push_back(m);
    });
}

TEST(ItemPass, ClefEditsFollowTheKeyInstrument) {
    // Staff 2 carries instrument 5, staff 1 instrument 6; a treble clef on each.
    auto page = [] {
        // Built anew for each case, because the pass changes the clefs in place. The staff items
        // are rows 1 and 2, the clefs rows 3 and 4.
        return tableOf({itemOf({8, 2, 10, 0, 0, 0, 0, 0, 5}), itemOf({8, 1, 10, 0, 0, 0, 0, 0, 6}),
                        itemOf({3, 2, 12, 0, 0}), itemOf({3, 1, 12, 0, 0})});
    };
    // The expected values are those of the two clefs. Align with "ALL" moves both, staff 2's to 10
    // + 1.25 = 11.25, the offset being the option's default. With key "6" only staff 1's clef
    // moves, so staff 2's stays at 12 although one edit is counted.
    struct Case {
        Clef clef;
        const char* key;
        float staff2Par5, staff1Par5, staff2Par3;
        int edits;
    } cases[] = {
        {Clef::TrebleToTenor, "ALL", 0.8f, 0.8f, 12, 2},
        {Clef::TrebleToTenor, "5", 0.8f, 0, 12, 1},
        {Clef::TenorToTreble, "ALL", 0, 0, 12, 0},
        {Clef::Align, "ALL", 0, 0, 11.25f, 2},
        {Clef::Align, "6", 0, 0, 12, 1},
        {Clef::None, "ALL", 0, 0, 12, 0},
    };
    for (const Case& k : cases) {
        auto t = page();
        PassOptions o{.tab = kClefTab, .clef = k.clef, .keyInstrument = k.key};
        RunCounters c;
        EXPECT_TRUE(pass(t, o, c).whole);
        EXPECT_EQ(t.row(3).par[5], k.staff2Par5) << k.key;
        EXPECT_EQ(t.row(4).par[5], k.staff1Par5) << k.key;
        EXPECT_EQ(t.row(3).par[3], k.staff2Par3) << k.key;
        EXPECT_EQ(c.editCount, k.edits) << k.key;
        // Here each edit raises both counters by one, so they must agree.
        EXPECT_EQ(c.fileChangeCount, k.edits) << k.key;
    }
    // On another tab the clefs stay.
    auto t = page();
    RunCounters c;
    pass(t, {.tab = kFontTab, .clef = Clef::TrebleToTenor}, c);
    EXPECT_EQ(c.fileChangeCount, 0);
}

TEST(ItemPass, TheBassOctaveTextAndAFullTable) {
    // Two clefs with Par5 1, one at Par4 0 and one at Par4 1, show the two text sizes 0.7 and
    // 0.56. The third has Par5 0 and gets no text.
    auto t = tableOf({itemOf({3, 1, 20, 0, 1}), itemOf({3, 2, 30, 1, 1}), itemOf({3, 3, 5, 0, 0})});
    RunCounters c;
    PassOptions o{.tab = kClefTab, .clef = Clef::BassOctave};
    EXPECT_TRUE(pass(t, o, c).whole);
    // Must hold before rows 4 and 5 are read. The new texts go to the end of the table, not beside
    // their clefs.
    ASSERT_EQ(t.count(), 5);
    EXPECT_EQ(t.row(4), itemOf({16, 1, 21, 11, 0, 0.7f}, "_038"));
    EXPECT_EQ(t.row(5), itemOf({16, 2, 31, 11, 0, 0.56f}, "_038"));
    EXPECT_EQ(c.editCount, 2);

    // Room for one: the first bass clef gets its text, the second ends the file's pass.
    auto full = tableOf({itemOf({3, 1, 20, 0, 1}), itemOf({3, 2, 30, 0, 1}), itemOf({5, 1, 1, 2.5f, 2.5f})}, 4);
    std::vector<std::string> told;
    RunCounters f;
    PassOptions both{.tab = kClefTab, .clef = Clef::BassOctave};
    // Three items and a limit of four leave one free row, which the first clef's text takes.
    EXPECT_FALSE(pass(full, both, f, &told).whole);
    EXPECT_EQ(full.count(), 4);
    EXPECT_EQ(told, std::vector<std::string>{"MUS file too big to add 8va on bass clef:"});
    // The text that found no room is not counted.
    EXPECT_EQ(f.editCount, 1);
}

TEST(ItemPass, RestEdits) {
    // The cases sit on the borders of the rules. The "1" is touched only at Par4 0, so 0.5 stays.
    // For the European form, Par5 -5 with Par8 3 becomes -(3 + 10) = -13, Par8 10 is beyond the
    // range and stays, and Par5 -2 becomes -11 whatever its Par8 is.
    struct Case {
        bool one, set, european;
        std::vector<float> in;  // Par4, Par5, Par8, Par9
        std::vector<float> out;
        int counted;  // the counter of the edit
    } cases[] = {
        {true, false, false, {0, -2, 1, 0}, {0, -2, 0, 0}, 1},
        {true, false, false, {0.5f, -2, 1, 0}, {0.5f, -2, 1, 0}, 0},
        {true, true, false, {0, -2, 0, 0}, {0, -2, 1, 0}, 1},
        {true, true, false, {0, -2, 1, 0}, {0, -2, 1, 0}, 0},
        {false, false, true, {0, -5, 3, 4}, {0, -13, 0, 0}, 1},
        {false, false, true, {0, -5, 10, 4}, {0, -5, 10, 4}, 0},
        {false, false, true, {0, -2, 7, 4}, {0, -11, 0, 0}, 1},
    };
    for (const Case& k : cases) {
        auto t = tableOf({itemOf({2, 1, 10, k.in[0], k.in[1], 0, 0, k.in[2], k.in[3]})});
        RunCounters c;
        pass(t, {.tab = kRestTab, .restOne = k.one, .restOneSet = k.set, .europeanRest = k.european}, c);
        auto& p = t.row(1).par;
        EXPECT_EQ((std::vector<float>{p[4], p[5], p[8], p[9]}), k.out) << k.in[1] << " " << k.in[2];
        // No case raises more than one of the three counters, so their sum can be compared with a
        // single number and with the file's count.
        EXPECT_EQ(c.restOneSetCount + c.restOneResetCount + c.multiRestCount, k.counted);
        EXPECT_EQ(c.fileChangeCount, k.counted);
    }
}

TEST(ItemPass, SlurAlignmentRoundsHalvesToEven) {
    // In the first case 2.5 goes down to 2 and -3.5 to -4, both even. The last case has Par8 2,
    // one of the values that the choice by Par8 leaves alone.
    struct Case {
        bool byPar8;
        float p4, p5, p8;
        float out4, out5;
        int counted;
    } cases[] = {
        {false, 2.5f, -3.5f, 0, 2, -4, 1},
        {false, 3, 3, 0, 3, 3, 0},             // equal heights: skipped
        {true, 3, 3, 0, 3, 3, 1},              // counted although nothing changes
        {true, 2.5f, 1.2f, 2, 2.5f, 1.2f, 0},  // a tie
    };
    for (const Case& k : cases) {
        auto t = tableOf({itemOf({5, 1, 10, k.p4, k.p5, 0, 0, k.p8})});
        RunCounters c;
        pass(t, {.tab = kSlurTab, .slurAlign = true, .slurByPar8 = k.byPar8}, c);
        EXPECT_EQ(t.row(1).par[4], k.out4);
        EXPECT_EQ(t.row(1).par[5], k.out5);
        EXPECT_EQ(c.slurAlignCount, k.counted);
    }
    auto t = tableOf({itemOf({5, 1, 10, 2.5f, 1})});
    RunCounters c;
    // With the option off, a slur with unequal heights stays uncounted on its own tab.
    pass(t, {.tab = kSlurTab, .slurAlign = false}, c);
    EXPECT_EQ(c.fileChangeCount, 0);
}

TEST(ItemPass, FingersThreeAndFourLeaveTheStaffLines) {
    // The heights fit a parity taken after rounding: 4.4 counts as 4 and moves on to 4.6, which
    // counts as 5 and stays, while 2.5 and 3.5 count as 2 and 4. The other unmoved cases have a
    // size outside the tolerance, a Par7 that is not 0, or a finger other than 3 and 4.
    struct Case {
        float number, p4, size, font;
        float out4;
    } cases[] = {
        {4, 4, 0.75f, 0, 4.2f},    {4, 4.2f, 0.75f, 0, 4.4f}, {4, 4.4f, 0.75f, 0, 4.6f}, {4, 4.6f, 0.75f, 0, 4.6f},
        {3, 2.5f, 0.75f, 0, 2.3f}, {3, 3.5f, 0.75f, 0, 3.3f}, {3, 2, 0.77f, 0, 2},       {3, 2, 0.745f, 0, 1.8f},
        {3, 2, 0.75f, 1, 2},       {2, 2, 0.75f, 0, 2},
    };
    for (const Case& k : cases) {
        auto t = tableOf({itemOf({10, 1, 5, k.p4, k.number, k.size, k.font})});
        RunCounters c;
        pass(t, {.tab = kNumbersTab, .fingers34 = true}, c);
        EXPECT_FLOAT_EQ(t.row(1).par[4], k.out4) << k.number << " at " << k.p4;
        // Equal heights in a case mean that no move is expected, hence no edit.
        EXPECT_EQ(c.editCount, k.out4 == k.p4 ? 0 : 1);
    }
}

TEST(ItemPass, FingersBesideLedgerLineNotes) {
    // The finger is at 5, so 5.005 lies within the tolerance of 0.01 and 5.02 does not. The note's
    // height 15 is one above the finger's 14, a height in the edit's list.
    for (auto [noteX, moved] : {std::pair{5.005f, true}, std::pair{5.02f, false}}) {
        music::Item finger = itemOf({10, 1, 5, 14, 2, 0.75f});
        finger.par[15] = -2;
        auto t = tableOf({itemOf({1, 1, noteX, 15}), finger});
        RunCounters c;
        pass(t, {.tab = kNumbersTab, .fingersLedger = true}, c);
        EXPECT_EQ(t.row(2).par[15], moved ? -2.3f : -2.0f) << noteX;
        EXPECT_EQ(c.editCount, moved ? 1 : 0);
    }
}

TEST(LyricsEdit, LyricSyllablesGetTheirAngle) {
    // Rows 1 and 2 are lyrics. The others each miss one condition: the size is 0.99, the text
    // begins with "_5 " or "__0" instead of "_05", or the code is not that of a text.
    auto t = tableOf({itemOf({16, 1, 10, 0, 0, 1, 0, 0, 5}, "_05la"), itemOf({16, 1, 12, 0, 0, 0, 0, 0, 0}, "_05li"),
                      itemOf({16, 1, 14, 0, 0, 0.99f}, "_05lo"), itemOf({16, 1, 16, 0, 0, 1}, "_5 lu"),
                      itemOf({16, 1, 18, 0, 0, 1}, "__05le"), itemOf({9, 1, 20, 0, 0, 1}, "")});
    RunCounters c;
    setLyricsAngle(t, "1", "_05", true, c);
    EXPECT_EQ(t.row(1).par[9], -360);
    EXPECT_EQ(t.row(2).par[9], -360);
    EXPECT_EQ(t.row(2).par[6], 1) << "size 0 is size 1";
    EXPECT_EQ(t.row(3).par[9], 0);
    EXPECT_EQ(c.lyricsCount, 2);
    // Row 2 had its size changed as well as its angle, yet it counts once.
    EXPECT_EQ(c.fileChangeCount, 2);
    // Already at the chosen angle: still counted, so the file is rewritten.
    setLyricsAngle(t, "1", "_05", true, c);
    EXPECT_EQ(c.lyricsCount, 4);
    // An empty lyrics size matches nothing.
    RunCounters none;
    setLyricsAngle(t, "", "_05", false, none);
    EXPECT_EQ(none.lyricsCount, 0);
}

}  // namespace
}  // namespace kiv::editor
