#include "finder_settings.h"
#include "font_tables.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kivfind {
namespace {

TEST(FinderSettings, ExactKeysLeadingNumbersLastLineWins) {
    kiv::testkit::ProgramFolder folder;
    // Only the exact spelling libPath= counts: the starred line, the upper-case key and the key
    // with a blank are passed over, so the second plain line wins.
    folder.write("KIV/KIVCNTRL.INI",
                 "[UserSettings]\r\nlibPath=C:\\FIRST\r\n*libPath=C:\\COMMENT\r\nlibPath=C:\\LIB\r\nLIBPATH=C:\\UP\r\n"
                 "libPath =C:\\BLANK\r\n");
    folder.write("KIV/KIVPROJ.PRO",
                 "* options\r\nPageNumberFont=2.5\r\nPageNumberSize=201.1\r\nBarNumberFont=1\r\nBarNumberSize=201x\r\n"
                 "FontPreference=psc\r\nFontPreference=PSC\r\nPageNumberFont=99999\r\n");
    FinderSettings s;
    loadINI("C:\\KIV\\KIVCNTRL.INI", s);
    loadGlobals("C:\\KIV\\KIVPROJ.PRO", s);
    EXPECT_EQ(s.libraryFolder, "C:\\LIB");
    EXPECT_EQ(s.pageNumberFont, 0);  // beyond 16 bits
    EXPECT_EQ(s.pageNumberSize, 201.1f);
    EXPECT_EQ(s.barNumberFont, 1);
    EXPECT_EQ(s.barNumberSize, 201.0f);
    EXPECT_EQ(s.fontPreference, "PSC");
    // A fresh struct and a file with 2.5 alone, since the later 99999 above hides the rounding.
    FinderSettings none;
    folder.write("KIV/KIVPROJ.PRO", "PageNumberFont=2.5\r\n");
    loadGlobals("C:\\KIV\\KIVPROJ.PRO", none);
    EXPECT_EQ(none.pageNumberFont, 2);  // half to even
    EXPECT_EQ(none.fontPreference, "");
}

// Builds a file that passes as font metrics at the default 694 bytes: two leading marks, then the
// name padded with blanks to 28. The name may have at most 28 characters, or the unsigned padding
// length wraps round.
std::string metricFile(const std::string& name, size_t size = 694) {
    std::string bytes(size, '\0');
    bytes[0] = 'K';
    bytes[1] = static_cast<char>(129);
    std::string padded = name + std::string(28 - name.size(), ' ');
    bytes.replace(2, 28, padded);
    return bytes;
}

TEST(FontTables, MetricFilesUpToTheFirstInvalidOne) {
    kiv::testkit::ProgramFolder folder;
    folder.write("LIB/FM03.PSC", metricFile("  Times Roman"));
    folder.write("LIB/FM05.PSC", metricFile("TimeScore"));
    auto table = readScoreFontNames("C:\\LIB");
    EXPECT_EQ(table[3], "Times Roman");
    EXPECT_EQ(table[4], "");
    EXPECT_EQ(table[5], "TimeScore");
    EXPECT_EQ(readScoreFontNames("C:\\LIB\\")[5], "TimeScore");  // a trailing "\" is not doubled
    EXPECT_EQ(readScoreFontNames("")[3], "");
    // One byte longer, FM04 is present but invalid and ends the reading, so FM03 stays and FM05 is
    // lost. While FM04 was absent, the gap was simply passed over.
    folder.write("LIB/FM04.PSC", metricFile("Long", 695));
    table = readScoreFontNames("C:\\LIB");
    EXPECT_EQ(table[3], "Times Roman");
    EXPECT_EQ(table[5], "");
    EXPECT_TRUE(existWindowsFont({"Arial", "Couriere Cyr"}, "Couriere Cyr"));
    EXPECT_FALSE(existWindowsFont({"Arial", "Couriere Cyr"}, "couriere cyr"));
}

}  // namespace
}  // namespace kivfind
