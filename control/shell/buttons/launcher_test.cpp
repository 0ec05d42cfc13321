// The launcher buttons with checks of their own, the built-in panels, the
// options wait loop and the panel's own buttons, driven in-process.
#include "control/shell/buttons/launcher.h"

#include "control/shell/buttons/shell_test_support.h"

#include "common/file_paths.h"
#include "platform/program_end.h"
#include "platform/win_path.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv::shell {
namespace {

using forms::Event;
using forms::Kind;
using testkit::holds;

// A script must end the program itself, by cmdExit, a close box or a step that ends it, since
// session() returns only then. The sessions of one test share the folder, values, viewed and the
// recorder, so later checks count what earlier sessions did.
class LauncherButtons : public testkit::ShellTest {
protected:
    LauncherButtons() {
        // TOP=999 and LEFT=888 differ from the form's own 1200 and 3360, so a position the panel
        // saved can be told from the one that was there before.
        write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
        launcher.wire();
    }
    // The panel shown, the user acting as the script says until the program ends.
    forms::InProcessSession session(const std::string& script) { return testkit::session(logo, script); }
    // A stand-in built-in panel: its load hides the launcher, its Return shows it again.
    std::unique_ptr<forms::Form> builtIn(const char* name, std::vector<forms::ControlDef> more = {}) {
        // clang-format off
        forms::FormDef def{.name = name, .caption = name, .clientWidth = 3000, .clientHeight = 2000,
                           .controls = {{.kind = Kind::Button, .name = "cmdReturn", .caption = "Return",
                                         .width = 1000, .height = 375}}};
        // clang-format on
        for (auto& c : more) def.controls.push_back(std::move(c));
        // The form lives on the heap, so the reference held by its Return handler stays good when
        // the pointer is handed to the test. The test must keep that pointer for as long as its
        // sessions use the panel.
        auto f = std::make_unique<forms::Form>(def);
        forms::Form& form = *f;
        form.on(Event::Load, [this] { logo.hide(); });
        form.on("cmdReturn", Event::Click, [this, &form] {
            form.unload();
            logo.show();
        });
        return f;
    }

