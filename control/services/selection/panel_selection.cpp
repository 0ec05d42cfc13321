/*
 * Runs the Select, drop and View buttons of a file panel. A handler passes the shared names table,
 * a settings row and the context to a tools function, whose hook comes back into reload; reload
 * sets the enabled controls, the tool tip and the file field, then calls the panel's own hook. The
 * names table belongs to the caller and is held by reference, so a selection made here is seen by
 * its other users. wire() binds the handlers to this object, which must therefore outlive the
 * panel's events.
 */
#include "panel_selection.h"

#include "common/tools/selection_handlers.h"
#include "platform/dialogs.h"
#include "platform/text_lines.h"

namespace kiv::services {
namespace {

using kiv::platform::kCritical;
using kiv::platform::kInformation;
// The error number of a names file that cannot be written (Path/File access error).
constexpr int kFileAccessError = 75;

// The switchboard's selector and drop handler: programs of the start folder,
// run and waited for with the panel hidden; a missing one is passed over in silence.
tools::SelectionRow switchboardRow(std::string_view prompt, std::string_view dropType = "MUS",
                                   int viewMissingStyle = kCritical) {
    // clang-format off
    return {
        .namesFile = names::kNamesFile,
        .reader = names::kSwitchboardNames,
        .prompt = prompt,
        .selector = {tools::kSelector, true, launch::viaShell(launch::kSwitchboardShell), true, {}},
        .dropHandler = {tools::kDropHandler, true, launch::viaShell(launch::kSwitchboardShell), true, {}},
        .dropType = dropType,
        .viewer = {{}, launch::kSwitchboardView},
        .viewMissing = {"{path} creation failed. Programming error. Hit OK to abort", viewMissingStyle,
                        platform::Ending::ByTheBox},
    };
    // clang-format on
}

}  // namespace

PanelSelection::PanelSelection(forms::Form& panel, PanelSelectionRow row, SelectionLinks links,
                               std::function<void(Reload)> reloaded)
    : panel_(panel), row_(std::move(row)), links_(std::move(links)), reloaded_(std::move(reloaded)) {}

void PanelSelection::wire() {
    panel_.on(row_.selectButton, forms::Event::Click, [this] { select(); });
    panel_.on(row_.selectButton, forms::Event::OLEDragDrop, [this](forms::EventArgs& e) { drop(e.files); });
    panel_.on(row_.viewButton, forms::Event::Click, [this] { view(); });
}

std::string PanelSelection::namesFilePath() const { return inStartFolder(links_.shell, names::kNamesFile); }

namespace {

// Built anew for each call, so that a suffix, music folder or viewer changed since the last call
// is taken up.
tools::SelectionContext contextOf(const SelectionLinks& links) {
    return {links.shell.startFolder, links.options.preferredSuffix, links.options.musicFolder, links.shell.osCode,
            links.shell.viewerProgram};
}

}  // namespace

void PanelSelection::readNames() { tools::loadNames(links_.names, switchboardRow(row_.prompt), contextOf(links_)); }

void PanelSelection::load() {
    readNames();
    reload(Reload::Load);
}

void PanelSelection::select() {
    tools::PanelHooks hooks{[this] { panel_.hide(); }, [this] { panel_.show(); },
                            [this](const names::NamesTable&) { reload(Reload::Select); }};
    tools::selectFiles(links_.names, switchboardRow(row_.prompt), contextOf(links_), hooks);
}

void PanelSelection::drop(const std::vector<std::string>& paths) {
    // This empties the caller's shared table, not a copy, and does so even when the drop then
    // fails.
    if (row_.dropEmptiesNames) links_.names = names::NamesTable{};
    if (paths.empty() && row_.dropErrorNamesTheFile) {
        platform::msgBox("Drop error " + std::to_string(tools::kDropFormatError) +
                             " or open error of: " + std::string(names::kNamesFile),
                         kInformation);
        return;
    }
    // True means the drop is dealt with, whether or not the names file could be written, so the
    // drop handler is not run.
    if (dropFilesTmp(paths)) return;
    tools::PanelHooks hooks{[this] { panel_.hide(); }, [this] { panel_.show(); },
                            [this](const names::NamesTable&) { reload(Reload::Drop); }};
    // TYPE=ANY lets the dropped files in without the music-file test.
    bool any = !row_.dropAnyTypeBox.empty() && panel_[row_.dropAnyTypeBox].value() == 1;
    tools::dropFiles(links_.names, switchboardRow(row_.prompt, any ? "ANY" : "MUS"), contextOf(links_), paths, hooks);
}

// SCORE's work file FILES.TMP, dropped alone, is its own names file.
bool PanelSelection::dropFilesTmp(const std::vector<std::string>& paths) {
    // C:\SCORE\FILES.TMP alone qualifies; together with a second path it goes to the drop handler
    // like other files.
    if (!row_.dropTakesFilesTmp || paths.size() != 1 || paths[0].find("\\FILES.TMP") == std::string::npos) return false;
    // One record in the names file's form, the path, a blank and 1: C:\SCORE\FILES.TMP 1.
    if (!platform::writeLines(namesFilePath(), {paths[0] + " 1"})) {
        platform::msgBox(
            "Drop error " + std::to_string(kFileAccessError) + " or open error of: " + std::string(names::kNamesFile),
            kInformation);
        return true;
    }
    // The table is filled by reading the file back, so this selection passes the same checks as
    // one the selector wrote.
    readNames();
    reload(Reload::Drop);
    return true;
}

void PanelSelection::view() {
    // The hide and show hooks are empty: the panel stays on the screen while the viewer runs.
    tools::PanelHooks hooks{{}, {}, [this](const names::NamesTable&) { reload(Reload::View); }};
    tools::viewNames(links_.names, switchboardRow(row_.prompt, "MUS", row_.viewMissingStyle), contextOf(links_), hooks);
}

void PanelSelection::reload(Reload kind) {
    if (kind == Reload::View) {
        enable(row_.enabledByView);
    } else if (kind != Reload::Load || row_.loadEnables) {
        enable(row_.enabledBySelection);
    }
    // Comes after enable(), so with toolTipSetsView the number of names has the last word on the
    // View button, not the valid flag.
    viewText();
    // With loadEnables false, a load leaves the field alone as it does the controls; Select and a
    // drop still fill it.
    bool fieldNow = row_.fileFieldRule == FileField::AfterSelection && kind != Reload::View &&
                    (kind != Reload::Load || row_.loadEnables);
    if (!row_.fileField.empty() && fieldNow) showFirstFile();
    if (reloaded_) reloaded_(kind);
}

void PanelSelection::enable(const std::vector<std::string>& controls) {
    for (const std::string& name : controls) panel_[name].setEnabled(links_.names.valid);
}

void PanelSelection::showFirstFile() {
    const names::NamesTable& n = links_.names;
    panel_[row_.fileField].setText(n.count > 0 ? n.names[0] : std::string());
}

void PanelSelection::viewText() {
    const names::NamesTable& n = links_.names;
    bool fieldHere = !row_.fileField.empty() && row_.fileFieldRule == FileField::WithToolTip;
    // Emptied first because the field is filled again only when there is a tool tip; otherwise the
    // name of an earlier selection would stay.
    if (fieldHere) panel_[row_.fileField].setText({});
    if (row_.toolTipSetsView) panel_[row_.viewButton].setEnabled(n.count > 0);
    // Without a tool tip to set, the button keeps its old one.
    if (auto tip = tools::namesToolTip(n, names::kNamesFile)) {
        panel_[row_.viewButton].setToolTip(*tip);
        if (fieldHere) panel_[row_.fileField].setText(n.names[0]);
    }
}

}  // namespace kiv::services
