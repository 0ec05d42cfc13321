/*
 * Drives the launcher panel's menus through scripted sessions on a logo form and checks what comes
 * out: the transcript, the recorded program runs, the paths handed to the viewer callback and the
 * files left in the folder. The tests write their input files first, then run a script that ends,
 * as a rule, by closing frmLogo. The form, the shared values, the recorder and the list of viewed
 * paths live as long as the fixture, so a second session in the same test starts from what the
 * first one left behind.
 */
#include "control/shell/menus/panel_menus.h"

#include "control/shell/buttons/launcher_layout.h"
#include "control/shell/buttons/shell_test_support.h"
#include "control/shell/restore/backup_restore.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

using testkit::holds;
// Adds the panel and its menus to the shell fixture, whose folder, recorder and shared values the
// tests use directly.
class PanelMenusTest : public testkit::ShellTest {
protected:
    // The body runs after the members declared below are built, so wire() works on a complete
    // form. WIN.INI gets a known position first: 1200 and 3360 are the values that later checks
    // look for.
    PanelMenusTest() {
        write("WINDOWS/WIN.INI", {"[KIV]", "TOP=1200", "LEFT=3360"});
        platform::setApplicationTitle("KIV");
        menus.wire();
        // The viewer-choice test clicks cmdLogoBackupStatus, which is no menu entry, so the backup
        // buttons need their handlers as well.
        wireBackupButtons(logo, values);
        // Scripts end with "close frmLogo"; the handler for that event does nothing here.
        logo.on(forms::Event::QueryUnload, [] {});
    }
    // The title belongs to the process and not to the fixture, so it is emptied again to keep
    // "KIV" out of tests that run later.
    ~PanelMenusTest() override { platform::setApplicationTitle(""); }
    forms::InProcessSession session(const std::string& script) { return testkit::session(logo, script); }

    // The order of these members matters: C++ builds them from top to bottom, and the later ones
    // take the earlier ones by reference. Moving menus above about or colors would hand it objects
    // that do not exist yet.
    forms::Form logo{testkit::logoForm()};
    FormLauncherPanel panel{logo, [this] { testkit::saveLogo(logo); }, [this] { testkit::placeLogo(logo); }};
    AboutBox about{panel, values};
    ColorLegend colors{panel, values};
    std::vector<std::string> viewed;
    // The callback only notes the path, so a test can check which file would be shown without any
    // editor being started.
    PanelMenus menus{logo, panel, values, about, colors, [this](const std::string& p) { viewed.push_back(p); }};
};

TEST_F(PanelMenusTest, NamesFilesStatusAfterTheCleanUp) {
    folder.write("MUS/A.MUS", "a");
    folder.write("MUS/B.MUS", "b");
    write("KIV/NAMES.KIV", {"C:\\MUS\\A.MUS 1", "C:\\MUS\\B.MUS 1"});
    write("KIV/NAMESEPS.KIV", {"C:\\MUS\\A.MUS 1"});
    // One of the two files named here does not exist. The message is expected to count 1 name for
    // this list, and the list itself to be gone from the disk afterwards.
    write("KIV/NAMESXML.KIV", {"C:\\MUS\\A.MUS 1", "C:\\MUS\\GONE.XML 1"});
    auto r = session("menu mnuNamesStatus\nanswer OK\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(holds(r.transcript,
                      "msgbox Information OK title \"KIV\" \"2 name(s) in C:\\KIV\\NAMES.KIV<CR><LF>"
                      "1 name(s) in C:\\KIV\\NAMESEPS.KIV<CR><LF>1 name(s) in C:\\KIV\\NAMESXML.KIV<CR><LF>\""))
        << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/NAMESXML.KIV")) << "it names a missing file";
}

