/*
 * Carries out clicks on the launcher panel and sets which of its buttons can be used. wire
 * connects the form's events to press, which picks a handler by the row's action; the handlers
 * then launch a program through the panel, show a built-in form, or move or close the launcher.
 * They share the SharedValues object, from which paths and settings are read and into which the
 * input mode and the options flag are written. applyEnabling works apart from the clicks: it reads
 * the controls' states, lets the rules change them and writes them back.
 */
#include "control/shell/buttons/launcher.h"

#include "control/shell/buttons/start_folder_files.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/placement/win_ini_keys.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kiv::shell {
namespace {

using platform::Icon;

using kiv::platform::inform;

using kiv::platform::fatal;

// The file attributes as the library test reads them: 16 a folder, 32 a file
// (plus 1 when read-only), 0 when the path cannot be read.
int attributeNumber(std::string_view path) {
    if (path.empty()) return 0;
    // Folders are tested first and carry no read-only mark, so a read-only folder still gives 16,
    // while a read-only file gives 33.
    if (platform::folderExists(path)) return 16;
    if (platform::fileExists(path)) return 32 + (platform::isReadOnly(path) ? 1 : 0);
    return 0;
}

// Comparing with exactly 16 accepts an existing folder only; an empty or missing path (0) and a
// path to a file (32 or 33) are refused.
bool libraryDefined(std::string_view libPath) { return attributeNumber(libPath) == 16; }

std::string libraryNotice(std::string_view program, std::string_view libPath) {
    return "An existing SCORE LIBrary needs to be defined before you can call " + std::string(program) + "." + kCrLf +
           "Current definition: " + (libPath.empty() ? std::string("[undefined]") : std::string(libPath));
}

// Two names stand for configured paths; any other text is returned unchanged as the program. A
// setting left empty comes back empty, without a notice here.
std::string settingPath(const settings::ControlSettings& control, std::string_view program) {
    if (program == "%MidiScorPath") return control.midiScorPath;
    if (program == "%LascorPath") return control.lascorPath;
    return std::string(program);
}

}  // namespace

std::string notAvailableText(std::string_view caption) {
    return std::string(caption) + " is not available in this version.";
}

// The form, panel and values are kept by reference and must outlive the launcher; the services are
// moved in and owned.
Launcher::Launcher(forms::Form& logo, LauncherPanel& panel, SharedValues& values, LauncherServices services)
    : logo_(logo), panel_(panel), values_(values), services_(std::move(services)) {}

void Launcher::wire() {
    // Each handler keeps a reference to its table row and to this launcher, so both must live as
    // long as the form can raise clicks.
    for (const LauncherButton& b : launcherButtons()) logo_.on(b.name, forms::Event::Click, [this, &b] { press(b); });
    logo_.on(forms::Event::QueryUnload, [this](forms::EventArgs& e) {
        // Only a close by the user counts. An unload made by code passes through without saving
        // the position or ending the program.
        if (e.unloadMode == forms::kUnloadByUser) exit();
    });
}

void Launcher::press(const LauncherButton& b) {
    switch (b.action) {
        case Action::Run: return run(b);
        case Action::RunExecSetting: return runExecSetting(b);
        case Action::RunRequired: return runRequired(b);
        case Action::ShowPanel: return showPanel(b);
        case Action::Anlib: return anlib(b);
        case Action::Sib: return sib(b);
        case Action::Lascor: return lascor(b);
        case Action::Split: return split(b);
        case Action::ProjectOptions: return projectOptions(b);
        case Action::ViewProjectOptions: return viewProjectOptions();
        // exit never returns, so control cannot fall into the Minimize case.
        case Action::Exit: exit();
        case Action::Minimize: return logo_.setWindowState(forms::kWindowMinimized);
        case Action::TopLeft:
            logo_.setLeft(0);
            logo_.setTop(0);
            return;
        case Action::TopRight:
            logo_.setTop(0);
            // The right edges are made to meet: a panel 8700 wide on a screen 15360 wide gets left
            // 6660.
            logo_.setLeft(forms::app().screenWidth() - logo_.width());
            return;
        case Action::Developer: return developerTool(b);
        case Action::Inactive: return;
    }
}

void Launcher::run(const LauncherButton& b) {
    std::string_view program = b.program;
    // The fallback replaces the program only when the row names one and the first choice is
    // absent. The fallback itself is not tested, so if both are gone the launch reports the
    // failure under the fallback's name.
    if (!b.fallback.empty() && !FileExists(values_.inStartFolder(program))) program = b.fallback;
    launchProgram(panel_, b.steps, commandLine(b, values_.startFolder, program),
                  launch::viaShell(launch::kSwitchboardShell), values_.osCode);
}

// The configured path is the whole command; unlike run, this adds no start folder and no arguments
// from the row.
void Launcher::runExecSetting(const LauncherButton& b) {
    launchProgram(panel_, b.steps, settingPath(values_.control, b.program), launch::viaExecCmd(launch::kExecCmd),
                  values_.osCode);
}

