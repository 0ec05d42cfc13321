// The launch sequence of a launcher button that runs a program: the optional
// busy pointer and position saving, the panel hidden while the program runs
// and waited for, the panel shown again and the optional placing.
#pragma once

#include "common/launch/run_and_wait.h"
#include "control/shell/buttons/button_table.h"

#include <functional>
#include <string_view>

namespace kiv::forms {
class Form;
}

namespace kiv::shell {

// What the launch sequence needs of the launcher panel.
class LauncherPanel {
public:
    virtual ~LauncherPanel() = default;
    virtual void setBusy(bool busy) = 0;  // the hourglass, or the normal pointer
    virtual void savePosition() = 0;      // savePanelCoordinates: WIN.INI [KIV] TOP and LEFT
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void place() = 0;          // positionPanel, with its monitor check
    virtual void processEvents() = 0;  // pending window events (DoEvents)
    virtual bool shown() const = 0;
};

// The launcher panel as a form; saving and placing are the panel's own routines.
class FormLauncherPanel final : public LauncherPanel {
public:
    FormLauncherPanel(forms::Form& logo, std::function<void()> savePosition, std::function<void()> place);
    void setBusy(bool busy) override;
    void savePosition() override { save_(); }
    void hide() override;
    void show() override;
    void place() override { place_(); }
    void processEvents() override;
    bool shown() const override;

private:
    forms::Form& logo_;
    std::function<void()> save_;
    std::function<void()> place_;
};

// B, S, hide, run and wait, show, P, B: the steps the row marks, in this order.
void launchProgram(LauncherPanel& panel, const Steps& steps, std::string_view command,
                   const launch::RunService& service, std::string_view osCode);

}  // namespace kiv::shell
