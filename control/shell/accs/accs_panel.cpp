/*
 * Runs the ACCS front end: it checks the package's folder, keeps ACCS.INI pointed at the
 * switchboard's names file, and builds ACCS.BIN with the package's own programs. Opening the form
 * runs load(), which hides the launcher, lets testSoftConfig() check and rewrite ACCS.INI, and
 * then enables the buttons by the files it finds. The folder is derived from the control settings
 * at each use, so no copy of it can go stale. leave() and the close box hand back to the launcher,
 * and an edited ACCS.INI also ends the panel, because the rewrite happens only on opening.
 */
#include "accs_panel.h"
#include "accs_form.h"

#include "control/services/diagnostics_box.h"
#include "control/services/selection/panel_selection.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/outside_package.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kiv::shell {
namespace {

using forms::Event;
using kiv::platform::kCritical;
using kiv::platform::kInformation;

// The selection buttons: the selector with its prompt; View follows the
// selection, and the field shows the first file with the tool tip.
services::PanelSelectionRow accsSelection() {
    // These names must match the controls in accsForm().
    return {.selectButton = "cmdAccsSelectFiles",
            .viewButton = "cmdAccsView",
            .prompt = "Select Score music file(s)",
            .enabledBySelection = {"cmdAccsView"},
            .enabledByView = {"cmdAccsView"},
            .fileField = "txtAccsFileName",
            .fileFieldRule = services::FileField::WithToolTip};
}

// The folder follows the text directly, so the text must end with its own separator, as in
// "directory: ".
std::string missingFile(const std::string& what, const std::string& folder) {
    return what + folder + kCrLf + "This file is missing.";
}

// The current folder for a while: ACCS's programs run in their own folder.
class InFolder {
public:
    // The old folder is stored in the initializer, before the body changes it.
    explicit InFolder(const std::string& folder) : previous_(platform::currentFolder()) {
        platform::setCurrentFolder(folder);
    }
    // Restores the folder however the scope is left, an exception included.
    ~InFolder() { platform::setCurrentFolder(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string previous_;
};

std::string withoutClosingBackslash(const std::string& folder) {
    return folder.size() > 3 && folder.ends_with('\\') ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

AccsPanel::AccsPanel(AccsLinks links)
    : links_(std::move(links)),
      form_(accsForm()),
      selection_(form_, accsSelection(), {links_.shell, links_.options, links_.names}) {
    form_.on(Event::Load, [this] { load(); });
    // Closed by its close box, the panel still hands back to the launcher.
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) {
        // Limited to a close by the user because leave() shows the launcher itself after its own
        // unload.
        if (e.unloadMode == forms::kUnloadByUser) services::call(links_.launcher.show);
    });
    form_.on(Event::DblClick, [this] { services::DiagnosticsBox(links_.options.musicFolder, namesPath()); });
    form_.on("cmdAccsHelpUser", Event::Click, [this] { launch::Help("KivAccs", links_.shell.osCode); });
    form_.on("cmdAccsPrepare", Event::Click, [this] { prepare(); });
    form_.on("cmdAccsRun", Event::Click, [this] { run(); });
    form_.on("cmdViewAccsINI", Event::Click, [this] { viewIni(); });
    form_.on("cmdAccsReturn", Event::Click, [this] { leave(); });

    selection_.wire();
}

// Callers append file names directly, as in folder + "ACCS.INI", so they rely on the closing
// backslash.
std::string AccsPanel::accsFolder() const { return justPath(links_.control.accsPath); }
std::string AccsPanel::namesPath() const { return services::inStartFolder(links_.shell, names::kNamesFile); }

void AccsPanel::load() {
    services::openPanel(form_, links_.shell, links_.launcher.hide, kAccsHeight);
    // Runs before the test for an empty path below, so that an undefined ACCS folder is still
    // reported to the user.
    testSoftConfig();
    form_["cmdAccsHelpUser"].setEnabled(FileExists(services::inStartFolder(links_.shell, "KIVCNTRL.HLP")));
    // Without a folder nothing below applies: the file tests would look for bare names in the
    // current folder.
    if (links_.control.accsPath.empty()) return;
    std::string folder = accsFolder();
    form_["cmdAccsPrepare"].setToolTip("Run ACCSKERN.EXE and KRN-BIN.EXE in directory " + folder);
    form_["txtAccsPath"].setText(folder);
    // ACCS.BIN alone decides whether ACCS counts as prepared; prepare() applies the same test at
    // its end.
    bool prepared = FileExists(folder + "ACCS.BIN");
    form_["cmdAccsRun"].setEnabled(prepared);
    if (!prepared)
        platform::msgBox("The file ACCS.BIN does not yet exist, so you must prepare ACCS for first use", kInformation);
    form_["cmdViewAccsINI"].setEnabled(FileExists(folder + "ACCS.INI"));
    selection_.load();
}

// ACCS.INI is rewritten at every opening, so that its /i switch names the
// switchboard's names file.
void AccsPanel::testSoftConfig() {
    if (links_.control.accsPath.empty()) {
        form_["txtAccsPath"].setText("<undefined>");
        platform::msgBox(launch::packagePathUnknown("The folder of the ACCS package is not yet known to KIV."),
                         kInformation);
        return;
    }
    std::string folder = accsFolder();
    std::string ini = folder + "ACCS.INI";
    if (!FileExists(ini)) {
        platform::msgBox("ACCS requires that the file ACCS.INI is loaded in directory: " + folder + kCrLf +
                             "This file is missing." + kCrLf + "Create it following the guidelines." + kCrLf +
                             "Note that the /i switch is created by KIV.",
                         kInformation);
        return;
    }
    auto lines = platform::readLines(ini);
    if (!lines) {
        platform::msgBox("Open input error on ACCS.INI", kInformation);
        return;
    }
    // The result is the last line that is neither blank nor a section header, without its old /i
    // switch. A missing /cfg file, looked up in the ACCS folder, ends the check before anything is
    // written, so ACCS.INI stays as the user left it.
    AccsIniCommand command = accsIniCommand(*lines, [&](const std::string& name) { return FileExists(folder + name); });
    if (command.missingConfiguration) {
        platform::msgBox("The file ACCS.INI specifies the configuration file: " + *command.missingConfiguration +
                             kCrLf + "This file is missing." + kCrLf +
                             "It is supposed to reside in directory: " + folder,
                         kCritical);
        return;
    }
    // The file is reduced to these two lines. "accs /i OLD.LST /v" is first cut to "accs /v" and
    // then gets the new switch at its end, so repeated openings do not pile up switches. The short
    // path matters because the next reading takes the list name to end at the first blank.
    if (!platform::writeLines(ini, {"[accs]", command.command + " /i " + ShortPath(namesPath())}))
        platform::msgBox("Open output error on ACCS.INI", kInformation);
    if (!FileExists(folder + "ACCS.EXE"))
        platform::msgBox(missingFile("ACCS requires that the file ACCS.EXE is loaded in directory: ", folder),
                         kCritical);
}

// Tests everything the two programs need before starting either, and returns at the first
// obstacle, so a refused preparation leaves files and buttons as they were.
void AccsPanel::prepare() {
    const std::string& lib = links_.control.libPath;
    for (const char* drw : {"LIBRO.DRW", "LIBRA.DRW", "LIBRB.DRW"}) {
        if (FileExists(inFolder(lib, drw))) continue;
        platform::msgBox(
            missingFile(std::string("ACCS preparation requires that the file ") + drw + " is loaded in directory: ",
                        lib),
            kCritical);
        return;
    }
    std::string folder = accsFolder();
    std::string bin = folder + "ACCS.BIN";
    // The question is asked only if ACCS.BIN exists, and only the answer No stops the preparation.
    if (FileExists(bin) &&
        platform::msgBox(std::string("The file ACCS.BIN is existing so it may not be really necessary to create it "
                                     "again.") +
                             kCrLf + "Do you still want to create it?",
                         platform::Icon::Exclamation, platform::Buttons::YesNo) == platform::Answer::No)
        return;
    for (const char* program : {"ACCSKERN.EXE", "KRN-BIN.EXE"}) {
        if (FileExists(folder + program)) continue;
        platform::msgBox(missingFile(std::string("Preparation of ACCS requires that the file ") + program +
                                         " is loaded in directory: ",
                                     folder),
                         kCritical);
        return;
    }
    {
        // The inner block limits the folder change to the two programs; the old folder is back
        // before the result is reported.
        InFolder accs(withoutClosingBackslash(folder));
        launch::ExecCmd(folder + "ACCSKERN.EXE");
        launch::ExecCmd(folder + "KRN-BIN.EXE");
    }
    // The outcome is read from ACCS.BIN itself, not from a result of the two programs: a file with
    // a time stamp is reported as current, no file as a failure.
    if (auto stamp = platform::modifiedTime(bin)) {
        platform::LocalDateTime t = platform::localDateTime(*stamp);
        platform::msgBox(std::string("File ACCS.BIN with following date/time stamp is current:") + kCrLf + dateText(t) +
                             " " + timeText(t),
                         kInformation);
    } else {
        platform::msgBox("Creation of file ACCS.BIN failed.", kCritical);
    }
    // Lets the user run ACCS at once, without opening the panel again.
    form_["cmdAccsRun"].setEnabled(FileExists(bin));
}

void AccsPanel::viewIni() {
    std::string ini = accsFolder() + "ACCS.INI";
    // Stamp and bytes must be taken before the viewer opens, as they are what its edits are
    // compared with.
    auto stamp = platform::modifiedTime(ini);
    auto bytes = platform::readTextFile(ini);
    services::viewFile(links_.shell, ini);
    // A changed file is rewritten by the next opening of the panel. Its bytes
    // count too: an edit within the second of the last rewrite keeps the stamp.
    if (platform::modifiedTime(ini) != stamp || platform::readTextFile(ini) != bytes) leave();
}

// Also the way out after an edit of ACCS.INI: the launcher returns, and the next opening passes
// the file through testSoftConfig() again.
void AccsPanel::leave() {
    form_.unload();
    services::call(links_.launcher.show);
}

}  // namespace kiv::shell