// Each file sits on one edge of the rule. An empty file has no byte that could fail, so it counts
// as text. Code 19 (\x13) is refused and code 20 (\x14) accepted, and \xE9 passes only if bytes
// are compared as unsigned values.
TEST_F(PanelMenusTest, TextFilesOfAFolderByTheirFirst250Bytes) {
    folder.write("MUS/EMPTY.TXT", "");
    // The NUL is byte 251, just past the 250 bytes that are looked at, so the file is still
    // listed.
    folder.write("MUS/LATER.BIN", std::string(250, 'a') + std::string(1, '\0'));
    folder.write("MUS/BYTE19.TXT", "ab\x13");
    folder.write("MUS/BYTE20.TXT", "ab\x14\t\r\n\xE9");
    // The length is given because the literal holds NULs; without it the string would end after
    // its first byte.
    folder.write("MUS/ZERO.MUS", std::string("\x02\0\0\0", 4));
    folder.write("MUS/SUB.TXT/inner.txt", "x");  // a folder is passed over
    // The expected order is by name, not the order in which the files were written.
    EXPECT_EQ(textFilesOf("C:\\MUS"), (std::vector<std::string>{"BYTE20.TXT", "EMPTY.TXT", "LATER.BIN"}));
}

TEST_F(PanelMenusTest, TheTextFileListReplacesTheTabsUntilAButtonIsReleased) {
    folder.write("MUS/A.TXT", "a");
    folder.write("MUS/B.TXT", "b");
    // The initial folder comes from MUSDIRECTORY in the project options, so this file has to be in
    // place before the menu entry is chosen.
    write("KIV/KIVPROJ.PRO", {"* options", "MUSDIRECTORY=C:\\MUS"});
    auto r = session(
        "menu mnuSeeTextFile\n"
        "expect lstTextFiles visible\nexpect tabLogo hidden\n"
        "expect lstTextFiles listcount 2\n"
        "rightclick lstTextFiles\n"
        "expect lstTextFiles hidden\nexpect tabLogo visible\n"
        "menu mnuSeeTextFile\n"
        "select lstTextFiles B.TXT\n"
        "expect tabLogo visible\n"
        "close frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // One path only: the right click closed the list without choosing, and the selection in the
    // second round added B.TXT with its full path.
    EXPECT_EQ(viewed, std::vector<std::string>{"C:\\MUS\\B.TXT"});
}

// Three ways to get no list: the option is empty, the folder holds no text file, or the options
// file itself is missing. The first two are answered with a message and the panel goes on working.
TEST_F(PanelMenusTest, TheTextFileListNeedsAnInitialFolderWithTextFiles) {
    write("KIV/KIVPROJ.PRO", {"* options", "MUSDIRECTORY="});
    auto r = session(
        "menu mnuSeeTextFile\nexpect msgbox \"This functions requires that the initial folder is set.\"\n"
        "answer OK\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;

    // The folder is not empty, but its only file starts with code 2 and so is no text file.
    folder.write("MUS/A.MUS", std::string("\x02\0\0\0", 4));
    write("KIV/KIVPROJ.PRO", {"* options", "MUSDIRECTORY=C:\\MUS"});
    r = session(
        "menu mnuSeeTextFile\nexpect msgbox \"There are no text files in directory:<CR><LF>C:\\MUS\"\n"
        "answer OK\nexpect tabLogo visible\nexpect lstTextFiles hidden\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;

    folder.write("KIV/KIVPROJ.PRO", "");
    std::filesystem::remove(folder.driveC() / "KIV" / "KIVPROJ.PRO");
    // The script has no closing step, since the message announces an abort; the critical box in
    // the transcript is what counts here.
    r = session(
        "menu mnuSeeTextFile\nexpect msgbox \"Project options [C:\\KIV\\KIVPROJ.PRO] could not be opened for "
        "input. Hit Enter to abort\"\nanswer OK\n");
    EXPECT_TRUE(holds(r.transcript, "msgbox Critical OK")) << r.transcript;
}

// The same button is clicked twice with a different menu choice before each click, so a change of
// program can only come from the choice. The check marks must exclude each other.
TEST_F(PanelMenusTest, TheViewerChoiceDecidesWhichEditorShowsTheReports) {
    values.control.wordpadPath = "wordpad.exe";
    recorder.install("wordpad.exe");
    recorder.install("notepad.exe");
    auto r = session(
        "menu mnuWordpad\nexpect mnuWordpad checked True\nexpect mnuNotepad checked False\n"
        "click cmdLogoBackupStatus\n"
        "menu mnuNotepad\nexpect mnuNotepad checked True\nexpect mnuWordpad checked False\n"
        "click cmdLogoBackupStatus\n"
        "close frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // An assertion and not an expectation: with fewer than two runs the lines below would index
    // past the end.
    ASSERT_EQ(recorder.runs().size(), 2u);
    EXPECT_EQ(recorder.runs()[0].program, "wordpad.exe");
    EXPECT_EQ(recorder.runs()[1].program, "notepad.exe");
}

TEST_F(PanelMenusTest, ScoreRunnerHelpViewerAndVersions) {
    for (const char* p : {"KIVSKORE.EXE", "KIVSCHLP.EXE", "KIVVERSION.EXE"}) {
        recorder.install(p);
        // Each program, when run, copies WIN.INI as it stands at that moment. The copies show
        // afterwards whether the position had been saved before the program started.
        recorder.effect(p, "copy|C:\\WINDOWS\\WIN.INI|C:\\KIV\\" + std::string(p) + ".INI");
    }
    // Replaces the position from the constructor, so a 1200 found in a copy must have been written
    // during the session.
    write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
    auto r = session("menu mnuScore\nmenu mnuHelpScore\nmenu mnuVersion\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    std::vector<testkit::RecordedRun> runs{
        {"KIVSKORE.EXE", "C:\\KIV", ""}, {"KIVSCHLP.EXE", "C:\\KIV", ""}, {"KIVVERSION.EXE", "C:\\KIV", ""}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_TRUE(holds(r.transcript, "pointer hourglass\nhide frmLogo \"KIV Switchboard - v1.0.0.0\"\nrun KIVSKORE.EXE"))
        << r.transcript;
    // Only the SCORE runner saves the position before it runs.
    EXPECT_EQ(platform::getProfileString("KIV", "TOP", "", "C:\\KIV\\KIVSKORE.EXE.INI"), "1200");
    // Still 1200 because the SCORE runner saved it earlier in this session; this says nothing
    // about mnuVersion itself. The session below runs Versions alone and finds 999 untouched.
    EXPECT_EQ(platform::getProfileString("KIV", "TOP", "", "C:\\KIV\\KIVVERSION.EXE.INI"), "1200");
    write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
    r = session("menu mnuVersion\nclose frmLogo\n");
    EXPECT_EQ(platform::getProfileString("KIV", "TOP", "", "C:\\KIV\\KIVVERSION.EXE.INI"), "999");
}

TEST_F(PanelMenusTest, SwitchboardHelpOnXPOnly) {
    recorder.install("WINHELP.EXE");
    auto r = session("menu mnuHelpKIV\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The arguments are expected with their leading blank, both here and in the transcript.
    std::vector<testkit::RecordedRun> runs{{"WINHELP.EXE", "C:\\KIV", " C:\\KIV\\KIVCNTRL.HLP"}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_TRUE(holds(r.transcript, "run WINHELP.EXE \" C:\\KIV\\KIVCNTRL.HLP\" in C:\\KIV style 3\n")) << r.transcript;
    EXPECT_FALSE(holds(r.transcript, "hide frmLogo \"KIV Switchboard - v1.0.0.0\"\nrun")) << "the panel stays";

    values.osCode = "VI";
    r = session(
        "menu mnuHelpKIV\nexpect msgbox \"The WINHELP program has been discontinued by MicroSoft for this "
        "platform.<CR><LF>Refer to user guides\"\nanswer OK\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The recorder still holds the run of the first session, so a count of 1 means that nothing
    // was started under "VI".
    EXPECT_EQ(recorder.runs().size(), 1u);
}

TEST_F(PanelMenusTest, AboutTakesThePanelsPlace) {
    auto r = session(
        "menu mnuAbout\nexpect frmLogo hidden\nexpect frmAbout shown\nclick frmAbout.cmdOK\n"
        "expect frmLogo shown\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(PanelMenusTest, WebsiteOpensTheMakersPageInTheBrowser) {
    auto r = session("menu mnuWebsite\nclose frmLogo\n");  // no browser: nothing visible happens
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(recorder.runs().empty());
    // From here on HTM files have a program, which is what the first session lacked.
    folder.usePlatform("[Associations]\nHTM=C:\\WEB\\BROWSER.EXE\n");
    recorder.install("C:\\WEB\\BROWSER.EXE");
    r = session("menu mnuWebsite\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    std::vector<testkit::RecordedRun> runs{{"BROWSER.EXE", "C:\\KIV", "https://kiv.example.org/"}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_FALSE(folder.exists("KIV/temphtm.HTM"));
}

// Expects StartTime, OS and the other keys under fixed labels. The initial folder is cut to its
// first 31 characters, which drops the end of "NAME" and all of "SCORES". A key that is not set
// leaves its label with nothing behind it, and the last line has no line break.
TEST_F(PanelMenusTest, RegistryShowsTheSuitesWinIniValues) {
    write("WINDOWS/WIN.INI", {"[KIV]", "StartTime=ON 03-03-2007 14:05:09", "OS=XP Microsoft Windows XP", "PT=32",
                              "InitialFolder=C:\\MUSIC\\A VERY LONG FOLDER NAME\\SCORES", "TOP=1200", "LEFT=3360"});
    EXPECT_EQ(registryText(),
              "Registry kept by KIV utilities.\r\n"
              "\r\n"
              "StartTime: ON 03-03-2007 14:05:09\r\n"
              "Operating System: XP Microsoft Windows XP\r\n"
              "Processor type: 32\r\n"
              "Initial folder: C:\\MUSIC\\A VERY LONG FOLDER NAM\r\n"
              "Top coordinate: 1200\r\n"
              "Left coordinate: 3360\r\n"
              "Bypass first KivNames panel: \r\n"
              "Second KivNames panel tall: \r\n"
              "KivFind Last: ");
    // The last three values come from sections of their own, [KivNames] and [KivFind], not from
    // [KIV]. The script compares just the tail of the message.
    write("WINDOWS/WIN.INI",
          {"[KIV]", "TOP=1", "[KivNames]", "BypassFirstPanel=ON", "SecondPanelTall=OFF", "[KivFind]", "Last=TEXT"});
    auto r = session(
        "menu mnuRegistry\nexpect msgbox \"Bypass first KivNames panel: ON<CR><LF>Second KivNames panel "
        "tall: OFF<CR><LF>KivFind Last: TEXT\"\nanswer OK\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(PanelMenusTest, PictureShowsTheControlSettingsAndTheDeveloperLabelHidesTheDeveloperControls) {
    values.developerMode = true;
    auto r = session(
        "dblclick Picture1\n"
        "close frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(viewed, std::vector<std::string>{"C:\\KIV\\KIVCNTRL.INI"});
    r = testkit::session(logo,
                         "expect cmdBars visible\nclick lblDeveloper\nexpect lblDeveloper hidden\n"
                         "expect fraDeveloper hidden\nexpect cmdBars hidden\nclose frmLogo\n",
                         [&] {
                             // Makes the label and its frame visible for this session, so that
                             // finding them hidden after the click proves that the click did it.
                             for (const char* n : {"lblDeveloper", "fraDeveloper"}) logo[n].setVisible(true);
                         });
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The click must also clear the shared flag, not just hide the controls.
    EXPECT_FALSE(values.developerMode);
}

}  // namespace
}  // namespace kiv::shell
