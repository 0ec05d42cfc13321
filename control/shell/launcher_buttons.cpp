/*
 * Builds the objects behind the launcher panel and attaches them to its form. The constructor
 * gives them the switchboard's form and shared values, the options and accs panels included, and
 * then wires the events. A file to be read goes from the launcher or a menu through viewInViewer,
 * which makes the text viewer at the first request and reuses it afterwards.
 */
#include "control/shell/launcher_buttons.h"

#include "control/shell/panel_monitors.h"
#include "control/shell/restore/backup_restore.h"
#include "control/shell/start_up.h"
#include "control/shell/switchboard.h"

namespace kiv::shell {

// The callbacks hold the board by reference and this object by pointer, so the board must outlive
// the handlers and the handlers must stay where they were built.
LauncherHandlers::LauncherHandlers(Switchboard& board)
    : board_(board),
      panel_(board.logo(), [&board] { savePanelCoordinates(board.logo()); }, [&board] { positionPanel(board); }),
      launcher_(board.logo(), panel_, board.values(),
                {.viewInViewer = [this](const std::string& path) { viewInViewer(path); }}),
      about_(panel_, board.values()),
      colors_(panel_, board.values()),
      menus_(board.logo(), panel_, board.values(), about_, colors_,
             [this](const std::string& path) { viewInViewer(path); }),
      options_(services::OptionsPanelLinks{
          .shell = {board.values().startFolder, board.values().versionText, board.values().osCode,
                    board.values().developerMode, board.values().viewerProgram},
          .control = board.values().control,
          .options = board.values().project,
          .values = optionsValues_,
          .names = board.values().names,
          .fontNames = board.values().fontNames,
          .open = board.values().optionsPanelOpen,
          .launcher = {[&board] { board.logo().hide(); }, [&board] { board.logo().show(); }},
          .libraryToolTip = [&board](const std::string& tip) { board.logo()["cmdAnlib"].setToolTip(tip); },
      }),
      accs_(AccsLinks{
          .shell = {board.values().startFolder, board.values().versionText, board.values().osCode,
                    board.values().developerMode, board.values().viewerProgram},
          .control = board.values().control,
          .options = board.values().project,
          .names = board.values().names,
          .launcher = {[&board] { board.logo().hide(); }, [&board] { board.logo().show(); }},
      }) {
    // Events are attached once all members exist, so that no click can reach a panel that is not
    // built yet.
    launcher_.wire();
    menus_.wire();
    wireBackupButtons(board.logo(), board.values());
}

void LauncherHandlers::viewInViewer(std::string_view path) {
    SharedValues& v = board_.values();
    if (!viewer_) {
        forms::Form& logo = board_.logo();
        // startRecord(v) is evaluated at the first file viewed, not at construction.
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

}  // namespace kiv::shell
