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

class MonitorProbe;

struct BoardLinks {
    SharedValues& values;
    forms::Form& logo;
    std::function<bool()> takeInstanceLock;  // false while another copy runs
    MonitorProbe* probeAhead = nullptr;      // the monitor probe, when it was started as the switchboard was made

    // The panel is unloaded and the program ends (after a fatal message).
    [[noreturn]] void closeAndEnd() const {
        logo.unload();
        platform::endProgram();
    }
};

}  // namespace kiv::shell
