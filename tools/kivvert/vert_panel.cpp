/*
 * Lays out the form and ties its buttons to VerticalRun. Loading names decides which buttons can
 * be used; Analyze then fills model_ and the four lists and enables Run, and Run applies that
 * stored model to the selected files. Run is disabled again after each use and whenever names are
 * loaded after the start, so a model is applied once and not to a selection loaded after it was
 * made.
 */
#include "vert_panel.h"

#include "kivvert_rows.h"

#include "common/tools/tool_start.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

#include <exception>

namespace kivvert {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;
using platform::Icon;

namespace {

constexpr const char* kDropTip =
    "A fast way to create a names file is to drop a selection from Explorer to this button.";
// In column order: staff number, Par4, Par5 and instrument id. showModel clears the lists through
// this array but fills them by name, so a fifth list needs a change in both places.
const char* const kLists[] = {"List1", "List2", "List3", "List4"};

}  // namespace

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef vertForm() {
    // Controls with a container are placed relative to that frame, the others relative to the
    // form. Analyze and Run start disabled, and the data frame and List4 start hidden; the
    // handlers below switch them on. The names are the keys by which those handlers find the
    // controls, so a renamed control has to be renamed there too.
    forms::FormDef def{
        .name = "frmKivVert",
        .caption = "[...]",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::CheckBox, .name = "chkExact", .caption = "Only if same # staves as model", .left = 120,
             .top = 6600, .width = 3255, .height = 255,
             .toolTip = "This bypasses the conformity check on 'Analyze' and ignores the files not conform to the "
                        "model."},
            {.kind = Kind::CheckBox, .name = "chkPassInstrId", .caption = "Pass InstrId. to subsequent files",
             .left = 120, .top = 6960, .width = 3255, .height = 255},
            {.kind = Kind::Frame, .name = "fraFirstSelected", .caption = "First file of [...]", .left = 120,
             .top = 120, .width = 8250, .height = 735},
            {.kind = Kind::TextBox, .name = "txtFirst", .left = 120, .top = 300, .width = 8010, .height = 315,
             .container = "fraFirstSelected", .locked = true},
            {.kind = Kind::Frame, .name = "fraFirstFileData", .caption = "First file data", .left = 120, .top = 960,
             .width = 8250, .height = 5475, .visible = false},
            {.kind = Kind::Label, .name = "lblStaff", .caption = "Staff", .left = 120, .top = 240, .width = 1815,
             .height = 255, .container = "fraFirstFileData"},
            {.kind = Kind::Label, .name = "lblPar4", .caption = "Par4", .left = 2160, .top = 240, .width = 1815,
             .height = 255, .container = "fraFirstFileData"},
            {.kind = Kind::Label, .name = "lblPar5", .caption = "Par5", .left = 4200, .top = 240, .width = 1815,
             .height = 255, .container = "fraFirstFileData"},
            {.kind = Kind::Label, .name = "lblInstrId", .caption = "InstrId.", .left = 6240, .top = 240,
             .width = 1815, .height = 255, .container = "fraFirstFileData"},
            {.kind = Kind::ListBox, .name = "List1", .left = 120, .top = 540, .width = 1815, .height = 4740,
             .container = "fraFirstFileData"},
            {.kind = Kind::ListBox, .name = "List2", .left = 2160, .top = 540, .width = 1815, .height = 4740,
             .container = "fraFirstFileData"},
            {.kind = Kind::ListBox, .name = "List3", .left = 4200, .top = 540, .width = 1815, .height = 4740,
             .container = "fraFirstFileData"},
            {.kind = Kind::ListBox, .name = "List4", .left = 6240, .top = 540, .width = 1815, .height = 4740,
             .visible = false, .container = "fraFirstFileData"},
            {.kind = Kind::Button, .name = "cmdAnalyze", .caption = "Analyze", .left = 3360, .top = 7500,
             .width = 1215, .height = 495,
             .toolTip = "Scan the selected files for validity (at least 2 staves per file, no duplicate staves) and "
                        "optionally for conformity (number of staves).",
             .enabled = false},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 4860, .top = 7500, .width = 1215,
             .height = 495, .toolTip = "Adapt vertical staff positions to those of first file.", .enabled = false},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7155, .top = 7500,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 7155, .top = 6840, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 1680, .top = 7500,
             .width = 1455, .height = 495, .toolTip = "View/edit the names file."},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select files", .left = 120, .top = 7500,
             .width = 1455, .height = 495, .toolTip = kDropTip},
            {.kind = Kind::Label, .name = "Label5", .caption = "?", .left = 6120, .top = 7620, .width = 255,
             .height = 255,
             .toolTip = "This button is enabled after Analyze found conformity. After adaptation it will be "
                        "disabled."},
            {.kind = Kind::Label, .name = "Label1", .caption = "?", .left = 4620, .top = 7620, .width = 255,
             .height = 255, .toolTip = "Button will be enabled when at least two files have been selected."},
        },
    };
    // 8580 and kPanelHeight are outer sizes, so the frame is taken off to get the client area.
    // This comes after the table because the frame functions take the finished definition, border
    // style included.
    def.clientWidth = 8580 - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

