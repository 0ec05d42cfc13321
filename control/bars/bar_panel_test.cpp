// The bar-number panel in a headless session: opening on a selection, moving
// between pages, computing, uncounting a barline on the picture, cue choices,
// the views and the commits that end it.
#include "control/bars/bar_panel.h"

#include "common/music/music_file_builder.h"
#include "control/bars/bar_file_io.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/switchboard_panel.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv::bars {
namespace {

using music::MusicFileBuilder;

// Page A: a 2-staff system (ids 101 and 102) with a left barline, barlines at
// 40, 80 and 120, a whole rest on staff 1 in the second bar, and an old bar
// number. Page B: one staff, a left barline and two barlines.
class BarPanelTest : public ::testing::Test {
protected:
    BarPanelTest() : recorder(folder) {
        testkit::startAs("KIV.EXE");
        recorder.install("NOTEPAD.EXE");
        folder.write("MUS/A.MUS", MusicFileBuilder()
                                      .item({8, 2, 0, 0, 0, 0, 0, 0, 102})
                                      .item({8, 1, 0, 0, 0, 0, 0, 0, 101})
                                      .item({14, 1, 0, 2})
                                      .item({14, 1, 40, 2})
                                      .item({2, 1, 60, 0, -2, 0, 0, 1})
                                      .item({14, 1, 80, 2})
                                      .item({14, 1, 120, 2})
                                      .item({10, 2, 40, 0, 17, 1.2f, 27})
                                      .trailer()
                                      .bytes());
        folder.write(
            "MUS/B.MUS",
            MusicFileBuilder().item({8, 1, 0}).item({14, 1, 0}).item({14, 1, 50}).item({14, 1, 100}).trailer().bytes());
        selectFiles({"A", "B"});
        state.styles = {"1.2", "27", "1.5", "26"};
        state.options.option = kEach;
    }
    void selectFiles(const std::vector<std::string>& files) {
        std::string text;
        for (const auto& f : files) text += "C:\\MUS\\" + f + ".MUS 1\r\n";
        folder.write("KIV/NAMES.KIV", text);
    }
    BarPanel& panel() {
        if (!panel_)
            panel_ = std::make_unique<BarPanel>(BarLinks{shell,
                                                         musicFolder,
                                                         names,
                                                         state,
                                                         spacing,
                                                         {[this] { ++hidden; }, [this] { ++shown; }},
                                                         [this](const std::string& s) { startField = s; }});
        return *panel_;
    }
    forms::InProcessSession open(const std::string& script) {
        return forms::runInProcess(script, [this] {
            panel().form().show();
            forms::run();
        });
    }
    const Element* box(Family family, const std::string& text) const {
        for (const Element& e : panel_->picture().elements())
            if (e.family == family && e.text == text) return &e;
        return nullptr;
    }
    // "mousedown picPage left X Y" in the middle of an element.
    static std::string clickOn(const Element& e) {
        return "mousedown picPage left " + std::to_string(e.left + e.width / 2) + " " +
               std::to_string(e.top + e.height / 2) + "\n";
    }
    music::ItemTable read(const char* path) {
        music::ItemTable t(2000);
        storeFile(path, "OFF", t);
        return t;
    }

    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    std::string musicFolder = "C:\\MUS\\";
    names::NamesTable names;
    BarNumbering state;
    std::int32_t spacing = 600;
    int hidden = 0, shown = 0;
    std::string startField;
    std::unique_ptr<BarPanel> panel_;
};

TEST_F(BarPanelTest, OpensOnTheFirstPageAndMovesBetweenPages) {
    auto r = open(
        "expect frmBar caption \"KIV Bar number visualization - Processing file  1 of 2 - C:\\MUS\\A.MUS\"\n"
        "expect lblRenumBarStaves caption \"Staves in current page: 2   Lowest =  1. Highest = 2\"\n"
        "expect lblBarRenumberOption caption \"Number option: EACH\"\n"
        "expect lblBarRenumberStartsAt caption \"Numbering starts at 1\"\n"
        "expect cmdPosBOF disabled\n"
        "expect cmdPosEOF enabled\n"
        "expect cmdBarGoto disabled\n"
        "expect mnuCommit disabled\n"
        "expect lblBarInFile caption \"Bar number in file (1)\"\n"
        "click cmdPosEOF\n"
        "expect frmBar caption \"KIV Bar number visualization - Processing file  2 of 2 - C:\\MUS\\B.MUS\"\n"
        "expect cmdPosBOF enabled\n"
        "expect cmdPosEOF disabled\n"
        "menu mnuBarReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(panel().form().isLoaded());
}

// On page A (top staff 2, spacing 600) the number boxes of the system stand at
// top 1430, left 1000 + 50 × position; the rest marker of the whole rest at 60
// stands at left 3950, top 2280.
TEST_F(BarPanelTest, UncountingACueChoiceAndTheCommit) {
    auto r = open(
        "menu mnuBarCompute\n"
        "expect mnuCommit enabled\n"
        "expect mnuBarCompute disabled\n"
        "mousemove picPage 3100 1500\n"
        "expect StatusBar1 caption \"Bottom of system is Staff 1    Horizontal position 40.\"\n"
        "mousedown picPage left 3100 1500\n"  // the box over the barline at 40: uncounted
        "mousedown picPage left 4000 2300\n"  // the rest marker
        "expect lstBarCues items \"Assign cue reference to Staff 2, InstrId: 102\" Cancel\n"
        "select lstBarCues \"Assign cue reference to Staff 2, InstrId: 102\"\n"
        "expect lstBarCues visible False\n"
        "menu mnuBarCommitBC\n"
        "expect msgbox \"The Commit function will generate Bar numbers and Cue references in the 2 files\"\n"
        "answer OK\n"
        "expect msgbox \"Number of Cue reference updates made . . . . . 1\"\n"
        "answer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(panel().form().isLoaded());
    std::vector<std::pair<float, float>> numbers;
    float cue = -1;
    music::ItemTable a = read("C:\\MUS\\A.MUS");
    for (const auto& i : a.rows()) {
        if (i.par[1] == 10) numbers.push_back({i.par[3], i.par[5]});
        if (i.par[1] == 2) cue = i.par[13];
    }
    // The old number went; 1 is not written; the uncounted barline at 40 has none;
    // 2 at 80; the last barline, 120, none.
    EXPECT_EQ(numbers, (std::vector<std::pair<float, float>>{{80, 2}}));
    EXPECT_EQ(cue, 102);
    EXPECT_EQ(state.bars[1].kind, kUncounted);
}

TEST_F(BarPanelTest, AStartValueFoundInTheFileIsOffered) {
    // The old number 17 stands at the barline at 40: the bar before it is 16.
    auto r = open(
        "expect cmdBarSetStartAt visible True\n"
        "expect cmdBarSetStartAt caption \"Set renumbering to start at 16\"\n"
        "click cmdBarSetStartAt\n"
        "expect cmdBarSetStartAt visible False\n"
        "expect lblBarRenumberStartsAt caption \"Numbering starts at 16\"\n"
        "expect mnuBarCompute enabled\n"
        "expect mnuCommit disabled\n"
        "menu mnuBarReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(startField, "16");
    EXPECT_EQ(state.options.start, 16);
}

TEST_F(BarPanelTest, ViewsListsAndTheLegend) {
    // A screen 3750 twips high: the panel gets 3050, and staff 1 does not fit.
    forms::app().setScreen(forms::Screen{.width = 1920, .height = 250, .twipsPerPixel = 15, .workArea = {}});
    auto r = open(
        "expect cmdBarShowNxt caption \"Show staff 1 as highest\"\n"
        "click cmdBarShowNxt\n"
        "expect cmdBarShowTop visible True\n"
        "expect cmdBarShowNxt visible False\n"
        "click cmdBarShowTop\n"
        "menu mnuBarColor\n"
        "expect fraBarColor visible True\n"
        "click cmdBarCloseColor\n"
        "expect fraBarColor visible False\n"
        "click cmdBarShowOther\n"
        "expect lstBarOther items 2 1 Cancel\n"
        "select lstBarOther Cancel\n"
        "expect lstBarOther visible False\n"
        "menu mnuBarSmallest\n"
        "menu mnuBarDecrease\n"
        "menu mnuBarIncrease\n"
        "menu mnuBarReturn\n");
    forms::app().setScreen(std::nullopt);
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(spacing, 400);  // kept for the next opening
}

TEST_F(BarPanelTest, ThreeFilesGoToAndDump) {
    folder.write("MUS/C.MUS", MusicFileBuilder().item({8, 1, 0}).item({14, 1, 0}).trailer().bytes());
    selectFiles({"A", "B", "C"});
    auto r = open(
        "expect cmdBarGoto enabled\n"
        "expect cmdPosNxt enabled\n"
        "click cmdPosNxt\n"
        "during click cmdPosNxt\n"  // while the page is read: the click waits on nothing, the page stays
        "expect frmBar caption \"KIV Bar number visualization - Processing file  2 of 3 - C:\\MUS\\B.MUS\"\n"
        "expect cmdPosPrev enabled\n"
        "expect cmdPosNxt enabled\n"
        "click cmdBarGoto\n"
        "select lstBarFiles C:\\MUS\\C.MUS\n"
        "expect frmBar caption \"KIV Bar number visualization - Processing file  3 of 3 - C:\\MUS\\C.MUS\"\n"
        "expect cmdPosNxt disabled\n"
        "expect cmdPosEOF disabled\n"
        "click cmdBarDump\n"
        "menu mnuBarReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_NE(recorder.runs()[0].commandText.find("KIVWRR.PRN"), std::string::npos);
    EXPECT_FALSE(folder.exists("KIV/KIVWRR.PRN"));
}

// A real page whose word count ends after its 40th item, the rest of the page
// behind it: the panel shows what the count names, and neither the commit nor
// the instrument-id edit writes the page back short.
TEST_F(BarPanelTest, APageLongerThanItsWordCountIsNeverRewritten) {
    const std::string page = testkit::endingAfterItem(testkit::scoreFixture("chopin2801.mus"), 40);
    folder.write("MUS/CHOPIN.MUS", page);
    selectFiles({"CHOPIN"});
    const std::string refusal =
        "MUS file C:\\MUS\\CHOPIN.MUS goes on beyond the end its word count names: "
        "it could not be read whole. The file is not rewritten.";
    // The label of the top staff shown stands at left 120, top 1600, 720 x 195.
    auto r = open(std::string("mousedown picPage left 480 1690\n") +
                  "expect inputbox \"Instrument number\"\nanswer \"9876.5\"\n"
                  "expect msgbox \"" +
                  refusal +
                  "\"\nanswer OK\n"
                  "menu mnuBarCompute\n"
                  "menu mnuBarCommitB\n"
                  "expect msgbox \"The Commit function\"\nanswer OK\n"
                  "expect msgbox \"" +
                  refusal +
                  "\"\nanswer OK\n"
                  "expect msgbox \"Number of files not rewritten\"\nanswer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(folder.read("MUS/CHOPIN.MUS"), page);
}

TEST_F(BarPanelTest, AnEmptySelectionOpensAnEmptyPanel) {
    folder.write("KIV/NAMES.KIV", "");
    auto r = open(
        "expect msgbox \"No files being processed. Hit OK to return.\"\n"
        "answer OK\n"
        "menu mnuBarReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(shown, 1);
}

TEST_F(BarPanelTest, ExitEndsTheSwitchboardWithoutWriting) {
    std::string before = folder.read("MUS/A.MUS");
    auto r = open("menu mnuBarCompute\nmenu mnuBarExit\n");
    EXPECT_NE(r.transcript.find("end"), std::string::npos) << r.transcript;
    EXPECT_EQ(folder.read("MUS/A.MUS"), before);
}

}  // namespace
}  // namespace kiv::bars
