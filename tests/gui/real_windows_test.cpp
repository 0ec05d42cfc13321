// Programs in real windows: each test starts a program with the graphical back
// end on a private X display, finds its window by its caption, takes a
// screenshot (gui-artefacts/ in the build folder), acts with real input events
// and checks what came of it.
#include "common/music/music_file_builder.h"
#include "tests/gui/gui_program.h"
#include "tests/gui/switchboard_folder.h"
#include "tests/gui/x_session.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kiv::guitest {
namespace {

namespace fs = std::filesystem;

const char* kPickerCall = "REMARK=Select initial MUS folder,STARTDIR=C:\\KIV\\,FILE=KIVFOLDR.KIV,DEBUG=NO";
const char* kPickerCaption = "KivFoldr - Select folder - ";
const char* kAnswerHeader = "* KIV folder selection. File created on 12-21-2026 at 10:00:00";

std::optional<Shown> findShownWord(const std::vector<Shown>& layout, const std::string& word) {
    for (const Shown& s : layout)
        if (s.word == word) return s;
    return std::nullopt;
}

class RealWindows : public ::testing::Test {
protected:
    RealWindows() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~RealWindows() override { ::unsetenv("KIV_CLOCK"); }
    void SetUp() override { ASSERT_TRUE(x.ok()) << "Xvfb did not start"; }

    // The screen now, kept as <test>-<step>.png.
    std::string screenshot(const std::string& step) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return x.screenshot(std::string(info->name()) + "-" + step);
    }
    // Waits for the window of that caption; then for its controls to stand still.
    bool windowUp(const std::string& caption, bool prefix = false) {
        return eventually([&] { return x.windowShown(caption, prefix); });
    }
    // Clicks what `program` shows with that word and caption, once it shows it.
    void clickOn(GuiProgram& program, const std::string& word, const std::string& caption,
                 const std::string& name = {}) {
        auto shown = program.waitFor(word, caption, name);
        ASSERT_TRUE(shown) << "no " << word << " \"" << caption << "\" is shown";
        x.click(shown->center());
    }
    // The colours of the screen (a histogram), once `colour` is among them
    // (ImageMagick's convert beside its import).
    std::string coloursOnceDrawn(const std::string& step, const std::string& colour) {
        const std::string convert = (fs::path(KIV_IMPORT).parent_path() / "convert").string();
        std::string colours;
        eventually([&] {
            colours = runTool({convert, screenshot(step), "-format", "%c", "histogram:info:-"}).value_or("");
            return colours.find(colour) != std::string::npos;
        });
        return colours;
    }
    // The launcher's button of that caption, on whichever tab of the panel holds it.
    std::optional<Shown> launcherButton(GuiProgram& kiv, const std::string& caption) {
        std::optional<Shown> button = findShown(kiv.layout(), "control", caption);
        for (const Shown& tab : kiv.layout()) {
            if (button || tab.word != "tab") continue;
            x.click(tab.center());
            eventually([&] { return (button = findShown(kiv.layout(), "control", caption)).has_value(); },
                       std::chrono::seconds(2));
        }
        return button;
    }
    void installTestProgram(const std::string& name) { runner.install(testkit::testProgramsDir() / name, name); }
    std::string answerFile() {
        return runner.folder().exists("KIV/KIVFOLDR.KIV") ? runner.folder().read("KIV/KIVFOLDR.KIV") : "(none)";
    }

    XSession x;
    testkit::SessionRunner runner;
};

TEST_F(RealWindows, TheFolderPickerShowsItsPanelAndCancelEndsIt) {
    GuiProgram picker(x, runner, "KIVFOLDR.EXE", kPickerCall);
    ASSERT_TRUE(windowUp(kPickerCaption, true));
    auto text = picker.waitFor("control", "Select initial MUS folder");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, "TextBox");
    screenshot("panel");
    clickOn(picker, "control", "Cancel");
    EXPECT_EQ(picker.exitStatus(), 0);
    EXPECT_FALSE(x.windowShown(kPickerCaption, true));
    EXPECT_EQ(answerFile(), std::string(kAnswerHeader) + " - user canceled\r\n\r\n");
}

