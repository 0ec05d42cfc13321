// What a double click on the launcher panel's background shows: the
// diagnostics box of the switchboard's services (build date, current and
// initial folder, the names file).
#pragma once

namespace kiv::shell {

class Switchboard;

void panelDiagnostics(Switchboard& board);

}  // namespace kiv::shell
