/*
 * Checks how stems are made to reach their beams, first through the small value functions and then
 * through whole tables given to stemLength. The cases build a table of beams, notes and sometimes
 * a staff item, run both passes over it and read rows back by number, counted from 1. Notes start
 * with a length of 99, which none of the calculations gives, so a 99 afterwards means that the
 * note was passed over. Par19 tells the passes apart: pass 1 leaves -1, pass 2 keeps the value it
 * found.
 */
#include "stem_length.h"

#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

namespace kivad {
namespace {

using kiv::testkit::noteItem;

using kiv::music::Item;
using kiv::music::ItemTable;

// A beam from (x1, y1) to (x2, y2); Par7 carries its direction code.
Item beam(float x1, float y1, float x2, float y2, float par7, float staff = 1) {
    Item b;
    b.par[1] = 6;
    b.par[2] = staff;
    b.par[3] = x1;
    b.par[4] = y1;
    b.par[5] = y2;
    b.par[6] = x2;
    b.par[7] = par7;
    return b;
}

ItemTable table(std::initializer_list<Item> items) {
    ItemTable t = kiv::testkit::tableOf(items, 5000);
    stemLength(t);
    return t;
}

TEST(ValueFunctions, AsThePassesTakeThem) {
    // Below 100 wholePosition cuts the fraction (12.7 gives 12); from 100 on it rounds halves to
    // even before it drops the hundreds, so -112.5 gives -12 but -113.5 gives -14. hundredsPart
    // and unitsDigit round first, so 99.5 counts as 100 and yields 1 and 0, while directionCode
    // still sees 90.
    struct Case {
        float v;
        float direction;
        int whole;
        float reduced;
        int hundreds;
        int units;
    } cases[] = {
        {12.7f, 10, 12, 12.7f, 0, 3},
        {112.5f, 10, 12, 12.5f, 1, 2},
        {-5.5f, 0, -5, -5.5f, 0, 6},
        {-112.5f, 10, -12, -12.5f, -1, 2},
        {-113.5f, 10, -14, -13.5f, -1, 4},
        {99.5f, 90, 99, 99.5f, 1, 0},
        {49.5f, 40, 49, 49.5f, 0, 0},
        {250.5f, 50, 50, 50.5f, 2, 0},
        {-150, 50, -50, -50, -1, 0},
        {-125, 20, -25, -25, -1, 5},
        {20, 20, 20, 20, 0, 0},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(directionCode(c.v), c.direction);
        EXPECT_EQ(wholePosition(c.v), c.whole);
        EXPECT_EQ(reducedPosition(c.v), c.reduced);
        EXPECT_EQ(hundredsPart(c.v), c.hundreds);
        EXPECT_EQ(unitsDigit(c.v), c.units);
    }
    EXPECT_EQ(hundredsPart(1e9f), 327) << "beyond 16 bits: clamped, no stop";
}

TEST(StemLength, WorkedExamples) {
    // The end note sits on the left end at height 12, so 12 - 5 = 7. The other is halfway along,
    // where the beam is at 12 + 2 * 10 / 20 = 13, so 13 - 4 = 9.
    ItemTable t = table(
        {beam(50, 12, 70, 14, 11), noteItem(1, 50).y(5).stem(10).par(8, 99), noteItem(1, 60).y(4).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(2).par[8], 7);
    EXPECT_EQ(t.row(2).par[19], kDoneMark);
    EXPECT_EQ(t.row(3).par[8], 9);
    EXPECT_EQ(t.row(3).par[19], 0) << "pass 2 leaves the selector";
    EXPECT_EQ(t.row(1), beam(50, 12, 70, 14, 11)) << "beams are not changed";

    // The note's own size divides the length: 7 / 0.8 = 8.75.
    Item sized = noteItem(1, 50).y(5).stem(10).par(8, 99);
    sized.par[15] = 0.8f;
    EXPECT_EQ(table({beam(50, 12, 70, 14, 11), sized}).row(2).par[8], 8.75f);

    // With direction 20 the difference is taken the other way round: the beam's height halfway is
    // -3, and 6 - (-3) = 9.
    t = table({beam(50, -2, 70, -4, 21), noteItem(1, 60).y(6).stem(20).par(8, 99)});
    EXPECT_EQ(t.row(2).par[8], 9);
}

TEST(StemLength, TheRightEndAndDownStems) {
    // Direction 20: Par8 = (P - W) a + K; the right end is tried after the left one.
    Item b = beam(50, 2, 70, 3, 22);
    b.par[8] = 200;  // K = 2
    ItemTable t = table({b, noteItem(1, 70).y(9).stem(20).par(8, 99)});
    EXPECT_EQ(t.row(2).par[8], 9 - 3 + 2);
    EXPECT_EQ(t.row(2).par[19], kDoneMark);
}

TEST(StemLength, NotesThatDoNotQualifyStayAsTheyAre) {
    Item units = noteItem(1, 50).y(5).stem(10).par(8, 99);
    units.par[9] = 3;
    Item other = noteItem(1, 50).y(5).stem(20).par(8, 99);
    Item noDirection = noteItem(1, 50).y(5).par(8, 99);
    Item marked = noteItem(1, 60).y(4).stem(10).par(19, kDoneMark).par(8, 99);
    Item otherStaff = noteItem(2, 50).y(5).stem(10).par(8, 99);
    ItemTable t = table({beam(50, 12, 70, 14, 11), units, other, noDirection, marked, otherStaff});
    EXPECT_EQ(t.row(2), units);
    EXPECT_EQ(t.row(3), other) << "a voice the other way on the same staff";
    EXPECT_EQ(t.row(4), noDirection);
    EXPECT_EQ(t.row(5), marked);
    EXPECT_EQ(t.row(6), otherStaff);
}

TEST(StemLength, Par19SelectsAmongTheSpanningBeams) {
    // Descending by left-end Par4: the beam at 12 first, the one at 8 second.
    ItemTable t =
        table({beam(40, 8, 80, 8, 11), beam(50, 12, 70, 14, 11), noteItem(1, 60).y(4).stem(10).par(19, 1).par(8, 99),
               noteItem(1, 60).y(4).stem(10).par(8, 99), noteItem(1, 60).y(4).stem(10).par(19, 2).par(8, 99)});
    // Both beams span x 60, with heights 13 and 8 there. Selector 0 takes the first and gives 13 -
    // 4 = 9, selector 1 the second and 8 - 4 = 4; selector 2 finds none.
    EXPECT_EQ(t.row(3).par[8], 4);
    EXPECT_EQ(t.row(4).par[8], 9);
    EXPECT_EQ(t.row(5).par[8], 99) << "no third beam";
    EXPECT_EQ(t.row(3).par[19], 1);
}

TEST(StemLength, BeamsOfCode10Or20ServeOnlyInsideNotes) {
    // Units digit 0 in Par7 keeps pass 1 from using the beam. Pass 2 does not make up for it at
    // the ends, because it wants the stem more than 0.1 inside: 50.05 is too close to 50.
    ItemTable t = table({beam(50, 12, 70, 14, 10), noteItem(1, 50).y(5).stem(10).par(8, 99),
                         noteItem(1, 60).y(4).stem(10).par(8, 99), noteItem(1, 50.05f).y(5).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(2).par[8], 99) << "an end note of such a beam";
    EXPECT_EQ(t.row(3).par[8], 9);
    EXPECT_EQ(t.row(4).par[8], 99) << "within 0.1 of the end: no candidate";
}

TEST(StemLength, AnEndNoteTooFarOnTheOtherSideIsTriedAsAnInsideNote) {
    // d = P - W = 25 - 12 > 8 at beam 1's left end; beam 2 spans the note.
    ItemTable t =
        table({beam(50, 12, 70, 14, 11), beam(40, 30, 60, 30, 11), noteItem(1, 50).y(25).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(3).par[19], 0);
    EXPECT_EQ(t.row(3).par[8], 30 - 25);
}

TEST(StemLength, TheNotesSizeScalesTheLength) {
    Item half = noteItem(1, 60).y(4).stem(10).par(8, 99), inverted = noteItem(1, 60).y(4).stem(10).par(8, 99);
    half.par[15] = 0.5f;
    inverted.par[15] = -1;
    ItemTable t = table({beam(50, 12, 70, 14, 11), half, inverted});
    EXPECT_EQ(t.row(2).par[8], 18);
    EXPECT_EQ(t.row(3).par[8], -9);
}

TEST(StemLength, HundredsPartsOfNoteAndBeam) {
    // Pass 1: the factor 1.6666 only when both carry a hundreds part.
    ItemTable t = table({beam(50, 112, 70, 14, 11), noteItem(1, 50).y(105).stem(10).par(8, 99),
                         beam(150, 12, 170, 14, 11), noteItem(1, 150).y(105).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(2).par[8], static_cast<float>(7 * static_cast<double>(1.6666f)));
    EXPECT_EQ(t.row(4).par[8], 12 - 5);
    // Pass 2: a beam spans only a note with a hundreds part of the same size; the factor applies to K too.
    Item b = beam(50, 112, 70, 14, 11);  // Par5 is taken as it stands
    b.par[8] = 100;
    t = table({b, noteItem(1, 60).y(104).stem(10).par(8, 99), noteItem(1, 60).y(4).stem(10).par(8, 99),
               noteItem(1, 60).y(-104).stem(10).par(8, 99)});
    // Halfway the beam is at 12 + 1 = 13, and K is 1. The note at 104 counts as 4 and gives 10
    // before the factor; the one at -104 counts as -4 and gives 18.
    EXPECT_EQ(t.row(2).par[8], static_cast<float>(static_cast<double>(1.6666f) * (12 + 1 - 4 + 1)));
    EXPECT_EQ(t.row(3).par[8], 99);
    EXPECT_EQ(t.row(4).par[8], static_cast<float>(static_cast<double>(1.6666f) * (12 + 1 + 4 + 1)));
}

TEST(StemLength, KOfPass2IsTheLastSameDirectionBeams) {
    // Neither beam at 500 reaches the note, yet this one is the last of direction 10 in the table,
    // so its K of 3 is added to 9. The one after it has direction 20, and its 5 is not used.
    Item far = beam(500, 0, 520, 0, 11);
    far.par[8] = 300;
    Item down = beam(500, 0, 520, 0, 21);
    down.par[8] = 500;
    ItemTable t = table({beam(50, 12, 70, 14, 11), far, down, noteItem(1, 60).y(4).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(4).par[8], 9 + 3);
}

TEST(StemLength, TheLaterOfTwoMatchingBeamsSetsAnEndNote) {
    ItemTable t = table({beam(50, 12, 70, 14, 11), beam(30, 10, 50, 11, 11), noteItem(1, 50).y(5).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(3).par[8], 11 - 5);
}

TEST(StemLength, OffsetsAndStaffSize) {
    Item staff;
    staff.par[1] = 8;
    staff.par[2] = 1;
    staff.par[5] = 2;
    Item b = beam(50, 12, 70, 14, 11);
    b.par[15] = -5;  // -5 staff sizes: the right stem end at 60
    ItemTable t = table({staff, b, noteItem(1, 55).y(4).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(3).par[8], 12 + 1 - 4);

    b = beam(50, 12, 70, 14, 11);
    b.par[15] = 20;  // code 20: -2.9 staff sizes
    staff.par[5] = 0;
    t = table({staff, b, noteItem(1, 60).y(4).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(1).par[5], 1) << "a staff size 0 is written back as 1";
    // The right end is at 67.1, so the rise of 2 is spread over 17.1 and the length is about 9.17.
    // Had the size stayed 0, the offset would vanish and the result would be 9.
    EXPECT_FLOAT_EQ(t.row(3).par[8], 12 + 2 * 10 / (70 - 2.9 - 50) - 4);

    // An end note's offset must match the beam end's.
    Item offsetNote = noteItem(1, 50).y(5).stem(10).par(8, 99);
    offsetNote.par[10] = 10;
    b = beam(50, 12, 70, 14, 11);
    EXPECT_EQ(table({b, offsetNote}).row(2).par[8], 99);
    b.par[14] = 10;
    EXPECT_EQ(table({b, offsetNote}).row(2).par[8], 7);
}

TEST(StemLength, NoStaffItemMeansSizeOneAndAVerticalBeamChangesNothing) {
    Item b = beam(50, 12, 70, 14, 11);
    // Without a staff item the size is 1, so the right end moves 20 to the left, onto 50. The beam
    // then has no width to interpolate over.
    b.par[15] = -20;  // the right stem end on the left one
    ItemTable t = table({b, noteItem(1, 60).y(4).stem(10).par(8, 99)});
    EXPECT_EQ(t.row(2).par[8], 99);
    ItemTable none(10);
    none.append(noteItem(3, 60).y(4).stem(10).par(8, 99));
    EXPECT_EQ(getStaffSize(none, 1), 1.0f);
}

}  // namespace
}  // namespace kivad
