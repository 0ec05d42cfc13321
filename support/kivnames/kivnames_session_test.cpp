// KIVNAMES.EXE driven through its panels in a temporary program folder: the
// first panel with its dialogs, the selection panel's three ways, the date
// panel, and the refusals of bad calls.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kivnames {
namespace {

namespace testkit = kiv::testkit;
namespace platform = kiv::platform;

// The call used when a test gives none: every field is filled in, the music folder is the one
// SetUp creates, and debugging is off. Its message text is expected again in the selection panel.
const std::string kCall =
    "STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select Score music file(s)";

// The version and build date come from distVersion rather than from fixed text, so the expected
// captions and titles follow the program under test.
kiv::ProgramVersion stamp() { return kiv::testkit::distVersion("KIVNAMES.EXE"); }
std::string versionText() { return kiv::versionText(stamp()); }
// The title of boxes that are given settings_.title(). Boxes opened without a title show plain
// "KivNames", and the expectations below keep the two apart.
std::string title() { return "KivNames " + versionText(); }

// The bytes of a small valid music file. Its length of 50 bytes is what the date panel test
// expects in the size column.
std::string music() { return kiv::music::MusicFileBuilder().item({1, 1, 10, 5, 20}).trailer().bytes(); }

// Looks for the text anywhere in the transcript, for tests in which the surrounding lines do not
// matter; where the exact sequence counts, lines() is compared instead.
bool has(const testkit::SessionResult& r, const std::string& text) {
    return r.transcript.find(text) != std::string::npos;
}

// Gives each test a program folder with six .MUS files, one .PAG file and README, which has no
// suffix. Later counts rest on this: 6 for MUS, 1 for PAG and 8 for all. The runner belongs to the
// fixture object, so files and profile settings made by one run are still there for the next run
// in the same test.
class KivNamesSession : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A.MUS", "B.MUS", "C.MUS", "D.MUS", "E.MUS", "F.MUS", "X.PAG"})
            runner.folder().write(std::string("MUS/") + name, music());
        runner.folder().write("MUS/README", "Music files of the tests\r\n");
        // A fixed OS entry for the start-up, which reads an OS code before it sets the panel's
        // height; the sizes expected below were written for this one.
        runner.folder().write("WINDOWS/WIN.INI", "[KIV]\r\nOS=XP\r\n");
    }

    testkit::SessionResult run(const std::string& script, const std::string& call = kCall) {
        return runner.run("KIVNAMES.EXE", call, script);
    }
    std::string names(const std::string& file = "NAMES.KIV") { return runner.folder().read("KIV/" + file); }
    bool namesExist(const std::string& file = "NAMES.KIV") { return runner.folder().exists("KIV/" + file); }
    // The default "(none)" tells a setting that was never written from one that holds "OFF".
    std::string kivNames(const char* key) { return platform::getProfileString("KivNames", key, "(none)"); }

    testkit::SessionRunner runner;
};

// The first panel.

TEST_F(KivNamesSession, OneFileThroughTheSingleFileDialog) {
    // Leaves an old names file behind, so that the comparison at the end also shows that its line
    // is gone and was not merely added to.
    runner.folder().write("KIV/NAMES.KIV", "C:\\OLD\\OLD.MUS 1\r\n");
    // A parent's test reads the same: the markers name where the selector starts and ends.
    auto r =
        run("start KIVNAMES.EXE\n"
            "expect Text1 \"C:\\KIV\\\"\n"
            "expect Text2 \"MUS\"\n"
            "expect Text3 \"C:\\MUS\\\"\n"
            "click Command3\n"
            "expect dialog \"Select single file\"\n"
            "choose file b.mus\n"
            "end KIVNAMES.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The full list of lines proves that nothing else happened, such as an extra message box. The
    // position is the centre of a screen of 1920 by 1080 pixels at 15 units each: (28800 - 7290) /
    // 2 = 10755 and (16200 - 6660) / 2 = 4770.
    EXPECT_EQ(r.lines(), (std::vector<std::string>{
                             "start KIVNAMES.EXE \"" + kCall + "\" in C:\\KIV",
                             "show frmSelectMain \"KivNames - Select file(s) - " + versionText() +
                                 "\" at 10755,4770 size 7290x6660",
                             "> click Command3",
                             "openfile title \"" + title() +
                                 " - Select single file\" filter \"All files (*.*)|*.*|Score music (*.mus)|*.mus|Score "
                                 "music (*.pag)|*.pag\" entry 2 in C:\\MUS\\ -> C:\\MUS\\b.mus",
                             "end KIVNAMES.EXE status 0",
                         }));
    // The script chose b.mus, but this names file holds the path in upper case.
    EXPECT_EQ(names(), "C:\\MUS\\B.MUS 1\r\n");
}

TEST_F(KivNamesSession, SeveralFilesThroughTheMultipleFileDialog) {
    // The files lie in the root of the drive, where the folder "C:\" keeps its backslash;
    // takeMultipleAnswer treats that case apart from other folders.
    for (const char* name : {"A.MUS", "B.MUS", "C.MUS"}) runner.folder().write(name, music());
    std::string root = "STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=C:\\,NAMESFILE=NAMES.KIV,DEBUG=NO";
    auto r = run("click Command4\nexpect dialog \"Select multiple files\"\nchoose files C.MUS a.mus B.MUS\n", root);
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r, "openfile title \"" + title() + " - Select multiple files\" filter")) << r.transcript;
    EXPECT_TRUE(has(r, " entry 2 in C:\\ multiple -> C:\\C.MUS C:\\a.mus C:\\B.MUS\n")) << r.transcript;
    // Upper case sorts before lower case: B.MUS, C.MUS, a.mus.
    EXPECT_EQ(names(), "C:\\B.MUS 1\r\nC:\\C.MUS 1\r\nC:\\A.MUS 1\r\n");

    // One file from the multiple dialog takes a branch of its own, in which the answer is a single
    // full path and not a folder followed by names.
    r = run("click Command4\nchoose files D.MUS\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(), "C:\\MUS\\D.MUS 1\r\n");
}

