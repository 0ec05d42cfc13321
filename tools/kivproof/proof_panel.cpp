/*
 * Shows the KivProof window, keeps two selections of file names and runs the comparison on them.
 * The constructor ties events to methods, load fills both selections at the start, and changes to
 * either one arrive in namesLoaded, which refreshes its controls and the Verify button. verify
 * gathers names and settings, lets verifyReport fill a replacing file, commits it and opens the
 * viewer. The first names table belongs to panel_, the second is names2_; the Verify button
 * depends on both.
 */
#include "proof_panel.h"

#include "kivproof_rows.h"
#include "proof_run.h"

#include "common/caller_tokens.h"
#include "common/file_paths.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/tools/tool_start.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/replacing_file.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kivproof {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

constexpr const char* kDropTip =
    "A fast way to create a names file is to drop a selection from Explorer to this button.";

}  // namespace

// Positions inside a frame count from that frame, which is why the controls of Frame1 and Frame2
// have the same left and top. The names given here are the keys used by form.on and panel_[...],
// so a renamed control must be renamed there too.
forms::FormDef proofForm() {
    // clang-format off
    forms::FormDef def{
        .name = "frmKivProof",
        .caption = "[KivProof]",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Frame, .name = "Frame1", .caption = "Primary set of files", .left = 120, .top = 120,
             .width = 8250, .height = 1335},
            {.kind = Kind::TextBox, .name = "txtFile1", .left = 120, .top = 300, .width = 8010, .height = 315,
             .container = "Frame1", .locked = true},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select files", .left = 120, .top = 720,
             .width = 1815, .height = 495, .toolTip = kDropTip, .container = "Frame1"},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 2040, .top = 720,
             .width = 1815, .height = 495, .toolTip = "Press to see the names file.", .container = "Frame1"},
            {.kind = Kind::Frame, .name = "Frame2", .caption = "Secondary set of files", .left = 120, .top = 1560,
             .width = 8250, .height = 1335},
            {.kind = Kind::TextBox, .name = "txtFile2", .left = 120, .top = 300, .width = 8010, .height = 315,
             .container = "Frame2", .locked = true},
            {.kind = Kind::Button, .name = "cmdSelect2", .caption = "Select files", .left = 120, .top = 720,
             .width = 1815, .height = 495, .toolTip = kDropTip, .container = "Frame2"},
            {.kind = Kind::Button, .name = "cmdView2", .caption = "View names", .left = 2040, .top = 720,
             .width = 1815, .height = 495, .toolTip = "Press to see the names file.", .container = "Frame2"},
            {.kind = Kind::CheckBox, .name = "chkStaffDump", .caption = "Staff dump", .left = 120, .top = 3120,
             .width = 1935, .height = 255,
             .toolTip = "Set to show sorted Primary and Secondary staff when differences found."},
            {.kind = Kind::Label, .name = "Label3", .caption = "Sync value", .left = 120, .top = 3600, .width = 1215,
             .height = 255, .toolTip = "Number of foreward items to attempt synchronization. "},
            {.kind = Kind::TextBox, .name = "txtSyncValue", .caption = "7", .left = 1440, .top = 3540, .width = 615,
             .height = 315},
            {.kind = Kind::Label, .name = "Label1", .caption = "?", .left = 4320, .top = 5400, .width = 255,
             .height = 255,
             .toolTip = "The 'Verify' button will be enabled when the number of files in both selections is equal."},
            {.kind = Kind::Button, .name = "cmdVerify", .caption = "Verify", .left = 4620, .top = 5280, .width = 1215,
             .height = 495, .enabled = false},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 5895, .top = 5280, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7155, .top = 5280,
             .width = 1215, .height = 495},
        },
    };
    // clang-format on
    def.clientWidth = 8580 - forms::frameWidth(def);
    // kPanelHeight is an outer height, so the frame is taken off to get the client area. The frame
    // is measured from def itself, hence only after its border has been set.
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}

// The primary selection is built into panel_ and reports through onNamesLoaded; the secondary one
// is added with its own table and buttons. Every handler holds this, so the object must stay at
// its address as long as the form can raise events.
ProofPanel::ProofPanel() : panel_(proofForm(), kSelection) {
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable& t) { namesLoaded(t, "cmdView", "txtFile1"); });
    forms::Form& form = panel_.form();
    panel_.addSelection(names2_, kSelection2, "cmdSelect2", "cmdView2",
                        [this](const kiv::names::NamesTable& t) { namesLoaded(t, "cmdView2", "txtFile2"); });
    // A click on the field opens the input box, whose answer is checked before it gets into the
    // field.
    form.on("txtSyncValue", Event::Click, [this] { askSyncValue(); });
    form.on("cmdVerify", Event::Click, [this] { verify(); });
    form.on("cmdHelp", Event::Click, [this] { kiv::launch::Help("KivProof", panel_.context().osCode, kHelp); });
}