TEST_F(RealWindows, SelectAnswersWithTheFolderOpenedByADoubleClick) {
    runner.folder().write("KIV/Scores/x.txt", "x");
    GuiProgram picker(x, runner, "KIVFOLDR.EXE", kPickerCall);
    ASSERT_TRUE(windowUp(kPickerCaption, true));
    auto folder = picker.waitFor("entry", "Scores");
    ASSERT_TRUE(folder);
    x.doubleClick(folder->center());
    // Opened: the folder is the list's path now, shown below the drive and KIV.
    ASSERT_TRUE(eventually([&] {
        auto entry = findShown(picker.layout(), "entry", "Scores");
        return entry && entry->name == "frmSelectFolder.dirFolder 2" && entry->y > folder->y - 1 &&
               !findShown(picker.layout(), "entry", "x.txt");
    }));
    screenshot("opened");
    clickOn(picker, "control", "Select");
    EXPECT_EQ(picker.exitStatus(), 0);
    EXPECT_EQ(answerFile(), std::string(kAnswerHeader) + "\r\nC:\\KIV\\Scores\r\n");
}

TEST_F(RealWindows, TheMenuAnswersThroughItsAccessKey) {
    GuiProgram picker(x, runner, "KIVFOLDR.EXE", kPickerCall);
    ASSERT_TRUE(windowUp(kPickerCaption, true));
    auto form = picker.waitForForm();
    ASSERT_TRUE(form);
    x.key(form->center(), "alt+s");
    EXPECT_EQ(picker.exitStatus(), 0);
    EXPECT_EQ(answerFile(), std::string(kAnswerHeader) + "\r\nC:\\KIV\r\n");
}

TEST_F(RealWindows, TheCloseBoxEndsThePickerWithoutAnAnswer) {
    GuiProgram picker(x, runner, "KIVFOLDR.EXE", kPickerCall);
    ASSERT_TRUE(windowUp(kPickerCaption, true));
    auto windows = x.windows(kPickerCaption, true);
    ASSERT_EQ(windows.size(), 1u);
    x.close(windows.front());
    EXPECT_EQ(picker.exitStatus(), 0);
    EXPECT_EQ(answerFile(), "(none)");
}

TEST_F(RealWindows, AMessageBoxShowsItsButtonsAndWaitsForOne) {
    GuiProgram picker(x, runner, "KIVFOLDR.EXE", "");  // not designed to run alone: it says so and ends
    ASSERT_TRUE(windowUp("KivFolder"));
    auto box = picker.waitFor("dialog", "KivFolder");
    ASSERT_TRUE(box);
    screenshot("critical");
    EXPECT_FALSE(picker.exitStatus(std::chrono::milliseconds(300)));  // it waits for the user
    clickOn(picker, "button", "OK");
    EXPECT_EQ(picker.exitStatus(), 1);  // it ended through a critical box
    EXPECT_FALSE(x.windowShown("KivFolder"));
}

// The road of a program that runs another: the parent hides and blocks, the
// child has a window of its own, and the parent shows again when it has ended.
TEST_F(RealWindows, AChildOpensItsOwnWindowWhileTheParentWaitsHidden) {
    installTestProgram("TESTPARENT.EXE");
    installTestProgram("TESTCHILD.EXE");
    GuiProgram parent(x, runner, "TESTPARENT.EXE", "");
    ASSERT_TRUE(windowUp("Parent"));
    screenshot("parent");
    clickOn(parent, "control", "Run child");
    ASSERT_TRUE(windowUp("Child"));
    EXPECT_TRUE(eventually([&] { return !x.windowShown("Parent"); }));
    auto box = parent.waitFor("dialog", "Child", "TESTCHILD.EXE");
    ASSERT_TRUE(box);
    screenshot("child");
    x.typeText(box->center(), "Ada");
    clickOn(parent, "button", "OK", "TESTCHILD.EXE");
    ASSERT_TRUE(windowUp("Parent"));
    auto told = parent.waitFor("dialog", "TESTPARENT");
    ASSERT_TRUE(told);
    EXPECT_EQ(runner.folder().read("KIV/CHILD.KIV"), "Ada\r\n");
    clickOn(parent, "button", "OK");
    clickOn(parent, "control", "Quit");
    EXPECT_EQ(parent.exitStatus(), 0);
}