TEST_F(KivNamesSession, CancelLeavesNoNamesFile) {
    const std::string selectionFailed = "msgbox Information OK title \"" + title() +
                                        "\" \"Selection failed.<CR><LF>User canceled or too many files were selected."
                                        "<CR><LF>Only a limited number of files can be selected with this function."
                                        "<CR><LF>Retry with 'Select file(s) advanced'.\" -> OK";
    // Thirty names of 14 characters, each after a blank, and the folder C:\MUS make 6 + 30 * 15 =
    // 456 characters, well over the 260 of the dialog's buffer.
    std::string many;
    for (int i = 0; i < 30; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "LONGNAME%02d.MUS", i);
        runner.folder().write(std::string("MUS/") + name, music());
        many += std::string(" ") + name;
    }
    // The two cases with a failed box need a further click on Command2, because the multiple
    // dialog returns to the first panel after a cancel or an answer that is too long. The single
    // dialog ends the program at once.
    struct Case {
        const char* what;
        std::string script;
        bool failedBox;
    } cases[] = {
        {"Cancel", "click Command2\n", false},
        {"single dialog", "click Command3\nanswer Cancel\n", false},
        {"multiple dialog", "click Command4\nanswer Cancel\nanswer OK\nclick Command2\n", true},
        {"too many names", "click Command4\nchoose files" + many + "\nanswer OK\nclick Command2\n", true},
        {"advanced panel", "click Command5\nclick cmdSelectMusicFileReset\n", false},
        {"advanced menu", "click Command1\nmenu mnuCancel\n", false},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since the start of the run before has deleted it. Without it
        // the check for no names file would prove nothing.
        runner.folder().write("KIV/NAMES.KIV", "C:\\OLD\\OLD.MUS 1\r\n");
        auto r = run(c.script);
        EXPECT_TRUE(r.passed()) << c.what << "\n" << r.transcript;
        EXPECT_EQ(has(r, selectionFailed), c.failedBox) << c.what << "\n" << r.transcript;
        EXPECT_FALSE(namesExist()) << c.what;
    }
}

