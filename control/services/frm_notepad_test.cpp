// The built-in viewer in sessions: what it shows, its menus, and the editor
// run through the recorder standing in for Notepad.
#include "control/services/frm_notepad.h"

#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::services {
namespace {

namespace forms = kiv::forms;
using testkit::RecordedRun;

// MaxLogRecords lies above 100, since a value of 100 or less ends the switchboard when the
// settings are read again.
constexpr const char* kControlIni =
    "[UserSettings]\r\nMaxLogRecords=1000\r\nlibPath=C:\\LIB\r\nPreferenceFilePath=C:\\LIB\\PREF.SCR\r\n"
    "NotepadPath=notepad.exe\r\n";

// Runs a TextViewer in scripted sessions. The settings are members of the fixture and the viewer
// refers to them, so a test can set them before a session and look afterwards at what the Editor
// menu read into them.
class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::startAs("KIV.EXE");
        folder.write("LIB/PREF.SCR", "x");
        folder.write("KIV/KIVCNTRL.INI", kControlIni);
        // The staff range of 32 is what the editor test changes to 200.
        folder.write("KIV/KIVPROJ.PRO", "* header\r\nMusDirectory=C:\\MUS\r\nStaffRange=32\r\n");
        recorder.install("NOTEPAD.EXE");
    }
    // The screen belongs to the application object that the tests share, so a size set by one test
    // must not stay for the next.
    void TearDown() override { forms::app().setScreen(std::nullopt); }

    // The viewer is built inside the session and lives until body returns, so body has to run the
    // event loop itself.
    forms::InProcessSession session(const std::string& script, const std::function<void(TextViewer&)>& body) {
        return forms::runInProcess(script, [&] {
            TextViewer viewer(links());
            body(viewer);
        });
    }
    ViewerLinks links() {
        return {viewerProgram, osCode, namesFile, {control, project, "C:\\KIV", {}}, [this](const std::string& tip) {
                    toolTips.push_back(tip);
                }};
    }

    testkit::ProgramFolder folder;
    // Declared after folder, because it is constructed from it and members are initialized in the
    // order of declaration.
    testkit::Recorder recorder{folder};
    std::string viewerProgram = "notepad.exe", osCode = "XP", namesFile = "C:\\KIV\\NAMES.KIV";
    settings::ControlSettings control;
    settings::ProjectOptionValues project;
    std::vector<std::string> toolTips;
};

// ViewInViewer returns without waiting; forms::run then handles the script's steps until the
// viewer is closed.
void showAndWait(TextViewer& viewer, std::string_view path) {
    viewer.ViewInViewer(path);
    forms::run();
}