// The finder's panel in the maximum frame: its criteria tabs, drive buttons and
// result columns are drawn, and Return ends it.
TEST_F(RealWindows, TheFinderShowsItsPanelAndReturnEndsIt) {
    runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nlibPath=C:\\LIB\r\n");
    runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nFontPreference=PSC\r\n");
    GuiProgram finder(x, runner, "KIVFIND.EXE", "");
    ASSERT_TRUE(windowUp("KivFind - ", true));
    ASSERT_TRUE(finder.waitFor("control", "Find now"));
    ASSERT_TRUE(finder.waitFor("control", "C:\\"));
    ASSERT_TRUE(finder.waitFor("tab", "Number"));
    screenshot("panel");
    clickOn(finder, "control", "Return");
    EXPECT_EQ(finder.exitStatus(), 0);
}

// KivClean's phase 2 is on the screen while it walks a drive of many folders,
// and its Cancel ends the program within a second, the work files removed.
TEST_F(RealWindows, KivCleanCancelsItsWalkOfADriveOfManyFolders) {
    runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\A\r\nPREFEREDSUFFIX=MUS\r\n");
    runner.folder().write("A/X.MUS", "12345");
    for (int a = 0; a < 200; ++a)
        for (int b = 0; b < 200; ++b)
            fs::create_directories(runner.folder().driveC() / "T" / std::to_string(a) / std::to_string(b));
    testkit::Recorder recorder(runner.folder());
    runner.remove("KIVNAMES.EXE");
    recorder.install("KIVNAMES.EXE");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\A\\X.MUS 1");
    GuiProgram cleaner(x, runner, "KIVCLEAN.EXE", "");
    clickOn(cleaner, "control", "Select file(s)");
    ASSERT_TRUE(cleaner.waitFor("control", "1 name in list"));
    clickOn(cleaner, "control", "Continue");
    ASSERT_TRUE(windowUp("KivClean - Phase 2"));
    auto cancel = cleaner.waitFor("control", "Cancel");
    ASSERT_TRUE(cancel);
    std::string counted;
    for (const Shown& s : cleaner.layout())
        if (s.name == "frmKivCleanPhase2.txtCountDirs") counted = s.caption;
    screenshot("walking");
    x.click(cancel->center());
    EXPECT_EQ(cleaner.exitStatus(std::chrono::seconds(60)), 0) << "folders counted when clicked: " << counted;
    EXPECT_LT(std::atol(counted.c_str()), 40000) << "the walk had ended before the click";
    EXPECT_FALSE(runner.folder().exists("KIV/KivCleanDirList.TXT"));
    EXPECT_TRUE(runner.folder().exists("A/X.MUS"));
}

