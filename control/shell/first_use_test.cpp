/*
 * Checks which links follow from a SCORE program's path and which file names pass for the outside
 * tools. The link tests write files into a ProgramFolder and then run deriveFromScorePath through
 * derived(), so a filled or empty link shows whether a file was needed for it. A file written as
 * SCORE/PAGE.EXE is the one the code meets as C:\SCORE\PAGE.EXE. The tool names are judged without
 * writing any file.
 */
#include "control/shell/first_use.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

using settings::ControlSettings;

ControlSettings derived(const std::string& scorePath) {
    ControlSettings links;
    links.scorePath = scorePath;
    deriveFromScorePath(links);
    return links;
}

TEST(FirstUseLinks, Score3BringsItsCompanionsFromItsFolderAndLibFromTheDriveRoot) {
    testkit::ProgramFolder folder;
    for (const char* f : {"SCORE/SCORE.EXE", "SCORE/PAGE.EXE", "SCORE/JUST.EXE", "HLP/CODE01.HLP", "LIB/FM00.PSC"})
        folder.write(f, "x");
    ControlSettings l = derived("C:\\SCORE\\SCORE.EXE");
    EXPECT_EQ(l.pagePath, "C:\\SCORE\\PAGE.EXE");
    // No SCORLAS file was written, so this link is empty while its neighbours are filled.
    EXPECT_EQ(l.scorlasPath, "");
    EXPECT_EQ(l.justPath, "C:\\SCORE\\JUST.EXE");
    EXPECT_EQ(l.libPath, "C:\\LIB");
    EXPECT_EQ(l.hlpPath, "C:\\HLP");
    // PREF.SCR was not written either, yet its path is kept: this link does not depend on the file
    // being there.
    EXPECT_EQ(l.preferenceFilePath, "C:\\LIB\\PREF.SCR");
}

TEST(FirstUseLinks, AMissingLibraryEmptiesTheLibraryButNotThePreferenceFile) {
    testkit::ProgramFolder folder;
    folder.write("SCORE/SCORE.EXE", "x");
    ControlSettings l = derived("C:\\SCORE\\SCORE.EXE");
    EXPECT_EQ(l.libPath, "");
    EXPECT_EQ(l.hlpPath, "");
    EXPECT_EQ(l.preferenceFilePath, "C:\\LIB\\PREF.SCR");
}

TEST(FirstUseLinks, Score4KeepsEverythingInItsOwnFolderAndTestsNoLibrary) {
    testkit::ProgramFolder folder;
    for (const char* f : {"APPS/SCOR4/SCOR4.EXE", "APPS/SCOR4/PAGE4.EXE", "APPS/SCOR4/SCORLAS4.EXE",
                          "APPS/SCOR4/JUST4.EXE", "APPS/SCOR4/HLP/COD01-4.HLP"})
        folder.write(f, "x");
    ControlSettings l = derived("C:\\APPS\\SCOR4\\SCOR4.EXE");
    EXPECT_EQ(l.pagePath, "C:\\APPS\\SCOR4\\PAGE4.EXE");
    EXPECT_EQ(l.scorlasPath, "C:\\APPS\\SCOR4\\SCORLAS4.EXE");
    EXPECT_EQ(l.justPath, "C:\\APPS\\SCOR4\\JUST4.EXE");
    // Nothing was put in LIB here and the path still stands; with SCORE 3 the same gap empties it.
    EXPECT_EQ(l.libPath, "C:\\APPS\\SCOR4\\LIB");
    EXPECT_EQ(l.hlpPath, "C:\\APPS\\SCOR4\\HLP");
    EXPECT_EQ(l.preferenceFilePath, "C:\\APPS\\SCOR4\\LIB\\PREF-4.SCR");
}

TEST(FirstUseLinks, AnyOtherProgramImpliesNothing) {
    testkit::ProgramFolder folder;
    folder.write("SCORE/PAGE.EXE", "x");
    // The first path ends in SCORE.EXE but has no backslash right before it, the second has no
    // folder, the third goes on after .EXE and the last is empty. PAGE.EXE is present in C:\SCORE,
    // so a missing file cannot explain why the first gives no page link.
    for (const char* p : {"C:\\SCORE\\MYSCORE.EXE", "SCORE.EXE", "C:\\SCORE\\SCORE.EXE.BAK", ""}) {
        ControlSettings l = derived(p);
        EXPECT_EQ(l.pagePath + l.libPath + l.hlpPath + l.preferenceFilePath, "") << p;
    }
    EXPECT_EQ(derived("c:\\score\\score.exe").pagePath, "c:\\score\\PAGE.EXE");  // the test ignores case
}

TEST(FirstUseLinks, NamesOfTheOutsideTools) {
    // LASCOR needs digits and nothing else after it: LASCOR12 passes, LASCOR7X and plain LASCOR do
    // not. SEPS4ID may be followed by more, as in SEPS4ID2, while LJ may not.
    struct Case {
        OutsideTool tool;
        const char* path;
        bool accepted;
    } cases[] = {
        {OutsideTool::Accs, "C:\\ACCS\\ACCS.EXE", true},
        {OutsideTool::Accs, "C:\\ACCS\\MYACCS.EXE", false},
        {OutsideTool::LJ, "c:\\lj\\lj.exe", true},
        {OutsideTool::LJ, "C:\\LJ\\LJ2.EXE", false},
        {OutsideTool::Beam, "C:\\TOOLS\\BEAM.EXE", true},
        {OutsideTool::MidiScor, "C:\\MIDI\\MIDISCOR.EXE", true},
        {OutsideTool::MidiScor, "C:\\MIDI\\MIDISCORE.EXE", false},
        {OutsideTool::Lascor, "C:\\LASCOR\\LASCOR12.EXE", true},
        {OutsideTool::Lascor, "C:\\LASCOR\\LASCOR7X.EXE", false},
        {OutsideTool::Lascor, "C:\\LAS\\LASER12.EXE", false},
        {OutsideTool::Lascor, "C:\\LASCOR\\LASCOR.EXE", false},
        {OutsideTool::Seps4id, "C:\\EPS\\SEPS4ID.EXE", true},
        {OutsideTool::Seps4id, "C:\\EPS\\SEPS4ID2.EXE", true},
        {OutsideTool::Seps4id, "C:\\EPS\\SEPS.EXE", false},
    };
    for (const Case& c : cases) EXPECT_EQ(acceptsToolName(c.tool, c.path), c.accepted) << c.path;
}

}  // namespace
}  // namespace kiv::shell
