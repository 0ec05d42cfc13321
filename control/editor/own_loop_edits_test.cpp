// The edits of the buttons with their own loop, as item tables in and out:
// finger alignment, font prefixes from Par8, halving, MIDI preparation, item
// deletion, the project clean-up and the developer's conversions.
#include "developer_conversions.h"
#include "finger_alignment.h"
#include "item_conversions.h"
#include "par8_prefixes.h"
#include "project_cleanup.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiv::editor {
namespace {

using kiv::testkit::noteItem;

using music::itemOf;
using testkit::tableOf;

// A finger number of size 0.75 with its Par8, Par15 and Par16.
music::Item finger(float x, float y, float number, float par16 = 0, float par8 = 0, float par15 = 0) {
    // The parameters do not follow the order of the Pars: Par16 comes before Par8 and Par15, so
    // finger(10, 4, 2, 1, 0, -2) has Par16 1, Par8 0 and Par15 -2.
    music::Item f = itemOf({10, 1, x, y, number, 0.75f, 0, par8});
    f.par[15] = par15;
    f.par[16] = par16;
    return f;
}

// The results fit the last digit of the number rounded half to even, without its sign: -23.5 gives
// 24 and so 4, 104.5 gives 104 and so 4. Infinity has no digits and must give 0.
TEST(FingerAlignment, MaskNNNX) {
    for (auto [v, d] : std::initializer_list<std::pair<float, int>>{
             {0, 0}, {14, 4}, {-23.5f, 4}, {104.5f, 4}, {1e9f, 0}, {std::numeric_limits<float>::infinity(), 0}})
        EXPECT_EQ(maskNNNX(v), d) << v;
}

TEST(FingerAlignment, ThePasses) {
    // A finger that finds its note takes the note's place as Par3 and gets Par16 1. In the first
    // passes Par15 is -2 plus the note's Par10, less 3 for digit 4 or 1.6 for other digits but 0:
    // -2 + 0.3, -5 and -3.6. In pass 3 a digit other than 0 gives -4 instead.
    struct Case {
        const char* what;
        music::Item finger, note;
        // Decides by the finger's Par16 whether the first passes take it. The result tells which
        // pass acted: stem(3) gives -3.6 in the first passes but -4 in pass 3.
        float selector;
        // A finger without a fitting note keeps 10, 0 and 0. The reach grows with the digit: 6 to
        // the right is still found with digit 4, while 4.5 is too far with digit 0.
        float x, par15, par16;  // of the finger afterwards
    } cases[] = {
        {"aligned, digit 0", finger(10, 4, 2), noteItem(1, 12).y(4).par(10, 0.3f), 2, 12, -2.0f + 0.3f, 1},
        {"digit 4 widens by 3", finger(10, 4, 2), noteItem(1, 16).y(4).stem(14), 2, 16, -5, 1},
        {"other digits by 1.6", finger(10, 4, 2), noteItem(1, 15).y(4).stem(3), 2, 15, -3.6f, 1},
        {"too far for digit 0: pass 3 has no note either", finger(10, 4, 2), noteItem(1, 14.5f).y(4), 2, 10, 0, 0},
        {"a note up to 0.5 to the left", finger(10, 4, 2), noteItem(1, 9.5f).y(4), 2, 9.5f, -2, 1},
        {"note more than 2 steps up: pass 3 takes it", finger(10, 4, 2), noteItem(1, 12).y(7), 2, 12, -2, 1},
        {"selector 0 takes Par16 = 0", finger(10, 4, 2, 0), noteItem(1, 12).y(4), 0, 12, -2, 1},
        {"selector 1 leaves Par16 = 0 to pass 3", finger(10, 4, 2, 0), noteItem(1, 12).y(4).stem(3), 1, 12, -4, 1},
        {"selector 3: only pass 3", finger(10, 4, 2, 0), noteItem(1, 12).y(4), 3, 12, -2, 1},
        {"Par8 set: only pass 3", finger(10, 4, 2, 0, 1), noteItem(1, 12).y(4).stem(4), 2, 12, -4, 1},
        {"aligned and not selected", finger(10, 4, 2, 1, 0, -2), noteItem(1, 12).y(4), 0, 10, -2, 1},
    };
    for (const Case& k : cases) {
        auto t = tableOf({k.finger, k.note});
        RunCounters c;
        alignFingers(t, 0.75f, k.selector, c);
        // Par3 and Par15 may come from float sums such as -2 + 0.3, so they are compared with a
        // tolerance; Par16 is a plain mark and must match exactly.
        EXPECT_FLOAT_EQ(t.row(1).par[3], k.x) << k.what;
        EXPECT_FLOAT_EQ(t.row(1).par[15], k.par15) << k.what;
        EXPECT_EQ(t.row(1).par[16], k.par16) << k.what;
    }
    // Another size is never touched, nor a vertical position that is no number.
    auto t = tableOf({itemOf({10, 1, 10, 4, 2, 0.76f}), finger(10, std::numeric_limits<float>::quiet_NaN(), 2),
                      noteItem(1, 12).y(4)});
    RunCounters c;
    alignFingers(t, 0.75f, 2, c);
    // One count covers both fingers: the size 0.76 is not within the choice of 0.75, and NaN is
    // neither near the note nor far from it.
    EXPECT_EQ(c.fileChangeCount, 0);
}

TEST(FingerAlignment, TheLowerOfTwoAlignedFingersMovesLeft) {
    // The fingers stand at heights 6 and 4 around the note at 5, so both are aligned with it and
    // would share one place.
    auto t = tableOf({finger(10, 6, 2), finger(10, 4, 1), noteItem(1, 12).y(5)});
    RunCounters c;
    alignFingers(t, 0.75f, 2, c);
    EXPECT_FLOAT_EQ(t.row(1).par[15], -2);
    EXPECT_FLOAT_EQ(t.row(2).par[15], -3.7f);
    // Both alignments count, and so does the extra move of the lower finger by 1.7, from -2 to
    // -3.7.
    EXPECT_EQ(c.fileChangeCount, 3);
}

TEST(Par8Prefixes, OverridesBecomePrefixes) {
    // Par8 1012 stands for the prefix "_12", 1105 for "__05" and 95 for "_95"; 5, 12, 1205 and
    // 1012.5 stand for none. The prefix goes to the start and also replaces those inside the text,
    // so "_00Solo_03tutti" changes in two places. A text that has the right prefix already keeps
    // its Par8 too.
    struct Case {
        float par8;
        const char* in;
        const char* out;  // nullptr: unchanged, Par8 kept
    } cases[] = {
        {1012, "Allegro", "_12Allegro"},
        {1105, "Allegro", "__05Allegro"},
        {95, "Allegro", "_95Allegro"},
        {1012, "_00Solo_03tutti", "_12Solo_12tutti"},
        {1012, "Allegro_", "_12Allegro_12"},
        {1012, "a_**b", "_12a_12b"},
        {1012, "__03Solo", "_12Solo"},
        {1012, "_12Solo", nullptr},
        {1012, "a__b", "_12a__b"},
        {1012, "x___12y", "_12x_12y"},
        {5, "Allegro", nullptr},
        {1205, "Allegro", nullptr},
        {12, "Allegro", nullptr},
        {1012.5f, "Allegro", nullptr},
    };
    for (const Case& k : cases) {
        // The second row has the same Par8 but is a number, so it shows that the edit goes by the
        // item's code.
        auto t = tableOf({itemOf({16, 1, 10, 0, 0, 1, 0, k.par8}, k.in), itemOf({10, 1, 10, 0, 0, 1, 0, 1012})});
        RunCounters c;
        replacePar8(t, c);
        EXPECT_EQ(t.row(1).text, k.out ? k.out : k.in) << k.in << " " << k.par8;
        // Par8 is cleared just when the text has taken over its meaning.
        EXPECT_EQ(t.row(1).par[8], k.out ? 0 : k.par8) << k.in;
        EXPECT_EQ(c.fileChangeCount, k.out ? 1 : 0) << k.in;
        EXPECT_EQ(t.row(2).par[8], 1012) << "not a text";
    }
}

TEST(ItemConversions, Halving) {
    // The beam on staff 1 runs from 18.5 to 22 and so holds notes from 17.5 to 23: the one at 20,
    // but not the one at 10. The beam on staff 2 must not matter for either. The note with Par6 4
    // and the rest with Par5 -5 lie outside the stepped kinds, so only their duration is halved.
    auto t = tableOf({itemOf({1, 1, 10, 0, 0, 0, 1, 0, 0}), itemOf({1, 1, 20, 0, 0, 0, 1, 0, 0}),
                      itemOf({1, 1, 30, 0, 0, 2, 2}), itemOf({1, 1, 40, 0, 0, 4, 2}), itemOf({2, 1, 50, 0, -2, 0, 4}),
                      itemOf({2, 1, 60, 0, -5, 0, 4}), itemOf({6, 2, 19, 0, 0, 21, 3}),
                      itemOf({6, 1, 18.5f, 0, 0, 22, 3}), itemOf({3, 1, 5})});
    RunCounters c;
    halveItems(t, c);
    EXPECT_EQ(t.row(1).par[9], 1) << "unbeamed black note";
    EXPECT_EQ(t.row(2).par[9], 0) << "beamed: within 1 of the beam's span";
    EXPECT_EQ((std::vector<float>{t.row(3).par[6], t.row(3).par[7]}), (std::vector<float>{1, 1}));
    EXPECT_EQ((std::vector<float>{t.row(4).par[6], t.row(4).par[7]}), (std::vector<float>{4, 1}));
    EXPECT_EQ((std::vector<float>{t.row(5).par[5], t.row(5).par[7]}), (std::vector<float>{-1, 2}));
    EXPECT_EQ(t.row(6).par[5], -5);
    EXPECT_EQ(t.row(7).par[7], 4);
    // Eight of the nine rows count, among them those whose kind stayed; the clef does not.
    EXPECT_EQ(c.fileChangeCount, 8);
    // A second run goes on from the first: row 1's duration goes from 1 over 0.5 to 0.25, and its
    // Par9 rises to 2.
    halveItems(t, c);
    EXPECT_EQ(t.row(1).par[9], 2);
    EXPECT_EQ(t.row(1).par[7], 0.25f);
}

TEST(ItemConversions, MidiPreparation) {
    // Row 2 lies 0.4 beside row 1 with an equal duration, and row 3 is at the same place but
    // shorter, so both give way to row 1. Row 4 differs in height and row 5 in staff, so they stay
    // notes.
    auto t = tableOf({itemOf({1, 1, 10, 4, 0, 0, 2, 7, 7}), itemOf({1, 1, 10.4f, 4, 0, 0, 2, 7, 7}),
                      itemOf({1, 1, 10, 4, 0, 0, 1}), itemOf({1, 1, 10, 6, 0, 0, 1}), itemOf({1, 2, 10, 4, 0, 0, 1})});
    RunCounters c;
    prepareForMidi(t, c);
    std::vector<float> codes;
    for (const music::Item& i : t.rows()) codes.push_back(i.par[1]);
    EXPECT_EQ(codes, (std::vector<float>{1, 2, 2, 1, 1}));
    // The new rest keeps its duration 2, while the 7s in Par8 and Par9 are cleared.
    EXPECT_EQ((std::vector<float>{t.row(2).par[5], t.row(2).par[7], t.row(2).par[8], t.row(2).par[9]}),
              (std::vector<float>{1, 2, 0, 0}));
    EXPECT_EQ(c.fileChangeCount, 2);
}

TEST(ItemConversions, DeleteAnItemByItsNumber) {
    auto t = tableOf({itemOf({3, 1}), itemOf({3, 2})});
    EXPECT_FALSE(deleteItemAt(t, 3));
    EXPECT_FALSE(deleteItemAt(t, 1.5));
    EXPECT_TRUE(deleteItemAt(t, 2));
    // The item is only marked: its row stays, so the numbers of later items do not shift.
    EXPECT_EQ(t.row(2).par[1], 999);
}

TEST(ProjectCleanup, ThePasses) {
    auto t = tableOf({
        itemOf({8, 2, 0, 0, 0, 7}),                        // 1 first piece: joined
        itemOf({8, 2, 11, 0, 0, 200}),                     // 2 its continuation: deleted
        itemOf({8, 1, 0.5f, 0, 0, 14, -3}),                // 3 Par3 to 0; Par6 14 is no first piece
        itemOf({3, 1, 5, 0, 1}), itemOf({3, 1, 8, 0, 2}),  // 4, 5
        itemOf({3, 1, 20, 0, 1}),                          // 6 repeated kind 1: deleted
        itemOf({12, 1}),                                   // 7 deleted
        itemOf({14, 1, 14, -1, 1}),                        // 8 Par3 14 -> 0, Par5 1 -> 0; the system barline
        itemOf({14, 2, 0, 1, 0}),                          // 9 same place on staff 2: deleted
        itemOf({14, 1, 30, 1, 8}),                         // 10 kind 8: deleted
        itemOf({16, 1, 10}),                               // 11 text at 10 -> -10
        itemOf({17, 1, 15}), itemOf({17, 1, 25}),          // 12 deleted, 13 stays
        itemOf({2, 1, 50, 0, 0, -3}),                      // 14 |Par6|
        itemOf({14, 2, -12}),                              // 15 12 before staff 2's start: deleted
        itemOf({14, 2, 5}),                                // 16 gap 6 to the continuation (deleted) and -5 to the first
    });
    CleanupResult r = cleanUpProject(t);
    EXPECT_TRUE(r.systemBarline);
    std::vector<float> codes;
    for (const music::Item& i : t.rows()) codes.push_back(i.par[1]);
    EXPECT_EQ(codes, (std::vector<float>{8, 999, 8, 3, 3, 999, 999, 14, 999, 999, 16, 999, 17, 2, 999, 14}));
    // The joined staff item takes over Par6 200 from the continuation that was deleted.
    EXPECT_EQ(t.row(1).par[6], 200);
    EXPECT_EQ(t.row(3).par[3], 0);
    EXPECT_EQ(t.row(3).par[7], 3);
    // Par9 numbers the remaining staff items in table order, not by staff: staff 2 comes first and
    // gets 1, staff 1 gets 2.
    EXPECT_EQ((std::vector<float>{t.row(1).par[9], t.row(3).par[9]}), (std::vector<float>{1, 2}));
    EXPECT_EQ((std::vector<float>{t.row(8).par[3], t.row(8).par[4], t.row(8).par[5]}), (std::vector<float>{0, 2, 0}));
    EXPECT_EQ(t.row(11).par[3], -10);
    EXPECT_EQ(t.row(14).par[6], 3);
    // Changes: 3's Par3, 1's join, 2's deletion, clef 6, item 7, barline 8 twice, 10, 12, barline 15, and the
    // system barline with its copy on staff 2.
    EXPECT_EQ(r.changes, 13);

    // The only barline is on staff 2, and that yields no system barline.
    auto none = tableOf({itemOf({8, 1, 0, 0, 0, 200}), itemOf({14, 2, 30})});
    EXPECT_FALSE(cleanUpProject(none).systemBarline);
}

TEST(ProjectCleanup, BarlinesJustBeforeAStaffStart) {
    // Both staff items are on staff 1, at 20 and 25, and each is held against the barlines at 12
    // and 19.
    auto t = tableOf({itemOf({8, 1, 20, 0, 0, 200}), itemOf({8, 1, 25, 0, 0, 200}), itemOf({14, 1, 12}),
                      itemOf({14, 1, 19}), itemOf({14, 1, 40})});
    CleanupResult r = cleanUpProject(t);
    EXPECT_EQ(t.row(3).par[1], 999) << "8 and 13 before the two staff items";
    EXPECT_EQ(t.row(4).par[1], 999) << "1 is not more than 1, but 6 is";
    // The barline at 12 counts twice, because the second staff item counts it again although it is
    // deleted already.
    EXPECT_EQ(r.changes, 2 + 1 + 1) << "counted once for each staff item, and the system barline";
    EXPECT_EQ(t.row(5).par[3], 0);
}

TEST(ProjectCleanup, TheTargetHasTheExtensionMus) {
    // The extension is what follows the last dot of the file name. The dot in the folder "M.S"
    // does not count, so a name without an extension gets one added.
    EXPECT_EQ(cleanupTarget("C:\\MUS\\P1.PAG"), "C:\\MUS\\P1.MUS");
    EXPECT_EQ(cleanupTarget("C:\\MUS\\P1.MUS"), "C:\\MUS\\P1.MUS");
    EXPECT_EQ(cleanupTarget("C:\\M.S\\P1"), "C:\\M.S\\P1.MUS");
}

TEST(DeveloperConversions, BeamEndsTextFingeringsAndTheAccent) {
    auto t = tableOf({itemOf({6, 1, 0, -2.5f, 3.75f}), itemOf({16, 1, 5, 5}, "_053"), itemOf({16, 1, 5, -3.5f}, "_004"),
                      itemOf({16, 1, 5, 5}, "_0012"), itemOf({16, 1, 5, 5}, "_103"),
                      itemOf({16, 1, 5}, "_05LECCION mas"), itemOf({16, 1, 5}, "_00LECCI")});
    RunCounters c;
    updateFileBeamEnds(t, c);
    // The ends are cut toward zero: -2.5 gives -2, which rounding down would not, and 3.75 gives
    // 3, which rounding to the nearest would not.
    EXPECT_EQ((std::vector<float>{t.row(1).par[4], t.row(1).par[5]}), (std::vector<float>{-2, 3}));
    // Each end counts as a change. The same counters serve all three conversions, so the later
    // totals include these 2.
    EXPECT_EQ(c.fileChangeCount, 2);
    updateFile16to10(t, c);
    // The last character of the text becomes the number in Par5: "_053" gives 3 and "_004" gives
    // 4.
    EXPECT_EQ((std::vector<float>{t.row(2).par[1], t.row(2).par[4], t.row(2).par[5], t.row(2).par[6]}),
              (std::vector<float>{10, 4, 3, 0.8f}));
    EXPECT_EQ((std::vector<float>{t.row(3).par[1], t.row(3).par[4], t.row(3).par[5]}), (std::vector<float>{10, -2, 4}));
    // Two digits after the prefix, as in "_0012", or the prefix "_10" keep the item a text.
    EXPECT_EQ(t.row(4).par[1], 16);
    EXPECT_EQ(t.row(5).par[1], 16);
    EXPECT_EQ(c.fileChangeCount, 4);
    updateFileTextAccent(t, c);
    // The whole text is replaced, with its prefix and the words after it; the shorter "_00LECCI"
    // does not match.
    EXPECT_EQ(t.row(6).text, "_00LECCI<<ON");
    EXPECT_EQ(t.row(7).text, "_00LECCI");
    EXPECT_EQ(c.fileChangeCount, 5);
}

TEST(DeveloperConversions, Font47ForGroupsOfDigits) {
    // A group gets "_47" before it. If the text has a prefix of its own, that one follows the
    // group, so the rest keeps its font: "_05Nr 1234x" becomes "_05Nr _471234_05x". Without a
    // prefix nothing is added behind, and a text that has "_47" already stays.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Op. 12345 in", "Op. _4712345 in"},
        {"_05Op. 12345 in", "_05Op. _4712345_05 in"},
        {"_05Nr 1234x", "_05Nr _471234_05x"},
        {"_05Nr 1234", nullptr},            // four digits at the end: none follows
        {"_05Nr 12345", "_05Nr _4712345"},  // the prefix at the end goes
        {"_47 12345", nullptr},
        {"12", nullptr},
    };
    for (const Case& k : cases) {
        auto t = tableOf({itemOf({16, 1, 5}, k.in)});
        RunCounters c;
        updateFileAugDots(t, AugDotsMode::Font47, c);
        EXPECT_EQ(t.row(1).text, k.out ? k.out : k.in) << k.in;
        EXPECT_EQ(c.fileChangeCount, k.out ? 1 : 0) << k.in;
    }
}

