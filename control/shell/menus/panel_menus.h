// The launcher panel's menu bar and its small controls: the names-file status,
// the text files of the initial folder, the choice of the editor, the SCORE
// runner, the help entries, Versions, Website, Registry, the support report,
// About and the colour legend; the developer label and the picture that shows
// KIVCNTRL.INI.
#pragma once

#include "control/shell/about/about_box.h"
#include "control/shell/buttons/launch_sequence.h"
#include "control/shell/shared_values.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::shell {

// The menu bar, in menu order, and the list of text files, the frame that marks
// its place, the developer label and the picture.
std::vector<forms::ControlDef> panelMenuControls();

// The three lines of the names status: the names of NAMES.KIV, NAMESEPS.KIV and
// NAMESXML.KIV, after the clean-up of names files that name missing files.
std::string namesFilesStatusText(const SharedValues& values);

// The names of the text files of a folder, in listing order: files whose first
// 250 bytes are all tabs, line feeds, carriage returns or codes of 20 and more.
std::vector<std::string> textFilesOf(std::string_view folder);

// The WIN.INI values the suite keeps, as the Registry entry shows them.
std::string registryText();

inline constexpr std::string_view kNoInitialFolder =
    "This functions requires that the initial folder is set. Set global option";

class PanelMenus {
public:
    PanelMenus(forms::Form& logo, LauncherPanel& panel, SharedValues& values, AboutBox& about, ColorLegend& colors,
               std::function<void(const std::string& path)> viewInViewer = {});
    // Gives the menu entries and controls of `logo` their handlers.
    void wire();

    void seeTextFiles();
    void textFileChosen(int button);
    void chooseViewer(bool wordpad);
    void switchboardHelp();
    void website();
    void developerOff();

private:
    void view(const std::string& path);
    void run(std::string_view program, const Steps& steps);

    forms::Form& logo_;
    LauncherPanel& panel_;
    SharedValues& values_;
    AboutBox& about_;
    ColorLegend& colors_;
    std::function<void(const std::string& path)> viewInViewer_;
};

}  // namespace kiv::shell
