/*
 * Checks the inventory against complete expected reports, using small library files built byte by
 * byte. The fixture writes one set of valid, invalid and ignored files before each test, and run()
 * takes the inventory with a fixed date and stamp, so the result does not depend on the clock or
 * the regional settings. Further tests cover empty folders and the symbol range taken from a file
 * name. A change in spacing or line order makes the report tests fail.
 */
#include "library_inventory.h"

#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kivanli1 {
namespace {

std::string bytes(std::size_t n, char fill = ' ') { return std::string(n, fill); }

// An old SCORE library: "KH", the ten 5-character member names at byte 24.
std::string oldDrw(const std::vector<std::string>& members) {
    // Two mark bytes and 22 NULs bring the names to byte 24. A member may have at most 5
    // characters, since the padding is an unsigned subtraction that would wrap around. The 400
    // NULs at the end make the file longer than the 262 bytes the reader asks for.
    std::string b = "KH" + bytes(22, '\0');
    for (std::size_t k = 0; k < 10; ++k) b += k < members.size() ? members[k] + bytes(5 - members[k].size()) : bytes(5);
    return b + bytes(400, '\0');
}

// A WinScore library: "X", NUL, then ten 24-byte slots at byte 22, NUL-padded.
std::string winDrw(const std::vector<std::string>& members) {
    // One byte and 21 NULs put the first slot at byte 22, and ten slots of 24 bring the file to
    // exactly 262 bytes. A name may fill its slot but not exceed 24 characters.
    std::string b = "X" + bytes(21, '\0');
    for (std::size_t k = 0; k < 10; ++k) {
        std::string slot = k < members.size() ? members[k] : "";
        b += slot + bytes(24 - slot.size(), '\0');
    }
    return b;
}

class LibraryInventory : public ::testing::Test {
protected:
    // Each file stands for one rule of the listing or of a header check, and the expected texts
    // depend on all of them, so adding a file here changes the counts in the reports.
    void SetUp() override {
        folder.write("LIB/FM01.PSC", kiv::testkit::fontMetricFile("Times-Roman"));
        folder.write("LIB/FM02.PSC", kiv::testkit::fontMetricFile("Broken", 'x'));  // second byte not 0x81
        // The lower-case name shows that matching ignores case while the report keeps the spelling
        // on disk.
        folder.write("LIB/fm07.psc", kiv::testkit::fontMetricFile("Helvetica"));
        folder.write("LIB/FM03.PSC", kiv::testkit::fontMetricFile("Short", '\x81', 600));  // not 694 bytes
        // Sound contents under names that break the pattern: one digit, letters for digits and a
        // wrong prefix. The PSC count stays at 4 because of them.
        for (const char* n : {"LIB/FM7.PSC", "LIB/FMAB.PSC", "LIB/XX01.PSC"})
            folder.write(n, kiv::testkit::fontMetricFile("Other"));
        folder.write("LIB/LIBRA.DRW", oldDrw({"CLEF1", "CLEF2"}));
        // The length of 2 is given because a plain C string would end before the NUL. Here K alone
        // marks the older layout, and in MYLIB.DRW below H alone does.
        folder.write("LIB/libzz.drw", std::string("K\0", 2) + oldDrw({"ABCDE"}).substr(2));
        folder.write("LIB/MYLIB.DRW", std::string("AH") + oldDrw({"Z"}).substr(2));
        // Neither letter is in its place and the second byte is not NUL, so no layout fits.
        folder.write("LIB/BAD.DRW", "AB" + bytes(300));
        // The second blank before the name and the one after it must both be trimmed, or the font
        // would not match FM01.PSC.
        folder.write("AFM/times.afm", "StartFontMetrics 2.0\r\nFontName  Times-Roman \r\nEndFontMetrics\r\n");
        folder.write("AFM/helv.AFM", "FontName Helvetica\r\n");
        folder.write("AFM/none.afm", "Comment no name\r\n");
        folder.write("AFM/readme.txt", "FontName Other\r\n");
        // The two names take 5 + 23 and 10 + 18 characters, and 56 + 652 gives the required 708
        // bytes. FM01.FMT has 700 and is rejected for its length.
        folder.write("WS/FONTLIB/FM00.FMT", "Arial" + bytes(23) + "Arial Bold" + bytes(18) + bytes(652, '\0'));
        folder.write("WS/FONTLIB/FM01.FMT", bytes(700));
        // The names lie on both sides of the 13-character limit: the first just fits, the second
        // loses one character and the third is padded.
        folder.write("WS/SCORLIB/LBXRA1.DRW", winDrw({"Thirteen-char", "Fourteen-chars", "short"}));
        folder.write("WS/SCORLIB/ODD.DRW", winDrw({}));
    }

