// What a double click on the launcher panel's background shows: the
// diagnostics box of the switchboard's services (build date, current and
// initial folder, the names file).
#pragma once

#include "control/shell/board_links.h"

namespace kiv::shell {

void panelDiagnostics(const BoardLinks& board);

}  // namespace kiv::shell
