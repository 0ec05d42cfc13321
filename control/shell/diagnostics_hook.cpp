#include "control/shell/diagnostics_hook.h"

#include "control/shell/switchboard.h"

namespace kiv::shell {

// The diagnostics box belongs to the switchboard's services (control/services);
// this is where the panel hands the double click over to it.
void panelDiagnostics(Switchboard&) {}

}  // namespace kiv::shell
