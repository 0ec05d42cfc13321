/*
 * Checks the settings readers, the failure boxes and the search beside SCORE by writing small
 * files into a test folder and looking at the state that started() returns. Files that a test does
 * not write come from the fixture, so each test replaces only what it is about.
 */
#include "skore_settings.h"

#include "skore_test_support.h"

namespace kivskore {
namespace {

using kiv::testkit::crlf;
using kiv::testkit::endsProgram;

class SkoreSettingsTest : public kiv::testkit::SkoreTest {};

TEST_F(SkoreSettingsTest, ControlKeysMatchInAnyCaseAndKeepTheirValues) {
    // The lines cover a key in small letters, blanks around keys, a comment, a key without "=" and
    // repeated keys. Of the two ScorlasPath entries the later one has to win.
    folder.write("KIV/KIVCNTRL.INI",
                 crlf({"[UserSettings]", "scorepath=C:\\Score 4\\SCOR4.EXE ", "PagePath =C:\\X\\PAGE.EXE",
                       "* ScorlasPath=C:\\COMMENT.EXE", " WorkDrive=D:\\", "WorkDrive", "WorkDrive=C:\\",
                       "ScorlasPath=C:\\ONE.EXE", "ScorlasPath=C:\\TWO.EXE", "NotepadPath=notepad.exe",
                       "JustPath=C:\\J.EXE", "ScoreEngineProgramPath=C:\\SE\\D.EXE"}));
    SkoreState s = started();
    // The blank at the end of the value is kept. It does not reach scoreFolder, which is cut after
    // the last backslash.
    EXPECT_EQ(s.settings.scorePath, "C:\\Score 4\\SCOR4.EXE ");
    EXPECT_EQ(s.settings.pagePath, "");  // the key ends in a blank and matches nothing
    EXPECT_EQ(s.settings.workDrive, "C:\\");
    EXPECT_EQ(s.settings.scorlasPath, "C:\\TWO.EXE");
    EXPECT_EQ(s.settings.notepadPath, "notepad.exe");
    EXPECT_EQ(s.settings.scoreEngineProgramPath, "C:\\SE\\D.EXE");
    EXPECT_EQ(s.scoreFolder, "C:\\Score 4\\");
}

TEST_F(SkoreSettingsTest, WarnOnPathLengthIsTheLeadingNumber) {
    // The empty line stands for a file without the option, which must give the default 0. With 2.6
    // the result 3 shows rounding, not truncation.
    for (auto [line, value] : std::vector<std::pair<std::string, int>>{
             {"WarnOnPathLength=1abc", 1}, {"WarnOnPathLength=abc", 0}, {"", 0}, {"warnonpathlength=2.6", 3}}) {
        folder.write("KIV/KIVPROJ.PRO", crlf({"* project", "MusDirectory=C:\\Mus", line}));
        SkoreState s = started();
        EXPECT_EQ(s.settings.warnOnPathLength, value) << line;
        EXPECT_EQ(s.settings.musDirectory, "C:\\Mus");
    }
}

TEST_F(SkoreSettingsTest, AMissingSettingsFileEndsTheProgramWithItsMessage) {
    folder.write("KIV/KIVPROJ.PRO", "");
    std::filesystem::remove(folder.programFolder() / "KIVPROJ.PRO");
    EXPECT_TRUE(endsProgram([&] { started(); }));
    // Now both files are missing, yet only one more box is expected, with the KIVCNTRL.INI
    // message: that file is read first and its failure ends the program before the project options
    // are tried.
    std::filesystem::remove(folder.programFolder() / "KIVCNTRL.INI");
    EXPECT_TRUE(endsProgram([&] { started(); }));
    // ASSERT stops the test here if the count is wrong, so the indexing below stays in range.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].prompt,
              "Project options [C:\\KIV\\KIVPROJ.PRO] could not be opened for input. Hit Enter to abort");
    EXPECT_EQ(boxes.boxes[0].style, 0);
    EXPECT_EQ(boxes.boxes[1].prompt, "Failed to open KIVCNTRL.INI. Hit OK to terminate");
    EXPECT_EQ(boxes.boxes[1].style, kiv::testkit::kCritical);
}

TEST_F(SkoreSettingsTest, TheScoreFolderAndItsProgramsBesideScore) {
    EXPECT_EQ(scoreFolderOf("C:\\SCORE\\SCORE.EXE"), "C:\\SCORE\\");
    EXPECT_EQ(scoreFolderOf("SCORE.EXE"), "SCORE.EXE");
    EXPECT_EQ(scoreFolderOf(""), "");
    // Both DRAW programs exist, so the first choice must win; JUST4.EXE is absent, so the search
    // must fall back to JUST.EXE.
    folder.write("SCORE/DRAW.EXE", "x");
    folder.write("SCORE/DRAW4.EXE", "x");
    folder.write("SCORE/JUST.EXE", "x");
    SkoreState s = started();
    EXPECT_EQ(s.drawProgram, "C:\\SCORE\\DRAW4.EXE");
    EXPECT_EQ(s.justProgram, "C:\\SCORE\\JUST.EXE");
    EXPECT_EQ(linkLines(s), (std::vector<std::string>{
                                "Score Path:       C:\\SCORE\\SCORE.EXE", "Page Path:        C:\\SCORE\\PAGE.EXE",
                                "Scorlas Path:     C:\\SCORE\\SCORLAS.EXE", "Draw Path:        C:\\SCORE\\DRAW4.EXE",
                                "Just Path:        C:\\SCORE\\JUST.EXE"}));
}

}  // namespace
}  // namespace kivskore
