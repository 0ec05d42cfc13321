// The folder picker KIVFOLDR.EXE driven through its panel.
#include "common/program_version.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv {
namespace {

// The comma after each key's value matters: a FILE= at the end of the text without one counts as
// missing, as a later test shows.
const char* kCall = "REMARK=Select initial MUS folder,STARTDIR=C:\\KIV\\,FILE=KIVFOLDR.KIV,DEBUG=NO";
// The date and time are those the fixture puts into KIV_CLOCK, in another notation. Change both
// together.
const char* kHeader = "* KIV folder selection. File created on 12-21-2026 at 10:00:00";

// "v1.00" and the build date, from the stamp in the executable.
struct Stamp {
    std::string version, date;
};
// The minor number is padded to two digits: 5 gives ".05" and 12 gives ".12".
Stamp stamp() {
    ProgramVersion v = testkit::distVersion("KIVFOLDR.EXE");
    std::string minor = std::to_string(v.minor);
    std::string text(1, 'v');
    text += std::to_string(v.major);
    text += minor.size() < 2 ? ".0" : ".";
    text += minor;
    return {text, v.buildDate};
}

// The left edge centres the panel on a screen 28800 wide: (28800 - 10812) / 2 = 8994. Only the
// height varies between the tests that use this line.
std::string showLine(int height) {
    return "show frmSelectFolder \"KivFoldr - Select folder - " + stamp().version + "\" at 8994,0 size 10812x" +
           std::to_string(height);
}

// Fixes the clock for the sessions, so that the heading of the answer and the marker file can be
// compared as exact text.
class FolderPicker : public ::testing::Test {
protected:
    FolderPicker() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    // Runs even when an assertion has ended the test early, so the fixed clock does not reach
    // other tests in this process.
    ~FolderPicker() override { ::unsetenv("KIV_CLOCK"); }
    void SetUp() override {
        // The mixed case of Score is used later: the answer must give the name as it stands on
        // disk, not as it was typed.
        runner.folder().write("MUS/Score/x.txt", "x");
        runner.folder().write("MUS/Parts/y.txt", "y");
    }
    // Compares the whole file: the heading, marked when cancelled, and the folder line, both with
    // their line ends. A cancel still has a second line, which is empty.
    bool answered(const std::string& folder, bool cancelled = false) {
        std::string expected = std::string(kHeader) + (cancelled ? " - user canceled" : "") + "\r\n" + folder + "\r\n";
        return runner.folder().read("KIV/KIVFOLDR.KIV") == expected;
    }
    testkit::SessionRunner runner;
};

TEST_F(FolderPicker, SelectAnswersWithTheHighlightedFolder) {
    auto r = runner.run("KIVFOLDR.EXE", kCall,
                        "start KIVFOLDR.EXE\n"
                        "expect Text1 \"Select initial MUS folder\"\n"
                        "expect dirFolder path C:\\KIV\n"
                        "open dirFolder C:\\MUS\n"
                        "click cmdSelect\n"
                        "end KIVFOLDR.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The full transcript is compared, so an unexpected message box or move would fail the test.
    // The expect steps leave no line in it, while the actions appear after "> ".
    EXPECT_EQ(r.transcript, std::string("start KIVFOLDR.EXE \"") + kCall + "\" in C:\\KIV\n" + showLine(15600) +
                                "\n"
                                "> open dirFolder C:\\MUS\n"
                                "> click cmdSelect\n"
                                "end KIVFOLDR.EXE status 0\n");
    EXPECT_TRUE(answered("C:\\MUS")) << runner.folder().read("KIV/KIVFOLDR.KIV");
}

TEST_F(FolderPicker, PlacedAndSizedFromThePrimaryMonitorsWorkArea) {
    // The primary work area is 1280 wide and 1024 - 30 = 994 high. At 15 units to the pixel that
    // makes a height of 14910 and a left edge of (19200 - 10812) / 2 = 4194. The second monitor
    // must have no effect.
    runner.setPlatformSettings(
        "[Monitors]\n"
        "Monitor1=0,0,1280,1024\n"
        "WorkArea1=0,30,1280,1024\n"
        "Monitor2=1280,0,3200,1080\n"
        "WorkArea2=1280,0,3200,1040\n");
    auto r = runner.run("KIVFOLDR.EXE", kCall, "expect cmdCancel top 13710\nclick cmdCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines()[1],
              "show frmSelectFolder \"KivFoldr - Select folder - " + stamp().version + "\" at 4194,0 size 10812x14910");
}

// Highlighting a folder is enough to choose it; it need not be opened. The root keeps its
// backslash, and going to Z and back returns to the folder that was current on C.
TEST_F(FolderPicker, TheFolderAsTheListGivesIt) {
    struct Case {
        const char* steps;
        const char* folder;
    } cases[] = {
        {"open dirFolder c:\\mus\nselect dirFolder score\nmenu mnuSelect\n", "C:\\MUS\\Score"},
        {"open dirFolder C:\\MUS\\Parts\nselect dirFolder C:\\\nclick cmdSelect\n", "C:\\"},
        {"select drvFolder z:\nexpect dirFolder path Z:\\\nselect drvFolder c:\nclick cmdSelect\n", "C:\\KIV"},
    };
    // The cases share one folder and so one answer file. Their expected folders differ, so an
    // answer left by the case before cannot pass for the new one.
    for (const Case& c : cases) {
        auto r = runner.run("KIVFOLDR.EXE", kCall, c.steps);
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_TRUE(answered(c.folder)) << c.steps << runner.folder().read("KIV/KIVFOLDR.KIV");
    }
}

TEST_F(FolderPicker, CancelAnswersWithAnEmptyFolder) {
    for (const char* step : {"click cmdCancel\n", "menu mnuCancel\n"}) {
        // Another folder is opened before the cancel, to show that it does not find its way into
        // the answer.
        auto r = runner.run("KIVFOLDR.EXE", kCall, std::string("open dirFolder C:\\MUS\n") + step);
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_TRUE(answered("", true)) << runner.folder().read("KIV/KIVFOLDR.KIV");
    }
}

// Unlike Cancel, the close box writes no answer file, yet the program still ends with status 0.
TEST_F(FolderPicker, ClosingThePanelLeavesNoAnswer) {
    auto r = runner.run("KIVFOLDR.EXE", kCall, "close frmSelectFolder\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(runner.folder().exists("KIV/KIVFOLDR.KIV"));
    EXPECT_EQ(r.lines().back(), "end KIVFOLDR.EXE status 0");
}

// The three runs share one folder, because the marker file written by the first decides the height
// in the second, and its removal there decides the third.
TEST_F(FolderPicker, TheNinetyPercentMarkerDecidesTheNextStart) {
    // 90 percent of 15600 is 14040, the height in the move line. The two size buttons take turns:
    // the one for the present size is disabled.
    auto r = runner.run("KIVFOLDR.EXE", kCall,
                        "expect Command1 disabled\n"
                        "click cmdHalf\n"
                        "expect cmdHalf disabled\n"
                        "expect Command1 enabled\n"
                        "expect cmdSelect top 12340\n"
                        "expect dirFolder height 12715\n"
                        "click cmdCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(
        r.transcript.find(showLine(15600) + "\n> click cmdHalf\nmove frmSelectFolder at 8994,0 size 10812x14040\n"),
        std::string::npos)
        << r.transcript;
    EXPECT_EQ(runner.folder().read("KIV/KivNamesSmallPanel.wrk"), "12-21-2026 - 10:00:00\r\n");

    // The panel is shown at 14040 straight away, with no move before the click. Command1 restores
    // the full height and deletes the marker.
    r = runner.run("KIVFOLDR.EXE", kCall,
                   "expect cmdHalf disabled\n"
                   "click Command1\n"
                   "expect frmSelectFolder height 15600\n"
                   "click cmdCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(
        r.transcript.find(showLine(14040) + "\n> click Command1\nmove frmSelectFolder at 8994,0 size 10812x15600\n"),
        std::string::npos)
        << r.transcript;
    EXPECT_FALSE(runner.folder().exists("KIV/KivNamesSmallPanel.wrk"));

    r = runner.run("KIVFOLDR.EXE", kCall, "click cmdCancel\n");
    EXPECT_NE(r.transcript.find(showLine(15600)), std::string::npos) << r.transcript;
}

TEST_F(FolderPicker, AMarkerThatCannotBeWrittenIsToldAndThePanelStillShrinks) {
    // A directory under the marker's name makes creating the file fail.
    std::filesystem::create_directories(runner.folder().programFolder() / "KivNamesSmallPanel.wrk");
    auto r = runner.run("KIVFOLDR.EXE", kCall,
                        "click cmdHalf\n"
                        "answer OK\n"
                        "expect frmSelectFolder height 14040\n"
                        "click cmdCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Information OK title \"KivFolder\" \"Creation of file 'KivNamesSmallPanel.wrk' "
                                "failed.\" -> OK\n"),
              std::string::npos)
        << r.transcript;
}

TEST_F(FolderPicker, BadCommandTextsAreRefusedWithTheirMessages) {
    // An empty STARTDIR appears as [\] because a backslash is added before the check. A file given
    // as STARTDIR is refused like a missing folder. With STARTDIR=* the folder check is passed, so
    // those cases reach the check of FILE=, which refuses both kinds of slash.
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"", "KivFolder is not designed to work stand-alone. Hit OK to terminate."},
        {"REMARK=x,FILE=A.KIV,", "Invalid processor call. No valid STARTDIR= defined [\\]. Hit OK to terminate."},
        {"STARTDIR=C:\\NOWHERE,FILE=A.KIV,",
         "Invalid processor call. No valid STARTDIR= defined [C:\\NOWHERE\\]. Hit OK to terminate."},
        {"STARTDIR=C:\\KIV\\KIVFOLDR.EXE,FILE=A.KIV,",
         "Invalid processor call. No valid STARTDIR= defined [C:\\KIV\\KIVFOLDR.EXE\\]. Hit OK to terminate."},
        {"STARTDIR=*,FILE=..\\KIVCNTRL.INI,",
         "Invalid processor call. FILE= must be a file name without a folder [..\\KIVCNTRL.INI]. Hit OK to terminate."},
        {"STARTDIR=*,FILE=C:\\WINDOWS\\WIN.INI,",
         "Invalid processor call. FILE= must be a file name without a folder [C:\\WINDOWS\\WIN.INI]. Hit OK to "
         "terminate."},
        {"STARTDIR=*,FILE=MUS/A.KIV,",
         "Invalid processor call. FILE= must be a file name without a folder [MUS/A.KIV]. Hit OK to terminate."},
    };
    for (const Case& c : cases) {
        auto r = runner.run("KIVFOLDR.EXE", c.command, "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Exactly three lines: the panel is not shown, and the status is 1 instead of 0.
        EXPECT_EQ(r.lines(), (std::vector<std::string>{
                                 "start KIVFOLDR.EXE \"" + std::string(c.command) + "\" in C:\\KIV",
                                 "msgbox Critical OK title \"KivFolder\" \"" + std::string(c.message) + "\" -> OK",
                                 "end KIVFOLDR.EXE status 1"}));
        EXPECT_FALSE(runner.folder().exists("KIV/KIVFOLDR.KIV")) << c.command;
        // Neither the default answer file nor the one named in the call may be left behind.
        EXPECT_FALSE(runner.folder().exists("KIV/A.KIV")) << c.command;
    }
}

TEST_F(FolderPicker, AFileKeyWithoutItsCommaIsMissingAndTheDefaultAnswers) {
    // X.KIV lacks its closing comma. That is no reason to stop: the message is for information,
    // and the panel opens with the default file name.
    auto r = runner.run("KIVFOLDR.EXE", "STARTDIR=C:\\MUS,FILE=X.KIV",
                        "expect msgbox \"Missing FILE=\"\n"
                        "answer OK\n"
                        "click cmdSelect\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines()[1],
              "msgbox Information OK title \"KivFolder\" \"Missing FILE= parameter. Assumed FILE=KIVFOLDR.KIV\" -> OK");
    // The answer lands in STARTDIR; the lists opened on the folder current at the start.
    EXPECT_EQ(runner.folder().read("MUS/KIVFOLDR.KIV"), std::string(kHeader) + "\r\nC:\\KIV\r\n");
    EXPECT_FALSE(runner.folder().exists("MUS/X.KIV"));
}

TEST_F(FolderPicker, DebugShowsTheCallAndTheChoice) {
    // STARTDIR and FILE are turned into capitals, while REMARK keeps its spelling in its own line
    // of the message. STARTDIR also gains a closing backslash.
    auto r = runner.run("KIVFOLDR.EXE", "REMARK=Select Folder,STARTDIR=c:\\mus,FILE=pick.kiv,DEBUG=YES",
                        "answer OK\n"
                        "dblclick frmSelectFolder\n"
                        "answer OK\n"
                        "open dirFolder C:\\MUS\\Parts\n"
                        "click cmdSelect\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    auto lines = r.lines();
    // The start, the show and the end, three actions and three message boxes. The count must hold
    // before the fixed positions 1, 4 and 7 are read.
    ASSERT_EQ(lines.size(), 9u) << r.transcript;
    // The breaks in these messages are <LF><CR>, in that order, and the comparison depends on it.
    EXPECT_EQ(
        lines[1],
        "msgbox Information OK title \"KivFolder\" \"REMARK=SELECT FOLDER,STARTDIR=C:\\MUS,FILE=PICK.KIV,DEBUG=YES"
        "<LF><CR>REMARK=Select Folder<LF><CR>STARTDIR=C:\\MUS\\<LF><CR>FILE=PICK.KIV\" -> OK");
    EXPECT_EQ(lines[4],
              "msgbox Information OK title \"KivFolder\" \"Current directory = C:\\MUS<LF><CR><LF><CR>"
              "Compile date: " +
                  stamp().date + "\" -> OK");
    EXPECT_EQ(lines[7], "msgbox Information OK title \"KivFolder\" \"Selected folder: C:\\MUS\\Parts\" -> OK");
    EXPECT_TRUE(runner.folder().exists("MUS/PICK.KIV"));
}

TEST_F(FolderPicker, ADriveThatCannotBeReadLeavesBothListsWhereTheyWere) {
    runner.folder().addDrive('D', false);  // a drive whose folder is not there
    // Choosing the unreadable D puts the drive list back to C and leaves the folder list alone, so
    // Select still answers with C:\KIV.
    auto r = runner.run("KIVFOLDR.EXE", kCall,
                        "start KIVFOLDR.EXE\n"
                        "select drvFolder d:\n"
                        "expect drvFolder drive c:\n"
                        "expect dirFolder path C:\\KIV\n"
                        "click cmdSelect\n"
                        "end KIVFOLDR.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(answered("C:\\KIV"));
}

}  // namespace
}  // namespace kiv