TEST_F(KivNamesSession, BadCallsAreRefusedAndNoOtherFileIsTouched) {
    // Stands for another file in the answer folder that a bad NAMESFILE= could reach; its content
    // is compared after each refused call.
    runner.folder().write("KIV/KIVCNTRL.INI", "settings\r\n");
    std::string vista =
        "<CR><LF>Hit OK to terminate.<CR><LF>This is a known problem in Vista when the installation "
        "directory has spaces in the path such as in 'Program Files'.<CR><LF>You will not have this "
        "problem when installing in C:\\KIV";
    // Each call stops at a different check or on a different form of bad value. In the last one
    // the comma in the music folder ends that value early, so KIVCNTRL.INI is read as the first
    // names file. That is a bare name, and just the repeated NAMESFILE= gets the call refused.
    struct Case {
        std::string call;
        std::string message;
    } cases[] = {
        {"", "KivNames cannot be executed other than when called by KIV routines. Hit OK to terminate."},
        {"STARTDIR=C:\\NOWHERE,NAMESFILE=NAMES.KIV,",
         "Invalid processor call. No valid STARTDIR= defined [C:\\NOWHERE\\]." + vista},
        {"STARTDIR=*,SUFFIX=MUSX,NAMESFILE=NAMES.KIV,",
         "Invalid processor call. No valid SUFFIX= defined [MUSX]. Hit OK to terminate."},
        {"STARTDIR=*,SUFFIX=M S,NAMESFILE=NAMES.KIV,",
         "Invalid processor call. No valid SUFFIX= defined [M S]. Hit OK to terminate."},
        {"STARTDIR=*,NAMESFILE=..\\KIV\\KIVCNTRL.INI,",
         "Invalid processor call. No valid NAMESFILE= defined [..\\KIV\\KIVCNTRL.INI]. Hit OK to terminate."},
        {"STARTDIR=*,NAMESFILE=C:\\KIV\\KIVCNTRL.INI,",
         "Invalid processor call. No valid NAMESFILE= defined [C:\\KIV\\KIVCNTRL.INI]. Hit OK to terminate."},
        // A music folder whose name holds a comma brings in a NAMESFILE= of its own.
        {"STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=C:\\X,NAMESFILE=KIVCNTRL.INI,\\,NAMESFILE=NAMES.KIV,DEBUG=NO",
         "Invalid processor call. No valid NAMESFILE= defined [KIVCNTRL.INI]. Hit OK to terminate."},
    };
    for (const Case& c : cases) {
        runner.folder().write("KIV/NAMES.KIV", "C:\\OLD\\OLD.MUS 1\r\n");
        auto r = run("answer OK\n", c.call);
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Three lines and no more: the start, the critical box and the end with status 1. The
        // panel never appears, because the refusal comes while the form is still loading.
        EXPECT_EQ(r.lines(),
                  (std::vector<std::string>{"start KIVNAMES.EXE \"" + c.call + "\" in C:\\KIV",
                                            "msgbox Critical OK title \"" + title() + "\" \"" + c.message + "\" -> OK",
                                            "end KIVNAMES.EXE status 1"}));
        EXPECT_EQ(runner.folder().read("KIV/KIVCNTRL.INI"), "settings\r\n") << c.call;
        EXPECT_TRUE(namesExist()) << c.call;  // refused before the old names file goes
    }
}

TEST_F(KivNamesSession, FoldersDefaultsAndTheDebugBox) {
    // With neither folder in the call both text boxes show "\", and the start is not refused
    // although the names file has no name either.
    auto r = run("expect Text1 \"\\\"\nexpect Text3 \"\\\"\nclick Command2\n", "DEBUG=NO");
    EXPECT_TRUE(r.passed()) << r.transcript;

    // "*" gives the current folder, here C:\KIV, and a music folder that does not exist falls back
    // to the start folder.
    r = run("expect Text1 \"C:\\KIV\\\"\nexpect Text2 \"\"\nexpect Text3 \"C:\\KIV\\\"\nclick Command2\n",
            "STARTDIR=*,SUFFIX=,MUSFOLDER=C:\\NOWHERE,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_TRUE(r.passed()) << r.transcript;

    // Puts a recorder in the place of NOTEPAD.EXE, so that the test can read how often the program
    // was started, in which folder and with what command text.
    testkit::Recorder notepad(runner.folder());
    notepad.install("NOTEPAD.EXE");
    // Checks three things in one call: a start folder without its last backslash, "*" for the
    // music folder, and DEBUG=YES inside the message text. The last one turns debugging on even
    // though the call also holds DEBUG=NO.
    std::string call = "STARTDIR=C:\\KIV,MUSFOLDER=*,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Say DEBUG=YES, then pick";
    r = run("answer OK\ndblclick frmSelectMain\nanswer OK\nclick Command3\nchoose file C:\\MUS\\A.MUS\n", call);
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r, "msgbox Information OK title \"" + title() + "\" \"Command=" + call +
                           "<CR><LF>STARTDIR=C:\\KIV\\<CR><LF>SUFFIX=<CR><LF>MUSFOLDER=C:\\KIV\\<CR><LF>"
                           "NAMESFILE=NAMES.KIV\" -> OK"))
        << r.transcript;
    EXPECT_TRUE(has(r, "msgbox Information OK title \"KivNames\" \"Compile date: " + stamp().buildDate + "\" -> OK"))
        << r.transcript;
    auto runs = notepad.runs();
    // Exactly one start is expected, and the assertion must stop the test here, since the next
    // line reads the first entry.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program + "|" + runs[0].folder + "|" + runs[0].commandText,
              "NOTEPAD.EXE|C:\\KIV| C:\\KIV\\NAMES.KIV");
    EXPECT_EQ(names(), "C:\\MUS\\A.MUS 1\r\n");
}