// Every kind of control shows and takes what the user does to it.
TEST_F(RealWindows, EveryKindOfControlTakesTheUsersActions) {
    installTestProgram("TESTSHOWCASE.EXE");
    GuiProgram showcase(x, runner, "TESTSHOWCASE.EXE", "");
    ASSERT_TRUE(windowUp("Showcase - every kind, caf\u00e9"));  // its caption in 1252, shown as such
    ASSERT_TRUE(showcase.waitFor("control", "nothing yet"));
    screenshot("every-kind");
    auto state = [&] {
        for (const Shown& s : showcase.layout())
            if (s.name == "frmShowcase.lblState") return s.caption;
        return std::string();
    };
    auto find = [&](const std::string& control) -> std::optional<Shown> {
        for (const Shown& s : showcase.layout())
            if (s.name == "frmShowcase." + control) return s;
        return std::nullopt;
    };
    auto text = find("txtName");
    ASSERT_TRUE(text);
    x.click(text->center());
    x.typeText(text->center(), "Ada");
    clickOn(showcase, "control", "Loud");
    clickOn(showcase, "control", "Low");
    clickOn(showcase, "entry", "Beta");
    clickOn(showcase, "tab", "Second");
    clickOn(showcase, "control", "On second");
    EXPECT_TRUE(eventually([&] { return state() == "text=Ada check=1 option=Low list=Beta tab=1 second=1"; }))
        << state();
    // The timer runs on the real clock.
    EXPECT_TRUE(eventually([&] {
        auto ticks = find("lblTicks");
        return ticks && std::atoi(ticks->caption.c_str()) >= 3;
    }));
    clickOn(showcase, "control", "Ask");
    ASSERT_TRUE(showcase.waitFor("button", "Yes"));
    ASSERT_TRUE(showcase.waitFor("button", "Cancel"));
    screenshot("question");
    clickOn(showcase, "button", "No");
    EXPECT_TRUE(eventually([&] { return state().find(" asked=No") != std::string::npos; })) << state();
    auto form = find("lblState");
    ASSERT_TRUE(form);
    x.key(form->center(), "alt+h");  // a menu without entries is a command
    EXPECT_TRUE(eventually([&] { return state().find(" help=1") != std::string::npos; })) << state();
    clickOn(showcase, "control", "Run");
    EXPECT_TRUE(eventually([&] { return state().find(" run=100") != std::string::npos; })) << state();
    // Behind a modal form the panel takes nothing; it does again once that is closed.
    clickOn(showcase, "control", "Modal");
    ASSERT_TRUE(windowUp("Showcase - modal"));
    ASSERT_TRUE(showcase.waitFor("control", "Close"));
    screenshot("modal");
    clickOn(showcase, "control", "OK");
    clickOn(showcase, "control", "Close");
    EXPECT_TRUE(eventually([&] { return state().find(" modal=1") != std::string::npos; })) << state();
    EXPECT_FALSE(showcase.exitStatus(std::chrono::milliseconds(200)));
    screenshot("done");
    clickOn(showcase, "control", "OK");
    EXPECT_EQ(showcase.exitStatus(), 0);
    EXPECT_EQ(runner.folder().read("KIV/SHOWCASE.KIV"),
              "text=Ada check=1 option=Low list=Beta tab=1 second=1 asked=No help=1 run=100 modal=1\r\n");
}

TEST_F(RealWindows, AFaultTheProgramDoesNotHandleIsShownAndEndsIt) {
    installTestProgram("TESTSHOWCASE.EXE");
    GuiProgram showcase(x, runner, "TESTSHOWCASE.EXE", "");
    clickOn(showcase, "control", "Fault");
    ASSERT_TRUE(showcase.waitFor("dialog", "TESTSHOWCASE"));
    screenshot("fault");
    clickOn(showcase, "button", "OK");
    EXPECT_EQ(showcase.exitStatus(), 1);
}

// A program folder in which the switchboard starts straight to its panel: the
// control settings of an earlier first use, SCORE's library and preference file, and the
// support files whose absence would end it (stand-ins where not built yet), and
// KIVAD5.EXE beside KIVAD.EXE, which the KivAd button needs to be enabled.
TEST_F(RealWindows, KivAdShowsItsPanelAndReturnEndsIt) {
    if (!fs::exists(fs::path(KIV_DIST_DIR) / "KIVAD.EXE")) GTEST_SKIP() << "KIVAD.EXE is not built yet";
    prepareSwitchboardFolder(runner);
    GuiProgram kivAd(x, runner, "KIVAD.EXE", "");
    ASSERT_TRUE(windowUp("KivAd - ", true));
    ASSERT_TRUE(kivAd.waitForForm());
    screenshot("panel");
    clickOn(kivAd, "control", "Return");
    EXPECT_EQ(kivAd.exitStatus(), 0);
}

