// The switchboard's one state object: its shared values, its launcher panel
// frmLogo and the lock that keeps a second copy from running. Its start-up and
// handlers get the links to these (board_links.h), not the switchboard.
#pragma once

#include "control/shell/board_links.h"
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
    // Takes the single-instance lock in the start folder; false while another copy runs.
    bool takeInstanceLock();

    SharedValues values_;
    forms::Form logo_;
    BoardLinks links_;
    std::optional<platform::InstanceLock> lock_;
    std::unique_ptr<LauncherHandlers> handlers_;  // the buttons' and menus' handlers, with what they open
};

// The name of the lock file in the start folder.
inline constexpr std::string_view kInstanceLockFile = "KIV.LCK";

}  // namespace kiv::shell
