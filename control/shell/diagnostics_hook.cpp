/*
 * Opens the diagnostics box with the board's music folder and names path; keeps no state.
 */
#include "control/shell/diagnostics_hook.h"

#include "control/services/diagnostics_box.h"
#include "control/shell/board_links.h"

namespace kiv::shell {

void panelDiagnostics(const BoardLinks& board) {
    const SharedValues& v = board.values;
    services::DiagnosticsBox(v.project.musicFolder, v.namesPath);
}

}  // namespace kiv::shell
