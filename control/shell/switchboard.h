// The switchboard's one state object: its shared values, its launcher panel
// frmLogo and the lock that keeps a second copy from running.
#pragma once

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

    SharedValues& values() { return values_; }
    forms::Form& logo() { return logo_; }

    // Shows the panel (its load is the start-up) and runs the event loop.
    void run();

    // Takes the single-instance lock in the start folder; false while another copy runs.
    bool takeInstanceLock();

    // The panel is unloaded and the program ends (after a fatal message).
    [[noreturn]] void closeAndEnd();

private:
    SharedValues values_;
    forms::Form logo_;
    std::optional<platform::InstanceLock> lock_;
    std::unique_ptr<LauncherHandlers> handlers_;  // the buttons' and menus' handlers, with what they open
};

// The running switchboard, for the panels and services that read its shared values.
Switchboard& switchboard();

// The name of the lock file in the start folder.
inline constexpr std::string_view kInstanceLockFile = "KIV.LCK";

}  // namespace kiv::shell
