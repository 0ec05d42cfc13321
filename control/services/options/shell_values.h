// The switchboard's values that its start-up sets and its built-in panels
// read, and what a panel does to the launcher panel. The values stay with the
// start-up's shared values: a panel holds references to them, so that it sees
// what changes while it runs (the viewer program, chosen in the menus).
#pragma once

#include "common/placement/panel_placement.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::services {

struct ShellValues {
    const std::string& startFolder;    // the current folder at start, no closing "\" (a drive root keeps it)
    const std::string& versionText;    // "v" + major + "." + minor + ".0." + revision
    const std::string& osCode;         // the platform text; its first two characters are the code
    const bool& developerMode;         // KIVXREF5.ASM lay in the start folder at start
    const std::string& viewerProgram;  // the editor ViewFile runs: NotepadPath, or WordpadPath
};

// The launcher panel as a built-in panel sees it.
struct LauncherLink {
    std::function<void()> hide;
    std::function<void()> show;
};

// A file of the start folder: start folder + "\" + name (a drive root has its "\" already).
std::string inStartFolder(const ShellValues& shell, std::string_view name);
// A run's report in the start folder, shown and deleted when the run ends. One
// that would be a file of the selection on disk, however either is spelt, ends
// the program, naming both, before anything is written.
std::string runReport(const ShellValues& shell, std::string_view name, const std::vector<std::string>& selection);
// ViewFile: the current viewer shows the file; returns when the viewer is closed.
void viewFile(const ShellValues& shell, std::string_view path);
// Runs a hook that may be missing.
void call(const std::function<void()>& hook);

// The common placement of a switchboard panel: from WIN.INI [KIV] TOP and
// LEFT (centred when either is missing), written back.
void positionPanel(forms::Form& panel);
// The opening every switchboard panel makes: the launcher (or the opener)
// hidden, the height the platform gives the design height, the panel placed
// where the last panel of the suite was left (centred when no position is
// stored), and the pointer given back.
void openPanel(forms::Form& panel, const ShellValues& shell, const std::function<void()>& hide, int designHeight);
// Records the panel's position in TOP and LEFT.
void savePanelCoordinates(forms::Form& panel);

}  // namespace kiv::services