TEST_F(KivNamesSession, TheSuffixChoosesTheDialogEntryAndTheButtons) {
    // The suffix decides which entry of the dialog's filter is preselected: MUS gives entry 2 in
    // the tests above, PAG gives entry 3.
    auto r = run("click Command3\nanswer Cancel\n",
                 "STARTDIR=C:\\KIV\\,SUFFIX=PAG,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_TRUE(has(r, "Score music (*.pag)|*.pag\" entry 3 in C:\\MUS\\ -> Cancel")) << r.transcript;
    r =
        run("expect Command1 disabled\nexpect Command4 disabled\nexpect Command5 disabled\nexpect Command3 enabled\n"
            "click Command3\nchoose file A.XML\n",
            "STARTDIR=C:\\KIV\\,SUFFIX=XML,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r, "filter \"All files (*.*)|*.*|MusicXML file (*.xml)|*.xml\" entry 2 in C:\\MUS\\ ->"))
        << r.transcript;
    // Case counts in the suffix: "mus" in lower case is not taken for MUS and gets a "User type"
    // entry, while the buttons stay enabled.
    r = run("expect Command1 enabled\nclick Command3\nanswer Cancel\n",
            "STARTDIR=C:\\KIV\\,SUFFIX=mus,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_TRUE(has(r, "|User type (*.mus)|*.mus\" entry 2")) << r.transcript;
}

TEST_F(KivNamesSession, TheBypassBoxWritesOnWhenCheckedAndOffWhenCleared) {
    auto r = run("check chkBypassPanel\nclick Command2\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(kivNames("BypassFirstPanel"), "ON");
    // Sets a known starting value, and then both clicks are made in one run, so that the last one
    // decides what is stored.
    platform::writeProfileString("KivNames", "BypassFirstPanel", "OFF");
    r = run("check chkBypassPanel\nuncheck chkBypassPanel\nclick Command2\n");
    EXPECT_EQ(kivNames("BypassFirstPanel"), "OFF");

    platform::writeProfileString("KivNames", "BypassFirstPanel", "ON");
    // With the bypass on, the first panel is loaded but hidden. Checking the box in the second
    // panel turns the bypass off again, and closing that panel ends the program without a names
    // file.
    r =
        run("expect frmSelectMain hidden\nexpect chkShowIntermediatePanel unchecked\ncheck chkShowIntermediatePanel\n"
            "close frmSelectMusicFiles\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The panel is centred across the screen but starts at its top edge: (28800 - 12450) / 2 =
    // 8175, and 0.
    EXPECT_EQ(r.lines()[3], "show frmSelectMusicFiles \"KivNames select advanced - " + versionText() +
                                "\" at 8175,0 size 12450x7080");
    EXPECT_EQ(kivNames("BypassFirstPanel"), "OFF");
    EXPECT_EQ(r.lines().back(), "end KIVNAMES.EXE status 0");
    EXPECT_FALSE(namesExist());
}

TEST_F(KivNamesSession, NamesFilesOtherThanTheTwoGetTheLongPath) {
    // The content is a single letter and no music, which shows that the single file dialog takes a
    // file without checking its content. With NAMESEPS.KIV as the names file, the path keeps its
    // case and its blanks.
    runner.folder().write("MUS/Sub Folder/Long Name.eps", "x");
    auto r = run("click Command3\nchoose file \"C:\\MUS\\Sub Folder\\Long Name.eps\"\n",
                 "STARTDIR=C:\\KIV\\,SUFFIX=EPS,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMESEPS.KIV,DEBUG=NO");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names("NAMESEPS.KIV"), "C:\\MUS\\Sub Folder\\Long Name.eps 1\r\n");
}

TEST_F(KivNamesSession, AReadOnlyFileIsNamedAndCancelRemovesTheNamesFile) {
    // Only the middle one of the three files is read-only. The box must name that file and still
    // count all 3, and a Cancel in it must leave no names file.
    platform::setReadOnly("C:\\MUS\\B.MUS", true);
    auto r =
        run("click Command1\ndrag filSelectMusicFiles A.MUS C.MUS\nexpect msgbox \"C:\\MUS\\B.MUS\"\nanswer Cancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r, "msgbox Exclamation OKCancel title \"" + title() +
                           "\" \"You selected a 'read-only' file in a total of 3 file(s).<CR><LF>C:\\MUS\\B.MUS"))
        << r.transcript;
    EXPECT_FALSE(namesExist());
}