TEST(DeveloperConversions, AugmentationDots) {
    // A moved dot shows as 100 more in Par9, so 10 becomes 110 and 1010 becomes 1110, while 110
    // has it already and stays.
    struct Case {
        float par4, par5, par9;
        float out9;
    } cases[] = {
        {3, 21, 10, 110},                         // upper voice, dotted, odd position
        {3, 121, 1010, 1110}, {3, 21, 110, 110},  // not dotted
        {4, 21, 10, 10},                          // even position
        {3, 15, 10, 10},                          // 10 .. 19: no change
    };
    for (const Case& k : cases) {
        auto t = tableOf({itemOf({1, 1, 10, k.par4, k.par5, 0, 0, 0, k.par9})});
        RunCounters c;
        updateFileAugDots(t, AugDotsMode::Aug, c);
        EXPECT_EQ(t.row(1).par[9], k.out9) << k.par9 << " " << k.par5;
    }
    // A lower voice below an upper note at the same place.
    auto t = tableOf({itemOf({1, 1, 10, 3, 2, 0, 0, 0, 10}), itemOf({1, 1, 10.005f, 105, 22}),
                      itemOf({1, 1, 10, 1, 2, 0, 0, 0, 10})});
    RunCounters c;
    updateFileAugDots(t, AugDotsMode::Aug, c);
    // The note at 10.005 counts as being at the same place as the two at 10. Its height 5 is above
    // their 3 and 1, so both are lower voices and get the 100.
    EXPECT_EQ(t.row(1).par[9], 110) << "the upper note's 105 counts as 5";
    EXPECT_EQ(t.row(3).par[9], 110);
}

}  // namespace
}  // namespace kiv::editor
