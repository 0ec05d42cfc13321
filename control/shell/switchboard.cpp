/*
 * Sets up the launcher's state, wires the panel's events and hands control to the event loop. The
 * instance lock and, on XP, the monitor probe are taken before the panel is built. The panel's
 * Load event then runs the start-up, which can ask for the lock's outcome through the callback
 * placed in the links.
 */
#include "control/shell/switchboard.h"

#include "control/shell/diagnostics_hook.h"
#include "control/shell/launcher_handlers.h"
#include "control/shell/logo_panel.h"
#include "control/shell/panel_monitors.h"
#include "control/shell/platform_query.h"
#include "control/shell/start_up.h"

#include "common/file_paths.h"
#include "common/placement/form_placement.h"
#include "control/services/options/shell_values.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/program_start.h"

namespace kiv::shell {
namespace {

// A click on the panel's background centres it on the screen.
void centreOnScreen(forms::Form& logo) {
    placement::PanelGeometry panel = placement::geometryOf(logo);
    placement::centrePanel(panel, {forms::app().screenWidth(), forms::app().screenHeight()});
    placement::placeAt(logo, panel);
}

}  // namespace

Switchboard::StartAhead::StartAhead(SharedValues& values) {
    lock.emplace(withBackslash(platform::startFolder()) + std::string(kInstanceLockFile));
    // With the lock held elsewhere the probe stays empty, and the constructor passes nullptr for
    // it in the links.
    if (lock->state() == platform::InstanceLock::State::HeldByOther) return;
    getOS(values);  // read again at its step: it reads the platform only
    if (values.platformCode() == "XP") probe.emplace(values);
}

// Members are made in the order the header declares them: ahead_ reads values_, and links_ takes
// the address of the probe inside ahead_. Reordering the declarations would use members before
// they exist.
Switchboard::Switchboard()
    : ahead_(values_),
      logo_(logoPanelDefinition()),
      links_{values_, logo_, [this] { return takeInstanceLock(); }, ahead_.probe ? &*ahead_.probe : nullptr} {
    logo_.on(forms::Event::Load, [this] { startUp(links_); });
    logo_.on(forms::Event::Click, [this] { centreOnScreen(logo_); });
    logo_.on(forms::Event::DblClick, [this] { panelDiagnostics(links_); });
    logo_.on("Timer1", forms::Event::Timer, [this] { savePanelCoordinates(logo_); });
    handlers_ = std::make_unique<LauncherHandlers>(links_);
}

// Defaulted here because the header only forward-declares LauncherHandlers, and unique_ptr needs
// the complete type to delete it.
Switchboard::~Switchboard() = default;

void Switchboard::run() {
    logo_.show();
    forms::run();
}

// The optional is dereferenced unchecked: StartAhead's constructor fills it before anything else.
bool Switchboard::takeInstanceLock() { return ahead_.lock->state() != platform::InstanceLock::State::HeldByOther; }

}  // namespace kiv::shell