// The switchboard starts KivAd in its own window and hides meanwhile.
TEST_F(RealWindows, TheSwitchboardHidesWhileKivAdRuns) {
    for (const char* program : {"KIV.EXE", "KIVAD.EXE"})
        if (!fs::exists(fs::path(KIV_DIST_DIR) / program)) GTEST_SKIP() << program << " is not built yet";
    prepareSwitchboardFolder(runner);
    GuiProgram kiv(x, runner, "KIV.EXE", "");
    ASSERT_TRUE(windowUp("KIV Switchboard - ", true));
    ASSERT_TRUE(kiv.waitForForm());
    screenshot("switchboard");
    std::optional<Shown> button = launcherButton(kiv, "KivAd");
    ASSERT_TRUE(button) << "no KivAd button on any tab";
    x.click(button->center());
    // The button hides the switchboard before it runs KivAd.
    bool hidden = eventually([&] { return !x.windowShown("KIV Switchboard - ", true); }, std::chrono::seconds(5));
    ASSERT_TRUE(hidden) << "the switchboard did not hide for KivAd";
    bool kivAd = windowUp("KivAd - ", true) && kiv.waitForForm("KIVAD.EXE");
    screenshot("kivad");
    ASSERT_TRUE(kivAd);
    clickOn(kiv, "control", "Return", "KIVAD.EXE");
    EXPECT_TRUE(eventually([&] { return !x.windowShown("KivAd - ", true); }));
    ASSERT_TRUE(windowUp("KIV Switchboard - ", true));
    ASSERT_TRUE(kiv.waitForForm());
    screenshot("back");
}