// The selection panel.

TEST_F(KivNamesSession, ADragTakesEveryFileItCoversAndAClickTakesOne) {
    // The first two cases cover the same files from opposite ends and must give the same list in
    // the same order. None of the scripts needs a button afterwards: the selection is complete
    // when the mouse action ends.
    struct Case {
        const char* steps;
        const char* names;
    } cases[] = {
        {"drag filSelectMusicFiles C.MUS F.MUS\n",
         "C:\\MUS\\C.MUS 1\r\nC:\\MUS\\D.MUS 1\r\nC:\\MUS\\E.MUS 1\r\nC:\\MUS\\F.MUS 1\r\n"},
        {"drag filSelectMusicFiles F.MUS C.MUS\n",
         "C:\\MUS\\C.MUS 1\r\nC:\\MUS\\D.MUS 1\r\nC:\\MUS\\E.MUS 1\r\nC:\\MUS\\F.MUS 1\r\n"},
        {"select filSelectMusicFiles B.MUS\n", "C:\\MUS\\B.MUS 1\r\n"},
    };
    for (const Case& c : cases) {
        auto r = run(std::string("click Command1\nexpect txtValidMus \"Select Score music file(s)\"\n") + c.steps);
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(names(), c.names) << c.steps;
    }
}

TEST_F(KivNamesSession, CtrlClicksAreCollectedAndReturned) {
    // Files are picked out of order, but List1 shows them sorted. Going to Option1 and back drops
    // what was collected, so the names file holds just D.MUS and F.MUS, with no trace of the first
    // three.
    auto r =
        run("click Command1\n"
            "click Option2\n"
            "expect cmdSelect hidden\n"
            "select filSelectMusicFiles E.MUS A.MUS C.MUS\n"
            "expect List1 items A.MUS C.MUS E.MUS\n"
            "expect Label6 visible\n"
            "expect mnuReturn enabled\n"
            "click Option1\n"
            "expect List1 hidden\n"
            "expect mnuReturn disabled\n"
            "click Option2\n"
            "select filSelectMusicFiles F.MUS D.MUS\n"
            "click cmdSelect\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(), "C:\\MUS\\D.MUS 1\r\nC:\\MUS\\F.MUS 1\r\n");

    // The collected names belong to their folder: another folder clears them.
    runner.folder().write("MUS/Sub/G.MUS", music());
    // A.MUS is collected before the folder changes and must not turn up in the result. The return
    // is made through the menu this time, where the run above used the button.
    r =
        run("click Command1\n"
            "click Option2\n"
            "select filSelectMusicFiles A.MUS\n"
            "open dirSelectMusicFiles Sub\n"
            "expect List1 hidden\n"
            "select filSelectMusicFiles G.MUS\n"
            "menu mnuReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(), "C:\\MUS\\SUB\\G.MUS 1\r\n");
}

// The first panel stays usable behind the other two; its dialogs make the music
// folder current again, yet the files come from the folder on show.
TEST_F(KivNamesSession, FilesComeFromTheListedFolderAfterTheFirstPanelsDialogs) {
    // The same file name exists in C:\MUS and in C:\MUS\Sub, so the path in the names file tells
    // which folder was used.
    runner.folder().write("MUS/Sub/A.MUS", music());
    // Shows Sub in the selection panel, and then lets the first panel's dialog make C:\MUS current
    // again before the advanced button is pressed a second time. Each way of selecting is run from
    // that state.
    const std::string elsewhere =
        "click Command1\nopen dirSelectMusicFiles Sub\n"
        "click frmSelectMain.Command4\nanswer Cancel\nanswer OK\n"
        "click frmSelectMain.Command5\n";
    // The date panel must list 1 file, since C:\MUS itself would give seven. The last way opens
    // the dialog after the date panel has loaded, which a path built from the current folder at
    // the time of the click would not survive.
    const char* ways[] = {
        "select filSelectMusicFiles A.MUS\n",
        "click Option2\nselect filSelectMusicFiles A.MUS\nclick cmdSelect\n",
        "click Option3\n",
        "click cmdSelectDate\nexpect txtInList \"1\"\nselect List2 A.MUS\n",
        "click cmdSelectDate\nclick frmSelectMain.Command4\nanswer Cancel\nanswer OK\nselect List2 A.MUS\n",
    };
    for (const char* way : ways) {
        auto r = run(elsewhere + way);
        EXPECT_TRUE(r.passed()) << way << "\n" << r.transcript;
        EXPECT_EQ(names(), "C:\\MUS\\SUB\\A.MUS 1\r\n") << way;
    }
}

TEST_F(KivNamesSession, AllListedFilesOfTheCurrentSuffix) {
    // The count in the caption follows the suffix: 6 for MUS, 1 for PAG and 8 for all, README
    // included. The final click on Option3 must return the files of the suffix on show at that
    // moment, which is MUS again.
    auto r =
        run("click Command1\nexpect Option3 \"All 6 listed\"\nclick cmdPAG\nexpect Option3 \"All 1 listed\"\n"
            "click cmdALL\nexpect Option3 \"All 8 listed\"\nclick cmdMUS\nclick Option3\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(),
              "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\nC:\\MUS\\C.MUS 1\r\nC:\\MUS\\D.MUS 1\r\n"
              "C:\\MUS\\E.MUS 1\r\nC:\\MUS\\F.MUS 1\r\n");
}

TEST_F(KivNamesSession, TheElseButtonAsksForASuffix) {
    runner.folder().write("MUS/Y.ABC", "y");
    // "abcd" is cut to three characters, shown in upper case and used in lower case as the
    // pattern. "m.s" is discarded because of its period, and the suffix before it stays. A Cancel
    // clears the suffix, after which just README, the file without one, is listed.
    auto r =
        run("click Command1\n"
            "click cmdELSE\n"
            "expect inputbox \"Cancel will clear the suffix.\"\n"
            "answer \"abcd\"\n"
            "expect txtCurrentSuffix \"ABC\"\n"
            "expect filSelectMusicFiles pattern *.abc\n"
            "expect filSelectMusicFiles items Y.ABC\n"
            "click cmdELSE\n"
            "answer \"m.s\"\n"
            "answer OK\n"
            "expect txtCurrentSuffix \"ABC\"\n"
            "expect txtPreferedSuffix \"MUS\"\n"
            "click cmdELSE\n"
            "answer Cancel\n"
            "expect txtCurrentSuffix \"\"\n"
            "expect filSelectMusicFiles items README\n"
            "click cmdSelectMusicFileReset\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "inputbox title \"KivNames\" \"Enter a music filename suffix. Wildcard is allowed. Cancel will "
                    "clear the suffix.\" default \"\" -> \"abcd\""))
        << r.transcript;
    EXPECT_TRUE(has(
        r, "msgbox Information OK title \"" + title() + "\" \"Input contains period or space. Input discarded\" -> OK"))
        << r.transcript;
}

TEST_F(KivNamesSession, TheSizeButtonsAndTheTallSetting) {
    // The small height of 6372 is nine tenths of the normal 7080, and the tall one is the work
    // area: 1040 * 15 = 15600. The lists grow by the same amount as the panel: 5035 + (15600 -
    // 7080) = 13555.
    auto r =
        run("click Command1\n"
            "expect frmSelectMusicFiles height 7080\n"
            "expect cmdSelectMusicFileReset top 5880\n"
            "expect dirSelectMusicFiles height 5035\n"
            "click frmSelectMusicFiles.Command1\n"
            "expect frmSelectMusicFiles height 6372\n"
            "expect frmSelectMusicFiles.Command1 disabled\n"
            "click frmSelectMusicFiles.Command2\n"
            "expect frmSelectMusicFiles height 15600\n"
            "expect frmSelectMusicFiles.Command2 disabled\n"
            "expect filSelectMusicFiles height 13555\n"
            "click cmdSelectMusicFileReset\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(kivNames("SecondPanelTall"), "ON");

    // The tall setting was stored by the run before, so this panel opens tall at once. Command3
    // brings back the normal height and stores "OFF".
    r =
        run("click Command1\nexpect frmSelectMusicFiles height 15600\nclick Command3\n"
            "expect frmSelectMusicFiles height 7080\nexpect frmSelectMusicFiles top 0\nmenu mnuCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(kivNames("SecondPanelTall"), "OFF");
}

TEST_F(KivNamesSession, AScreenTooSmallEndsAndBringsTheFirstPanelBack) {
    // The panel of 12450 by 7080 needs 830 by 472 pixels, and this screen has 640 by 450 to offer.
    // The bypass must be turned off, or the next start would lead straight back to the same
    // message.
    platform::writeProfileString("KivNames", "BypassFirstPanel", "ON");
    runner.setPlatformSettings("[Monitors]\nMonitor1=0,0,640,480\nWorkArea1=0,0,640,450\n");
    auto r = run("answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "msgbox Critical OK title \"KivNames\" \"Your screen is too small for this function.<CR><LF>"
                    "Use other selection button or change DPI to lower value.\" -> OK"))
        << r.transcript;
    EXPECT_EQ(kivNames("BypassFirstPanel"), "OFF");

    // This screen is wide enough, but its work area is just 120 pixels high, or 1800 units. The
    // tall button is answered with an information box here, not with the critical one above, and
    // the panel can still be cancelled.
    runner.setPlatformSettings("[Monitors]\nMonitor1=0,0,1920,1080\nWorkArea1=0,0,1920,120\n");
    r = run("click Command1\nclick frmSelectMusicFiles.Command2\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "msgbox Information OK title \"KivNames\" \"The screen is not big enough for this function."
                    "<CR><LF>Use other selection button or change DPI to lower value.\" -> OK"))
        << r.transcript;
    EXPECT_FALSE(namesExist());
}

TEST_F(KivNamesSession, TheInformationBoxesOfThePanel) {
    // Two boxes are opened, one by the label and one by a double click on the form. The current
    // directory is shown without a last backslash, whereas the music folder setting has one.
    auto r =
        run("click Command1\nclick Label2\nanswer OK\ndblclick frmSelectMusicFiles\nanswer OK\n"
            "click cmdSelectMusicFileReset\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r,
                    "\"WorkAreaLeft: 0<CR><LF>WorkAreaTop: 0<CR><LF>WorkAreaWidth: 1920<CR><LF>"
                    "gvWorkAreaHeight: 1040\" -> OK"))
        << r.transcript;
    EXPECT_TRUE(has(r, "\"Current directory = C:\\MUS<CR><LF>Initial MUS folder = C:\\MUS\\\" -> OK")) << r.transcript;

    // The call names no music folder, and the selection panel reports that as soon as it opens, so
    // the script has to answer the box before it can go on.
    r = run("click Command1\nanswer OK\nclick cmdSelectMusicFileReset\n", "DEBUG=NO");
    EXPECT_TRUE(has(r,
                    "msgbox Information OK title \"KivNames\" \"User forgot to set 'Initial folder'. Adapt it in "
                    "'Set global options'.\" -> OK"))
        << r.transcript;
}