    // The paths are given by position: SCORE library, AFM, ScorLib, then FontLib. Messages are
    // collected instead of shown, so a test can check that none came.
    Inventory run(bool stamps) {
        InventoryRequest r{
            .paths = {"C:\\LIB", "C:\\AFM", "C:\\WS\\SCORLIB", "C:\\WS\\FONTLIB"},
            .version = "v3.0.0.1",
            .runDate = "12-21-2026",
            .runTime = "10:00:00",
            .libraryShown = "C:\\LIB",
            .fontLibShown = "C:\\WS\\FONTLIB\\",
            .stamps = stamps,
            .stampOf = [](const std::string&) { return std::string("21.12.2026 09:30:00"); },
            .inform = [this](const std::string& m) { messages.push_back(m); },
        };
        return takeInventory(r);
    }

    kiv::testkit::ProgramFolder folder;
    std::vector<std::string> messages;
};

std::string stamp() { return "21.12.2026 09:30:00"; }

TEST_F(LibraryInventory, SummaryWithStampsIsTheGoldenText) {
    Inventory inv = run(true);
    std::string s = stamp();
    // The lines follow upper-cased order, so libzz.drw stands between LIBRA.DRW and MYLIB.DRW.
    // none.afm has an empty font name, sorts first and gets 02, the number of the first PSC entry
    // whose name is empty too. The four SCORE symbols are CLEF1, CLEF2, ABCDE and Z.
    std::vector<std::string> expected{
        "KIVANLIB phase 1 - v3.0.0.1 - SCORE Library Analyzis",
        "Date and time. . . . . . . . . . 12-21-2026 10:00:00",
        "SCORE(4) library path  . . . . . C:\\LIB",
        "Number of FMnn.PSC files . . . . 4",
        "",
        "FM01.PSC      Times-Roman                               " + s,
        "FM02.PSC      --> Invalid .PSC format <--               " + s,
        "FM03.PSC      --> Invalid .PSC format <--               " + s,
        "fm07.psc      Helvetica                                 " + s,
        " ",
        "AFM path from KIVCNTRL.INI . . . C:\\AFM",
        "Number of AFM files  . . . . . . 3",
        " ",
        "FontName                         FileName      Date/Time stamp        Score number",
        ".................................none.afm      " + s + "         02",
        "Helvetica........................helv.AFM      " + s + "         07",
        "Times-Roman......................times.afm     " + s + "         01",
        "",
        "Number of SCORE(4) DRW files . . 4",
        "",
        "BAD.DRW       --> Invalid .DRW format <--" + bytes(57) + s,
        "LIBRA.DRW     0000:0009     CLEF1 CLEF2 " + bytes(48) + bytes(10) + s,
        "libzz.drw     2330:2339     ABCDE " + bytes(54) + bytes(10) + s,
        "MYLIB.DRW                   Z     " + bytes(54) + bytes(10) + s,
        "",
        "Number of symbols  . . . . . . . 4",
        "Number of truncated member names 0",
        "",
        "WinScore FontLib path  . . . . . C:\\WS\\FONTLIB",
        "Number of FMnn.FMT files . . . . 2",
        "",
        "FM00.FMT      Arial" + bytes(23) + "  Arial Bold" + bytes(18) + s,
        "FM01.FMT      --> Invalid .FMT format <--               " + s,
        "",
        "WinScore ScorLib path  . . . . . C:\\WS\\SCORLIB",
        "",
        "Number of WinScore DRW files . . . 2",
        "",
        "LBXRA1.DRW    0000:0009     Thirteen-char Fourteen-char short        " + bytes(99) + s,
        "ODD.DRW" + bytes(161) + s,
        "",
        "Number of symbols  . . . . . . . 3",
        "Number of truncated member names 1",
        "Number of errors . . . . . . . . 4",
    };
    EXPECT_EQ(inv.summary, expected);
    // The four are FM02.PSC, FM03.PSC, BAD.DRW and FM01.FMT.
    EXPECT_EQ(inv.errors, 4);
    // Rejected PSC files leave no work line. The names keep their 28 characters: 11 + 17 for
    // Times-Roman and 9 + 19 for Helvetica.
    EXPECT_EQ(inv.work, (std::vector<std::string>{
                            "_00PSC files - Library = C:\\LIB",
                            "_0001 _01 1234567890 Times-Roman" + bytes(17),
                            "_0007 _07 1234567890 Helvetica" + bytes(19),
                            "",
                            "_00FMT files - Library = C:\\WS\\FONTLIB\\",
                            "",
                        }));
    EXPECT_TRUE(messages.empty());
}

// Without stamps the valid lines end after their names; invalid lines keep theirs.
TEST_F(LibraryInventory, WithoutStampsOnlyInvalidLinesCarryOne) {
    // The same files as in the full comparison, so the line positions are the same and a sample of
    // each kind is enough. Positions count from 0, while the failure message counts from 1.
    Inventory inv = run(false);
    struct Case {
        std::size_t line;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {5, "FM01.PSC      Times-Roman" + bytes(17)},
             {6, "FM02.PSC      --> Invalid .PSC format <--               " + stamp()},
             {21, "LIBRA.DRW     0000:0009     CLEF1 CLEF2 " + bytes(48)},
             {31, "FM00.FMT      Arial" + bytes(23) + "  Arial Bold" + bytes(18)},
             {38, "LBXRA1.DRW    0000:0009     Thirteen-char Fourteen-char short        " + bytes(99)},
         }) {
        // Stops the test if the report is too short, before the next line would read past its end.
        ASSERT_LT(c.line, inv.summary.size());
        EXPECT_EQ(inv.summary[c.line], c.text) << "line " << c.line + 1;
    }
}

