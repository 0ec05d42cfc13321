// The launcher panel's buttons as data: where each one sits (tab, frame, row),
// its caption and tool tip, and what a click does: the program it starts with
// its command line and launch steps, or the built-in panel it shows, or one of
// the actions with checks of their own.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kiv::shell {

// The caller token a command line carries (common/caller_tokens.h).
enum class TokenFamily { None, Tool, EpsTool, SystemMover, SystemNormaliser };

// The optional steps of the launch sequence: B(usy pointer), S(ave the
// position before), P(lace the panel after). `events`: pending window events
// are processed before a built-in panel is shown.
struct Steps {
    bool busy = false;
    bool save = false;
    bool place = false;
    bool events = false;
};
inline constexpr Steps kNoSteps{};
inline constexpr Steps kB{.busy = true};
inline constexpr Steps kSP{.save = true, .place = true};
inline constexpr Steps kBSP{.busy = true, .save = true, .place = true};

// What a click does.
enum class Action {
    Run,                 // the launch sequence with the row's command line
    RunExecSetting,      // the program named by a control setting, alone, with ExecCmd (MidiScor)
    RunRequired,         // a missing program ends the switchboard; else Run (KivEpsFx)
    ShowPanel,           // a built-in panel, shown without waiting
    Anlib,               // library test, fresh summary, then KIVANLI1.EXE
    Sib,                 // position saved, library test, then KIVSIB.EXE when present
    Lascor,              // LASCOR in its own folder with ExecCmd
    Split,               // frmSplit or KIVSPLI6.EXE, as the project options choose
    ProjectOptions,      // the options panel, waited for
    ViewProjectOptions,  // KIVPROJ.PRO in the built-in viewer
    Exit,
    Minimize,
    TopLeft,
    TopRight,
    Developer,  // a developer tool of this version (developer mode only)
    Inactive,   // on the panel without an action
};

// Where a control sits. `tab` -1: directly on the panel. `frame`: the frame on
// the tab that holds it. Row and column lay it out inside its tab or frame.
struct Place {
    int tab = -1;
    std::string_view frame{};
    int row = 0;
    int column = 0;
};

struct LauncherButton {
    std::string_view name;
    std::string_view caption;
    Place place;
    Action action = Action::Run;
    std::string_view program{};  // file in the start folder ("%MidiScorPath": the setting)
    TokenFamily token = TokenFamily::None;
    std::string_view arguments{};  // after the token, or the whole argument text
    Steps steps{};
    std::string_view toolTip{};
    std::string_view label{};         // the text beside the button on tabs 0 and 2
    std::string_view panel{};         // ShowPanel: the built-in panel's form
    int inputMode = 0;                // frmInput: 1 staff notation, 2 tablature
    std::string_view inputProfile{};  // frmInput: the profile in the SCORE folder
    std::string_view fallback{};      // Run: the program taken when `program` is missing
};

// Every button of the panel, in panel order.
std::span<const LauncherButton> launcherButtons();
// The row of a button; nullptr for a name that is not a launcher button.
const LauncherButton* findButton(std::string_view name);

// The frames of the tabs, and the captions of the tabs.
struct LauncherFrame {
    std::string_view name;
    std::string_view caption;
    int tab;
    int top, height;          // twips inside the tab control
    std::string_view note{};  // the label inside the frame below its buttons
};
std::span<const LauncherFrame> launcherFrames();
inline constexpr std::string_view kTabCaptions[] = {"Main", "Utilities", "Special", "3rd party"};
inline constexpr std::string_view kTabToolTip = "Set the preferred panel tab in Set project options>Other.";

// The caller token of a family ("" for None).
std::string_view tokenText(TokenFamily family);
// The argument text of a row: the token, then the row's arguments.
std::string argumentText(const LauncherButton& button);
// The command line of a row: start folder, "\", program, and, when there are
// arguments, one blank and the arguments.
std::string commandLine(const LauncherButton& button, std::string_view startFolder, std::string_view program = {});

}  // namespace kiv::shell