// The bar-number panel draws a real page: the yellow staff strips, black
// barlines and the scale; its close box ends it.
TEST_F(RealWindows, TheBarPanelDrawsThePageOfARealFile) {
    installTestProgram("TESTBARPANEL.EXE");
    runner.folder().write("MUS/CHOPIN.MUS", testkit::musicFixture("chopin2801"));
    runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\CHOPIN.MUS 1\r\n");
    GuiProgram panel(x, runner, "TESTBARPANEL.EXE", "");
    ASSERT_TRUE(windowUp("KIV Bar number visualization - Processing file  1 of 1 - C:\\MUS\\CHOPIN.MUS"));
    ASSERT_TRUE(panel.waitForForm());
    std::string colours = coloursOnceDrawn("page", "#FFFF80");
    EXPECT_NE(colours.find("#FFFF80"), std::string::npos) << "no staff strip is drawn";
    EXPECT_NE(colours.find("#000000"), std::string::npos) << "no barline is drawn";
    // The colour explanation over the page: the staff strips do not run through it.
    auto form = panel.waitForForm();
    ASSERT_TRUE(form);
    // The menu opens at its own pace: the keys are sent again until the explanation shows.
    std::optional<Shown> legend;
    eventually(
        [&] {
            x.key(form->center(), "alt+h");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            x.key(form->center(), "Down");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            x.key(form->center(), "Return");
            return eventually(
                [&] { return (legend = findShown(panel.layout(), "control", "Explanation of colors")).has_value(); },
                std::chrono::seconds(2));
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(legend) << "the colour explanation is not shown";
    const std::string convert = (fs::path(KIV_IMPORT).parent_path() / "convert").string();
    std::string crop = std::to_string(legend->width - 8) + "x" + std::to_string(legend->height - 20) + "+" +
                       std::to_string(legend->x + 4) + "+" + std::to_string(legend->y + 16);
    std::string inside;
    eventually([&] {
        inside =
            runTool({convert, screenshot("legend"), "-crop", crop, "-format", "%c", "histogram:info:-"}).value_or("");
        return inside.find("#80FF80") != std::string::npos;  // the legend's green boxes
    });
    EXPECT_EQ(inside.find("#FFFF80"), std::string::npos) << "the page shows through the explanation";
    auto windows = x.windows("KIV Bar number visualization - ", true);
    ASSERT_FALSE(windows.empty());
    x.close(windows.front());
    EXPECT_EQ(panel.exitStatus(), 0);
}

// The system mover draws its pages: the column controls, the system boxes and
// the blue frames of the Pair tab; a click on a "-" moves a system.
TEST_F(RealWindows, TheSystemMoverDrawsItsPages) {
    if (!fs::exists(fs::path(KIV_DIST_DIR) / "KIVSYSTEMRIP.EXE")) GTEST_SKIP() << "KIVSYSTEMRIP.EXE is not built yet";
    music::MusicFileBuilder page;
    for (int s = 1; s <= 3; ++s) page.item({8, float(s), 0, 0, 0, 0, 0, 0, 1});
    runner.folder().write("MUS/P1.MUS", page.trailer().bytes());
    runner.folder().write("MUS/P2.MUS", page.bytes());
    runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\P1.MUS 1\r\nC:\\MUS\\P2.MUS 1\r\n");
    runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nPreferedSuffix=MUS\r\n");
    GuiProgram mover(x, runner, "KIVSYSTEMRIP.EXE", "CALLER=KIVSYSTEMMOVER");
    ASSERT_TRUE(windowUp("KivSystemRip - ", true));
    ASSERT_TRUE(mover.waitForForm());
    ASSERT_TRUE(mover.waitFor("control", "Page 2"));
    std::string colours = coloursOnceDrawn("pages", "#0000FF");
    EXPECT_NE(colours.find("#0000FF"), std::string::npos) << "no frame is drawn";
    auto minus = mover.waitFor("control", "-");
    ASSERT_TRUE(minus);
    x.click(minus->center());
    EXPECT_TRUE(mover.waitFor("control", "4"));
    clickOn(mover, "control", "Cancel");
    EXPECT_EQ(mover.exitStatus(), 0);
}

// The batch editor is a panel of the switchboard: its window replaces the
// switchboard's, and Return brings the switchboard back.
TEST_F(RealWindows, TheSwitchboardShowsTheBatchEditor) {
    if (!fs::exists(fs::path(KIV_DIST_DIR) / "KIV.EXE")) GTEST_SKIP() << "KIV.EXE is not built yet";
    prepareSwitchboardFolder(runner);
    GuiProgram kiv(x, runner, "KIV.EXE", "");
    ASSERT_TRUE(windowUp("KIV Switchboard - ", true));
    ASSERT_TRUE(kiv.waitForForm());
    std::optional<Shown> button = launcherButton(kiv, "KivEdit");
    ASSERT_TRUE(button) << "no KivEdit button on any tab";
    x.click(button->center());
    ASSERT_TRUE(windowUp("KivEdit", true));
    ASSERT_TRUE(kiv.waitForForm());
    ASSERT_TRUE(eventually([&] { return !x.windowShown("KIV Switchboard - ", true); }, std::chrono::seconds(5)));
    auto ret = kiv.waitFor("control", "Return");
    ASSERT_TRUE(ret) << "the editor shows no Return button";
    screenshot("editor");
    x.click(ret->center());
    EXPECT_TRUE(eventually([&] { return !x.windowShown("KivEdit", true); }));
    ASSERT_TRUE(windowUp("KIV Switchboard - ", true));
}

// The General tab's relation lists reach all six relations, ">" and ">=" too,
// with their scroll bars beside the rows rather than over them, and no blank
// row after the last; their column heads stand apart.
TEST_F(RealWindows, TheEditorsRelationListsShowEveryRelation) {
    if (!fs::exists(fs::path(KIV_DIST_DIR) / "KIV.EXE")) GTEST_SKIP() << "KIV.EXE is not built yet";
    prepareSwitchboardFolder(runner);
    GuiProgram kiv(x, runner, "KIV.EXE", "");
    ASSERT_TRUE(windowUp("KIV Switchboard - ", true));
    ASSERT_TRUE(kiv.waitForForm());
    std::optional<Shown> button = launcherButton(kiv, "KivEdit");
    ASSERT_TRUE(button);
    x.click(button->center());
    ASSERT_TRUE(windowUp("KivEdit", true));
    auto general = kiv.waitFor("tab", "General");
    ASSERT_TRUE(general);
    x.click(general->center());
    ASSERT_TRUE(kiv.waitFor("entry", "<="));
    auto entries = [&](const std::string& list) {
        std::vector<Shown> shown;
        for (const Shown& s : kiv.layout())
            if (s.word == "entry" && s.name.find("." + list + " ") != std::string::npos) shown.push_back(s);
        return shown;
    };
    for (const char* list : {"lstr1", "lstr2", "lstr3"}) {
        std::vector<Shown> before = entries(list);
        ASSERT_FALSE(before.empty()) << list;
        EXPECT_EQ(before.front().caption, "=") << list;
        x.wheelDown(before.front().center(), 5);
        EXPECT_TRUE(eventually([&] {
            std::vector<Shown> after = entries(list);
            return !after.empty() && after.back().caption == ">=";
        })) << list
            << ": the last relation is not reached";
    }
    screenshot("general");
    std::vector<Shown> heads;
    for (const Shown& s : kiv.layout())
        if (s.word == "control" && (s.caption == "relation" || s.caption == "value")) heads.push_back(s);
    std::sort(heads.begin(), heads.end(), [](const Shown& a, const Shown& b) { return a.x < b.x; });
    for (std::size_t i = 1; i < heads.size(); ++i) {
        if (heads[i].caption != "value" || heads[i - 1].caption != "relation") continue;
        EXPECT_GE(heads[i].x, heads[i - 1].x + heads[i - 1].width + 2) << "the heads at " << heads[i].x << " touch";
    }
}

// Cancel stops a run: the finder's search of its default "Look in" (the
// drives, Z: being the host's root) ends "Interrupted." within a second of the click.
TEST_F(RealWindows, CancelStopsTheFindersSearchWithinASecond) {
    runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nlibPath=C:\\LIB\r\n");
    runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nFontPreference=PSC\r\n");
    for (int i = 0; i < 500; ++i)
        runner.folder().write("MUS/D" + std::to_string(i / 50) + "/F" + std::to_string(i) + ".MUS", "x");
    GuiProgram finder(x, runner, "KIVFIND.EXE", "");
    ASSERT_TRUE(windowUp("KivFind - ", true));
    auto progress = [&] {
        for (const Shown& s : finder.layout())
            if (s.name.ends_with(".txtProgress")) return s.caption;
        return std::string();
    };
    clickOn(finder, "control", "Find now");
    ASSERT_TRUE(eventually([&] { return progress().starts_with("Scanning catalog"); })) << "the search does not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(progress().starts_with("Scanning catalog")) << "the search ended before Cancel: " << progress();
    screenshot("running");
    clickOn(finder, "control", "Cancel");
    bool stopped = eventually([&] { return progress().starts_with("Interrupted."); }, std::chrono::seconds(1));
    screenshot("cancelled");
    EXPECT_TRUE(stopped) << "still running a second after Cancel: " << progress();
    clickOn(finder, "control", "Return");
    EXPECT_EQ(finder.exitStatus(), 0);
}

// A drag over the selector's file list selects the files between the press
// and the release: the selection comes with the release, not at the press.
TEST_F(RealWindows, ADragOverTheFileListSelectsThreeFiles) {
    for (const char* f : {"A.MUS", "B.MUS", "C.MUS", "D.MUS", "E.MUS"})
        runner.folder().write(std::string("MUS/") + f, "x");
    GuiProgram names(x, runner, "KIVNAMES.EXE",
                     "STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMES.KIV,DEBUG=NO");
    clickOn(names, "control", "Select file(s) advanced");
    auto from = names.waitFor("entry", "B.MUS");
    auto to = names.waitFor("entry", "D.MUS");
    ASSERT_TRUE(from && to) << "the file list shows no B.MUS and D.MUS";
    x.drag(from->center(), to->center());
    EXPECT_EQ(names.exitStatus(), 0);
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "C:\\MUS\\B.MUS 1\r\nC:\\MUS\\C.MUS 1\r\nC:\\MUS\\D.MUS 1\r\n");
}

// With the launcher at the screen's right edge (where its top-right button
// puts it), the batch editor, wider than the launcher and opened at its
// place, is kept on the screen.
TEST_F(RealWindows, APanelOpenedFromTheLauncherAtTheRightEdgeStaysOnTheScreen) {
    if (!fs::exists(fs::path(KIV_DIST_DIR) / "KIV.EXE")) GTEST_SKIP() << "KIV.EXE is not built yet";
    prepareSwitchboardFolder(runner);
    GuiProgram kiv(x, runner, "KIV.EXE", "");
    ASSERT_TRUE(windowUp("KIV Switchboard - ", true));
    ASSERT_TRUE(kiv.waitForForm());
    const int screenWidth = 1280;  // the test display's
    auto named = [&](const std::string& word, const std::string& name) {
        std::optional<Shown> found;
        for (const Shown& s : kiv.layout())
            if (s.word == word && s.name == name) found = s;
        return found;
    };
    std::optional<Shown> topRight;
    ASSERT_TRUE(eventually([&] { return (topRight = named("control", "frmLogo.cmdTopRite")).has_value(); }));
    x.click(topRight->center());
    ASSERT_TRUE(eventually([&] {
        auto logo = named("form", "frmLogo");
        return logo && logo->x + logo->width >= screenWidth - 20;
    })) << "the launcher did not move to the right edge";
    std::optional<Shown> button = launcherButton(kiv, "KivEdit");
    ASSERT_TRUE(button) << "no KivEdit button on any tab";
    x.click(button->center());
    std::optional<Shown> panel;
    ASSERT_TRUE(eventually([&] { return (panel = named("form", "frmEdit")).has_value(); }))
        << "the batch editor is not shown";
    screenshot("editor");
    EXPECT_GE(panel->x, 0);
    EXPECT_LE(panel->x + panel->width, screenWidth) << "the panel runs off the screen";
}

// The selector's file dialog opens in the music folder with the filter entry it asks for.
TEST_F(RealWindows, TheFileDialogOpensInTheMusicFolderWithTheFilterAskedFor) {
    runner.folder().write("MUS/A.MUS", "x");
    runner.folder().write("WINDOWS/WIN.INI", "[KIV]\r\nOS=XP\r\n");
    GuiProgram names(x, runner, "KIVNAMES.EXE",
                     "STARTDIR=C:\\KIV\\,SUFFIX=MUS,MUSFOLDER=C:\\MUS\\,NAMESFILE=NAMES.KIV,DEBUG=NO");
    clickOn(names, "control", "Select single file (long names)");
    std::optional<Shown> dialog;
    ASSERT_TRUE(eventually([&] {
        dialog = findShownWord(names.layout(), "filedialog");
        return dialog && !dialog->caption.empty();
    })) << "no file dialog is shown";
    screenshot("dialog");
    EXPECT_EQ(dialog->name, "2");  // "Score music (*.mus)", after "All files (*.*)"
    EXPECT_EQ(fs::path(dialog->caption), runner.folder().driveC() / "MUS");
}

}  // namespace
}  // namespace kiv::guitest
