/*
 * Checks the items that the page builders put into their tables: code, staff, place, size and
 * text. Several tests send a table through roundTrip first, so that what the writer and reader do
 * to counts and texts is covered as well. The libraries come from readSummary rather than being
 * filled in by hand, which ties these tests to the summary's column layout. ofCode then picks the
 * items of one code in table order, and the expected indexes rest on that order.
 */
#include "sample_pages.h"

#include "anli2_fixture.h"
#include "kivanli2_rows.h"

#include "common/music/music_reader.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kivanli2 {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;

// The member names are built from the fourth and fifth letter of the file name: LIBRA.DRW gives
// RA0 to RA9. A name therefore needs at least three characters, or substr throws.
LibraryList libraries(const std::vector<std::pair<std::string, std::string>>& namesAndRanges) {
    std::vector<std::string> lines;
    for (const auto& [name, range] : namesAndRanges)
        lines.push_back(fixture::drwLine(name, range, fixture::tenMembers(name.substr(3, 2))));
    return readSummary(lines, [](const Library&) { return true; });
}

// The pointers lead into the table's own rows, so the table must outlive them and stay unchanged.
std::vector<const Item*> ofCode(const ItemTable& t, float code) {
    std::vector<const Item*> items;
    for (const Item& i : t.rows())
        if (i.code() == code) items.push_back(&i);
    return items;
}

class SamplePages : public ::testing::Test {
protected:
    // Puts a file into OUT so that the folder is there before roundTrip writes its page.
    SamplePages() { folder.write("OUT/.keep", ""); }
    // Writes the table through the codec and reads it back.
    ItemTable roundTrip(ItemTable table) {
        kiv::music::writeFile("C:\\OUT\\DRAW0001.MUS", table, {}, kivAnli2Music());
        kiv::music::MusicReader reader(kivAnli2Music().reader);
        ItemTable back(kPageItems);
        kiv::music::loadMusFile(reader, "C:\\OUT\\DRAW0001.MUS", back);
        return back;
    }
    kiv::testkit::ProgramFolder folder;
};

// With ten symbols a staff, the three libraries take staves 5, 4 and 3. The first two number their
// members 0 to 9 and 10 to 19; LIBT1 has no range.
TEST_F(SamplePages, ThirtyMembersFillTheTopThreeStavesOfOnePage) {
    auto pages = symbolPages(libraries({{"LIBRA.DRW", "0000:0009"}, {"LIBRB.DRW", "0010:0019"}, {"LIBT1.DRW", ""}}),
                             PageLayout{});
    ASSERT_EQ(pages.size(), 1u);
    ItemTable page = roundTrip(pages[0]);
    ASSERT_EQ(page.count(), 5 + 4 * 30);
    auto staves = ofCode(page, 8);
    ASSERT_EQ(staves.size(), 5u);
    // Staves are appended from number 1 up, so index 4 is staff 5, at 20 * 4.
    EXPECT_EQ(staves[4]->par[4], 80);
    EXPECT_EQ(staves[0]->par[7], -1);
    auto symbols = ofCode(page, 9);
    ASSERT_EQ(symbols.size(), 30u);
    EXPECT_EQ(symbols[0]->par[2], 5) << "the top staff first";
    EXPECT_EQ(symbols[10]->par[2], 4);
    EXPECT_EQ(symbols[29]->par[2], 3);
    EXPECT_FLOAT_EQ(symbols[1]->par[3], 23.5f);
    EXPECT_FLOAT_EQ(symbols[9]->par[3], 171.5f);
    EXPECT_FLOAT_EQ(symbols[10]->par[3], 5);
    EXPECT_EQ(symbols[9]->par[5], 9);
    EXPECT_FLOAT_EQ(symbols[0]->par[6], 0.25f);   // LIBRA
    // Index 18 is the ninth member of the second library, the first one with the larger size.
    EXPECT_FLOAT_EQ(symbols[18]->par[6], 0.75f);  // LIBRB member 9
    EXPECT_EQ(symbols[19]->par[5], 19);
    EXPECT_FLOAT_EQ(symbols[25]->par[6], 0.5f);  // LIBT
    EXPECT_EQ(symbols[25]->par[5], 5) << "a library without a range starts at 0";
    auto texts = ofCode(page, 16);
    // Three labels for each of 30 members; index 28 is thus the number label of the tenth member.
    ASSERT_EQ(texts.size(), 90u);
    EXPECT_EQ(kiv::trimRight(texts[0]->text), "_00LIBRA");
    EXPECT_EQ(kiv::trimRight(texts[1]->text), "_000");
    EXPECT_EQ(texts[2]->text, "_00RA0  ") << "a five-character name: two words, blanks kept";
    // Three characters of prefix and five of name make eight.
    EXPECT_EQ(texts[2]->par[12], 8);
    EXPECT_EQ(kiv::trimRight(texts[28]->text), "_009");
    // The member stands at 5 and its labels two units to the left.
    EXPECT_FLOAT_EQ(texts[0]->par[3], 3);
    EXPECT_EQ(texts[0]->par[4], -5);
    EXPECT_EQ(texts[1]->par[4], -8);
    EXPECT_EQ(texts[2]->par[4], -11);
    EXPECT_FLOAT_EQ(texts[0]->par[6], 0.5f);
}

