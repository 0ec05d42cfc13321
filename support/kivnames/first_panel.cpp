/*
 * Starts the selector and offers the ways to choose files. Loading the form runs startUp, which
 * places the panel and checks the call, and then finishStartUp, which deletes the old names file,
 * fills the panel and may go straight to the advanced selection. The order matters: a refused call
 * ends the program before anything is deleted. Both dialog methods put their answer into the
 * shared Selector and call finishSelection, while the advanced buttons hand over to a callback.
 * Settings are kept in the Selector, where the other panels can read them.
 */
#include "first_panel.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

#include <stdexcept>

namespace kivnames {

namespace forms = kiv::forms;
namespace platform = kiv::platform;
namespace placement = kiv::placement;
using forms::Event;
using forms::Kind;

namespace {

// The starting value for heightForPlatform, which adapts it to the OS code. In the session tests,
// with OS=XP, the panel stays 6660 high.
constexpr int kPanelHeight = 6660;
// The classic multiple-selection dialog returns its answer in a buffer of 260
// characters, the terminating zero included.
constexpr std::size_t kDialogBuffer = 260;

// Each of these four tips is used by two controls, such as a label and its text box, so that both
// show the same text.
constexpr const char* kStartTip = "This is the folder where KIV is installed.";
constexpr const char* kSuffixTip = "Define this in 'Set project options' (General tab) to narrow your selection.";
constexpr const char* kFolderTip =
    "Define preferred path in 'Set project options' (General tab) to provide the selection start.";
constexpr const char* kAdvancedTip = "Long names via KIV dialog. This is slow if you have many folders on your system.";

// Runs one start-up step; a fault in it is ignored and the next step runs.
template <class F>
void ignoringErrors(F&& step) {
    // Only std::runtime_error and types derived from it are swallowed; any other exception passes
    // through. What the step did before the fault stays done.
    try {
        step();
    } catch (const std::runtime_error&) {
    }
}

}  // namespace

// The three text boxes are locked because they just show settings; finishStartUp fills them by
// code. Command1 and Command5 have the same caption and the same handler.
forms::FormDef selectMainForm() {
    // clang-format off
    return {
        .name = "frmSelectMain",
        .caption = "KivNames - Select file(s)",
        .clientWidth = 7200,
        .clientHeight = 6240,
        .border = forms::Border::Fixed,
        .controls = {
            {.kind = Kind::Label, .name = "Label1", .caption = "Start directory", .left = 120, .top = 120,
             .width = 1800, .height = 255, .toolTip = kStartTip},
            {.kind = Kind::TextBox, .name = "Text1", .left = 2040, .top = 120, .width = 5040, .height = 285,
             .toolTip = kStartTip, .locked = true},
            {.kind = Kind::Label, .name = "Label2", .caption = "Preferred suffix", .left = 120, .top = 540,
             .width = 1800, .height = 255, .toolTip = kSuffixTip},
            {.kind = Kind::TextBox, .name = "Text2", .left = 2040, .top = 540, .width = 840, .height = 285,
             .toolTip = kSuffixTip, .locked = true},
            {.kind = Kind::Label, .name = "Label3", .caption = "Initial folder", .left = 120, .top = 960,
             .width = 1800, .height = 255, .toolTip = kFolderTip},
            {.kind = Kind::TextBox, .name = "Text3", .left = 2040, .top = 960, .width = 5040, .height = 285,
             .toolTip = kFolderTip, .locked = true},
            {.kind = Kind::Button, .name = "Command3", .caption = "Select single file (long names)", .left = 120,
             .top = 1560, .width = 3360, .height = 615,
             .toolTip = "Long names via standard Windows dialog. This is fast."},
            {.kind = Kind::Button, .name = "Command4", .caption = "Select multiple files (short names)", .left = 120,
             .top = 2340, .width = 3360, .height = 615,
             .toolTip = "Short names via standard Windows dialog. This is fast but limited to a few names."},
            {.kind = Kind::Button, .name = "Command1", .caption = "Select file(s) advanced", .left = 120,
             .top = 3120, .width = 3360, .height = 615, .toolTip = kAdvancedTip},
            {.kind = Kind::Button, .name = "Command5", .caption = "Select file(s) advanced", .left = 3720,
             .top = 1560, .width = 3360, .height = 2175, .toolTip = kAdvancedTip},
            {.kind = Kind::CheckBox, .name = "chkBypassPanel",
             .caption = "Bypass this panel next time. Always select files(s) advanced", .left = 120, .top = 3960,
             .width = 6960, .height = 375, .toolTip = "The condition can be reset in the next panel."},
            {.kind = Kind::Button, .name = "Command2", .caption = "Cancel", .left = 120, .top = 4560, .width = 3360,
             .height = 615, .toolTip = "Return to calling program without any file selection."},
        },
    };
    // clang-format on
}

// settings_ refers to the settings inside the Selector, so what is written here is seen by
// everything that holds the same Selector, which must outlive this panel.
FirstPanel::FirstPanel(Selector& selector, std::function<void()> advanced)
    : selector_(selector), settings_(selector.settings), advanced_(std::move(advanced)), form_(selectMainForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick,
             [this] { platform::msgBox("Compile date: " + settings_.buildDate, platform::Icon::Information); });
    form_.on("Command3", Event::Click, [this] { singleFile(); });
    form_.on("Command4", Event::Click, [this] { multipleFiles(); });
    form_.on("Command1", Event::Click, [this] { advancedSelection(); });
    form_.on("Command5", Event::Click, [this] { advancedSelection(); });
    // No names file is left after this, because finishStartUp tries to delete the old one before
    // the user can click.
    form_.on("Command2", Event::Click, [] { platform::endProgram(); });
    // Stored at each click, not when the panel closes, so the choice holds however the program
    // ends. A value of 1 means checked.
    form_.on("chkBypassPanel", Event::Click,
             [this] { storeProfileSetting(kKeyBypass, form_["chkBypassPanel"].value() == 1); });
}

