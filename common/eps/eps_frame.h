// The frame of the EPS tools: start-up (caption, height, placement, the
// caller-token guard, settings), the EPS selection in NAMESEPS.KIV (Select,
// files dropped on it, View names, the tool tips that describe it), the file
// being processed with its progress, the button states during a run and
// Cancel, the viewer and the build-date box. Each tool is a row; its panel
// adds its own controls to the frame's and wires its own run.
#pragma once

#include "common/eps/eps_rows.h"
#include "common/eps/eps_services.h"

#include "common/names/names_file.h"
#include "common/tools/selection_handlers.h"
#include "common/tools/tool_panel.h"
#include "platform/forms/form.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::eps {

inline constexpr int kFrameWidth = 8580;   // twips, outer
inline constexpr int kFrameHeight = 6660;  // twips, outer, on "XP"
inline constexpr int kNonXPExtra = 200;

// The frame's panel: which of its shared controls a tool has, and its own.
struct FrameFormRow {
    std::string_view formName = {};
    std::string_view runButton = "cmdRun";
    std::string_view statusLabel = "Label9";
    std::string_view statusTip = "Dbl-click to see input file.";
    std::string_view currentFileCaption = "[File being processed]";
    std::string_view description = {};  // the panel's text about the tool
    bool cancelButton = true;
    bool fileMenu = true;
};
forms::FormDef epsFrameForm(const FrameFormRow& row);

enum class Placement {
    FromProfile,  // WIN.INI [KIV] TOP and LEFT, else centred; 200 twips taller off "XP"
    Centred,      // always centred, always the design height
};

inline constexpr tools::PanelControls kFrameControls{.select = "cmdSelectFiles", .view = "cmdViewNames"};

enum class VersionStyle {
    Frame,  // "v1.0.0.7"
    Build,  // "v1.00 - build 007"
};
std::string epsVersionText(VersionStyle style);

struct EpsToolRow {
    std::string_view title = {};  // the caption before the version text
    VersionStyle version = VersionStyle::Frame;
    std::span<const std::string_view> guard = {};  // the guard box's lines before the command line; empty: no guard
    Placement placement = Placement::FromProfile;
    int height = kFrameHeight;
    std::span<const std::string_view> iniKeys = {};
    std::span<const std::string_view> globalKeys = {};
    InputErrorForm inputError = InputErrorForm::WithProcedure;
    std::string_view fontPreferenceRefusal = {};  // the box when FontPreference= is not "PSC"; empty: no test
    tools::SelectionRow selection = {};
    tools::PanelControls controls = kFrameControls;  // what the kit's panel wires
    std::string_view runButton = "cmdRun";
    std::span<const std::string_view> alsoWithSelection = {};  // enabled with Run when a selection is loaded
    std::span<const std::string_view> otherButtons = {};       // disabled with the frame's during a run
    bool emptySelectionTip = true;                             // "No EPS files have been selected. " before each load
    std::string_view currentFileTip = "Double-Click this area to see EPS file ";
    bool currentFileTipBareName = false;  // the tip names the first file without its folder
    bool showsFirstName = false;          // txtCurrentFile shows the first name after a load
};

// The selection rows of the EPS tools.
tools::SelectionRow epsSelection(bool hidePanel, bool dropHandlerInStartFolder, const tools::ToolViewer& viewer,
                                 launch::ExecPolicy exec);

class EpsFrame {
public:
    EpsFrame(forms::FormDef def, const EpsToolRow& row);
    EpsFrame(const EpsFrame&) = delete;
    EpsFrame& operator=(const EpsFrame&) = delete;

    forms::Form& form() { return panel_.form(); }

    // The tool's start-up, run by the form's Load; it begins with start().
    void onLoad(std::function<void()> load) { panel_.onLoad(std::move(load)); }
    // Shows the panel and handles the user until the program ends.
    void run() { panel_.run(); }

    // Caption, height, placement, guard, paths, loadINI and loadGlobals, the
    // FontPreference test; the selection is not yet loaded.
    void start();
    void setSelectedFileButtons();  // loadSelection, then showSelection
    void showSelection();           // the buttons and tool tips of the loaded selection
    // LoadNamesTable alone (a tool that shows the selection its own way).
    void loadSelection();

    // The shared handlers. After the selector or the drop handler the selection
    // is loaded again and `loaded` runs (by default showSelection).
    using Loaded = std::function<void()>;
    void selectFiles(const Loaded& loaded = {});
    void dropFiles(const std::vector<std::string>& paths, const Loaded& loaded = {});
    void viewNames();
    // The selector asked for program files (SUFFIX=EXE); it answers in NAMESEPS.KIV.
    void selectPrograms(const Loaded& loaded);
    void viewFirstFile();  // fraCurrentFile DblClick
    void buildDateBox();   // Form DblClick
    void setCancel(bool running);
    bool cancelled() const { return cancelled_; }
    void clearCancel() { cancelled_ = false; }

    // The run conventions: "File i of n being processed" and the name, repainted.
    void showFile(int i, int n, const std::string& name);
    void showProgress(int percent);
    // The bar found once for a file's many percents (its controls stay while a file is read).
    forms::Control& progressBar() { return form()["panFlood"]; }
    void showProgress(forms::Control& bar, int percent);
    void viewFile(const std::string& path);

    const EpsPaths& paths() const { return paths_; }
    const EpsValues& ini() const { return ini_; }
    const EpsValues& globals() const { return globals_; }
    const names::NamesTable& names() const { return panel_.names(); }
    std::vector<std::string> selection() const;
    const std::string& version() const { return version_; }
    const tools::SelectionContext& context() { return panel_.context(); }

private:
    void guard();

    tools::ToolPanel panel_;
    const EpsToolRow& row_;
    EpsPaths paths_;
    EpsValues ini_;
    EpsValues globals_;
    std::string version_;
    Loaded loaded_;  // what the next names load does instead of showSelection
    bool cancelled_ = false;
};

}  // namespace kiv::eps