// Verify is switched off first and is decided again only by namesLoaded. The caller token and the
// control settings are required before any names are loaded.
void ProofPanel::load() {
    panel_["cmdVerify"].setEnabled(false);
    kiv::tools::requireCallerToken("KivProof");
    panel_.fitToPlatform(kPanelHeight);
    panel_.setTitle("KivProof");
    panel_.takeStartFolder();
    kiv::tools::requireControlSettings(panel_, "KivProof");
    kiv::tools::takeProjectOptions(panel_);
    panel_["cmdHelp"].setEnabled(kiv::FileExists(panel_.inStartFolder("KIVCNTRL.HLP")));
    panel_.loadNames();
    kiv::tools::loadNames(names2_, kSelection2, panel_.context());
    // Called directly for the second table. As it ends by comparing both counts, this last call
    // settles the Verify button with both tables loaded.
    namesLoaded(names2_, "cmdView2", "txtFile2");
}

// Serves both selections: view and file name the controls that belong to the given table. The text
// box shows the first name only, or nothing when the table has no names.
void ProofPanel::namesLoaded(const kiv::names::NamesTable& table, std::string_view view, std::string_view file) {
    panel_[view].setEnabled(table.valid);
    panel_[file].setText(table.count >= 1 ? table.names.front() : "");
    setVerifyButton();
}

// Files are paired by their place in the two selections, so the counts must match: 3 and 3 enable
// the button, 3 and 2 disable it.
void ProofPanel::setVerifyButton() { panel_["cmdVerify"].setEnabled(panel_.names().count == names2_.count); }

void ProofPanel::askSyncValue() {
    auto& field = panel_["txtSyncValue"];
    std::string answer =
        platform::inputBox("Set the synchronization value (number of foreward items to attempt synchronization).", {},
                           field.text())
            .value_or("");
    // The answer must consist of digits and be at least 1, so "0" and "-3" are both replaced by
    // 20. A box closed without an answer hands in an empty text, which goes through the same test.
    if (!kiv::IsDigits(answer) || kiv::vbVal(answer) < 1) {
        platform::msgBox("Input not valid. Assumed 20", platform::Icon::Information);
        answer = "20";
    }
    field.setText(answer);
}

void ProofPanel::verify() {
    Selections selections;
    selections.primary = panel_.selectedNames();
    selections.secondary = kiv::tools::selectedNames(names2_);
    selections.longestPrimary = panel_.names().longestName;
    selections.longestSecondary = names2_.longestName;
    // The sync value fits 16 bits; a larger one looks as far as any staff reaches.
    double sync = kiv::roundHalfEven(kiv::vbVal(panel_["txtSyncValue"].text()));
    // Clamped before the cast, because converting a double outside the range of int is undefined
    // in C++. An entry of 40000 becomes 32767.
    ProofSettings settings{static_cast<int>(std::clamp(sync, -32768.0, 32767.0)), panel_["chkStaffDump"].value() == 1};
    // The button compares the counts of the tables; this compares the names really gathered for
    // the run.
    if (selections.primary.size() != selections.secondary.size()) return;
    // Identical pairs are refused before anything is written.
    std::string path = panel_.inStartFolder(kReportName);
    // Both selections are joined so that the report path is held against every file about to be
    // read. A refusal ends the run before the replacing file is created.
    std::vector<std::string> inputs = selections.primary;
    inputs.insert(inputs.end(), selections.secondary.begin(), selections.secondary.end());
    if (auto refusal = platform::outputsOverInputs(inputs, {path})) {
        platform::msgBox(*refusal, platform::Icon::Critical);
        return;
    }
    forms::BusyPointer busy;
    platform::ReplacingFile report(path);
    bool made = verifyReport(selections, settings, kiv::versionText(kiv::thisProgramVersion()), report);
    busy.done();
    // verifyReport has already told the user why, so the run ends here without a commit or a
    // second message.
    if (!made) return;
    // The viewer below opens only after a successful commit, so that it shows the report of this
    // run.
    if (!report.commit()) {
        platform::msgBox(path + " could not be written. Is it read-only?", platform::Icon::Critical);
        return;
    }
    kiv::tools::viewFile(kViewer, path, panel_.context().osCode);
}

}  // namespace kivproof