VertPanel::VertPanel() : panel_(vertForm(), kSelection) {
    // The handlers are only registered here; the panel itself starts with run(). They hold this,
    // so the object has to outlive that call.
    panel_.onLoad([this] { load(); });
    // Runs for each names table the panel loads, so the buttons follow a new selection without a
    // call from the code that made it.
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { setViewButtons(); });
    forms::Form& form = panel_.form();
    form.on("cmdAnalyze", Event::Click, [this] { analyze(); });
    form.on("cmdRun", Event::Click, [this] { adapt(); });
    // Only shows or hides the list. showModel fills List4 whether or not the box is ticked, so
    // ticking it after an Analyze shows the ids at once.
    form.on("chkPassInstrId", Event::Click,
            [this] { panel_["List4"].setVisible(panel_["chkPassInstrId"].value() == 1); });
    form.on("cmdHelp", Event::Click,
            [this] { kiv::launch::Help("KivVert", panel_.context().osCode, kiv::launch::kToolHelp); });
}

void VertPanel::load() {
    panel_.fitToPlatform(kPanelHeight, kiv::placement::Placement::CentreOnly);
    // Stands before the settings, the project options and the names are taken, so none of these is
    // fetched ahead of the token check.
    kiv::tools::requireCallerToken("KivVert");
    panel_.setTitle("KivVert");
    panel_.takeStartFolder();
    kiv::tools::requireControlSettings(panel_, "KivVert");
    kiv::tools::takeProjectOptions(panel_);
    panel_.loadNames();
    // Cleared last, so that a names-loaded call during the start leaves Run alone; from here on
    // each such call disables it.
    starting_ = false;
}

void VertPanel::setViewButtons() {
    const kiv::names::NamesTable& names = panel_.names();
    // A table that is not valid counts as empty, whatever its count says.
    bool any = names.valid && names.count >= 1;
    panel_["cmdView"].setEnabled(any);
    // A new selection is adapted only after an Analyze of its own.
    if (!starting_) panel_["cmdRun"].setEnabled(false);
    // The first name is read below, so an empty table has to leave here; the text box and the
    // caption then stay as they are.
    if (!any) return;
    // One file is enough to view, but Analyze needs a model and at least one file to adapt. With
    // three names the caption below becomes "First file of 3".
    if (names.count >= 2) panel_["cmdAnalyze"].setEnabled(true);
    panel_["txtFirst"].setText(names.names.front());
    panel_["fraFirstSelected"].setCaption("First file of " + std::to_string(names.count));
}

// A file that fails a check ends the program inside VerticalRun, so the lines after the try block
// are reached only with a model that passed. Run is enabled last, once the model is stored and
// shown.
void VertPanel::analyze() {
    forms::BusyPointer busy;
    try {
        // model_ is replaced only when analyze returns, and adapt later uses this same copy.
        model_ = vertical_.analyze(panel_.selectedNames(), panel_["chkExact"].value() == 1);
    } catch (const std::exception&) {
        platform::fatal("Index problem in cmdAnalyze");
    }
    showModel(model_);
    busy.done();
    panel_["cmdRun"].setEnabled(true);
}

void VertPanel::showModel(const Model& model) {
    // Emptied first, as a second Analyze would otherwise add its rows below the old ones.
    for (const char* list : kLists) panel_[list].clear();
    // Each row adds one entry to each of the four lists, so entries at the same height belong to
    // one staff. The order is the model's, highest staff number first.
    for (const ModelRow& row : model) {
        panel_["List1"].addItem(std::to_string(row.staff));
        panel_["List2"].addItem(kiv::vbPlainSingle(row.par4));
        panel_["List3"].addItem(kiv::vbPlainSingle(row.par5));
        panel_["List4"].addItem(kiv::vbPlainSingle(row.par9));
    }
    panel_["fraFirstFileData"].setVisible(true);
}

void VertPanel::adapt() {
    // The names and both switches are read at the moment of the click, while the model is the one
    // the last Analyze stored.
    std::string message = vertical_.run(panel_.selectedNames(), model_, panel_["chkExact"].value() == 1,
                                        panel_["chkPassInstrId"].value() == 1);
    // Disabled before the message is shown, so another Run first needs a new Analyze.
    panel_["cmdRun"].setEnabled(false);
    // An empty message means there is nothing to report, and then no box appears.
    if (!message.empty()) platform::msgBox(message, Icon::Information);
}

}  // namespace kivvert