void Launcher::runRequired(const LauncherButton& b) {
    std::string path = values_.inStartFolder(b.program);
    // There is no else before the run, so this counts on fatal not coming back.
    if (!FileExists(path)) fatal("Module " + path + " not properly installed");
    run(b);
}

void Launcher::developerTool(const LauncherButton& b) {
    // The service may be empty, and calling an empty std::function throws, so it is tested first.
    // An absent service and one that answers false both lead to the notice.
    if (services_.developerTool && services_.developerTool(b.name)) return;
    inform(notAvailableText(b.caption));
}

// The notice is given here, so callers only have to stop on nullptr.
forms::Form* Launcher::builtIn(std::string_view form, std::string_view caption) {
    forms::Form* f = forms::app().findForm(form);
    if (!f) inform(notAvailableText(caption));
    return f;
}

void Launcher::showPanel(const LauncherButton& b) {
    forms::Form* f = builtIn(b.panel, b.caption);
    if (!f) return;
    // An input mode of 0 leaves the previous mode and profile alone. Both are set before the form
    // is shown, so it can read them while it opens. Folder and profile are joined as they stand,
    // with no separator added.
    if (b.inputMode != 0) {
        values_.inputMode = static_cast<std::int16_t>(b.inputMode);
        values_.inputProfilePath = values_.control.scoreFolder + std::string(b.inputProfile);
    }
    if (b.steps.save) panel_.savePosition();
    if (b.steps.busy) panel_.setBusy(true);
    if (b.steps.events) panel_.processEvents();
    f->show();
    if (b.steps.place) panel_.place();
}

void Launcher::anlib(const LauncherButton& b) {
    const std::string& lib = values_.control.libPath;
    if (!libraryDefined(lib)) return inform(libraryNotice("KivAnlib", lib));
    platform::removeFile(values_.inStartFolder("KIVANLIB.SUM"));  // a fresh summary; a failure is ignored
    // The row's steps and arguments are not used: kNoSteps leaves just hide, run and show, and the
    // command is the bare path.
    launchProgram(panel_, kNoSteps, values_.inStartFolder(b.program), launch::viaShell(launch::kSwitchboardShell),
                  values_.osCode);
}

void Launcher::sib(const LauncherButton& b) {
    // Comes before the checks, so the position is stored even when the library or the program
    // turns out to be missing.
    panel_.savePosition();
    const std::string& lib = values_.control.libPath;
    if (!libraryDefined(lib))
        return inform(libraryNotice("KivSib", lib) + kCrLf +
                      "Define the path in KIVCNTRL.INI (example: libPath=C:\\LIB)" + kCrLf +
                      "Debug information: " + std::to_string(attributeNumber(lib)));
    if (!FileExists(values_.inStartFolder(b.program))) return;
    launchProgram(panel_, b.steps, commandLine(b, values_.startFolder), launch::viaShell(launch::kSwitchboardShell),
                  values_.osCode);
}

// Does the launch steps by hand, because the current folder has to be changed around the run. The
// path is checked before the pointer or the panel is touched.
void Launcher::lascor(const LauncherButton&) {
    const std::string& path = values_.control.lascorPath;
    if (!FileExists(path))
        fatal(std::string("The path to LASCOR was not defined.") + kCrLf +
              "Define it in KIVCNTRL.INI and restart KIV.");
    panel_.setBusy(true);
    panel_.hide();
    // The current folder belongs to the whole process, so it is noted before the change and put
    // back after the run; otherwise later relative paths would resolve in LASCOR's folder.
    std::string remembered = platform::currentFolder();
    // LASCOR runs in its own folder; a path without a folder leaves the current one.
    std::string folder = justPath(path);
    if (!folder.empty()) platform::setCurrentFolder(folder);
    launch::ExecCmd(path, launch::kExecCmd);
    platform::setCurrentFolder(remembered);
    panel_.setBusy(false);
    panel_.show();
}

bool Launcher::splitDOSChosen() {
    // The choice as the options panel holds it; reading its control loads it.
    if (forms::Form* options = forms::app().findForm("frmGlobalOptions"))
        return (*options)["optKivSplitDOS"].value() != 0;
    // Without the options panel in this version: the choice the options file keeps.
    auto entries = settings::readKeyValueFile(values_.projectOptionsPath, settings::kProjectOptionsRules,
                                              settings::kProjectOptionsOpenFailure);
    auto value = settings::lastValue(*entries, settings::kProjectOptionsRules, "KivSplitDOS");
    // A missing entry counts as not chosen. Case and surrounding blanks do not matter, so " true "
    // is accepted, but "1" or "Yes" is not.
    return value && equalsIgnoreCase(trimBlanks(*value), "True");
}

