/*
 * Checks the parsing of the command text, the decision taken from a platform code and its text,
 * and the dropping of a doubled first character. The first two tests walk tables, and each check
 * prints its row's text, so a failure names its row and the later rows still run.
 */
#include "score_command.h"

#include "kivscore.h"

#include <gtest/gtest.h>

namespace kivscore {
namespace {

// In the row with A,B.MUS the last comma stands before C:\MUS\A.PMX and the one before it ahead of
// PMX, so the comma in A,B stays in the file. The marker alone leaves an empty text, which is
// valid; ",," leaves a text without a file, which is not.
TEST(ScoreCommand, SplitsAtTheLastTwoCommas) {
    struct Case {
        const char* text;
        const char* file;
        const char* type;
        const char* origin;
        bool forceDos;
        bool valid;
    } cases[] = {
        {"c:\\mus\\a.mus,,", "C:\\MUS\\A.MUS", "", "", false, true},
        {"C:\\MUS\\A.MUS,,FORCEDOSVERSION=YES", "C:\\MUS\\A.MUS", "", "", true, true},
        {"C:\\MUS\\A.MUS,,forcedosversion=yes", "C:\\MUS\\A.MUS", "", "", true, true},
        {".,,", ".", "", "", false, true},
        {"", "", "", "", false, true},
        {"FORCEDOSVERSION=YES", "", "", "", true, true},
        {"C:\\MUS\\A.MUS,", "C:\\MUS\\A.MUS", "", "", false, true},
        {"C:\\MUS\\A,B.MUS,PMX,C:\\MUS\\A.PMX", "C:\\MUS\\A,B.MUS", "PMX", "C:\\MUS\\A.PMX", false, true},
        {"C:\\MUS\\A.MUS", "", "", "", false, false},                                   // no comma: no file
        {"C:\\MUS\\A.MUS,C:\\X.PMX", "C:\\MUS\\A.MUS", "", "C:\\X.PMX", false, false},  // a file without its type
        {"C:\\MUS\\A.MUS,PMX,", "C:\\MUS\\A.MUS", "PMX", "", false, false},             // a type without its file
        {",,", "", "", "", false, false},
        // The marker counts only at the end, and nothing else is cut.
        {"FORCEDOSVERSION=YES,C:\\A.MUS,,", "FORCEDOSVERSION=YES,C:\\A.MUS", "", "", false, true},
    };
    for (const Case& c : cases) {
        ScoreCommand s = parseScoreCommand(c.text);
        EXPECT_EQ(s.file, c.file) << c.text;
        EXPECT_EQ(s.originatingType, c.type) << c.text;
        EXPECT_EQ(s.originatingFile, c.origin) << c.text;
        EXPECT_EQ(s.forceDos, c.forceDos) << c.text;
        EXPECT_EQ(s.valid(), c.valid) << c.text;
    }
}

// In each row the code is the first two characters of the text, or both are empty. Only 2K rows
// expect doubleFirst, and there the text decides: Service Pack 4 clears it, while Service Pack 3
// or no service pack sets it.
TEST(ScoreCommand, PlatformDecision) {
    struct Case {
        const char* code;
        const char* text;
        bool qualified;
        bool doubleFirst;
    } cases[] = {
        {"95", "95 Microsoft Windows 95", true, false},
        {"98", "98 Simulated ME", true, false},
        {"XP", "XP Microsoft Windows XP", true, false},
        {"VI", "VI", true, false},
        {"NT", "NT", true, false},
        {"32", "32", true, false},  // the bits line of a 32-bit Windows
        {"2K", "2K Microsoft Windows 2000 Professional (Version Service Pack 4 Build 2195)", true, false},
        {"2K", "2K Microsoft Windows 2000 Professional (Version Service Pack 3 Build 2195)", true, true},
        {"2K", "2K Microsoft Windows 2000 Professional (Build 2195)", true, true},
        {"64", "64", false, false},
        {"00", "00", false, false},
        {"W7", "W7 Microsoft Windows 7", false, false},
        {"SE", "SEW7 Microsoft Windows 7 Server", false, false},
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        PlatformDecision d = platformDecision(c.code, c.text);
        // The message shows the text because three rows share the code 2K.
        EXPECT_EQ(d.qualified, c.qualified) << c.text;
        EXPECT_EQ(d.doubleFirst, c.doubleFirst) << c.text;
    }
}

// One character goes, and only when the first two are equal: "CCC:" still keeps two of its three.
// Texts of one character or none have no pair to compare and come back unchanged.
TEST(ScoreCommand, ADoubledFirstCharacterIsDropped) {
    EXPECT_EQ(withoutDoubledFirst("CC:\\A.MUS"), "C:\\A.MUS");
    EXPECT_EQ(withoutDoubledFirst("C:\\A.MUS"), "C:\\A.MUS");
    EXPECT_EQ(withoutDoubledFirst(".."), ".");
    EXPECT_EQ(withoutDoubledFirst("."), ".");
    EXPECT_EQ(withoutDoubledFirst(""), "");
    EXPECT_EQ(withoutDoubledFirst("CCC:\\A.MUS"), "CC:\\A.MUS");
}

}  // namespace
}  // namespace kivscore