void FirstPanel::start() {
    // Loading raises the Load event and so runs the whole start-up. It must come before the test,
    // because bypassed_ is set during the load.
    form_.load();
    if (!bypassed_) form_.show();
}

void FirstPanel::load() {
    // Set before anything can fail, because message boxes without a title of their own appear
    // under this one.
    platform::setApplicationTitle(std::string(kProgramTitle));
    try {
        startUp();
    } catch (const std::runtime_error&) {
        platform::msgBox("Error reported by KivNames" + std::string(kCrLf) + settings_.commandText,
                         platform::Icon::Information);
        // The remaining steps are skipped, so the old names file is not deleted. bypassed_ is
        // still false, and start() goes on to show the panel.
        return;
    }
    finishStartUp();
}

// Does not return: the checks in startUp and readSettings simply run on to the next statement and
// rely on a refused call never getting there. The session tests see a critical box and an end with
// status 1.
void FirstPanel::refuse(const std::string& message) {
    platform::fatal(message, platform::kCritical, settings_.title());
}

// Steps up to the names file: the panel, WIN.INI and the command text.
void FirstPanel::startUp() {
    // The OS code has to be known before the height, and the height must be set before the
    // geometry is read, because positionPanel works on the panel's size. The result takes effect
    // only with the move.
    settings_.osCode = placement::getRegistry(placement::kKeyOS);
    form_.setHeight(placement::heightForPlatform(kPanelHeight, settings_.osCode));
    placement::PanelGeometry panel{form_.left(), form_.top(), form_.width(), form_.height()};
    placement::positionPanel(panel, placement::Placement::ReadOnly,
                             {forms::app().screenWidth(), forms::app().screenHeight()});
    form_.move(panel.left, panel.top, panel.width, panel.height);
    forms::showPointer(forms::kPointerDefault);

    settings_.bypass = profileSetting(kKeyBypass);
    settings_.tall = profileSetting(kKeyTall);
    kiv::ProgramVersion version = kiv::thisProgramVersion();
    settings_.versionText = kiv::versionText(version);
    settings_.buildDate = version.buildDate;
    form_.setCaption("KivNames - Select file(s) - " + settings_.versionText);
    settings_.debug = false;

    // The text is kept as it came in, since both the error box in load() and the debug box show
    // it.
    settings_.commandText = platform::commandText();
    if (settings_.commandText.empty())
        refuse("KivNames cannot be executed other than when called by KIV routines. Hit OK to terminate.");
    readSettings();
}

