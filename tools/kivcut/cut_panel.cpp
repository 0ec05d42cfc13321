/*
 * Builds the window for cutting one music file and passes the user's choices to a FileCut. Loading
 * the panel creates that object, a selection fills the text box and enables Run, and Run reads the
 * file, reports on it and carries out the chosen operation. The cutting itself and the wording of
 * its results are left to FileCut; the panel asks for the staff number and shows the messages.
 */
#include "cut_panel.h"

#include "kivcut_rows.h"

#include "common/tools/tool_start.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"

namespace kivcut {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef cutForm() {
    forms::FormDef def{
        .name = "frmKivCut",
        .caption = "KivCut",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Frame, .name = "fraFile", .caption = "File selection", .left = 120, .top = 120,
             .width = 8250, .height = 1335},
            {.kind = Kind::TextBox, .name = "txtFile", .left = 120, .top = 300, .width = 8010, .height = 315,
             .container = "fraFile"},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select file", .left = 120, .top = 720,
             .width = 1815, .height = 495, .container = "fraFile"},
            {.kind = Kind::Frame, .name = "fraOperation", .caption = "Operation", .left = 120, .top = 1560,
             .width = 8250, .height = 1455},
            {.kind = Kind::Option, .name = "optDelete",
             .caption = "Delete all items above 1420. Result file is KIVCUT01.MUS", .left = 120, .top = 300,
             .width = 8010, .height = 255, .value = 1, .container = "fraOperation"},
            {.kind = Kind::Option, .name = "optSplit16",
             .caption = "Split file into staff 1-16 to file KIVCUT1A.MUS, remainder to file KIVCUT1B.MUS",
             .left = 120, .top = 660, .width = 8010, .height = 255, .container = "fraOperation"},
            {.kind = Kind::Option, .name = "optSplitAt",
             .caption = "Separate at a specific staff, creating files KIVCUT1A.MUS and KIVCUT1B.MUS", .left = 120,
             .top = 1020, .width = 8010, .height = 255, .container = "fraOperation"},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 5895, .top = 5280, .width = 1215,
             .height = 495, .enabled = false},
            {.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 7155, .top = 5280,
             .width = 1215, .height = 495},
        },
    };
    // 8580 and kPanelHeight are outer sizes, so the frame is taken off to get the client area. The
    // frame is measured from def itself, so this has to follow the table that sets the border.
    def.clientWidth = 8580 - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

CutPanel::CutPanel() : panel_(cutForm(), kSelection, {.view = {}, .exit = "cmdCancel", .exitMenu = {}}) {
    panel_.onLoad([this] { load(); });
    // The start-up reads the names file but fills nothing from it.
    panel_.onNamesLoaded([](const kiv::names::NamesTable&) {});
    panel_.onSelected([this] { takeSingleFile(); });
    panel_.form().on("cmdRun", Event::Click, [this] { runCut(); });
}

void CutPanel::load() {
    panel_.fitToPlatform(kPanelHeight);
    panel_.setTitle("KivCut - Cut a Score music file in two");
    panel_.takeStartFolder();
    panel_["cmdSelect"].setToolTip("Push or drag names to this button to select files. Names file will be " +
                                   panel_.inStartFolder(kSelection.namesFile) + " ");
    kiv::tools::takeProjectOptions(panel_);
    // The object needs the start folder, which takeStartFolder has settled by now. It stays empty
    // until this line, and runCut uses it without a test, so load must have run before Run can be
    // clicked.
    cut_.emplace(panel_.context().startFolder, forms::showHourglass);
    panel_.loadNames();
}

void CutPanel::takeSingleFile() {
    std::vector<std::string> names = panel_.selectedNames();
    // An empty selection changes nothing: a file taken earlier stays in the box and Run stays as
    // it was.
    if (names.empty()) return;
    if (names.size() > 1)
        platform::msgBox("Only a single file can be selected.\r\nYou selected " + std::to_string(names.size()) +
                             " files - the first is taken.",
                         platform::Icon::Information);
    // With three names selected, the message says 3 and only the first goes into the box.
    panel_["txtFile"].setText(names.front());
    panel_["cmdRun"].setEnabled(true);
}

void CutPanel::runCut() {
    std::string path = panel_["txtFile"].text();
    // Each Run reads the file afresh. The operations alter the table in memory, so without this a
    // second Run would start from the remains of the first.
    cut_->read(path);
    platform::msgBox(cut_->readReport(path), platform::Icon::Information);
    if (panel_["optDelete"].value() == 1) {
        platform::show(cut_->deleteAbove1420().message());
    } else if (panel_["optSplit16"].value() == 1) {
        platform::show(cut_->split(path, kStandardSplit, Operation::SplitAt16).message());
    } else if (panel_["optSplitAt"].value() == 1) {
        // The top staff comes from the read above, so the prompt and the limit passed to
        // splitStaff belong to this file.
        std::string prompt = "Top staff=" + std::to_string(cut_->topStaff()) +
                             "\r\nEnter the top staff number of the lower part of the file";
        SplitStaff n = splitStaff(platform::inputBox(prompt, {}, "16"), cut_->topStaff());
        // The conditional evaluates only one side: after a refused answer split is not called and
        // no file is written.
        platform::show((n.refusal ? *n.refusal : cut_->split(path, n.staff, Operation::SplitAtStaff)).message());
    }
}

}  // namespace kivcut
