/*
 * Ties the controls of the batch editor's form to their actions and keeps the form in step with
 * the project options, the profile and the selected files. The constructor registers the handlers;
 * load() then fills the fields on each opening, and leave() saves the profile before it unloads
 * the form and brings the launcher back. Selection, file handling and the staff and text tabs are
 * passed to helpers that work on the same form. Fields filled through an input box are checked
 * here before the answer reaches the form.
 */
#include "editor_panel.h"

#include "editor_form.h"
#include "editor_profile.h"
#include "staff_text_tabs.h"

#include "control/services/diagnostics_box.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"

#include <cmath>

namespace kiv::editor {
namespace {

using forms::Event;
using kiv::platform::kInformation;

// The selection buttons: the selector with its prompt; Discover, Verify and
// Run need a selection (View leaves Run as it is); the file field follows the tool tip.
services::PanelSelectionRow editSelection() {
    return {.selectButton = "cmdEditSelect",
            .viewButton = "cmdEditView",
            .prompt = "Select Score music file(s)",
            .enabledBySelection = {"cmdEditView", "cmdDiscover", "cmdEditBarVerify", "cmdEditRun"},
            .enabledByView = {"cmdEditView", "cmdDiscover", "cmdEditBarVerify"},
            .fileField = "txtEditFile",
            .fileFieldRule = services::FileField::WithToolTip};
}

// Looks the options form up on every call and reads its text at that moment. Without such a form
// the result is an empty string, so callers need no check of their own.
std::string fingerSizeOfOptionsPanel() {
    forms::Form* options = forms::app().findForm("frmGlobalOptions");
    return options ? (*options)["txtFingerSizeRH"].text() : std::string();
}

}  // namespace

// The handlers registered here capture this, so the panel must stay at the same address for as
// long as the form can raise events.
EditorPanel::EditorPanel(EditorLinks links, EditsByTab edits)
    : links_(std::move(links)),
      edits_(std::move(edits)),
      form_(editForm()),
      selection_(form_, editSelection(), {links_.shell, links_.options, links_.names},
                 [this](services::Reload kind) { reloaded(kind); }),
      file_(form_, {"chkEditBackup", "lblEditAct", "panFlood"}),
      structureTabs_({form_, selection_, file_, links_.names, links_.shell, links_.options, relations_}) {
    // A source given by the caller wins. The default has to be in place before the form loads,
    // because load() calls fingerSizeRH without testing it.
    if (!links_.fingerSizeRH) links_.fingerSizeRH = fingerSizeOfOptionsPanel;
    selection_.wire();
    form_.on(Event::Load, [this] { load(); });
    // Closed by its close box, the panel still hands back to the launcher (without saving the profile).
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        // Limited to a close by the user because leave() shows the launcher itself after it
        // unloads the form.
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.launcher.show);
    });
    form_.on(Event::Click, [this] { toggleDeveloperControls(); });
    form_.on(Event::DblClick,
             [this] { services::DiagnosticsBox(links_.options.musicFolder, selection_.namesFilePath()); });
    form_.on("cmdEditRun", Event::Click, [this] { run(); });
    form_.on("cmdEditReturn", Event::Click, [this] { leave(); });
    form_.on("cmdad99", Event::Click, [] { platform::msgBox("Function not yet supported", kInformation); });
    form_.on("cmdEdit2", Event::Click, [this] {
        form_.hide();
        launch::ShellAndWait(services::inStartFolder(links_.shell, "KIVEDIT2.EXE"), links_.shell.osCode);
        form_.show();
    });
    form_.on("txtEditFontInput", Event::Click, [this] { fontNumber("txtEditFontInput", "txtFontNameInput"); });
    form_.on("txtEditFontOutput", Event::Click, [this] { fontNumber("txtEditFontOutput", "txtFontNameOutput"); });
    form_.on("lblViewKivEditProfile", Event::Click, [this] { viewProfile(); });
    wireStaffAndTextTabs(form_, links_.options.staffRange);
    wireOwnLoops();
    form_.on("txtEditKeyInstrument", Event::Click, [this] { keyInstrument(); });
    form_.on("txtClefAlign", Event::Click, [this] { clefDistance(); });
    form_.on("chkEditRestOne", Event::Click, [this] {
        bool on = form_["chkEditRestOne"].value() == 1;
        form_["optEditRestOneSet"].setEnabled(on);
        form_["optEditRestOneReset"].setEnabled(on);
    });
    // The General tab: its relations as clicked, and the change frame shown only with "Change".
    for (int k = 1; k <= 3; ++k)
        form_.on("lstr" + std::to_string(k), Event::Click, [this, k] {
            // A list with no choice has index -1, which is stored as an empty relation instead of
            // being used to index the list. The slot is k itself, so slots 1 to 3 are written and
            // slot 0 is left alone.
            forms::Control& list = form_["lstr" + std::to_string(k)];
            relations_.relation[static_cast<std::size_t>(k)] = list.listIndex() < 0 ? "" : list.list(list.listIndex());
        });
    form_.on("optOptionChange", Event::Click, [this] { form_["frmEditGeneralChangeOption"].setVisible(true); });
    form_.on("optEditGeneralLocate", Event::Click, [this] {
        form_["frmEditGeneralChangeOption"].setVisible(false);
        // The frame above is hidden in either case, but the backup box is cleared and locked only
        // if the option is really on.
        if (form_["optEditGeneralLocate"].value() != 1) return;
        form_["chkEditBackup"].setValue(0);
        form_["chkEditBackup"].setEnabled(false);
    });
    // Row 2 of the Barline tab shows the controlling instrument.
    form_.on("txtEditBarInstr1", Event::Change,
             [this] { form_("txtEditBarInstr", 2).setText(form_["txtEditBarInstr1"].text()); });
}

