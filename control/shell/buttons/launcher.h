// The launcher panel's buttons at work: each click performs its row of the
// button table (launcher_buttons.h) through the launch sequence, a built-in
// panel, or the checks of its own.
#pragma once

#include "control/shell/buttons/button_table.h"
#include "control/shell/buttons/enabling_rules.h"
#include "control/shell/buttons/launch_sequence.h"
#include "control/shell/shared_values.h"

#include <functional>
#include <string>
#include <string_view>

namespace kiv::forms {
class Form;
}

namespace kiv::shell {

// What the buttons use of the switchboard's other forms.
struct LauncherServices {
    // The built-in viewer (ViewInViewer); empty while the viewer is not in this version.
    std::function<void(const std::string& path)> viewInViewer;
    // Runs the developer tool of a button; false when it has none (empty: none linked).
    std::function<bool(std::string_view button)> developerTool;
};

// The enabling rules of one group applied to the launcher buttons of `logo`,
// files tested with `exists` (FileExists by default); the rules' notices are
// shown as information messages.
void applyEnabling(forms::Form& logo, const SharedValues& values, EnablingGroup group,
                   const std::function<bool(const std::string& path)>& exists = {});

// The notice of a button whose built-in panel is not in this version.
std::string notAvailableText(std::string_view caption);

class Launcher {
public:
    Launcher(forms::Form& logo, LauncherPanel& panel, SharedValues& values, LauncherServices services = {});

    // Gives every launcher button of `logo` its click handler, and the panel's
    // close box the action of Exit.
    void wire();
    // A click on the button of this row.
    void press(const LauncherButton& button);
    // Exit: the position and the "OFF" time recorded, then the program ends.
    [[noreturn]] void exit();

private:
    void run(const LauncherButton& button);
    void runExecSetting(const LauncherButton& button);
    void runRequired(const LauncherButton& button);
    void showPanel(const LauncherButton& button);
    void anlib(const LauncherButton& button);
    void sib(const LauncherButton& button);
    void lascor(const LauncherButton& button);
    void split(const LauncherButton& button);
    void projectOptions(const LauncherButton& button);
    void viewProjectOptions();
    void developerTool(const LauncherButton& button);
    bool splitDOSChosen();
    // The built-in panel of this name, or nullptr after the not-available notice.
    forms::Form* builtIn(std::string_view form, std::string_view caption);

    forms::Form& logo_;
    LauncherPanel& panel_;
    SharedValues& values_;
    LauncherServices services_;
};

}  // namespace kiv::shell