void FirstPanel::readSettings() {
    command_ = parseSelectorCommand(settings_.commandText);
    // "*" stands for the current folder, here and in the music folder below. An absent STARTDIR=
    // ends up as "\" once the backslash is added, as the session test with the call "DEBUG=NO"
    // shows.
    std::string start = command_.startDir == "*" ? platform::currentFolder() : command_.startDir;
    settings_.answerFolder = kiv::withBackslash(start);
    if (!kiv::DirExists(settings_.answerFolder))
        refuse("Invalid processor call. No valid STARTDIR= defined [" + settings_.answerFolder + "]." + kCrLf +
               "Hit OK to terminate." + kCrLf +
               "This is a known problem in Vista when the installation directory has spaces in the path such as in "
               "'Program Files'." +
               kCrLf + "You will not have this problem when installing in C:\\KIV");

    settings_.suffix = command_.suffix;
    // An empty suffix is accepted. "MUSX" is refused for its four characters and "M S" for its
    // blank.
    if (settings_.suffix.size() > 3 || settings_.suffix.find(' ') != std::string::npos)
        refuse("Invalid processor call. No valid SUFFIX= defined [" + settings_.suffix + "]. Hit OK to terminate.");

    std::string music = command_.musFolder == "*" ? platform::currentFolder() : command_.musFolder;
    settings_.musicFolder = kiv::withBackslash(music);
    // Unlike the start folder, a music folder that does not exist is no reason to refuse the call;
    // the answer folder takes its place.
    if (!kiv::DirExists(settings_.musicFolder)) settings_.musicFolder = settings_.answerFolder;

    // The names file can land only in the answer folder: a folder in its name, or a
    // second NAMESFILE= brought in by a value holding a comma, would let the call
    // delete and rewrite another file.
    settings_.namesFileName = command_.namesFile;
    // An empty name gets past this check, as the call "DEBUG=NO" shows, and is therefore tested
    // again before the deletion in finishStartUp.
    if (!kiv::isBareFileName(settings_.namesFileName) || command_.namesFileRepeated)
        refuse("Invalid processor call. No valid NAMESFILE= defined [" + settings_.namesFileName +
               "]. Hit OK to terminate.");
}

// The steps from the deletion of the old names file on; a fault in one is ignored.
void FirstPanel::finishStartUp() {
    ignoringErrors([&] {
        // The name has no folder, so it is looked up in the current one. This step must therefore
        // run before the step below that makes the music folder current.
        if (!settings_.namesFileName.empty()) platform::removeFile(settings_.namesFileName);
    });
    settings_.message = command_.message;
    ignoringErrors([&] {
        if (command_.debug) {
            settings_.debug = true;
            platform::msgBox("Command=" + settings_.commandText + kCrLf + "STARTDIR=" + settings_.answerFolder + kCrLf +
                                 "SUFFIX=" + settings_.suffix + kCrLf + "MUSFOLDER=" + settings_.musicFolder + kCrLf +
                                 "NAMESFILE=" + settings_.namesFileName,
                             platform::Icon::Information, platform::Buttons::OK, settings_.title());
        }
    });
    ignoringErrors([&] {
        form_["Text1"].setText(settings_.answerFolder);
        form_["Text2"].setText(settings_.suffix);
        form_["Text3"].setText(settings_.musicFolder);
        settings_.namesFilePath = settings_.answerFolder + settings_.namesFileName;
        platform::setCurrentFolder(settings_.musicFolder);
    });
    ignoringErrors([&] {
        filter_ = dialogFilter(settings_.suffix);
        // These three buttons can return several files. With the suffix XML, for example, they are
        // disabled and Command3 alone is left for choosing.
        if (filter_.singleOnly)
            for (const char* button : {"Command1", "Command5", "Command4"}) form_[button].setEnabled(false);
    });
    if (settings_.bypass) {
        // Set before the advanced panel opens, so that start() does not show this panel once the
        // load has returned.
        bypassed_ = true;
        advancedSelection();
    }
}

