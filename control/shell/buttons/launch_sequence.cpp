/*
 * Runs an external program on behalf of a panel button. FormLauncherPanel passes the panel
 * operations to a form and two supplied callbacks, while launchProgram fixes their order around
 * the run.
 */
#include "control/shell/buttons/launch_sequence.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace kiv::shell {

FormLauncherPanel::FormLauncherPanel(forms::Form& logo, std::function<void()> savePosition, std::function<void()> place)
    : logo_(logo), save_(std::move(savePosition)), place_(std::move(place)) {}

void FormLauncherPanel::setBusy(bool busy) { forms::showHourglass(busy); }

void FormLauncherPanel::hide() { logo_.hide(); }

void FormLauncherPanel::show() { logo_.show(); }

void FormLauncherPanel::processEvents() { forms::doEvents(); }

bool FormLauncherPanel::shown() const { return logo_.isShown(); }

void launchProgram(LauncherPanel& panel, const Steps& steps, std::string_view command,
                   const launch::RunService& service, std::string_view osCode) {
    if (steps.busy) panel.setBusy(true);
    // Saved before the run, so the program can read the panel's current coordinates.
    if (steps.save) panel.savePosition();
    panel.hide();
    launch::runWith(command, osCode, service);
    panel.show();
    // Placing waits until the program is done, because it may have stored a new position.
    if (steps.place) panel.place();
    if (steps.busy) panel.setBusy(false);
}

}  // namespace kiv::shell
