// The developer frame's buttons and the bar analysis by button name, so that
// the launcher's table can name them like its other buttons.
#pragma once

#include "control/shell/developer/developer_tools.h"

#include <string_view>

namespace kiv::shell {

// Runs the developer tool of this button; false when the name is none of them.
bool runDeveloperTool(std::string_view button, const CounterLinks& links);

}  // namespace kiv::shell