    // logo comes first because panel and launcher are built on it; members are destroyed in
    // reverse order, so it also outlives them.
    forms::Form logo{testkit::logoForm()};
    FormLauncherPanel panel{logo, [this] { testkit::saveLogo(logo); }, [this] { testkit::placeLogo(logo); }};
    // The viewer callback below only appends here, so a test sees which paths were to be viewed
    // and no viewer has to run.
    std::vector<std::string> viewed;
    // clang-format off
    Launcher launcher{logo, panel, values,
                      {.viewInViewer = [this](const std::string& p) { viewed.push_back(p); }, .developerTool = {}}};
    // clang-format on
};

// Takes the library path through three states: undefined, a real folder, and a file. Just the
// folder lets the program run; the other two end in the message with the current definition.
TEST_F(LauncherButtons, AnlibNeedsALibraryFolderAndWritesAFreshSummary) {
    // The program is installed from the start, so the refused first click can only come from the
    // undefined library.
    recorder.install("KIVANLI1.EXE");
    folder.write("KIV/KIVANLIB.SUM", "old");
    auto r = session(
        "tab tabLogo 1\nclick cmdAnlib\n"
        "expect msgbox \"An existing SCORE LIBrary needs to be defined before you can call KivAnlib.<CR><LF>Current "
        "definition: [undefined]\"\n"
        "answer OK\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(folder.exists("KIV/KIVANLIB.SUM"));
    EXPECT_TRUE(recorder.runs().empty());

    // Writing LIB/x also creates the folder C:\LIB; x itself serves below as a path that exists
    // without being a folder.
    folder.write("LIB/x", "");
    values.control.libPath = "C:\\LIB";
    r = session("tab tabLogo 1\nclick cmdAnlib\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/KIVANLIB.SUM"));
    std::vector<testkit::RecordedRun> runs{{"KIVANLI1.EXE", "C:\\KIV", ""}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_TRUE(holds(r.transcript,
                      "hide frmLogo \"KIV Switchboard - v1.0.0.0\"\nrun KIVANLI1.EXE \"\" in C:\\KIV\n"
                      "done KIVANLI1.EXE status 0\nshow frmLogo"))
        << r.transcript;
    // Unlike cmdKivSib and cmdLascor, this button sets no hourglass before it hides the panel.
    EXPECT_FALSE(holds(r.transcript, "pointer hourglass"));

    values.control.libPath = "C:\\LIB\\x";  // a file is no library folder
    r = session(
        "tab tabLogo 1\nclick cmdAnlib\nexpect msgbox \"Current definition: C:\\LIB\\x\"\nanswer OK\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(LauncherButtons, SibSavesThePositionTestsTheLibraryAndRunsWhenPresent) {
    auto r = session(
        "click cmdKivSib\n"
        "expect msgbox \"Current definition: [undefined]<CR><LF>Define the path in KIVCNTRL.INI (example: "
        "libPath=C:\\LIB)<CR><LF>Debug information: 0\"\n"
        "answer OK\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;

    folder.write("LIB/x", "");
    values.control.libPath = "C:\\LIB";
    // The cmdExit of the session before has written the panel's position, so the differing values
    // are put back.
    write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
    r = session("click cmdKivSib\nclick cmdExit\n");  // KIVSIB.EXE missing: nothing happens
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_FALSE(holds(r.transcript, "hide frmLogo \"KIV Switchboard - v1.0.0.0\"\nrun"));

    recorder.install("KIVSIB.EXE");
    recorder.effect("KIVSIB.EXE", "copy|C:\\WINDOWS\\WIN.INI|C:\\KIV\\DURING.INI");
    write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
    r = session("click cmdKivSib\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The arguments are compared exactly as passed, with the leading space.
    std::vector<testkit::RecordedRun> runs{{"KIVSIB.EXE", "C:\\KIV", " STARTDIR=,NAMESFILE="}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_EQ(platform::getProfileString("KIV", "TOP", "", "C:\\KIV\\DURING.INI"), "1200");
    EXPECT_TRUE(holds(r.transcript, "pointer hourglass\nhide frmLogo")) << r.transcript;
}

TEST_F(LauncherButtons, LascorRunsInItsOwnFolderAndEndsTheSwitchboardWhenNotLinked) {
    auto r = session(
        "tab tabLogo 3\nclick cmdLascor\n"
        "expect msgbox \"The path to LASCOR was not defined.<CR><LF>Define it in KIVCNTRL.INI and restart KIV.\"\n"
        "answer OK\n");
    // This script has no cmdExit: the undefined path ends the program once the message is
    // answered, with status 1 where a normal exit gives 0.
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_TRUE(holds(r.transcript, "msgbox Critical OK")) << r.transcript;

    values.control.lascorPath = "C:\\LASCOR\\LASCOR.EXE";
    recorder.install("C:\\LASCOR\\LASCOR.EXE");
    r = session("tab tabLogo 3\nclick cmdLascor\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The defined path is taken apart for the run: C:\LASCOR\LASCOR.EXE gives the program
    // LASCOR.EXE and the folder C:\LASCOR.
    std::vector<testkit::RecordedRun> runs{{"LASCOR.EXE", "C:\\LASCOR", ""}};
    EXPECT_EQ(recorder.runs(), runs);
    // The program ran in C:\LASCOR, so the current folder has to be back at the start folder
    // afterwards.
    EXPECT_EQ(platform::currentFolder(), "C:\\KIV");
    EXPECT_TRUE(holds(r.transcript, "pointer hourglass\nhide frmLogo")) << r.transcript;
}

TEST_F(LauncherButtons, SplitRunsTheWindowsExtractionOrShowsTheDosFrontEnd) {
    recorder.install("KIVSPLI6.EXE");
    // The launcher is already wired and values stays as it is, so rewriting KIVPROJ.PRO between
    // two sessions is enough to change the way the button takes.
    write("KIV/KIVPROJ.PRO", {"* options", "KivSplitDOS=False"});
    auto r = session("click cmdLogoSplit\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    std::vector<testkit::RecordedRun> runs{{"KIVSPLI6.EXE", "C:\\KIV", " CALLER=KIVTOOLS"}};
    EXPECT_EQ(recorder.runs(), runs);

    write("KIV/KIVPROJ.PRO", {"* options", "KivSplitDOS=True"});
    // The file now asks for the DOS front end, but no form frmSplit exists yet, so the button ends
    // in a notice.
    r = session(
        "click cmdLogoSplit\nexpect msgbox \"KivSplit is not available in this version.\"\nanswer OK\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;

    // The choice as the options panel holds it: reading it loads that panel,
    // which hides the launcher; without the DOS front end the launcher comes back.
    auto options = builtIn("frmGlobalOptions", {{.kind = Kind::Option, .name = "optKivSplitDOS", .value = 1}});
    r = session(
        "click cmdLogoSplit\nexpect msgbox \"KivSplit is not available in this version.\"\nanswer OK\n"
        "expect frmLogo shown\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;

    // The DOS front end.
    auto split = builtIn("frmSplit");
    // The options panel is still there with its option at 1, so the choice is the same as before;
    // what differs is that frmSplit now exists and is shown instead of the notice.
    r = session("click cmdLogoSplit\nexpect frmSplit shown\nclick frmSplit.cmdReturn\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The one run is that of the first session; the three sessions after it took the DOS way and
    // started no program.
    EXPECT_EQ(recorder.runs().size(), 1u);
}

TEST_F(LauncherButtons, ProjectOptionsWaitsUntilTheOptionsPanelClearsItsFlag) {
    auto options = builtIn("frmGlobalOptions");
    forms::Form& form = *options;
    form.on("cmdReturn", Event::Click, [&] {
        values.project.panelPreference = 2;
        form.unload();
        logo.show();
        // Clearing the flag is what releases the waiting launcher, so it comes last, when the
        // preference is stored and the panel is gone.
        values.optionsPanelOpen = false;
    });
    // Taken in the panel's Load, which proves that the flag is up before the panel appears. Were
    // it set later, a quick Return could clear it first and the wait would not end.
    bool openWhileShown = false;
    form.on(Event::Load, [&] {
        logo.hide();
        openWhileShown = values.optionsPanelOpen;
    });
    // LEFT=800 is a stale position; the script expects 3360, so the launcher must not come back at
    // the old place. Tab 2 follows from the preference 2 that Return stores.
    write("WINDOWS/WIN.INI", {"[KIV]", "TOP=900", "LEFT=800"});
    auto r = session(
        "click cmdProjectOptions\n"
        "expect frmLogo hidden\n"
        "click frmGlobalOptions.cmdReturn\n"
        "expect tabLogo tab 2\n"
        "expect frmLogo left 3360\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(values.optionsPanelOpen);

    // Closed by its close box, the panel ends the wait all the same and the launcher comes back.
    values.project.panelPreference = 7;
    // The next script does not click Return, so no code of this test clears the flag and the
    // closing of the panel has to end the wait. Preference 7 then leads to tab 0, where 2 led to
    // tab 2.
    form.on("cmdReturn", Event::Click, [] {});
    r = session(
        "click cmdProjectOptions\nclose frmGlobalOptions\nexpect frmLogo shown\nexpect tabLogo tab 0\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

// With no form frmGlobalOptions there is no panel to clear the flag, so the button has to give its
// notice and return without waiting.
TEST_F(LauncherButtons, ProjectOptionsWithoutTheOptionsPanelGivesANotice) {
    auto r = session(
        "click cmdProjectOptions\n"
        "expect msgbox \"Set project options is not available in this version.\"\nanswer OK\n"
        "expect frmLogo shown\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

// The first script stops at OK because the missing file ends the program; the second needs
// cmdExit, as viewing the file leaves the launcher running.
TEST_F(LauncherButtons, ViewProjectOptionsShowsTheFileOrEndsWhenItIsMissing) {
    auto r = session(
        "click cmdViewProjectOptions\n"
        "expect msgbox \"C:\\KIV\\KIVPROJ.PRO not existing. Hit OK to abort.\"\nanswer OK\n");
    EXPECT_TRUE(holds(r.transcript, "msgbox NoIcon OK")) << r.transcript;
    EXPECT_TRUE(viewed.empty());
    write("KIV/KIVPROJ.PRO", {"* options"});
    r = session("click cmdViewProjectOptions\nexpect frmLogo shown\nclick cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(viewed, std::vector<std::string>{"C:\\KIV\\KIVPROJ.PRO"});
}

TEST_F(LauncherButtons, ExitAndTheCloseBoxRecordThePositionAndTheEndTime) {
    for (const char* script : {"click cmdExit\n", "close frmLogo\n"}) {
        // WIN.INI is written afresh for each way out, without TOP and LEFT, so the second round
        // cannot pass on what the first one saved.
        write("WINDOWS/WIN.INI", {"[KIV]", "StartTime=ON 03-03-2007 09:00:00"});
        auto r = session(script);
        EXPECT_EQ(r.status, 0) << r.transcript;
        // The date and time are those of the fixed clock in ShellTest; ON becomes OFF and 09:00:00
        // becomes 14:05:09.
        EXPECT_EQ(winIni("StartTime"), "OFF 03-03-2007 14:05:09");
        EXPECT_EQ(winIni("TOP"), "1200");
        EXPECT_EQ(winIni("LEFT"), "3360");
    }
}

TEST_F(LauncherButtons, CornersAndMinimize) {
    // At 15 twips a pixel the screen is 1024 x 15 = 15360 twips wide. Less the panel's width of
    // 8700, set before the show, that puts the right corner at left 6660.
    forms::app().setScreen(forms::Screen{1024, 768, 15, std::nullopt});
    auto r = testkit::session(logo,
                              "click cmdTopRite\nexpect frmLogo left 6660\nexpect frmLogo top 0\n"
                              "click cmdTopLeft\nexpect frmLogo left 0\n"
                              "click cmdMinimize\nexpect frmLogo windowstate 1\nclick cmdExit\n",
                              [&] { logo.setWidth(8700); });
    // The screen belongs to the application and not to this test, so it is reset before the
    // checks, whatever their outcome.
    forms::app().setScreen(std::nullopt);
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(holds(r.transcript, "state frmLogo minimized")) << r.transcript;
    EXPECT_EQ(winIni("TOP"), "0") << "corners do not save; Exit does";
}

TEST_F(LauncherButtons, BuiltInPanelsAreShownWithoutWaiting) {
    auto edit = builtIn("frmEdit");
    // The folder already ends in a backslash, so the profile path below is the plain joining of
    // folder and file name.
    values.control.scoreFolder = "C:\\SCORE\\";
    auto input = builtIn("frmInput");
    write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
    // After a built-in panel's Return the script goes straight on to the next button. cmdRenum has
    // no form here and gives a notice.
    auto r = session(
        "tab tabLogo 1\nclick cmdEdit\n"
        "expect frmEdit shown\n"
        "click frmEdit.cmdReturn\n"
        "click cmdRenum\n"
        "expect msgbox \"KivRenum is not available in this version.\"\nanswer OK\n"
        "tab tabLogo 2\nclick cmdLogoIntab\n"
        "click frmInput.cmdReturn\n"
        "click cmdExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The batch editor: position saved, busy, shown; the launcher placed after the show.
    EXPECT_TRUE(holds(r.transcript,
                      "> click cmdEdit\npointer hourglass\nhide frmLogo \"KIV Switchboard - v1.0.0.0\"\n"
                      "show frmEdit"))
        << r.transcript;
    EXPECT_EQ(values.inputMode, 2);
    EXPECT_EQ(values.inputProfilePath, "C:\\SCORE\\KIVINTAB.INI");
}

TEST_F(LauncherButtons, EnablingSetsTheFormsButtonsAndShowsTheNotice) {
    // Empty files will do, since the rules ask only whether a program is there. KIVSYSTEM.EXE is
    // left out on purpose, which brings the notice.
    for (const char* f : {"KIVSCORE2XML.EXE", "KIVXMS05.EXE", "KIVINPUT.EXE", "KIVINPUTW.EXE", "KIVLJ.EXE"})
        folder.write(std::string("KIV/") + f, "");
    auto exists = [](const std::string& p) { return platform::fileExists(p); };
    // The enabling runs before the form is shown, so the notice is the first thing the script has
    // to answer.
    auto r = testkit::session(logo,
                              "expect msgbox \"KivScore2XML and/or KivSplit require the presence of KivSystem.\"\n"
                              "answer OK\n"
                              "expect cmdKivLJ enabled\nexpect cmdKivBeam disabled\n"
                              "expect cmdLogoInput caption KivInputW\nexpect cmdLogoInput disabled\n"
                              "expect cmdKivSplitPreProcess hidden\nexpect cmdScoreToXML enabled\n"
                              "click cmdExit\n",
                              [&] {
                                  // The groups go in this order because the second builds on the
                                  // button states that the first leaves.
                                  applyEnabling(logo, values, EnablingGroup::First, exists);
                                  applyEnabling(logo, values, EnablingGroup::Second, exists);
                              });
    EXPECT_EQ(r.status, 0) << r.transcript;
}

// Works out the button states twice, once from the bare rules with FileExists and once through
// applyEnabling with its default lookup, and wants the same result for each button.
TEST_F(LauncherButtons, EnablingByDefaultFindsWhatFileExistsFinds) {
    namespace fs = std::filesystem;
    fs::path kiv = folder.programFolder();
    for (const char* f : {"kivlj.exe", "KIVTHEMA.EXE", "KivSplit.Bat", "KIVSPLI1.EXE", "kivspli2.EXE", "KIVSYSTEM.EXE",
                          "KIVINPUT.TXT", "KIVCW.EXE", "KIVINPUTW.EXE"})
        folder.write(std::string("KIV/") + f, "");
    // A folder and a link without a target carry program names; neither counts as a program, so
    // cmdKivBeam and cmdKivSeps4id stay disabled.
    fs::create_directory(kiv / "KIVBEAM.EXE");
    fs::create_symlink(kiv / "GONE", kiv / "KIVSEPS4ID.EXE");
    folder.write("OTHER/MIDISCOR.EXE", "");
    values.control.midiScorPath = "C:\\OTHER\\MIDISCOR.EXE";
    // The same file as above, but with a doubled backslash in the path, which FileExists takes as
    // not there: cmdMidiScor is enabled and cmdLascor is not.
    values.control.lascorPath = "C:\\OTHER\\\\MIDISCOR.EXE";
    // The states are copied before applyEnabling changes the form, so both ways start from the
    // same buttons.
    ButtonStates before;
    for (const LauncherButton& b : launcherButtons()) {
        forms::Control& c = logo[b.name];
        before[std::string(b.name)] = {c.enabled(), c.visible(), c.caption()};
    }
    PresentFiles files{values.startFolder, values.control.midiScorPath, values.control.lascorPath,
                       [](const std::string& path) { return FileExists(path); }};
    EnablingOutcome first = applyEnablingRules(EnablingGroup::First, files, before);
    EnablingOutcome second = applyEnablingRules(EnablingGroup::Second, files, first.states);
    // A notice would open a message box, and no script is running here to answer it.
    ASSERT_TRUE(first.notices.empty() && second.notices.empty());
    applyEnabling(logo, values, EnablingGroup::First);
    applyEnabling(logo, values, EnablingGroup::Second);
    for (const auto& [name, state] : second.states) {
        forms::Control& c = logo[name];
        EXPECT_EQ((ButtonState{c.enabled(), c.visible(), c.caption()}), state) << name;
    }
    // Fixed answers for some buttons, as the comparison above would also pass if both ways were
    // wrong alike. kivlj.exe in small letters still enables cmdKivLJ.
    for (auto [name, enabled] : {std::pair{"cmdKivLJ", true},
                                 {"cmdLogoThema", true},
                                 {"cmdKivBeam", false},
                                 {"cmdKivSeps4id", false},
                                 {"cmdLogoSplit", true},
                                 {"cmdMidiScor", true},
                                 {"cmdLascor", false},
                                 {"cmdLogoInput", true}})
        EXPECT_EQ(logo[name].enabled(), enabled) << name;
}

}  // namespace
}  // namespace kiv::shell