TEST_F(LibraryInventory, EmptyFoldersAndNoAfmPath) {
    // The text files are there to make the folders exist; their names match none of the suffixes,
    // so each list comes out empty.
    for (const char* d : {"E1/x.txt", "E2/x.txt", "E3/x.txt"}) folder.write(d, "");
    // clang-format off
    InventoryRequest r{.paths = {"C:\\E1", "", "C:\\E2", "C:\\E3"}, .version = "v3.0.0.1", .runDate = "12-21-2026",
                       .runTime = "10:00:00", .libraryShown = "C:\\E1", .fontLibShown = "", .stampOf = {}, .inform = {}};
    // clang-format on
    Inventory inv = takeInventory(r);
    // Headings, blank lines and totals appear even with nothing to list. The heading of the AFM
    // table is the exception: it needs at least one file. The callbacks may stay empty here, as no
    // file calls for a stamp or a message.
    std::vector<std::string> expected{
        "KIVANLIB phase 1 - v3.0.0.1 - SCORE Library Analyzis",
        "Date and time. . . . . . . . . . 12-21-2026 10:00:00",
        "SCORE(4) library path  . . . . . C:\\E1",
        "Number of FMnn.PSC files . . . . 0",
        "",
        " ",
        "There is no path for AFM files known to KIV",
        " ",
        "",
        "Number of SCORE(4) DRW files . . 0",
        "",
        "",
        "Number of symbols  . . . . . . . 0",
        "Number of truncated member names 0",
        "",
        "WinScore FontLib path  . . . . . C:\\E3",
        "Number of FMnn.FMT files . . . . 0",
        "",
        "",
        "WinScore ScorLib path  . . . . . C:\\E2",
        "",
        "Number of WinScore DRW files . . . 0",
        "",
        "",
        "Number of symbols  . . . . . . . 0",
        "Number of truncated member names 0",
        "Number of errors . . . . . . . . 0",
    };
    EXPECT_EQ(inv.summary, expected);
    // Both sections of the work file keep their heading and closing blank line without any font
    // between them.
    EXPECT_EQ(inv.work,
              (std::vector<std::string>{"_00PSC files - Library = C:\\E1", "", "_00FMT files - Library = ", ""}));
}

TEST(SymbolRange, FromTheLibraryName) {
    struct Case {
        const char* name;
        bool winScore;
        const char* range;
    };
    // LIBSB gives 1 x 260 + 1 x 10 = 270 and LBXTC1 gives 2 x 260 + 2 x 10 = 540. The blank
    // results come from a letter before R, a wrong prefix, one character too many, and an older
    // name read as the WinScore layout.
    for (const Case& c : std::vector<Case>{{"LIBRA.DRW", false, "0000:0009"},
                                           {"LIBZZ.DRW", false, "2330:2339"},
                                           {"libsb.drw", false, "0270:0279"},
                                           {"LIBQA.DRW", false, "         "},
                                           {"MYLIB.DRW", false, "         "},
                                           {"LIBRAA.DRW", false, "         "},
                                           {"LBXTC1.DRW", true, "0540:0549"},
                                           {"LIBRA.DRW", true, "         "}})
        EXPECT_EQ(symbolRange(c.name, c.winScore), c.range) << c.name;
}

}  // namespace
}  // namespace kivanli1
