/*
 * Runs the panel that merges a primary and a secondary group of files. The primary names belong to
 * the shared tool panel and the secondary ones to names2_; a change to either leads to setButtons,
 * which works out from both what the user may do. Loading must fill in the score folder and both
 * name tables before that first happens. Run hands the selected names and the options to merge_,
 * which reports its progress through callbacks, and a finished merge brings setButtons round again
 * so that the first result can be opened.
 */
#include "combi_panel.h"

#include "kivcombi_rows.h"

#include "common/file_paths.h"
#include "common/tools/tool_start.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"

namespace kivcombi {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

constexpr const char* kDropTip =
    "A fast way to create a names file is to drop a selection from Explorer to this button.";
using kiv::forms::kYellow;

}  // namespace

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef combiForm() {
    // A control inside a frame is placed from that frame's corner, which is why both groups can
    // use the same numbers. txtFile1 lies in Frame3 within Frame1, so its top is 120 + 780 + 240 =
    // 1140 twips down the form.
    forms::FormDef def{
        .name = "frmKivCombi",
        .caption = "KivCombi",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Frame, .name = "Frame1", .caption = "Primary files group (bottom)", .left = 120, .top = 120,
             .width = 8250, .height = 1575},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select file(s)", .left = 120, .top = 300,
             .width = 1815, .height = 375, .toolTip = kDropTip, .container = "Frame1"},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 2040, .top = 300,
             .width = 1815, .height = 375, .container = "Frame1"},
            {.kind = Kind::Frame, .name = "Frame3", .caption = "File being processed", .left = 120, .top = 780,
             .width = 8010, .height = 675, .container = "Frame1"},
            {.kind = Kind::TextBox, .name = "txtFile1", .left = 120, .top = 240, .width = 7770, .height = 315,
             .container = "Frame3", .locked = true, .backColor = kYellow},
            {.kind = Kind::Frame, .name = "Frame2", .caption = "Secondary files group (top)", .left = 120, .top = 1800,
             .width = 8250, .height = 1575},
            {.kind = Kind::Button, .name = "cmdSelect2", .caption = "Select files", .left = 120, .top = 300,
             .width = 1815, .height = 375, .toolTip = kDropTip, .container = "Frame2"},
            {.kind = Kind::Button, .name = "cmdView2", .caption = "View names", .left = 2040, .top = 300,
             .width = 1815, .height = 375, .container = "Frame2"},
            {.kind = Kind::Frame, .name = "Frame4", .caption = "File being processed", .left = 120, .top = 780,
             .width = 8010, .height = 675, .container = "Frame2"},
            {.kind = Kind::TextBox, .name = "txtFile2", .left = 120, .top = 240, .width = 7770, .height = 315,
             .container = "Frame4", .locked = true, .backColor = kYellow},
            {.kind = Kind::CheckBox, .name = "chkNormalize", .caption = "Normalize vertical distance", .left = 120,
             .top = 3540, .width = 2775, .height = 255, .toolTip = "When set, all Code8 Par4 are set to zero.",
             .value = 1},
            {.kind = Kind::TextBox, .name = "txtDistance", .caption = "0", .left = 3000, .top = 3510, .width = 615,
             .height = 315, .toolTip = "Distance between staves."},
            {.kind = Kind::CheckBox, .name = "chkVerifyBarlines", .caption = "Verify barlines", .left = 120,
             .top = 3900, .width = 2775, .height = 255,
             .toolTip = "When set, the number of barlines on staves 1 must match.", .value = 1},
            {.kind = Kind::CheckBox, .name = "chkDeleteNames2", .caption = "Delete secondary names file on return",
             .left = 120, .top = 4260, .width = 3855, .height = 255,
             .toolTip = "If set, file NAMES2.KIV will be erased."},
            {.kind = Kind::Button, .name = "cmdScore", .caption = "SCORE COM00001.MUS", .left = 120, .top = 5280,
             .width = 2415, .height = 495},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 4620, .top = 5280, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 5895, .top = 5280,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 7155, .top = 5280, .width = 1215,
             .height = 495},
        },
    };
    // These are outer sizes less the border, whose share is worked out from def and so comes after
    // its fields are set.
    def.clientWidth = 8580 - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

CombiPanel::CombiPanel() : panel_(combiForm(), kSelection, {.exit = {}}) {
    // This only registers the loading; the work is done in load when the panel raises the event.
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { setButtons(); });
    forms::Form& form = panel_.form();
    // The panel has one selection of its own, so the secondary group is added with its own table,
    // buttons and callback. Both callbacks ignore the table they are given, as setButtons looks at
    // the two together.
    panel_.addSelection(names2_, kSelection2, "cmdSelect2", "cmdView2",
                        [this](const kiv::names::NamesTable&) { setButtons(); });
    form.on("cmdRun", Event::Click, [this] { runMerge(); });
    form.on("cmdScore", Event::Click, [this] { showFirstResult(); });
    form.on("cmdHelp", Event::Click,
            [this] { kiv::launch::Help("KivCombi", panel_.context().osCode, kiv::launch::kToolHelp); });
    form.on("cmdReturn", Event::Click, [this] { leave(); });
}