void FirstPanel::singleFile() {
    platform::setCurrentFolder(settings_.musicFolder);
    platform::OpenFileAnswer answer = platform::openFileDialog({.title = settings_.title() + " - Select single file",
                                                                .filter = filter_.filter,
                                                                .filterIndex = filter_.entry,
                                                                .initialFolder = settings_.musicFolder});
    // A cancel here ends the whole program, whereas multipleFiles returns to the panel. Control
    // must not go past this block without a file, because the first entry of the answer is read
    // next.
    if (answer.cancelled || answer.files.empty()) {
        forms::showPointer(forms::kPointerDefault);
        platform::endProgram();
    }
    const std::string& chosen = answer.files.front();
    std::string name = kiv::withoutPath(chosen);
    forms::showPointer(forms::kPointerHourglass);
    std::string folder = kiv::justPath(chosen);
    // A chosen name without a folder is taken to lie in the current folder.
    if (folder.empty()) folder = platform::currentFolder();
    selector_.selection.clear();
    addFile(selector_, inFolder(folder, name), name);
    finishSelection(selector_);
}

void FirstPanel::multipleFiles() {
    platform::setCurrentFolder(settings_.musicFolder);
    // clang-format off
    platform::OpenFileAnswer answer =
        platform::openFileDialog({.title = settings_.title() + " - Select multiple files",
                                  .filter = filter_.filter,
                                  .filterIndex = filter_.entry,
                                  .initialFolder = settings_.musicFolder,
                                  .multiSelect = true});
    // clang-format on
    if (answer.cancelled || answer.files.empty() || !takeMultipleAnswer(answer.files)) {
        // One message covers a cancel, an empty answer and an answer too long for the buffer. The
        // panel stays open for another try.
        platform::msgBox(std::string("Selection failed.") + kCrLf + "User canceled or too many files were selected." +
                             kCrLf + "Only a limited number of files can be selected with this function." + kCrLf +
                             "Retry with 'Select file(s) advanced'.",
                         platform::Icon::Information, platform::Buttons::OK, settings_.title());
        forms::showPointer(forms::kPointerDefault);
        return;
    }
    platform::setCurrentFolder(settings_.answerFolder);
    finishSelection(selector_);
}

// The dialog answers with the folder and the names of one folder; false when
// they would not fit its buffer.
bool FirstPanel::takeMultipleAnswer(const std::vector<std::string>& files) {
    // The folder as the dialog gives it: with its "\\" at a drive root only.
    std::string folder = kiv::justPath(files.front());
    // "C:\MUS\" becomes "C:\MUS", while "C:\" keeps its backslash because a colon stands before
    // it. The size test comes first so that the last but one character exists.
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':') folder.pop_back();
    // Rebuilds the text the dialog would return, just to measure it: one file is a full path,
    // several are the folder and then the names, each after a blank. C:\MUS with B.MUS and D.MUS
    // gives 6 + 6 + 6 = 18 characters.
    std::string text = files.size() == 1 ? files.front() : folder;
    if (files.size() > 1)
        for (const std::string& f : files) {
            text += ' ';
            text += kiv::withoutPath(f);
        }
    // The terminating zero takes one place, so 259 characters fit and 260 do not. From C:\MUS,
    // sixteen names of 14 characters make 6 + 16 * 15 = 246 and pass; a seventeenth makes 261 and
    // fails.
    if (text.size() + 1 > kDialogBuffer) return false;
    if (text.find('\\') == std::string::npos) refuse("CommonDialog did not return path");

    // Cleared after the checks, so an answer that does not fit leaves the earlier selection as it
    // was.
    selector_.selection.clear();
    if (files.size() == 1) {
        addFile(selector_, kiv::upperCase(files.front()), kiv::withoutPath(files.front()));
        return true;
    }
    for (const std::string& f : files) {
        // Just the folder is put in upper case here; the name keeps the case the dialog gave it,
        // both in the path and as the name. A single file above has its whole path put in upper
        // case.
        std::string name = kiv::withoutPath(f);
        addFile(selector_, kiv::upperCase(kiv::justPath(f)) + name, name);
    }
    return true;
}

void FirstPanel::advancedSelection() {
    forms::showPointer(forms::kPointerHourglass);
    // Lets pending events run, so that the hourglass can appear before the work of opening the
    // panel begins.
    forms::doEvents();
    advanced_();
    // Opening the other panel may have changed the current folder, so it is set back to the music
    // folder.
    platform::setCurrentFolder(settings_.musicFolder);
}

}  // namespace kivnames
