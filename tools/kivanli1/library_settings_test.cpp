/*
 * Checks the settings reader and the start line on literal input, without files or a clock.
 */
#include "library_settings.h"

#include <gtest/gtest.h>

namespace kivanli1 {
namespace {

TEST(LibrarySettings, KeysUpperCasedValuesUntrimmedLaterWins) {
    // "libPath =" has a blank before the equals sign and so is a different key; it does not
    // replace "C:\LIB ", whose own trailing blank is kept.
    LibrarySettings s = readLibrarySettings({
        "[UserSettings]",
        "libPath=C:\\OLD",
        "libpath=C:\\LIB ",
        "libPath =C:\\NOT",
        "*AFMfilesPath=C:\\NOT",
        " AFMfilesPath=C:\\NOT",
        "AFMfilesPath",
        "AFMfilesPath=C:\\AFM",
        "WinScoreScorLibPath=C:\\WS\\SCORLIB",
        "WinScoreFontLibPath=C:\\WS\\FONTLIB",
        "NotepadPath=C:\\NOTEPAD.EXE",
    });
    EXPECT_EQ(s.libPath, "C:\\LIB ");
    EXPECT_EQ(s.afmPath, "C:\\AFM");
    EXPECT_EQ(s.winScoreScorLibPath, "C:\\WS\\SCORLIB");
    EXPECT_EQ(s.winScoreFontLibPath, "C:\\WS\\FONTLIB");
}

TEST(LibrarySettings, WhichLinesAreEntries) {
    // The split is at the first "=", so "C:\A=B" stays whole. An empty value still counts as an
    // entry and clears the earlier path.
    struct Case {
        std::vector<std::string> lines;
        std::string libPath;
    } cases[] = {
        {{"", "libPath=C:\\A=B"}, "C:\\A=B"},
        {{"libPath=C:\\A", "[libPath=C:\\B", "libPath"}, "C:\\A"},
        {{"libPath=C:\\A", "LIBPATH="}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(readLibrarySettings(c.lines).libPath, c.libPath) << c.lines.back();
}

TEST(LibrarySettings, StartLogLine) {
    kiv::platform::LocalDateTime t{};
    t.year = 2026;
    t.month = 3;
    t.day = 4;
    t.hour = 5;
    t.minute = 6;
    t.second = 7;
    // An empty symbol path leaves two blanks before "and"; single-digit parts are padded to two.
    EXPECT_EQ(
        startLogLine(t, "v3.0.0.1", {"C:\\LIB", "C:\\AFM", "", "C:\\WF"}),
        "03-04-2026 05:06:07 BEGIN KIVANLI1 v3.0.0.1 SCORE/SCOR4 library=C:\\LIB WinScore libraries:  and C:\\WF");
}

}  // namespace
}  // namespace kivanli1