TEST_F(SamplePages, AFullLastPageIsNotFollowedByAnEmptyOne) {
    // Fifty members fill five staves of ten exactly, the case in which closing a page too early
    // would leave an empty one behind.
    auto five =
        libraries({{"LIBRA.DRW", ""}, {"LIBRB.DRW", ""}, {"LIBRC.DRW", ""}, {"LIBRD.DRW", ""}, {"LIBRE.DRW", ""}});
    EXPECT_EQ(symbolPages(five, PageLayout{}).size(), 1u);
    // One more member forces the second page, which then holds five staves and the four items of
    // that member.
    five.libraries.push_back(Library{"LIBRI.DRW", 0, "X     "});
    auto pages = symbolPages(five, PageLayout{});
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1].count(), 5 + 4);
    // Rows count from 1, so row 6 is the first item after the staves, and it is on the top staff
    // again.
    EXPECT_EQ(pages[1].row(6).par[2], 5);
    EXPECT_EQ(symbolPages(LibraryList{}, PageLayout{}).front().count(), 5) << "no library: a page of staves";
}

TEST_F(SamplePages, ThreeSymbolsPerStaffSpreadOverTheWidth) {
    // Six places a page make ten members need two pages. The step is 185 / 3, about 61.67, which
    // gives 5, 66.67 and 128.33; the fourth symbol moves down to staff 1.
    auto pages = symbolPages(libraries({{"LIBRA.DRW", ""}}), PageLayout{.staves = 2, .symbolsPerStaff = 3});
    ASSERT_EQ(pages.size(), 2u);
    auto symbols = ofCode(pages[0], 9);
    ASSERT_EQ(symbols.size(), 6u);
    EXPECT_NEAR(symbols[1]->par[3], 66.67, 0.01);
    EXPECT_NEAR(symbols[2]->par[3], 128.33, 0.01);
    EXPECT_EQ(symbols[3]->par[2], 1);
}

// ACCTL does not start with LIB, so its members carry the library's name as text and a number from
// 0 to 9.
TEST_F(SamplePages, OtherLibrariesGiveLibraryMemberItems) {
    auto pages = symbolPages(libraries({{"ACCTL.DRW", ""}}), PageLayout{.staffSize = 0.5f});
    ItemTable page = roundTrip(pages[0]);
    EXPECT_FLOAT_EQ(page.row(1).par[5], 0.5f);
    auto members = ofCode(page, 11);
    ASSERT_EQ(members.size(), 10u);
    EXPECT_EQ(members[0]->text, "ACCTL");
    EXPECT_NE(folder.read("OUT/DRAW0001.MUS").find("ACCTL   "), std::string::npos) << "padded to two words";
    EXPECT_EQ(members[9]->par[5], 9);
    EXPECT_FLOAT_EQ(members[3]->par[6], 0.25f);
}

TEST(Factor, SizesByLibraryAndMember) {
    // The cases stand on both sides of the limits, such as members 8 and 9 of LIBRB and 5 and 6 of
    // LIBRE. LIBT and LIBTX show that the prefix matches alone or with more letters.
    struct Case {
        const char* base;
        int k;
        float size;
    } cases[] = {{"LIBRA", 3, 0.25f}, {"ACCTL", 10, 0.25f}, {"LIBRB", 8, 0.25f}, {"LIBRB", 9, 0.75f},
                 {"LIBRE", 5, 0.25f}, {"LIBRE", 6, 0.75f},  {"LIBRE", 10, 0.4f}, {"LIBRI", 5, 0.5f},
                 {"LIBRI", 8, 0.25f}, {"LIBRI", 9, 0.5f},   {"LIBRI", 1, 1.0f},  {"LIBZZ", 1, 1.0f},
                 {"LIBT", 1, 0.5f},   {"LIBTX", 9, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(factor(c.base, c.k), c.size) << c.base << " " << c.k;
}

TEST_F(SamplePages, TheFontPageTakesTheWorkFileInTwoColumns) {
    // Four head lines and fifty more make 54. The first 51 go to rows 2 to 52, as row 1 is the
    // staff, and the last three open the second column at row 53.
    std::vector<std::string> lines = {"_00PSC files - Library = C:\\SCORE", "_0007 _07 1234567890 Times", "", ""};
    for (int i = 0; i < 50; ++i) lines.push_back("  line  ");
    ItemTable page = roundTrip(fontSamplePage(lines, 1));
    ASSERT_EQ(page.count(), 1 + 54);
    EXPECT_EQ(page.row(1).code(), 8);
    EXPECT_EQ(page.row(2).text, "_00PSC files - Library = C:\\SCORE");
    EXPECT_EQ(page.row(2).par[4], 220);
    EXPECT_FLOAT_EQ(page.row(2).par[6], 0.9f);
    EXPECT_EQ(page.row(4).text, "") << "an empty line is written as one word of blanks and read back";
    EXPECT_EQ(page.row(4).par[12], 0);
    EXPECT_EQ(page.row(6).text, "line");
    // The 51st line stands 50 steps of 4 below 220.
    EXPECT_EQ(page.row(52).par[4], 20);
    EXPECT_EQ(page.row(53).par[3], 100);
    EXPECT_EQ(page.row(53).par[4], 220);
}

TEST(PageNames, PrefixAndFourDigits) {
    EXPECT_EQ(pageFileName("C:\\OUT", "DRAW", 1), "C:\\OUT\\DRAW0001.MUS");
    EXPECT_EQ(pageFileName("C:\\OUT", "ABCD", 123), "C:\\OUT\\ABCD0123.MUS");
    EXPECT_TRUE(layoutFits(5, 10));
    EXPECT_TRUE(layoutFits(32, 15));
    EXPECT_FALSE(layoutFits(32, 32));
}

}  // namespace
}  // namespace kivanli2
