#include "control/shell/switchboard.h"

#include "control/shell/diagnostics_hook.h"
#include "control/shell/launcher_buttons.h"
#include "control/shell/logo_panel.h"
#include "control/shell/panel_monitors.h"
#include "control/shell/start_up.h"

#include "common/file_paths.h"
#include "common/placement/panel_placement.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/program_start.h"

#include <stdexcept>

namespace kiv::shell {
namespace {

Switchboard* running = nullptr;

// A click on the panel's background centres it on the screen.
void centreOnScreen(forms::Form& logo) {
    placement::PanelGeometry panel{logo.left(), logo.top(), logo.width(), logo.height()};
    placement::centrePanel(panel, {forms::app().screenWidth(), forms::app().screenHeight()});
    logo.setLeft(panel.left);
    logo.setTop(panel.top);
}

}  // namespace

Switchboard::Switchboard() : logo_(logoPanelDefinition()) {
    running = this;
    logo_.on(forms::Event::Load, [this] { startUp(*this); });
    logo_.on(forms::Event::Click, [this] { centreOnScreen(logo_); });
    logo_.on(forms::Event::DblClick, [this] { panelDiagnostics(*this); });
    logo_.on("Timer1", forms::Event::Timer, [this] { savePanelCoordinates(logo_); });
    handlers_ = std::make_unique<LauncherHandlers>(*this);
}

Switchboard::~Switchboard() {
    if (running == this) running = nullptr;
}

void Switchboard::run() {
    logo_.show();
    forms::run();
}

bool Switchboard::takeInstanceLock() {
    lock_.emplace(withBackslash(platform::startFolder()) + std::string(kInstanceLockFile));
    return lock_->state() != platform::InstanceLock::State::HeldByOther;
}

void Switchboard::closeAndEnd() {
    logo_.unload();
    platform::endProgram();
}

Switchboard& switchboard() {
    if (!running) throw std::logic_error("the switchboard is not running");
    return *running;
}

}  // namespace kiv::shell