// The date panel.

TEST_F(KivNamesSession, TheDatePanelListsNewestFirstAndAClickSelects) {
    // A.MUS and C.MUS share one time, B.MUS is an hour later and X.PAG two hours later. The other
    // three get one older time, so the expected order holds two groups of equal times that must
    // stay in listing order.
    std::int64_t stamps[] = {1700000000, 1700003600, 1700000000, 1700007200};
    const char* files[] = {"A.MUS", "B.MUS", "C.MUS", "X.PAG"};
    for (int i = 0; i < 4; ++i) platform::setModifiedTime(std::string("C:\\MUS\\") + files[i], stamps[i]);
    for (const char* other : {"D.MUS", "E.MUS", "F.MUS"})
        platform::setModifiedTime(std::string("C:\\MUS\\") + other, 1600000000);
    // Builds the expected text with the same local time conversion as the program, so the test
    // does not depend on the time zone of the host. The quotes are needed because an item holds a
    // blank.
    auto date = [](std::int64_t seconds) {
        platform::LocalDateTime t = platform::localDateTime(seconds);
        char text[32];
        std::snprintf(text, sizeof text, "\"%02d-%02d-%04d %02d:%02d:%02d\"", t.month, t.day, t.year, t.hour, t.minute,
                      t.second);
        return std::string(text);
    };
    std::string dates = date(1700007200) + " " + date(1700003600) + " " + date(1700000000) + " " + date(1700000000);
    for (int i = 0; i < 3; ++i) {
        dates += ' ';
        dates += date(1600000000);
    }
    auto r =
        run("click Command1\n"
            "click cmdSelectDate\n"
            "expect frmSelectMusicFiles hidden\n"
            "expect frmSelectDate height 15600\n"
            "expect List2 items X.PAG B.MUS A.MUS C.MUS D.MUS E.MUS F.MUS\n"
            "expect List3 items C:\\MUS\\X.PAG C:\\MUS\\B.MUS C:\\MUS\\A.MUS C:\\MUS\\C.MUS C:\\MUS\\D.MUS "
            "C:\\MUS\\E.MUS C:\\MUS\\F.MUS\n"
            "expect List4 items 50 50 50 50 50 50 50\n"
            "expect List1 items " +
            dates +
            "\n"
            "expect txtInList \"7\"\n"
            "scroll List3 3\n"
            "expect List1 topindex 3\n"
            "expect List4 topindex 3\n"
            "expect List2 topindex 3\n"
            "menu mnuReturn\n"
            "expect frmSelectDate unloaded\n"
            "click cmdSelectDate\n"
            "close frmSelectDate\n"
            "expect frmSelectMusicFiles shown\n"
            "click cmdSelectDate\n"
            "select List2 B.MUS\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(), "C:\\MUS\\B.MUS 1\r\n");
}

TEST_F(KivNamesSession, RealAndDamagedMusicFiles) {
    std::vector<std::string> real;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_FIXTURES_DIR)) {
        if (entry.path().extension() != ".mus") continue;
        std::string bytes = kiv::testkit::hostBytes(entry.path());
        runner.folder().write("SCORES/" + entry.path().filename().string(), bytes);
        // The first half of a real file makes a damaged one that starts like valid music. Which
        // file it comes from does not matter.
        if (real.empty()) runner.folder().write("SCORES/cut.mus", bytes.substr(0, bytes.size() / 2));
        real.push_back(entry.path().filename().string());
    }
    ASSERT_GE(real.size(), 3u);
    // A directory iterator gives its entries in no fixed order, and the expected names file is
    // built from this list, so it is sorted first.
    std::sort(real.begin(), real.end());
    runner.folder().write("SCORES/text.mus", "Not a music file\r\n");
    runner.folder().write("SCORES/staff40.mus", kiv::music::MusicFileBuilder().item({1, 40, 10}).trailer().bytes());
    runner.folder().write("SCORES/empty.mus", "");
    std::string call = "STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=C:\\SCORES\\,NAMESFILE=NAMESEPS.KIV,DEBUG=NO";

    // The plus 4 stands for cut.mus, text.mus, staff40.mus and empty.mus. The caption counts them
    // because it goes by suffix; with chkValidMus checked, just the real files reach the names
    // file.
    auto r = run("click Command1\nexpect Option3 \"All " + std::to_string(real.size() + 4) +
                     " listed\"\ncheck chkValidMus\nclick Option3\n",
                 call);
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string expected;
    for (const std::string& name : real) expected += "C:\\SCORES\\" + name + " 1\r\n";
    EXPECT_EQ(names("NAMESEPS.KIV"), expected);

    // The date panel applies the same validity test, so its count has no plus 4. The drag then
    // covers files none of which pass, and the names file is written empty after a message rather
    // than left out.
    r = run("click Command1\nclick cmdSelectDate\nexpect txtInList \"" + std::to_string(real.size()) +
                "\"\nmenu mnuReturn\ncheck chkValidMus\ndrag filSelectMusicFiles cut.mus text.mus\nanswer OK\n",
            call);
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(has(r, "msgbox Information OK title \"" + title() +
                           "\" \"No files were selected. The Names file is empty.\" -> OK"))
        << r.transcript;
    EXPECT_EQ(names("NAMESEPS.KIV"), "");
}