// Brings the form to its opening state. The profile and the selection are loaded before the
// developer controls, the plate number and the finger size are set, and the font name comes last
// because it depends on a field read at that point.
void EditorPanel::load() {
    relations_ = GeneralRelations{};  // the lists come back with nothing chosen
    services::openPanel(form_, links_.shell, links_.launcher.hide, kEditHeight);
    form_["optOptionChange"].setValue(1);
    form_["frmEditGeneralChangeOption"].setVisible(true);
    loadKivEditProfile(form_, links_.shell.startFolder);
    selection_.load();
    // Sets all of these to one state at each load, which also undoes what
    // toggleDeveloperControls() did during an earlier opening.
    for (std::string_view c : kDeveloperControls) form_[c].setVisible(links_.shell.developerMode);
    const settings::ProjectOptionValues& o = links_.options;
    std::string plate = "Current plate number=" + o.plateNumberFont + o.plateNumber + ", Size=" + o.plateNumberSize;
    form_["optEditGeneratePlate"].setToolTip(plate);
    form_["txtCurrentPlateNr"].setToolTip(plate);
    form_["txtCurrentPlateNr"].setText(o.plateNumber);
    form_["tabEdit"].setTab(kGeneralTab);
    // Kept in single precision, and the tool tip is formatted to match: 0.8 held as a float and
    // printed as a double would show as 0.800000011920929.
    fingerSize_ = static_cast<float>(vbVal(links_.fingerSizeRH()));
    form_["cmdLHfingers"].setToolTip("RH finger alignment for Score4 (finger size taken from global setting: " +
                                     vbPlain(fingerSize_, Precision::Single) + ").");
    readGlobalProfile(form_, links_.projectOptionsPath);
    // Read after readGlobalProfile() has worked on the form, so the name shown belongs to whatever
    // font that call left in the field.
    std::string font = form_["txtLJfont"].text();
    // Skips the first character and takes the next two, so "x25" gives 25. With one character or
    // none the number is 0; the length test also keeps substr from throwing on an empty field.
    double number = font.size() > 1 ? vbVal(font.substr(1, 2)) : 0;
    // The range test guards the index into fontNames. A text such as "x-5" gives -5 and leaves the
    // name field as it was.
    if (number >= 0 && number < 100) form_["txtLJfontName"].setText(links_.fontNames[static_cast<std::size_t>(number)]);
}