TEST_F(Viewer, CoversTheScreenWithTheFilesLinesAndReturnCloses) {
    forms::app().setScreen(forms::Screen{.width = 1280, .height = 1024, .workArea = platform::Rect{0, 0, 1280, 994}});
    // The blanks around "second", the empty line and a last line without a line end must all
    // arrive in the list as they are.
    folder.write("KIV/A.TXT", "first\r\n  second  \r\n\r\nlast");
    // At 15 twips a pixel the form is 1280 x 15 = 19200 wide and 975 x 15 = 14625 high. The list
    // leaves 120 and 1500 of that, which gives 19080 and 13125.
    auto r = session(
        "expect lstKivboard list first \"  second  \" \"\" last\n"
        "expect lstKivboard width 19080\n"
        "expect lstKivboard height 13125\n"
        "menu mnuReturn\n",
        [](TextViewer& v) { showAndWait(v, "C:\\KIV\\A.TXT"); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    // 1280 x (994 - 19) pixels of a full-screen window's client area.
    EXPECT_EQ(r.transcript,
              "start KIV.EXE \"\" in C:\\KIV\n"
              "show frmNotepad \"KIV file viewer - file C:\\KIV\\A.TXT\" at 0,0 size 19200x14625\n"
              "> menu mnuReturn\n"
              "hide frmNotepad \"KIV file viewer - file C:\\KIV\\A.TXT\"\n"
              "end KIV.EXE status 0\n");
    EXPECT_TRUE(recorder.runs().empty());
}

// While the viewer is open, the next caption is built on the one it shows, so both file names
// stand in it. After closing, it is built on the caption of the form's definition again and names
// one file only.
TEST_F(Viewer, ASecondFileRefillsTheOpenViewerAndAClosedOneStartsAfresh) {
    folder.write("KIV/A.TXT", "a\r\n");
    folder.write("KIV/EMPTY.TXT", "");
    auto r = session(
        "expect frmNotepad caption \"KIV file viewer - file C:\\KIV\\A.TXT - file C:\\KIV\\EMPTY.TXT\"\n"
        "expect lstKivboard listcount 0\n"
        "close frmNotepad\n"
        "expect frmNotepad caption \"KIV file viewer - file C:\\KIV\\A.TXT\"\n"
        "menu mnuReturn\n",
        [](TextViewer& v) {
            // No event loop here, so the viewer is still open when the second file comes.
            v.ViewInViewer("C:\\KIV\\A.TXT");
            showAndWait(v, "C:\\KIV\\EMPTY.TXT");
            showAndWait(v, "C:\\KIV\\A.TXT");
        });
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(Viewer, AMissingFileIsReportedAndShowsNoViewer) {
    auto r = session("expect msgbox \"non-existing\"\nanswer OK\n", [](TextViewer& v) {
        showAndWait(v, "C:\\KIV\\NONE.TXT");
        // The file is read before the form is touched, so a failed reading leaves the form
        // unloaded.
        EXPECT_FALSE(v.form().isLoaded());
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Information OK title \"KIV\" "
                                "\"View via KIV viewer of non-existing file: C:\\KIV\\NONE.TXT\" -> OK"),
              std::string::npos)
        << r.transcript;
}

// The viewer waits for the editor, reads the settings again and only then unloads, which is why
// "hide" comes after "done" in the transcript.
TEST_F(Viewer, EditorEditsTheShownFileTakesUpTheSettingsAndCloses) {
    // Makes the recorder change the project file while it stands in for the editor.
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\KIVPROJ.PRO|StaffRange=200");
    auto r = session("menu mnuNotepad\n", [](TextViewer& v) { showAndWait(v, "C:\\KIV\\KIVPROJ.PRO"); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("> menu mnuNotepad\n"
                                "run notepad.exe \" C:\\KIV\\KIVPROJ.PRO\" in C:\\KIV style 3\n"
                                "done notepad.exe status 0\n"
                                "hide frmNotepad"),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(recorder.runs(), (std::vector<RecordedRun>{{"notepad.exe", "C:\\KIV", " C:\\KIV\\KIVPROJ.PRO"}}));
    EXPECT_EQ(project.staffRange, 200);
    // The control settings started out unfilled, so this value shows that KIVCNTRL.INI was read
    // too, although only the project file was edited.
    EXPECT_EQ(control.libPath, "C:\\LIB");
    EXPECT_EQ(toolTips, std::vector<std::string>{"Analyze SCORE libraries. The current library folder is C:\\LIB. "});
    EXPECT_EQ(folder.read("KIV/KIVCNTRL.INI"), kControlIni);  // read again, not rewritten
}

TEST_F(Viewer, EditorFollowsTheChosenViewerProgram) {
    recorder.install("WORDPAD.EXE");
    // Set before the session, so the run recorded must carry this name in place of notepad.exe;
    // the arguments stay the same.
    viewerProgram = "wordpad.exe";
    auto r = session("menu mnuNotepad\n", [](TextViewer& v) { showAndWait(v, "C:\\KIV\\KIVPROJ.PRO"); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(recorder.runs(), (std::vector<RecordedRun>{{"wordpad.exe", "C:\\KIV", " C:\\KIV\\KIVPROJ.PRO"}}));
}

// Reading the settings again finds 50, shows the critical box and ends the program with status 1.
TEST_F(Viewer, AnEditedMaxLogRecordsOf50EndsTheSwitchboard) {
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\KIVCNTRL.INI|MaxLogRecords=50");
    auto r = session("menu mnuNotepad\nexpect msgbox \"100 or less\"\nanswer OK\n", [](TextViewer& v) {
        showAndWait(v, "C:\\KIV\\KIVCNTRL.INI");
        // Reached only if the program goes on after the box; the session should end inside
        // showAndWait.
        ADD_FAILURE() << "the switchboard should have ended";
    });
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Critical OK title \"KIV\" \"MaxLogRecords value in KivCntrl.ini is 100 or "
                                "less.<CR><LF>Must be be >100.\" -> OK\nend KIV.EXE"),
              std::string::npos)
        << r.transcript;
}

TEST_F(Viewer, AnEmptyViewerSettingEndsTheSwitchboardWithTheShellError) {
    viewerProgram = "";
    auto r = session("menu mnuNotepad\nexpect msgbox \"ShellAndWait error\"\nanswer OK\n",
                     [](TextViewer& v) { showAndWait(v, "C:\\KIV\\KIVPROJ.PRO"); });
    EXPECT_EQ(r.status, 1) << r.transcript;
    // The error comes before any program has been started, so nothing is recorded.
    EXPECT_TRUE(recorder.runs().empty());
}

TEST_F(Viewer, ADoubleClickShowsTheDiagnosticsBox) {
    // The viewer hands the project's music folder to the box as its initial folder. No names file
    // is written in this fixture, hence "(File not existing)" below.
    project.musicFolder = "C:\\MUS";
    auto r = session("dblclick frmNotepad\nexpect msgbox \"Initial folder = C:\\MUS\"\nanswer OK\nmenu mnuReturn\n",
                     [](TextViewer& v) { showAndWait(v, "C:\\KIV\\KIVPROJ.PRO"); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("C:\\KIV\\NAMES.KIV<CR><LF>(File not existing)"), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kiv::services
