// The frame of a tool's panel on a form whose controls carry other names than
// the usual ones: the selection's buttons and menus, the names state and Return.
#include "common/tools/tool_panel.h"
#include "common/tools/selection_rows.h"

#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

using forms::Kind;

// A selection through the shell with the panel hidden.
constexpr SelectionRow kSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kSwitchboardNames,
    .prompt = "Select music",
    .selector = rows::selector(launch::viaShell(launch::kToolShell), true, rows::ending("Selector missing: {path}")),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kToolShell), true, rows::goingOn("No drop handler")),
    .viewer = {{}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kToolShell}},
};

// clang-format off
forms::FormDef skoreLikeForm() {
    // The names differ from the defaults in PanelControls, so a button reacts here only if
    // session() passed its name on. The exception is mnuExit, which is the default. Nothing in
    // this definition disables cmdScoreView or cmdGo; the disabled state that the first test
    // expects comes from namesState.
    return {.name = "frmTool",
            .caption = "Tool",
            .controls = {
                {.kind = Kind::Button, .name = "cmdScoreSelect", .caption = "&Select file(s)", .width = 1200,
                 .height = 400},
                {.kind = Kind::Button, .name = "cmdScoreView", .caption = "&View names", .top = 500, .width = 1200,
                 .height = 400},
                {.kind = Kind::Button, .name = "cmdGo", .caption = "Go", .top = 1000, .width = 1200, .height = 400},
                {.kind = Kind::Button, .name = "cmdScoreReturn", .caption = "&Return", .top = 1500, .width = 1200,
                 .height = 400},
                {.kind = Kind::Menu, .name = "mnuFile", .caption = "&File"},
                {.kind = Kind::Menu, .name = "mnuSelectFiles", .caption = "&Select file(s)", .container = "mnuFile"},
                {.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"},
            }};
}
// clang-format on

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::startAs("KIVTOOL.EXE");
        for (const char* f : {"MUS/A.MUS", "MUS/B.MUS"}) folder.write(f, "x");
        recorder.install("KIVNAMES.EXE");
        // The first effect writes the file anew and the second appends to it, so each run of the
        // selector leaves the same two names. A second selection therefore loads 2 names again,
        // not 4.
        recorder.effect("KIVNAMES.EXE", "write|%FOLDER%\\NAMES.KIV|C:\\MUS\\A.MUS 1");
        recorder.effect("KIVNAMES.EXE", "append|%FOLDER%\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    }
    // Builds the panel inside the in-process run, plays the script on it and gives the transcript
    // and status. What the steps saw stays in `loads`, which outlives the panel.
    forms::InProcessSession session(const std::string& script, bool selectedSteps = false) {
        return forms::runInProcess(script, [&] {
            ToolPanel panel(skoreLikeForm(), kSelection,
                            {.select = "cmdScoreSelect",
                             .view = "cmdScoreView",
                             .exit = "cmdScoreReturn",
                             .selectMenu = "mnuSelectFiles"});
            // Setting the steps only stores them. They run within panel.run(), so the names-loaded
            // steps set below are in place by the time loadNames needs them.
            panel.onLoad([&] {
                panel.setTitle("Tool");
                panel.takeStartFolder();
                panel.context().notepadPath = "NOTEPAD.EXE";
                panel.loadNames();
            });
            // Own steps replace the frame's usual namesState({view}), so they must call namesState
            // themselves; that is also how cmdGo comes to follow the names.
            panel.onNamesLoaded([&](const names::NamesTable& table) {
                loads.push_back(table.count);
                panel.namesState({"cmdScoreView", "cmdGo"});
            });
            // -1 can't be a count of names, so it marks the place in `loads` where these steps ran
            // instead of the names-loaded ones.
            if (selectedSteps) panel.onSelected([&] { loads.push_back(-1); });
            panel.run();
        });
    }

    testkit::ProgramFolder folder;
    testkit::Recorder recorder{folder};  // the selector that writes two names
    std::vector<int> loads;
};

TEST_F(Panel, SelectsByButtonAndMenuAndSetsTheNamesState) {
    auto r = session(
        "expect cmdScoreView enabled False\n"
        "expect cmdGo enabled False\n"
        "click cmdScoreSelect\n"
        "expect cmdGo enabled True\n"
        "expect cmdScoreView tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS\"\n"
        "menu mnuSelectFiles\n"
        "click cmdScoreReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // 0 at start-up, when there is no names file yet, then 2 after the button and 2 after the
    // menu.
    EXPECT_EQ(loads, (std::vector<int>{0, 2, 2}));
    // The two transcript lines must be adjacent: the panel is hidden, and the selector starts
    // right after that.
    const std::string hidden = "hide frmTool \"Tool - v0.0.0.0\"\nrun KIVNAMES.EXE";
    auto first = r.transcript.find(hidden);
    ASSERT_NE(first, std::string::npos) << r.transcript;
    // Searching from first + 1 keeps the button's own run from being found again.
    EXPECT_NE(r.transcript.find(hidden, first + 1), std::string::npos) << "the menu runs the selector too";
}

TEST_F(Panel, ASelectionCanRunTheToolsOwnStepsInsteadWhileViewKeepsTheNamesSteps) {
    // One name is there before the start, which tells the start-up load (1) from a load of the
    // selector's file (2).
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    recorder.install("NOTEPAD.EXE");
    auto r = session("click cmdScoreSelect\nclick cmdScoreView\nclick cmdScoreReturn\n", true);
    EXPECT_EQ(r.status, 0) << r.transcript;
    // 1 is the start-up load and -1 the selection with its own steps. The 2 comes from View names,
    // which loads what the selector wrote and still runs the names-loaded steps.
    EXPECT_EQ(loads, (std::vector<int>{1, -1, 2}));
}

TEST_F(Panel, TheExitMenuEndsTheProgram) {
    // session() doesn't name an exit menu, so this goes through the default of
    // PanelControls::exitMenu.
    auto r = session("menu mnuExit\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("end KIVTOOL.EXE status 0"), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kiv::tools
