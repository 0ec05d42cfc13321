// The selection of a tool: its names table loaded from a names file, the
// Select button that runs the selector KIVNAMES.EXE, files dropped on that
// button (the drop handler KIVOLE.EXE), the View names button and the names
// tool tip. The handlers take the panel's state and hooks, so that a form's
// event handler calls them; what each program changes is its row.
#pragma once

#include "common/launch/run_and_wait.h"
#include "common/names/names_file.h"
#include "common/tools/tool_viewers.h"
#include "platform/dialogs.h"
#include "platform/message.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::tools {

inline constexpr std::string_view kSelector = "KIVNAMES.EXE";
inline constexpr std::string_view kDropHandler = "KIVOLE.EXE";

// How a tool starts the selector or the drop handler.
struct HelperStart {
    std::string_view program = {};  // kSelector or kDropHandler
    bool inStartFolder = true;      // start folder + "\" + program; false: the bare name in the current folder
    launch::RunService run = {};
    bool hidePanel = true;  // hidden while the helper runs
    // When the program is not there; fields {path} (where it was looked for) and {name} (the program).
    platform::Message missing = {};
};

struct SelectionRow {
    std::string_view namesFile = {};  // "NAMES.KIV"
    names::NamesReaderOptions reader = {};
    std::string_view prompt = {};  // the closing ",MSG=" pair; empty: none
    HelperStart selector = {};
    HelperStart dropHandler = {};
    bool dropCarriesSuffixAndFolder = false;  // ",SUFFIX=" and ",MUSFOLDER=" in the drop list too
    std::string_view dropType = "MUS";        // TYPE= of the drop list
    std::string_view dropErrorLine = {};      // a second line under "Drop error <n>"
    ToolViewer viewer = {};                   // View names, and the view of a faulty names file
    // View names without a names file; fields {path} (the names file) and {name} (its bare name).
    platform::Message viewMissing{"{path} creation failed. Programming error. Hit OK to abort", platform::kOKOnly,
                                  platform::Ending::ByTheBox};
};

// The values of the running program that the handlers pass on.
struct SelectionContext {
    std::string startFolder;  // as the system gives it
    std::string suffix;       // SUFFIX=
    std::string musicFolder;  // MUSFOLDER=
    std::string osCode;       // the platform code, for the shell's runner
    std::string notepadPath;  // the viewer of a row whose viewer names no program
};

// What the panel does around a handler.
struct PanelHooks {
    std::function<void()> hide;
    std::function<void()> show;
    std::function<void(const names::NamesTable&)> namesLoaded;  // the program's button-state steps
};

// The error number of a drop that carries no files.
inline constexpr int kDropFormatError = 461;

// start folder + "\" + the row's names file.
std::string namesFilePath(const SelectionContext& context, const SelectionRow& row);
// The selector's argument text: STARTDIR, SUFFIX, MUSFOLDER, NAMESFILE, DEBUG and MSG.
std::string selectArguments(const SelectionContext& context, const SelectionRow& row);
// The drop handler's: STARTDIR, NAMESFILE, DEBUG, TYPE and LIST, every path followed by ",".
std::string dropArguments(const SelectionContext& context, const SelectionRow& row,
                          const std::vector<std::string>& paths);

// LoadNamesTable on the row's names file, with the row's reader and viewer.
void loadNames(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context);

// Select (Click): runs the selector, then reloads the table.
void selectFiles(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
                 const PanelHooks& panel);
// Files dropped on the Select button: runs the drop handler, then reloads the table.
void dropFiles(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
               const std::vector<std::string>& paths, const PanelHooks& panel);
// View names (Click): shows the names file in the row's viewer, then reloads the table.
void viewNames(names::NamesTable& table, const SelectionRow& row, const SelectionContext& context,
               const PanelHooks& panel);

// The tool tip of a View names button; nullopt leaves it as it was (no names).
std::optional<std::string> namesToolTip(const names::NamesTable& table, std::string_view namesFile);

}  // namespace kiv::tools
