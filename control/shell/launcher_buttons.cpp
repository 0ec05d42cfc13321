#include "control/shell/launcher_buttons.h"

#include "control/shell/switchboard.h"

namespace kiv::shell {

// Each button and menu entry of frmLogo gets its handler here:
//   board.logo().on("cmdName", forms::Event::Click, [&board] { ... });
void connectLauncherButtons(Switchboard&) {}

}  // namespace kiv::shell
