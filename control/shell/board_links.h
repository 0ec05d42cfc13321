// What the switchboard's start-up, panel placement, version gate, diagnostics,
// first use and launcher handlers work on: the shared values, the launcher
// panel frmLogo, the instance lock and the end. They get these links, never the
// switchboard.
#pragma once

#include "control/shell/shared_values.h"

#include "platform/forms/form.h"
#include "platform/program_end.h"

#include <functional>

namespace kiv::shell {

struct BoardLinks {
    SharedValues& values;
    forms::Form& logo;
    std::function<bool()> takeInstanceLock;  // false while another copy runs

    // The panel is unloaded and the program ends (after a fatal message).
    [[noreturn]] void closeAndEnd() const {
        logo.unload();
        platform::endProgram();
    }
};

}  // namespace kiv::shell
