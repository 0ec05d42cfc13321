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
    return {v.startFolder, v.versionText, v.osCode, v.developerMode, v.viewerProgram};
}

services::LauncherLink linkTo(forms::Form& logo) {
    return {[&logo] { logo.hide(); }, [&logo] { logo.show(); }};
}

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
             [this](const std::string& path) { viewInViewer(path); }),
      options_(services::OptionsPanelLinks{
          .shell = shellOf(board.values),
          .control = board.values.control,
          .options = board.values.project,
          .values = optionsValues_,
          .names = board.values.names,
          .fontNames = board.values.fontNames,
          .open = board.values.optionsPanelOpen,
          .launcher = linkTo(board.logo),
          .libraryToolTip = [&board](const std::string& tip) { board.logo["cmdAnlib"].setToolTip(tip); },
      }),
      accs_(AccsLinks{
          .shell = shellOf(board.values),
          .control = board.values.control,
          .options = board.values.project,
          .names = board.values.names,
          .launcher = linkTo(board.logo),
      }),
      editor_(editor::EditorLinks{
          .shell = shellOf(board.values),
          .options = board.values.project,
          .projectOptionsPath = board.values.projectOptionsPath,
          .names = board.values.names,
          .fontNames = board.values.fontNames,
          .launcher = linkTo(board.logo),
      }),
      split_(companions::SplitLinks{
          .shell = shellOf(board.values),
          .options = board.values.project,
          .control = board.values.control,
          .helpPath = board.values.helpPath,
          .names = board.values.names,
          .launcher = linkTo(board.logo),
          .viewInViewer = [this](const std::string& path) { viewInViewer(path); },
      }),
      input_(companions::InputLinks{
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
      }),
      valid_(maintenanceLinks(board)),
      pmx_(maintenanceLinks(board)),
      resize_(maintenanceLinks(board)),
      renum_({maintenanceLinks(board), board.values.barNumbering, board.values.pagePictureScale}) {
    launcher_.wire();
    menus_.wire();
    wireBackupButtons(board.logo, board.values);
}

bool LauncherHandlers::developerTool(std::string_view button) {
    SharedValues& v = board_.values;
    return runDeveloperTool(button, {.shell = shellOf(v),
                              .options = v.project,
                              .names = v.names,
                              .launcher = linkTo(board_.logo)});
}

void LauncherHandlers::viewInViewer(std::string_view path) {
    SharedValues& v = board_.values;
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
