/*
 * Runs the window of a tool that works on a list of selected files. The constructor ties the
 * form's controls to selecting, dropping, viewing and exiting. Those actions go to the free
 * functions of kiv::tools with the panel's names table, row and context, and come back through
 * hooks that hide or show the form and report the loaded names. The start folder and OS code must
 * be put into the context before an action that depends on them.
 */
#include "common/tools/tool_panel.h"

#include "common/file_paths.h"
#include "common/placement/form_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kiv::tools {

// The handlers capture this, so the panel has to stay where it is while its form can raise events.
// Controls with an empty name are skipped, which lets a tool leave out a button or a menu. load_
// is looked up when the event fires and may therefore be set after construction.
ToolPanel::ToolPanel(forms::FormDef def, const SelectionRow& row, PanelControls controls)
    : form_(std::move(def)), row_(row), controls_(controls) {
    using forms::Event;
    form_.on(Event::Load, [this] {
        if (load_) load_();
    });
    auto wire = [this](std::string_view control, auto handler) {
        if (!control.empty()) form_.on(control, Event::Click, handler);
    };
    wire(controls_.select, [this] { selectFiles(); });
    wire(controls_.selectMenu, [this] { selectFiles(); });
    if (!controls_.select.empty())
        form_.on(controls_.select, Event::OLEDragDrop, [this](forms::EventArgs& e) { dropFiles(e.files); });
    wire(controls_.view, [this] { viewNames(); });
    wire(controls_.viewMenu, [this] { viewNames(); });
    wire(controls_.exit, [] { platform::endProgram(); });
    wire(controls_.exitMenu, [] { platform::endProgram(); });
}

void ToolPanel::run() {
    form_.show();
    forms::run();
}

// The count is clamped at both ends: a negative one gives an empty list instead of wrapping to a
// huge size, and a count of 5 over 3 stored names gives 3.
std::vector<std::string> selectedNames(const names::NamesTable& table) {
    auto count = static_cast<std::size_t>(std::max(0, table.count));
    return {table.names.begin(),
            table.names.begin() + static_cast<std::ptrdiff_t>(std::min(count, table.names.size()))};
}

std::vector<std::string> ToolPanel::selectedNames() const { return tools::selectedNames(names_); }

// The table is captured by reference and must outlive the form's events; the row is copied.
// context_ is read at the click, so a start folder or OS code set later still counts. Both control
// names are remembered for lockForRun.
void ToolPanel::addSelection(names::NamesTable& table, const SelectionRow& row, std::string_view select,
                             std::string_view view, std::function<void(const names::NamesTable&)> loaded) {
    using forms::Event;
    addedSelections_.emplace_back(select);
    addedSelections_.emplace_back(view);
    auto hooks = [this, loaded] { return PanelHooks{[this] { form_.hide(); }, [this] { form_.show(); }, loaded}; };
    form_.on(select, Event::Click, [this, &table, row, hooks] { tools::selectFiles(table, row, context_, hooks()); });
    form_.on(select, Event::OLEDragDrop, [this, &table, row, hooks](forms::EventArgs& e) {
        tools::dropFiles(table, row, context_, e.files, hooks());
    });
    form_.on(view, Event::Click, [this, &table, row, hooks] { tools::viewNames(table, row, context_, hooks()); });
}

void ToolPanel::setTitle(std::string_view title) {
    form_.setCaption(std::string(title) + " - " + versionText(thisProgramVersion()));
}

// Has to run before inStartFolder or developerMode is asked; afterwards a change of the current
// folder no longer affects them.
void ToolPanel::takeStartFolder() { context_.startFolder = platform::currentFolder(); }

std::string ToolPanel::inStartFolder(std::string_view name) const { return inFolder(context_.startFolder, name); }

bool ToolPanel::developerMode() const { return FileExists(inStartFolder(kDeveloperMarker)); }

void placeForm(forms::Form& form, placement::Placement placement) { placement::positionForm(form, placement); }

void placeForm(forms::Form& form, placement::Placement placement, const platform::ProfileSection& kiv) {
    placement::positionForm(form, placement, kiv);
}

std::string fitFormToPlatform(forms::Form& form, int designHeight, placement::Placement placement) {
    return fitFormToPlatform(form, designHeight, platform::ProfileReading(), placement);
}

std::string fitFormToPlatform(forms::Form& form, int designHeight, const platform::ProfileReading& winIni,
                              placement::Placement placement) {
    // The OS code and the position are keys of [KIV], read back to back: one reading serves both.
    const platform::ProfileSection kiv = placement::registrySection(winIni);
    std::string osCode = kiv.value(placement::kKeyOS).value_or("");
    // The height comes first, so that the form is positioned at its final size.
    form.setHeight(placement::heightForPlatform(designHeight, osCode));
    placeForm(form, placement, kiv);
    return osCode;
}

void ToolPanel::place(placement::Placement placement) { placeForm(form_, placement); }

void ToolPanel::fitToPlatform(int designHeight, placement::Placement placement) {
    context_.osCode = fitFormToPlatform(form_, designHeight, placement);
}

void ToolPanel::setNamesFile(std::string name) {
    namesFile_ = std::move(name);
    // Set from the member, since name has already been moved from. The text then lives as long as
    // the panel.
    row_.namesFile = namesFile_;
}

void ToolPanel::loadNames() {
    tools::loadNames(names_, row_, context_);
    namesLoaded();
}

// Names count as present only if the table is valid and holds at least one. Without names the
// controls are disabled and the tool tip is left as it was.
void ToolPanel::namesState(std::initializer_list<std::string_view> enabledWithNames) {
    bool any = names_.valid && names_.count >= 1;
    for (std::string_view control : enabledWithNames) form_[control].setEnabled(any);
    if (!any || controls_.view.empty()) return;
    if (auto tip = namesToolTip(names_, row_.namesFile)) form_[controls_.view].setToolTip(*tip);
}

// A tool's own namesLoaded_ replaces the default entirely, so it must enable the view control
// itself.
void ToolPanel::namesLoaded() {
    if (namesLoaded_) {
        namesLoaded_(names_);
    } else if (!controls_.view.empty()) {
        namesState({controls_.view});
    }
}

// After a selection or a drop, selected_ takes the place of namesLoaded if the tool has set it,
// and must then do any refresh of the controls that it wants. Other callers end in namesLoaded.
PanelHooks ToolPanel::hooks(bool selection) {
    return {[this] { form_.hide(); }, [this] { form_.show(); },
            [this, selection](const names::NamesTable&) {
                if (selection && selected_) {
                    selected_();
                    return;
                }
                namesLoaded();
            }};
}

void ToolPanel::selectFiles() { tools::selectFiles(names_, row_, context_, hooks(true)); }
void ToolPanel::dropFiles(const std::vector<std::string>& paths) {
    tools::dropFiles(names_, row_, context_, paths, hooks(true));
}
void ToolPanel::viewNames() { tools::viewNames(names_, row_, context_, hooks()); }

// The panel's own controls are locked only if they are named and found on the form. Those of added
// selections and of the caller are passed on unchecked.
forms::ControlsLocked ToolPanel::lockForRun(const std::vector<std::string_view>& more) {
    std::vector<std::string_view> names;
    for (std::string_view name : {controls_.select, controls_.view, controls_.exit, controls_.selectMenu,
                                  controls_.viewMenu, controls_.exitMenu})
        if (!name.empty() && form_.find(name)) names.push_back(name);
    names.insert(names.end(), addedSelections_.begin(), addedSelections_.end());
    names.insert(names.end(), more.begin(), more.end());
    return forms::ControlsLocked(form_, names);
}

}  // namespace kiv::tools
