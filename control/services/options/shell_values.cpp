/*
 * Builds paths in the start folder, and opens, places and records panels for the switchboard by
 * passing the shell values on to the launch and placement helpers. The values arrive as
 * references, so a call works with what they hold at that moment.
 */
#include "shell_values.h"

#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/placement/form_placement.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/run_inputs.h"

namespace kiv::services {

std::string inStartFolder(const ShellValues& shell, std::string_view name) {
    return withBackslash(shell.startFolder) + std::string(name);
}

std::string runReport(const ShellValues& shell, std::string_view name, const std::vector<std::string>& selection) {
    std::string path = inStartFolder(shell, name);
    // The test runs before the path is handed out, so no caller can write a report over a selected
    // file.
    if (auto refusal = platform::outputsOverInputs(selection, {path})) platform::fatal(*refusal);
    return path;
}

void viewFile(const ShellValues& shell, std::string_view path) {
    launch::ViewFile(path, shell.viewerProgram, shell.osCode);
}

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

void positionPanel(forms::Form& panel) { placement::positionForm(panel, placement::Placement::ReadAndWriteBack); }

void openPanel(forms::Form& panel, const ShellValues& shell, const std::function<void()>& hide, int designHeight) {
    call(hide);
    // The height comes before positionPanel, so that the placement meets the panel at its final
    // size.
    panel.setHeight(placement::heightForPlatform(designHeight, shell.osCode));
    positionPanel(panel);
    forms::showPointer(forms::kPointerDefault);
}

void savePanelCoordinates(forms::Form& panel) { placement::savePanelCoordinates(placement::geometryOf(panel)); }

}  // namespace kiv::services
