// KivNames' first panel frmSelectMain. Its load is the program's start: the
// command text is read and checked, the old names file deleted (so that a
// cancelled selection leaves none), and the panel offers one file or several
// through the open-file dialog, or the advanced selection panel. With the
// bypass setting on, the advanced panel opens at once.
#pragma once

#include "open_file_filter.h"
#include "selector_command.h"
#include "selector_state.h"

#include "platform/forms/form.h"

#include <functional>
#include <string>

namespace kivnames {

kiv::forms::FormDef selectMainForm();

class FirstPanel {
public:
    // `advanced` loads and shows the selection panel.
    FirstPanel(Selector& selector, std::function<void()> advanced);

    // Runs the start-up, then shows the panel unless it was bypassed.
    void start();
    kiv::forms::Form& form() { return form_; }

private:
    void load();
    void startUp();  // the checks of the call; a fault here skips the rest of the start
    void finishStartUp();
    void readSettings();
    [[noreturn]] void refuse(const std::string& message);
    void singleFile();
    void multipleFiles();
    bool takeMultipleAnswer(const std::vector<std::string>& files);
    void advancedSelection();

    Selector& selector_;
    SelectorSettings& settings_;
    std::function<void()> advanced_;
    kiv::forms::Form form_;
    SelectorCommand command_;
    DialogFilter filter_;
    bool bypassed_ = false;
};

}  // namespace kivnames
