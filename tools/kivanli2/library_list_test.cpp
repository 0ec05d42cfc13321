/*
 * Runs the summary reader and the page census on small hand-made inputs and compares the results.
 * Most lines come from the fixture in the summary's column layout, mixed with lines that must be
 * refused. The census cases are a table of folder entries with the expected count, first and last
 * name.
 */
#include "library_list.h"

#include "anli2_fixture.h"

#include <gtest/gtest.h>

namespace kivanli2 {
namespace {

TEST(SummaryLines, TheDrwLinesOfTheScorePartAreReadByColumn) {
    std::vector<std::string> lines = {
        "KIVANLIB phase 1 - v3.0.0.1 - SCORE Library Analyzis",
        "Number of SCORE(4) DRW files . . 4",
        fixture::drwLine("LIBRA.DRW", "0000:0009", fixture::tenMembers("A")),
        fixture::drwLine("MYLIB.DRW", "", {"ONE", "", "THREE"}),
        fixture::drwLine("BAD.DRW", "", {}).substr(0, 14) + "--> Invalid .DRW format <--",
        "NOTES.DRW is not a listed library",
        fixture::drwLine("LIBZZ.DRW", "2330:2339", {"Z0", "Z1"}),
        "WinScore FontLib path  . . . . . C:\\WINSCORE\\FONTLIB",
        fixture::drwLine("LIBRB.DRW", "0010:0019", fixture::tenMembers("B")),
    };
    // Records the calls to keep. The expected list shows that the invalid line, the prose line and
    // the library after the WinScore line never reach it, and that the calls follow line order.
    std::vector<std::string> asked;
    LibraryList list = readSummary(lines, [&](const Library& l) {
        asked.push_back(l.fileName);
        return l.fileName != "MISSING.DRW";
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"LIBRA.DRW", "MYLIB.DRW", "LIBZZ.DRW"}));
    ASSERT_EQ(list.libraries.size(), 3u);
    EXPECT_EQ(list.libraries[0].firstSymbol, 0);
    EXPECT_EQ(list.libraries[1].firstSymbol, 0) << "four blanks give 0";
    EXPECT_EQ(list.libraries[2].firstSymbol, 2330);
    EXPECT_EQ(memberName(list.libraries[0], 10), "A9   ");
    EXPECT_EQ(memberName(list.libraries[1], 2), "     ");
    // LIBRA fills ten slots, MYLIB two because its second is blank, and LIBZZ two.
    EXPECT_EQ(list.memberTotal, 10 + 2 + 2) << "blank slots are not counted";
}

TEST(SummaryLines, ALibraryTheUserLetsPassIsLeftOutOfTheTotal) {
    LibraryList list = readSummary({fixture::drwLine("LIBRA.DRW", "0000:0009", fixture::tenMembers("A"))},
                                   [](const Library&) { return false; });
    EXPECT_TRUE(list.libraries.empty());
    EXPECT_EQ(list.memberTotal, 0);
}

TEST(SummaryLines, AShortLineGivesAShortMemberField) {
    // The member field starts at offset 28 and holds eight characters: slot 1 is "ABCDE ", slot 2
    // begins with "FG", and slot 3 would start at 12, past the end.
    auto library = libraryOfLine("LIBRC.DRW     0020:0029     ABCDE FG");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->fileName, "LIBRC.DRW");
    EXPECT_EQ(countedMembers(*library), 2);
    EXPECT_EQ(memberSlot(*library, 3), "      ");
}

TEST(Census, CountsThePagesOfThePrefixOnly) {
    // The second case accepts a lower-case name and refuses two digits, no digits, a letter among
    // the digits and an extra leading character. The third finds 0000 and 9999, the values the
    // search bounds start from, in swapped roles.
    struct Case {
        std::vector<std::string> names;
        Census expected;
    } cases[] = {
        {{}, {0, "-", "-"}},
        {{"draw0003.mus", "DRAW0001.MUS", "DRAW12.MUS", "DRAWING.MUS", "XDRAW0001.MUS", "DRAW0002.MUS", "DRAW00a1.MUS"},
         {3, "DRAW0001.MUS", "DRAW0003.MUS"}},
        {{"DRAW9999.MUS", "DRAW0000.MUS", "ABCD0001.MUS"}, {2, "DRAW0000.MUS", "DRAW9999.MUS"}},
    };
    for (const Case& c : cases) {
        Census got = countSamplePages(c.names, "DRAW");
        EXPECT_EQ(got.count, c.expected.count);
        EXPECT_EQ(got.first, c.expected.first);
        EXPECT_EQ(got.last, c.expected.last);
    }
}

}  // namespace
}  // namespace kivanli2
