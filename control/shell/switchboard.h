// The switchboard's one state object: its shared values, its launcher panel
// frmLogo and the lock that keeps a second copy from running. Its start-up and
// handlers get the links to these (board_links.h), not the switchboard.
#pragma once

#include "control/shell/board_links.h"
#include "control/shell/panel_monitors.h"
#include "control/shell/shared_values.h"

#include "platform/forms/form.h"
#include "platform/instance_lock.h"

#include <memory>
#include <optional>
#include <string_view>

namespace kiv::shell {

class LauncherHandlers;

class Switchboard {
public:
    Switchboard();
    ~Switchboard();
    Switchboard(const Switchboard&) = delete;
    Switchboard& operator=(const Switchboard&) = delete;

    // Shows the panel (its load is the start-up) and runs the event loop.
    void run();

private:
    // The first steps of the start-up that need nothing of the panel, taken as
    // the switchboard is made so that the monitor probe runs while the panel is
    // built: the single-instance lock in the start folder, and with it held on
    // XP (elsewhere the write test of the folder comes first), the probe.
    // Nothing here shows a message: the start-up's steps tell the outcome where
    // they always do.
    struct StartAhead {
        std::optional<platform::InstanceLock> lock;
        std::optional<MonitorProbe> probe;
        explicit StartAhead(SharedValues& values);
    };

    // The lock's answer: false while another copy runs.
    bool takeInstanceLock();

    SharedValues values_;
    StartAhead ahead_;
    forms::Form logo_;
    BoardLinks links_;
    std::unique_ptr<LauncherHandlers> handlers_;  // the buttons' and menus' handlers, with what they open
};

// The name of the lock file in the start folder.
inline constexpr std::string_view kInstanceLockFile = "KIV.LCK";

}  // namespace kiv::shell