// Step 13 of the opening and the tail of Select and a drop: the Special tab's file.
void EditorPanel::reloaded(services::Reload kind) {
    // View does not touch the field, so a file name entered there survives it. After any other
    // reload the field takes the first selected name, or goes empty if nothing is selected.
    if (kind == services::Reload::View) return;
    const names::NamesTable& n = links_.names;
    form_["txtDeleteItemFile"].setText(n.count > 0 ? n.names[0] : std::string());
}

void EditorPanel::leave() {
    // Must come before the unload, since the values to save are taken from the form's controls.
    saveKivEditProfile(form_, links_.shell.startFolder);
    form_.unload();
    services::call(links_.launcher.show);
    forms::showPointer(forms::kPointerDefault);
}

void EditorPanel::toggleDeveloperControls() {
    if (!links_.shell.developerMode) return;
    // Flips each control from its own state. As load() shows them all in developer mode, the first
    // click hides them and the next brings them back.
    for (std::string_view c : kToggledControls) form_[c].setVisible(!form_[c].visible());
}

// A font number field: two digits, and the font's name beside it.
void EditorPanel::fontNumber(const char* field, const char* nameField) {
    forms::Control& f = form_[field];
    std::string answer =
        trimBlanks(upperCase(platform::inputBox("Enter two-digit font number", {}, f.text()).value_or("")));
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first, so front() and back() are never called on an empty answer, which
    // is also what a cancelled box gives. Exactly two digits keep the later conversion from
    // throwing and the index within 0 to 99. "7" is refused, while "07" is stored as typed and
    // looks up entry 7. A refusal leaves both fields unchanged.
    if (answer.size() != 2 || !digit(answer.front()) || !digit(answer.back())) {
        platform::msgBox("I said two digits...", kInformation);
        return;
    }
    f.setText(answer);
    form_[nameField].setText(links_.fontNames[static_cast<std::size_t>(std::stoi(answer))]);
}

// The Clef tab's key instrument: ALL, or an instrument id 0 .. 9999 (its fraction dropped).
void EditorPanel::keyInstrument() {
    forms::Control& f = form_["txtEditKeyInstrument"];
    std::string answer =
        trimBlanks(upperCase(platform::inputBox("Enter instrument id (0-9999) or ALL.", {}, f.text()).value_or("")));
    if (answer == "ALL") return f.setText(answer);
    // The fraction is dropped before the range test, so "9999.9" is accepted as 9999 while "10000"
    // falls back to ALL.
    double id = std::trunc(vbVal(answer));
    if (isNumericText(answer) && id >= 0 && id <= 9999) return f.setText(vbPlain(id));
    platform::msgBox(
        isNumericText(answer) ? "Invalid instrument id. Assumed ALL." : "Input should be numeric. Assumed ALL.",
        kInformation);
    f.setText("ALL");
}

void EditorPanel::clefDistance() {
    forms::Control& f = form_["txtClefAlign"];
    std::string answer = platform::inputBox("Clef align distance").value_or("");
    // The numeric test comes first, so the sign is only looked at for a number. Zero is accepted,
    // and a null refusal means the answer is stored just as typed. Unlike a refused font number, a
    // refused distance does not keep the old value but overwrites it with 1.25.
    const char* refusal = !isNumericText(answer) ? "Value not numeric. Assumed 1.25"
                          : vbVal(answer) < 0    ? "Value negative. Assumed 1.25"
                                                 : nullptr;
    if (refusal) {
        platform::msgBox(refusal, kInformation);
        answer = "1.25";
    }
    f.setText(answer);
}

void EditorPanel::viewProfile() {
    std::string path = services::inStartFolder(links_.shell, kProfileName);
    // Shows the profile as it was last saved, without changes made on the form since then. If
    // there is no such file, the click does nothing.
    if (platform::fileExists(path)) services::viewFile(links_.shell, path);
}

}  // namespace kiv::editor