// A parent's session: the stem-length tool runs the selector, and the script
// that plays the user reads on in the selector's panels.
TEST_F(KivNamesSession, AToolsSelectButtonRunsTheSelector) {
    // The tool is built separately from the selector, so the test is skipped and does not fail
    // when its program is not there.
    if (!std::filesystem::exists(std::filesystem::path(KIV_DIST_DIR) / "KIVAD.EXE"))
        GTEST_SKIP() << "KIVAD.EXE is not built";
    // The control file and the preference file that it names are set up for KIVAD.EXE; the other
    // tests do without them.
    runner.folder().write("KIV/KIVCNTRL.INI",
                          "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nPreferenceFilePath=C:\\SCORE\\PREF.SCR\r\n");
    runner.folder().write("SCORE/PREF.SCR", "preferences");
    auto r = runner.run("KIVAD.EXE", "",
                        "start KIVAD.EXE\n"
                        "click cmdSelect\n"
                        "start KIVNAMES.EXE\n"
                        "click Command4\n"
                        "choose files C:\\MUS\\D.MUS C:\\MUS\\B.MUS\n"
                        "end KIVNAMES.EXE\n"
                        "expect cmdView tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\B.MUS\"\n"
                        "click cmdReturn\n"
                        "end KIVAD.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(), "C:\\MUS\\B.MUS 1\r\nC:\\MUS\\D.MUS 1\r\n");
}

}  // namespace
}  // namespace kivnames