void Launcher::split(const LauncherButton& b) {
    // The hourglass covers both branches and is taken back once at the end. That is why the branch
    // that runs a program hides and shows the panel itself instead of using launchProgram.
    panel_.setBusy(true);
    panel_.processEvents();
    if (splitDOSChosen()) {
        if (forms::Form* f = builtIn(b.panel, b.caption)) f->show();
        // Reading the choice may have loaded the options panel, which hides the
        // launcher; without the DOS front end nothing else would show it again.
        else if (!panel_.shown())
            panel_.show();
    } else {
        panel_.hide();
        launch::runWith(commandLine(b, values_.startFolder), values_.osCode,
                        launch::viaShell(launch::kSwitchboardShell));
        panel_.show();
    }
    panel_.setBusy(false);
}

// Behaves like a modal call: the click does not finish until the options panel is done, though
// events go on being handled during the wait.
void Launcher::projectOptions(const LauncherButton& b) {
    forms::Form* options = builtIn(b.panel, b.caption);
    if (!options) return;
    // Saved while the panel is still in place; the place call at the end puts the panel back by
    // the stored coordinates.
    panel_.savePosition();
    panel_.hide();
    // Must be set before the wait, whose condition would otherwise hold at once and bring the
    // launcher back over the open options.
    values_.optionsPanelOpen = true;
    panel_.processEvents();
    options->show();
    // The options panel's return clears the flag; a panel closed otherwise ends the wait too.
    forms::waitUntil([&] { return !values_.optionsPanelOpen || !options->isLoaded(); });
    // Covers the panel that was unloaded without clearing the flag.
    values_.optionsPanelOpen = false;
    if (!panel_.shown()) panel_.show();
    int tab = values_.project.panelPreference;
    // The preference is read after the wait, so a change made in the options takes effect now.
    // Values outside 0 to 2 select the first tab: 3 and -1 both give 0.
    logo_["tabLogo"].setTab(tab >= 0 && tab <= 2 ? tab : 0);
    panel_.place();
}

void Launcher::viewProjectOptions() {
    const std::string& path = values_.projectOptionsPath;
    if (!FileExists(path)) fatal(path + " not existing. Hit OK to abort.", platform::kOKOnly);
    if (!services_.viewInViewer) return inform(notAvailableText("The KIV file viewer"));
    services_.viewInViewer(path);
}

// Both records are written before endProgram, since nothing after that call runs.
void Launcher::exit() {
    panel_.savePosition();
    platform::LocalDateTime now = platform::now();
    placement::WinIniWrite(placement::kKeyStartTime, "OFF " + dateText(now) + " " + timeText(now));
    platform::endProgram();
}

namespace {

// The launcher buttons in the order of their names (the order of ButtonStates).
const std::vector<const LauncherButton*>& buttonsByName() {
    // Built on first use and kept for good. It holds pointers into the button table, so the table
    // must stay in place.
    static const std::vector<const LauncherButton*> sorted = [] {
        std::vector<const LauncherButton*> out;
        for (const LauncherButton& b : launcherButtons()) out.push_back(&b);
        std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
        return out;
    }();
    return sorted;
}

}  // namespace

// An empty exists selects the single reading of the start folder; a supplied one replaces it for
// every file.
void applyEnabling(forms::Form& logo, const SharedValues& values, EnablingGroup group,
                   const std::function<bool(const std::string&)>& exists) {
    // Each button's control looked up once, in the order of the states' names.
    const auto& buttons = buttonsByName();
    std::vector<forms::Control*> controls;
    controls.reserve(buttons.size());
    ButtonStates states;
    for (const LauncherButton* b : buttons) {
        forms::Control& c = logo[b->name];
        controls.push_back(&c);
        // Names arrive in ascending order, so the hint at the end is right each time and no search
        // is needed.
        states.emplace_hint(states.end(), std::string(b->name), ButtonState{c.enabled(), c.visible(), c.caption()});
    }
    auto next = buttons.begin();
    auto control = [&](std::string_view name) -> forms::Control& {
        while (next != buttons.end() && (*next)->name < name) ++next;
        if (next != buttons.end() && (*next)->name == name)
            return *controls[static_cast<std::size_t>(next - buttons.begin())];
        // For a name that is not in the button table, the form is asked directly.
        return logo[name];
    };
    // FileExists by default, the start folder read once for the group and its
    // files looked for by name in that reading.
    std::optional<StartFolderFiles> inStartFolder;
    if (!exists) inStartFolder.emplace(values.startFolder);
    // The function objects refer to locals of this call, so files must not be kept beyond it.
    PresentFiles files{values.startFolder, values.control.midiScorPath, values.control.lascorPath,
                       exists ? exists : [&inStartFolder](const std::string& path) { return (*inStartFolder)(path); }};
    if (inStartFolder)
        files.inStartFolder = [&inStartFolder](std::string_view name) { return inStartFolder->holds(name); };
    EnablingOutcome outcome = applyEnablingRules(group, files, std::move(states));
    for (const auto& [name, state] : outcome.states) {
        forms::Control& c = control(name);
        c.setEnabled(state.enabled);
        c.setVisible(state.visible);
        if (c.caption() != state.caption) c.setCaption(state.caption);
    }
    // Messages come last, when every control already has its new state.
    for (const std::string& notice : outcome.notices) inform(notice);
}

}  // namespace kiv::shell
