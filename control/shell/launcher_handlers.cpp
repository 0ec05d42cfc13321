/*
 * Connects the launcher's buttons and menus to panels that are made only when wanted. The
 * constructor builds the parts needed from the start and registers one maker for each row of
 * builtIns(); naming a form then runs the row's make method, which fills an optional member with
 * links to the shared values in board_. The viewer is also made late, but by viewInViewer itself
 * at its first call. Developer tools keep nothing here: their links are put together anew at each
 * click.
 */
#include "control/shell/launcher_handlers.h"

#include "control/shell/board_links.h"
#include "control/shell/developer/developer_buttons.h"
#include "control/shell/panel_monitors.h"
#include "control/shell/restore/backup_restore.h"
#include "control/shell/start_up.h"

namespace kiv::shell {
namespace {

// What a built-in panel reads of the start-up's values, and how it hides and shows the launcher.
services::ShellValues shellOf(const SharedValues& v) {
    // The values are matched by position and not by name, so this order must stay the one in which
    // ShellValues takes them.
    return {v.startFolder, v.versionText, v.osCode, v.developerMode, v.viewerProgram};
}

// Both callbacks refer to the form itself, so it must outlive each panel that is given this link.
services::LauncherLink linkTo(forms::Form& logo) {
    return {[&logo] { logo.hide(); }, [&logo] { logo.show(); }};
}

// The links shared by the valid, pmx, resize and renum panels; a change here reaches all four.
maintenance::PanelLinks maintenanceLinks(const BoardLinks& board) {
    SharedValues& v = board.values;
    return {shellOf(v), v.project, v.projectOptionsPath, v.names, linkTo(board.logo)};
}

}  // namespace

// clang-format off
LauncherHandlers::LauncherHandlers(const BoardLinks& board)
    : board_(board),
      panel_(board.logo, [&board] { savePanelCoordinates(board.logo); }, [&board] { positionPanel(board); }),
      launcher_(board.logo, panel_, board.values,
                {.viewInViewer = [this](const std::string& path) { viewInViewer(path); },
                 .developerTool = [this](std::string_view button) { return developerTool(button); }}),
      about_(panel_, board.values),
      colors_(panel_, board.values),
      menus_(board.logo, panel_, board.values, about_, colors_,
             [this](const std::string& path) { viewInViewer(path); }) {
    // Makers are registered before any event is wired, so a button finds its form from the first
    // click. Each maker keeps this object's address, one reason why the class cannot be copied.
    // The order of registration also fixes where the forms stand: made last row first, they still
    // end up in the order of the table.
    for (const BuiltIn& b : builtIns())
        makers_.push_back(forms::app().makeOnFirstUse(b.forms, [this, make = b.make] { (this->*make)(); }));
    launcher_.wire();
    menus_.wire();
    wireBackupButtons(board.logo, board.values);
}

// The panels in the order their forms keep among the program's forms: each
// row's forms, the one its button shows first.
const std::vector<LauncherHandlers::BuiltIn>& LauncherHandlers::builtIns() {
    // A row with several names belongs to one panel that makes all those forms together: naming
    // frmRenum also brings frmBar. The names must match the forms the panel really makes, since
    // the launcher looks panels up by them.
    static const std::vector<BuiltIn> rows{
        {{"frmGlobalOptions"}, &LauncherHandlers::makeOptions},
        {{"frmAccs"}, &LauncherHandlers::makeAccs},
        {{"frmEdit"}, &LauncherHandlers::makeEditor},
        {{"frmSplit", "frmWhole"}, &LauncherHandlers::makeSplit},
        {{"frmInput", "frmObject", "frmthema", "frmClef", "frmDur"}, &LauncherHandlers::makeInput},
        {{"frmValid"}, &LauncherHandlers::makeValid},
        {{"frmPmx"}, &LauncherHandlers::makePmx},
        {{"frmResiz"}, &LauncherHandlers::makeResize},
        {{"frmRenum", "frmBar"}, &LauncherHandlers::makeRenum},
    };
    return rows;
}

const std::vector<std::vector<std::string>>& LauncherHandlers::builtInForms() {
    // Taken from the same rows as the makers, so the two lists cannot drift apart. It is built at
    // the first call and lives as long as the program, which keeps the returned reference valid.
    static const std::vector<std::vector<std::string>> forms = [] {
        std::vector<std::vector<std::string>> out;
        for (const BuiltIn& b : builtIns()) out.push_back(b.forms);
        return out;
    }();
    return forms;
}

void LauncherHandlers::makeOptions() {
    const BoardLinks& board = board_;
    // The values of the options panel live in optionsValues_, outside the panel, so that they
    // exist before it is made. The tool tip callback binds the form itself and not a name local to
    // this method, and so can be called after it returns.
    options_.emplace(services::OptionsPanelLinks{
        .shell = shellOf(board.values),
        .control = board.values.control,
        .options = board.values.project,
        .values = optionsValues_,
        .names = board.values.names,
        .fontNames = board.values.fontNames,
        .open = board.values.optionsPanelOpen,
        .launcher = linkTo(board.logo),
        .libraryToolTip = [&logo = board.logo](const std::string& tip) { logo["cmdAnlib"].setToolTip(tip); },
    });
}

void LauncherHandlers::makeAccs() {
    const BoardLinks& board = board_;
    accs_.emplace(AccsLinks{
        .shell = shellOf(board.values),
        .control = board.values.control,
        .options = board.values.project,
        .names = board.values.names,
        .launcher = linkTo(board.logo),
    });
}

void LauncherHandlers::makeEditor() {
    const BoardLinks& board = board_;
    editor_.emplace(editor::EditorLinks{
        .shell = shellOf(board.values),
        .options = board.values.project,
        .projectOptionsPath = board.values.projectOptionsPath,
        .names = board.values.names,
        .fontNames = board.values.fontNames,
        .launcher = linkTo(board.logo),
    });
}

void LauncherHandlers::makeSplit() {
    const BoardLinks& board = board_;
    // The callback goes through viewInViewer and not to viewer_, which may still be empty when the
    // split panel first wants to show a file.
    split_.emplace(companions::SplitLinks{
        .shell = shellOf(board.values),
        .options = board.values.project,
        .control = board.values.control,
        .helpPath = board.values.helpPath,
        .names = board.values.names,
        .launcher = linkTo(board.logo),
        .viewInViewer = [this](const std::string& path) { viewInViewer(path); },
    });
}

void LauncherHandlers::makeInput() {
    const BoardLinks& board = board_;
    // The processor letter comes from optionsValues_, so the input panel can be made without the
    // options panel having been made first.
    input_.emplace(companions::InputLinks{
        .shell = shellOf(board.values),
        .control = board.values.control,
        .projectOptionsPath = board.values.projectOptionsPath,
        .inputPlatform = optionsValues_.inputProcessorLetter,
        .inputMode = board.values.inputMode,
        .profilePath = board.values.inputProfilePath,
        .options = board.values.project,
        .helpPath = board.values.helpPath,
        .names = board.values.names,
        .launcher = linkTo(board.logo),
        .viewInViewer = [this](const std::string& path) { viewInViewer(path); },
    });
}

void LauncherHandlers::makeValid() { valid_.emplace(maintenanceLinks(board_)); }

void LauncherHandlers::makePmx() { pmx_.emplace(maintenanceLinks(board_)); }

void LauncherHandlers::makeResize() { resize_.emplace(maintenanceLinks(board_)); }

void LauncherHandlers::makeRenum() {
    SharedValues& v = board_.values;
    // Renumbering takes the common maintenance links plus two shared values of its own, the bar
    // numbering and the page picture scale.
    renum_.emplace(maintenance::RenumLinks{maintenanceLinks(board_), v.barNumbering, v.pagePictureScale});
}

bool LauncherHandlers::developerTool(std::string_view button) {
    SharedValues& v = board_.values;
    // The result is passed straight back: false tells the launcher that the button was not one of
    // the developer tools.
    return runDeveloperTool(button, {.shell = shellOf(v),
                              .options = v.project,
                              .names = v.names,
                              .launcher = linkTo(board_.logo)});
}

void LauncherHandlers::viewInViewer(std::string_view path) {
    SharedValues& v = board_.values;
    // The viewer is made once; later calls skip this block, so links evaluated here, such as
    // startRecord(v), are not taken again.
    if (!viewer_) {
        forms::Form& logo = board_.logo;
        viewer_.emplace(services::ViewerLinks{
            .viewerProgram = v.viewerProgram,
            .osCode = v.osCode,
            .namesFilePath = v.namesPath,
            .edited = {v.control, v.project, v.startFolder, startRecord(v)},
            .setLibraryToolTip = [&logo](const std::string& tip) { logo["cmdAnlib"].setToolTip(tip); },
        });
    }
    viewer_->ViewInViewer(path);
}

// clang-format on
}  // namespace kiv::shell
