// The handlers of the launcher panel's buttons and menus: what each one runs
// or shows. Attached once, when the switchboard builds its panel.
#pragma once

namespace kiv::shell {

class Switchboard;

void connectLauncherButtons(Switchboard& board);

}  // namespace kiv::shell
