#include "shell_values.h"

#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/placement/panel_placement.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/run_inputs.h"

namespace kiv::services {

placement::PanelGeometry geometryOf(forms::Form& panel) {
    return {panel.left(), panel.top(), panel.width(), panel.height()};
}

void placeAt(forms::Form& panel, const placement::PanelGeometry& g) {
    panel.setLeft(g.left);
    panel.setTop(g.top);
}

std::string inStartFolder(const ShellValues& shell, std::string_view name) {
    return withBackslash(shell.startFolder) + std::string(name);
}

std::string runReport(const ShellValues& shell, std::string_view name, const std::vector<std::string>& selection) {
    std::string path = inStartFolder(shell, name);
    if (auto refusal = platform::outputsOverInputs(selection, {path})) platform::fatal(*refusal);
    return path;
}

void viewFile(const ShellValues& shell, std::string_view path) {
    launch::ViewFile(path, shell.viewerProgram, shell.osCode);
}

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

void positionPanel(forms::Form& panel) {
    placement::PanelGeometry g = geometryOf(panel);
    forms::Application& a = forms::app();
    placement::positionPanel(g, placement::Placement::ReadAndWriteBack, {a.screenWidth(), a.screenHeight()});
    placeAt(panel, g);
}

void openPanel(forms::Form& panel, const ShellValues& shell, const std::function<void()>& hide, int designHeight,
               bool centred) {
    call(hide);
    panel.setHeight(placement::heightForPlatform(designHeight, shell.osCode));
    if (centred) {
        placement::PanelGeometry g = geometryOf(panel);
        placement::centrePanel(g, placement::primaryScreen());
        placeAt(panel, g);
    }
    positionPanel(panel);
}

void savePanelCoordinates(forms::Form& panel) { placement::savePanelCoordinates(geometryOf(panel)); }

}  // namespace kiv::services
