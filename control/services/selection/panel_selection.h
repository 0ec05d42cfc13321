// The selection buttons of the switchboard's file panels: a Select button that
// runs the selector KIVNAMES.EXE and takes files dropped from Explorer (handed
// to the drop handler KIVOLE.EXE), and a View names button that shows the names
// file in the viewer. Each handler ends with the reload step: the names file
// read again, the controls that need a selection enabled exactly when it is
// valid, the View button's tool tip, and the field that shows the first file.
//
// Every panel carries the same protocol; what differs between panels is a row
// (PanelSelectionRow) and, for controls of its own, the hook `reloaded`.
#pragma once

#include "control/services/options/shell_values.h"

#include "common/names/names_file.h"
#include "common/settings/project_options.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::services {

// The handler a reload step ends.
enum class Reload { Load, Select, Drop, View };

// When the panel's file field shows the first selected file.
enum class FileField {
    AfterSelection,  // at load, after Select and after a drop; View leaves it
    WithToolTip,     // whenever the tool tip is set: emptied first, then the first file (none: stays empty)
};

struct PanelSelectionRow {
    std::string selectButton;  // takes clicks and dropped files
    std::string viewButton;
    std::string prompt = {};  // the selector's closing ",MSG=" pair; empty: none
    // Enabled exactly when the selection is valid: after the load, Select and a drop ...
    std::vector<std::string> enabledBySelection;
    // ... and after View.
    std::vector<std::string> enabledByView;
    bool loadEnables = true;     // false: the load only reads the names file and sets the tool tip
    std::string fileField = {};  // empty: the panel has none
    FileField fileFieldRule = FileField::AfterSelection;
    // The tool tip step enables View first, and disables it when nothing is selected.
    bool toolTipSetsView = false;
    bool dropEmptiesNames = false;  // the names list is emptied before a drop is handled
    // A lone dropped file whose path holds "\FILES.TMP" (SCORE's work file) becomes
    // the names file directly, without the drop handler.
    bool dropTakesFilesTmp = false;
    // The drop failure message goes on with " or open error of: " and the names file's name.
    bool dropErrorNamesTheFile = false;
    // A check box that, when checked, lets dropped files in untested (TYPE=ANY).
    std::string dropAnyTypeBox = {};
    // The box of View when the names file is missing: critical, or plain (0).
    int viewMissingStyle = 16;
};

// What the protocol works on: the switchboard's start folder, viewer and
// platform, the project's suffix and music folder, and the shared selection.
struct SelectionLinks {
    ShellValues shell;
    const settings::ProjectOptionValues& options;
    names::NamesTable& names;
};

class PanelSelection {
public:
    // `reloaded` runs at the end of every reload step, for the panel's own controls.
    PanelSelection(forms::Form& panel, PanelSelectionRow row, SelectionLinks links,
                   std::function<void(Reload)> reloaded = {});

    // Gives the Select button its Click and drop handlers and View its Click handler.
    void wire();

    // The reload step of the panel's load.
    void load();
    // LoadNamesTable alone (a run reads the names file anew before it starts).
    void readNames();
    // The handlers.
    void select();
    void drop(const std::vector<std::string>& paths);
    void view();
    // ViewText: the View button's tool tip from the selection (and the file
    // field, for a panel whose row says so).
    void viewText();

    const names::NamesTable& names() const { return links_.names; }
    std::string namesFilePath() const;  // start folder + "\NAMES.KIV"

private:
    void reload(Reload kind);
    void enable(const std::vector<std::string>& controls);
    void showFirstFile();
    bool dropFilesTmp(const std::vector<std::string>& paths);

    forms::Form& panel_;
    PanelSelectionRow row_;
    SelectionLinks links_;
    std::function<void(Reload)> reloaded_;
};

}  // namespace kiv::services
