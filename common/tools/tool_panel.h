// The standard frame of a tool's panel: the form, the selection (its names
// table with Select, files dropped on Select, View names and the names tool
// tip), Return and Exit, the caption with the version, placement, the height
// of the platform and the start folder. A tool gives its form definition, its
// selection row and its start-up; the frame wires the rest.
#pragma once

#include "common/names/names_file.h"
#include "common/placement/panel_placement.h"
#include "common/tools/selection_handlers.h"
#include "platform/forms/controls_locked.h"
#include "platform/forms/form.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::tools {

// A panel placed as its program's placement row says, in the screen's twips.
void placeForm(forms::Form& form, placement::Placement placement);
// The same with [KIV] as read already.
void placeForm(forms::Form& form, placement::Placement placement, const platform::ProfileSection& kiv);
// The platform's OS code from WIN.INI, the design height grown off "XP", and the
// panel placed: the start-up steps of the panels without the selection frame too.
// Gives the OS code.
std::string fitFormToPlatform(forms::Form& form, int designHeight,
                              placement::Placement placement = placement::Placement::ReadOnly);
// The same with WIN.INI as read already (no write since), [KIV] read once for both steps.
std::string fitFormToPlatform(forms::Form& form, int designHeight, const platform::ProfileReading& winIni,
                              placement::Placement placement = placement::Placement::ReadOnly);

// The controls that the frame wires, by name; an empty name wires nothing.
struct PanelControls {
    std::string_view select = "cmdSelect";  // Click: the selector; files dropped on it: the drop handler
    std::string_view view = "cmdView";      // Click: View names
    std::string_view exit = "cmdReturn";    // Click: the program ends
    std::string_view selectMenu = {};       // as select
    std::string_view viewMenu = {};         // as view
    std::string_view exitMenu = "mnuExit";  // as exit
};

// The developer marker: in the start folder, it turns on a tool's developer mode.
inline constexpr std::string_view kDeveloperMarker = "KIVXREF5.ASM";

// The loaded names of a table, in order.
std::vector<std::string> selectedNames(const names::NamesTable& table);

class ToolPanel {
public:
    ToolPanel(forms::FormDef def, const SelectionRow& row, PanelControls controls = {});
    ToolPanel(const ToolPanel&) = delete;
    ToolPanel& operator=(const ToolPanel&) = delete;

    // The tool's start-up, run by the form's Load event.
    void onLoad(std::function<void()> load) { load_ = std::move(load); }
    // The tool's steps after every load of the names table (at start-up and
    // after Select, a drop and View names). Without them: namesState({view}).
    void onNamesLoaded(std::function<void(const names::NamesTable&)> steps) { namesLoaded_ = std::move(steps); }
    // The tool's steps after Select and a drop, in place of the names-loaded
    // steps (a tool that runs its whole start-up again after a new selection).
    void onSelected(std::function<void()> steps) { selected_ = std::move(steps); }
    // Shows the panel; returns when the program ends by closing it.
    void run();

    forms::Form& form() { return form_; }
    forms::Control& operator[](std::string_view name) { return form_[name]; }
    SelectionContext& context() { return context_; }
    const SelectionRow& row() const { return row_; }
    const names::NamesTable& names() const { return names_; }
    // The loaded names, in order.
    std::vector<std::string> selectedNames() const;

    // Steps of a start-up.
    void setTitle(std::string_view title);  // caption: title + " - " + version text
    void takeStartFolder();                 // context().startFolder := the current folder
    std::string inStartFolder(std::string_view name) const;
    bool developerMode() const;  // the developer marker is in the start folder
    void place(placement::Placement placement = placement::Placement::ReadOnly);
    // The OS code from WIN.INI into the context, then the height the design
    // height has on that platform, and the panel placed again.
    void fitToPlatform(int designHeight, placement::Placement placement = placement::Placement::ReadOnly);
    // The names file of the selection, in place of the row's (a name in the
    // start folder, as a project option names it).
    void setNamesFile(std::string name);
    // Loads the row's names file, then the names-loaded steps.
    void loadNames();
    // The usual names-loaded steps: the controls enabled exactly when a name is
    // loaded, and the View button's tool tip naming the names file.
    void namesState(std::initializer_list<std::string_view> enabledWithNames);

    // A further selection of the panel with its own table and row (NAMES2.KIV):
    // Select, files dropped on it and View names wired to the controls named,
    // `loaded` after every load of the table. The table must outlive the panel's handlers.
    void addSelection(names::NamesTable& table, const SelectionRow& row, std::string_view select, std::string_view view,
                      std::function<void(const names::NamesTable&)> loaded);

    // The selection's handlers, wired to the controls; menus and other buttons may call them.
    void selectFiles();
    void dropFiles(const std::vector<std::string>& paths);
    void viewNames();

    // For a run that looks at the user's input as it goes: the frame's Select,
    // View names and Return (buttons and menus, of every selection) and the
    // panel's own `more` (Run, the options the run reads) rest until it ends.
    [[nodiscard]] forms::ControlsLocked lockForRun(const std::vector<std::string_view>& more = {});

private:
    PanelHooks hooks(bool selection = false);
    void namesLoaded();

    forms::Form form_;
    SelectionRow row_;
    std::string namesFile_;  // row_.namesFile views it once set
    PanelControls controls_;
    std::vector<std::string> addedSelections_;  // Select and View of the further selections
    SelectionContext context_;
    names::NamesTable names_;
    std::function<void()> load_;
    std::function<void(const names::NamesTable&)> namesLoaded_;
    std::function<void()> selected_;
};

}  // namespace kiv::tools
