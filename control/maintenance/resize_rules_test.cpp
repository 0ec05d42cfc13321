// The resize rules on crafted item tables: note heads, slurs, staves by id
// and by part, symbols, numbers, lyrics and texts, and the lute placeholders.
#include "control/maintenance/resize_rules.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

namespace kiv::maintenance {
namespace {

using kiv::testkit::noteItem;

using music::Item;
using music::itemOf;
using music::ItemTable;
using testkit::tableOf;

// 905.5 belongs to the range as well: the test is on the value, not on its whole part.
TEST(ResizeRules, Is9xxTakesBothEnds) {
    for (float v : {900.0f, 905.5f, 912.0f}) EXPECT_TRUE(is9xx(v)) << v;
    for (float v : {899.99f, 912.01f, 0.0f}) EXPECT_FALSE(is9xx(v)) << v;
}

TEST(ResizeRules, NoteHeads) {
    // choose is a plain function pointer, so the lambdas below may not capture anything.
    // notesCounted is the sum over the note counters, not the number of notes changed.
    struct Case {
        const char* what;
        void (*choose)(ResizeChoices&);
        Item note;
        float size;  // Par15 afterwards
        int notesCounted;
    };
    auto small = [](ResizeChoices& c) { c.small = true; };
    auto black = [](ResizeChoices& c) { c.black = true; };
    auto mini = [](ResizeChoices& c) { c.mini = true; };
    auto whole = [](ResizeChoices& c) { c.whole = true; };
    auto miniBlack = [](ResizeChoices& c) { c.mini = c.black = true; };
    // An item without Par6 has head 0, which is black, and one without Par15 has an unset size.
    // The pairs sit on both sides of a limit: 0.8 is small and 1.5 is not, 99 and 250 are no mini
    // positions and 150 is one. Head 12 less 10 gives 2, the whole note. The last row meets two
    // choices with a single note and is counted by both.
    for (const Case& k : std::vector<Case>{
             {"small: unset", small, noteItem(1, 10).y(5), 1.1f, 1},
             {"small: below 1", small, noteItem(1, 10).y(5).par(15, 0.8f), 1.1f, 1},
             {"small: 1 or more", small, noteItem(1, 10).y(5).par(15, 1.5f), 1.5f, 0},
             {"black: small kept", black, noteItem(1, 10).y(5).par(15, 0.8f), 0.8f, 0},
             {"black: unset", black, noteItem(1, 10).y(5), 1.1f, 1},
             {"black: large", black, noteItem(1, 10).y(5).par(15, 1.5f), 1.1f, 1},
             {"black: half note", black, noteItem(1, 10).y(5).par(6, 1), 0, 0},
             {"mini 150", mini, noteItem(1, 10).y(150), 1.1f, 1},
             {"mini 250", mini, noteItem(1, 10).y(250), 0, 0},
             {"mini 99", mini, noteItem(1, 10).y(99), 0, 0},
             {"head 12 is whole", whole, noteItem(1, 10).y(5).par(6, 12), 1.1f, 1},
             {"counted twice", miniBlack, noteItem(1, 10).y(150), 1.1f, 2},
         }) {
        // New choices for each row, so that no box stays checked from the row before.
        ResizeChoices c;
        c.tab = kNoteTab;
        c.noteSizeShown = true;
        c.noteSize = 1.1f;
        k.choose(c);
        ItemTable t = tableOf({k.note});
        ResizeCounters n;
        // Note rules use no project values, so an empty project will do.
        ASSERT_TRUE(updateFile(t, c, {}, n));
        // Exact comparison is right here: the size is copied into the item, not calculated.
        EXPECT_EQ(t.row(1).par[15], k.size) << k.what;
        EXPECT_EQ(n.notes(), k.notesCounted) << k.what;
    }
    // Another tab, or the size field hidden, changes no note.
    ResizeChoices c;
    // The tab stays at its default, kLuteTab. Head 0 is no placeholder head either, so the note
    // goes through untouched although the small box is checked and the size field shows.
    c.small = true;
    c.noteSizeShown = true;
    ItemTable t = tableOf({noteItem(1, 10).y(5)});
    ResizeCounters n;
    updateFile(t, c, {}, n);
    EXPECT_EQ(t.row(1).par[15], 0);
}

TEST(ResizeRules, SlursAndStaves) {
    ResizeChoices c;
    c.tab = kSlurTab;
    c.slurThickness = 2.5f;
    // itemOf fills from Par1 on, so the last value is Par8. With Par8 and Par11 both 0 this item
    // qualifies; each of the two copies below breaks one of the conditions.
    Item slur = itemOf({5, 1, 0, 0, 0, 0, 0, 0});
    Item tie = slur;
    tie.par[8] = 2;
    Item open = slur;
    open.par[11] = 1;
    ItemTable t = tableOf({slur, tie, open});
    ResizeCounters n;
    updateFile(t, c, {}, n);
    EXPECT_EQ(t.row(1).par[13], 2.5f);
    EXPECT_EQ(t.row(2).par[13], 0);
    EXPECT_EQ(t.row(3).par[13], 0);
    // One of three: the skipped items must not be counted.
    EXPECT_EQ(n.slur, 1);

    // The staff field is read as an id or as part and increment, depending on byId.
    struct Case {
        bool some, byId;
        const char* field;
        std::vector<int> changed;  // staff numbers 1 .. 110 whose size changes
    };
    std::vector<int> all(110);
    for (int i = 0; i < 110; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    std::vector<int> every4;
    // The offsets 0 to 100 in steps of 4 give 26 staves. The tables run to staff 110, so a count
    // that went on past 103 would be noticed.
    for (int s = 3; s <= 103; s += 4) every4.push_back(s);
    // With some off, the field is ignored. By number, "5" has no comma and selects nothing, while
    // the increment 0 in "6,0" selects staff 6 alone.
    for (const Case& k : std::vector<Case>{
             {false, true, "1", all},
             {true, true, "7", {7}},
             {true, false, "3,4", every4},
             {true, false, "5", {}},
             {true, false, "6,0", {6}},  // no endless count
         }) {
        ResizeChoices s;
        s.tab = kStaffTab;
        s.staffResize = true;
        s.some = k.some;
        s.byInstrumentId = k.byId;
        s.staffSelection = k.field;
        s.staffSize = 0.8f;
        ItemTable staves;
        // Staff number (Par2) and instrument id (Par9) are both i, so one table serves both ways
        // of selecting. Par5 starts at 1, which differs from the new size.
        for (int i = 1; i <= 110; ++i) staves.append(itemOf({8, float(i), 0, 0, 1, 0, 0, 0, float(i)}));
        ResizeCounters m;
        updateFile(staves, s, {}, m);
        std::vector<int> changed;
        for (int i = 1; i <= 110; ++i)
            if (staves.row(i).par[5] == 0.8f) changed.push_back(i);
        EXPECT_EQ(changed, k.changed) << k.field;
        // The counter has to agree with the rows that really changed.
        EXPECT_EQ(m.staff, static_cast<int>(k.changed.size())) << k.field;
    }
}

TEST(ResizeRules, SymbolsOnEveryTab) {
    ResizeChoices c;
    // A tab that has nothing to do with symbols, to show that their rules do not look at it.
    c.tab = kTextTab;
    c.symbolResize = true;
    c.symbolNumber = 12.5f;
    c.symbolSize = 0.6f;
    c.symbolIntegerPar4 = true;
    // Numbers 12.5 and 12 must be told apart, fraction included. The Par4 values are two halves
    // and one whole number.
    ItemTable t =
        tableOf({itemOf({9, 1, 0, 2.5f, 12.5f, 1}), itemOf({9, 1, 0, 3.5f, 12, 1}), itemOf({9, 1, 0, 3.0f, 12, 1})});
    ResizeCounters n;
    updateFile(t, c, {}, n);
    EXPECT_EQ(t.row(1).par[6], 0.6f);
    EXPECT_EQ(t.row(2).par[6], 1);
    EXPECT_EQ(t.row(1).par[4], 2);
    // 3.5 goes up to 4 while 2.5 goes down to 2: halves go to the even neighbour.
    EXPECT_EQ(t.row(2).par[4], 4);
    EXPECT_EQ(n.symbolSize, 1);
    // The third item was whole already and is not counted.
    EXPECT_EQ(n.symbolPar4, 2);
}

TEST(ResizeRules, PageAndBarNumbers) {
    ResizeProject p;
    p.pageNumberFont = "0";
    p.pageNumberSize = "201.1";
    ResizeChoices c;
    c.tab = kNumberTab;
    c.pageNumbers = true;
    c.pageNumberSize = 1.5f;
    c.pageNumberFont = 3;
    // The first item fits in size and font. The second is off by about 0.002 in size, the third
    // has font 1 instead of 0.
    ItemTable t = tableOf({itemOf({10, 1, 0, 0, 0, 201.1f, 0}), itemOf({10, 1, 0, 0, 0, 201.102f, 0}),
                           itemOf({10, 1, 0, 0, 0, 201.1f, 1})});
    ResizeCounters n;
    updateFile(t, c, p, n);
    // The new size 1.5 is stored with 200 added.
    EXPECT_EQ(t.row(1).par[6], 201.5f);
    EXPECT_EQ(t.row(1).par[7], 3);
    EXPECT_EQ(t.row(2).par[6], 201.102f);  // differs by more than 0.001
    EXPECT_EQ(t.row(3).par[6], 201.1f);    // another font
    EXPECT_EQ(n.pageNumber, 1);
}

TEST(ResizeRules, LyricsKeepTheirHundredsTextsDoNot) {
    ResizeProject p;
    p.lyricsSize = 1;
    p.lyricsFont = "_05";
    ResizeChoices c;
    c.tab = kTextTab;
    c.lyrics = true;
    c.lyricsSize = 0.9f;
    // 201 splits into 200 and the project size 1, so it matches like the plain 1. The others fail
    // in turn on the font, on a rest of 1.3, and on a size beyond the limit of splitHundreds.
    ItemTable t = tableOf({itemOf({16, 1, 0, 0, 0, 201}, "_05la"), itemOf({16, 1, 0, 0, 0, 1}, "_05la"),
                           itemOf({16, 1, 0, 0, 0, 1}, "_06la"), itemOf({16, 1, 0, 0, 0, 201.3f}, "_05la"),
                           itemOf({16, 1, 0, 0, 0, 3e38f}, "_05la")});
    ResizeCounters n;
    updateFile(t, c, p, n);
    EXPECT_EQ(t.row(1).par[6], 200.9f);
    EXPECT_EQ(t.row(2).par[6], 0.9f);
    EXPECT_EQ(t.row(3).par[6], 1);
    EXPECT_EQ(t.row(4).par[6], 201.3f);
    EXPECT_EQ(t.row(5).par[6], 3e38f);  // no size so large: left alone, and no endless count
    EXPECT_EQ(n.lyricsText, 2);

    ResizeChoices s;
    s.tab = kTextTab;
    s.text = true;
    s.textString = "_00Allegro  ";
    s.textCurrent = 1.2f;
    s.textNew = 1.5f;
    // 1.2005 is within 0.001 of the current size, and the blanks after the search text do not
    // matter. 201.2 fails because texts have no hundreds split off, and Allegretto because the
    // whole text must be equal.
    ItemTable u =
        tableOf({itemOf({16, 1, 0, 0, 0, 1.2005f}, "_00Allegro"), itemOf({16, 1, 0, 0, 0, 201.2f}, "_00Allegro"),
                 itemOf({16, 1, 0, 0, 0, 1.2f}, "_00Allegretto")});
    ResizeCounters m;
    updateFile(u, s, {}, m);
    EXPECT_EQ(u.row(1).par[6], 1.5f);
    EXPECT_EQ(u.row(2).par[6], 201.2f);
    EXPECT_EQ(u.row(3).par[6], 1.2f);
    EXPECT_EQ(m.lyricsText, 1);
}

TEST(ResizeRules, LutePlaceholders) {
    auto lute = [](float par6) { return itemOf({1, 2, 20, 5, 0, par6}); };
    ResizeChoices c;
    c.placeholderSet = true;
    c.descenders = true;
    // Head 899 lies outside the range and gets none, 905 gets two because descenders are on, and
    // the other three get one each. That makes five new rows after the five notes.
    ItemTable t = tableOf({lute(903), lute(905), lute(912), lute(899), lute(908)});
    ResizeCounters n;
    ASSERT_TRUE(updateFile(t, c, {}, n));
    ASSERT_EQ(t.count(), 10);
    // Compares exactly, so the expected positions are calculated in double with the same steps as
    // the rules and narrowed at the end.
    auto is = [&t](int row, float par3, float par4, float par6) {
        const Item& p = t.row(row);
        EXPECT_EQ(p.par[1], 16) << row;
        EXPECT_EQ(p.par[2], 2) << row;
        EXPECT_EQ(p.par[3], par3) << row;
        EXPECT_EQ(p.par[4], par4) << row;
        EXPECT_EQ(p.par[6], par6) << row;
        EXPECT_EQ(p.par[12], 4) << row;
        EXPECT_EQ(p.text, "_00Z") << row;
    };
    is(6, static_cast<float>(20 - 0.7 - 0.8), 5, 1.2f);  // 903: one only
    is(7, static_cast<float>(20 - 0.7), 5, 0);           // 905 and its descender
    is(8, static_cast<float>(20 - 1.4), 3, 0.6f);
    is(9, static_cast<float>(20 - 0.7), 5, 0);      // 912
    is(10, static_cast<float>(20 - 0.7), 5, 0.8f);  // 908
    // Counts placeholders, not notes: the second one for 905 is included.
    EXPECT_EQ(n.placeholder, 5);

    // Remove: every "_00Z" on the note's staff within the distances.
    ResizeChoices r;
    r.placeholderReset = true;
    // Against the note at 20 and 5, the first text is off by 1.9 and 2.4, just inside the limits
    // of 2.0 and 2.5. The second is 2.1 away, the third is on staff 3 and the last has another
    // text.
    ItemTable u = tableOf({lute(905), itemOf({16, 2, 21.9f, 7.4f}, "_00Z"), itemOf({16, 2, 22.1f, 5}, "_00Z"),
                           itemOf({16, 3, 20, 5}, "_00Z"), itemOf({16, 2, 20, 5}, "_00Y")});
    ResizeCounters m;
    updateFile(u, r, {}, m);
    // The removed item keeps its row and carries the deleted code, so the rows after it do not
    // move.
    EXPECT_EQ(u.row(2).par[1], 999);
    EXPECT_EQ(u.row(3).par[1], 16);
    EXPECT_EQ(u.row(4).par[1], 16);
    EXPECT_EQ(u.row(5).par[1], 16);
    EXPECT_EQ(m.placeholder, 1);
}

TEST(ResizeRules, AFullTableStopsThePlaceholders) {
    // Room for two items, both taken by the notes, so the first placeholder already finds no
    // place.
    ItemTable t(2);
    t.append(itemOf({1, 2, 20, 5, 0, 901}));
    t.append(itemOf({1, 2, 20, 5, 0, 901}));
    ResizeChoices c;
    c.placeholderSet = true;
    ResizeCounters n;
    EXPECT_FALSE(updateFile(t, c, {}, n));
}

}  // namespace
}  // namespace kiv::maintenance