// The order matters at the end: setButtons uses the score folder and both name tables, so it comes
// after all three are filled in.
void CombiPanel::load() {
    panel_.fitToPlatform(kPanelHeight);
    panel_.setTitle("KivCombi");
    panel_.takeStartFolder();
    // The folder is later joined to file names by plain concatenation, so it has to end with its
    // separator.
    scoreFolder_ = kiv::tools::requireControlSettings(panel_, "KivCombi").scoreFolder;
    kiv::tools::takeProjectOptions(panel_, kiv::settings::kMasterProfileReadingWithPath);
    panel_.loadNames();
    kiv::tools::loadNames(names2_, kSelection2, panel_.context());
    setButtons();
}

// Derives every state from the current tables and the disk and keeps nothing between calls, so it
// can be called after any change. One valid group is enough to view its names, but Run needs both.
void CombiPanel::setButtons() {
    const kiv::names::NamesTable& names1 = panel_.names();
    panel_["cmdView"].setEnabled(names1.valid);
    panel_["cmdView2"].setEnabled(names2_.valid);
    panel_["cmdRun"].setEnabled(names1.valid && names2_.valid);
    // With no tip returned, the button keeps the one it had.
    if (auto tip = kiv::tools::namesToolTip(names1, kSelection.namesFile)) panel_["cmdView"].setToolTip(*tip);
    if (auto tip = kiv::tools::namesToolTip(names2_, kSelection2.namesFile)) panel_["cmdView2"].setToolTip(*tip);
    panel_["cmdScore"].setEnabled(platform::fileExists(scoreFolder_ + std::string(kFirstResult)));
}

void CombiPanel::runMerge() {
    // The options are read once, before the run, so changing a box while events are being handled
    // does not affect a merge under way. The distance goes on as text and is not checked here.
    MergeSettings settings{panel_["chkNormalize"].value() == 1, panel_["txtDistance"].text(),
                           panel_["chkVerifyBarlines"].value() == 1};
    // Makes a progress callback for one text box. The box name is kept as a view, so it must
    // outlive the callback; both calls below pass literals.
    auto show = [this](std::string_view box) {
        return [this, box](const std::string& path) {
            panel_[box].setText(path);
            // Lets the new path be drawn during the merge. It also lets clicks through, which is
            // why the buttons are locked for the run.
            forms::doEvents();
        };
    };
    auto hourglass = [] { forms::showHourglass(true); };
    bool merged = false;
    {
        // The lock belongs to this inner block, so it has ended before setButtons sets the states
        // anew.
        forms::ControlsLocked locked = panel_.lockForRun({"cmdRun", "cmdScore", "cmdReturn"});
        merged = merge_.run({panel_.selectedNames(), kiv::tools::selectedNames(names2_)}, scoreFolder_, settings,
                            {hourglass, show("txtFile1"), show("txtFile2")});
    }
    if (!merged) return;
    // A merge may have just created the first result, so cmdScore is worked out again.
    setButtons();
    forms::showHourglass(false);
}

// Opens the first merged file through KIVSCORE.EXE, which must be in the start folder. Each check
// that fails tells the user why and starts nothing.
void CombiPanel::showFirstResult() {
    std::string first = scoreFolder_ + std::string(kFirstResult);
    if (!kiv::FileExists(panel_.inStartFolder("KIVSCORE.EXE"))) {
        platform::msgBox("Installation problem - KivScore.exe not located", platform::Icon::Information);
        return;
    }
    // The starter's argument is three comma-separated fields: a comma in the path would split it.
    if (first.find(',') != std::string::npos) {
        platform::msgBox("The SCORE folder holds a comma, which the SCORE starter cannot take:\r\n" + first,
                         platform::Icon::Information);
        return;
    }
    // The path is the first field and the other two are empty: C:\SCORE\X.MUS is passed as
    // "C:\SCORE\X.MUS,,".
    kiv::launch::ExecCmd("KIVSCORE.EXE " + first + ",,", kiv::launch::kExecCmdSilent);
}

// The secondary names file must go before endProgram. Without the check mark it stays on disk,
// where load can pick it up at the next start.
void CombiPanel::leave() {
    if (panel_["chkDeleteNames2"].value() == 1) platform::removeFile(panel_.inStartFolder(kiv::names::kNames2File));
    platform::endProgram();
}

}  // namespace kivcombi
