/*
 * Runs the folder panel from its command text to the answer file. The constructor ties the form's
 * events to methods; load() then checks the command text, settles the start folder and the answer
 * file name, and sizes the panel to the work area. Each change of height goes through resize(),
 * which places the buttons and the list again. ninetyPercent() and fullHeight() switch between two
 * heights and keep a marker file in the start folder in step with them. answer() writes the result
 * and ends the program, so the start folder and file name must be settled before a button can be
 * used.
 */
#include "folder_picker.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cmath>

namespace kivfoldr {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

// Line breaks of this program's boxes: line feed, then carriage return.
constexpr const char* kBreak = "\n\r";

}  // namespace

// Positions and sizes are in twips. The height given here is provisional, since load() replaces it
// with that of the work area. Command1 starts disabled because the panel opens at full height, and
// Text1 stays hidden until there is a remark to show. The handlers find the controls by these
// names, so a renamed control must be renamed there too.
forms::FormDef selectFolderForm() {
    // clang-format off
    return {
        .name = "frmSelectFolder",
        .caption = "KivFoldr - Select folder",
        .clientWidth = 10692,
        .clientHeight = 3816,
        .controls = {
            {.kind = Kind::TextBox, .name = "Text1", .caption = "message from calling module", .left = 120, .top = 0,
             .width = 7212, .height = 285, .visible = false},
            {.kind = Kind::Label, .name = "Label1", .caption = "Select drive", .left = 120, .top = 360, .width = 1500,
             .height = 255},
            {.kind = Kind::DriveList, .name = "drvFolder", .left = 120, .top = 600, .width = 3012, .height = 315},
            {.kind = Kind::Label, .name = "Label2", .caption = "Select folder", .left = 3240, .top = 360,
             .width = 1500, .height = 255, .toolTip = "This selects the indicated folder."},
            {.kind = Kind::FolderList, .name = "dirFolder", .left = 3240, .top = 600, .width = 4092, .height = 2491},
            {.kind = Kind::Button, .name = "cmdHalf", .caption = "Show panel at 9/10th of vertical size", .left = 7440,
             .top = 0, .width = 3132, .height = 492,
             .toolTip = "Click here if the taskbar hides the bottom of this panel."},
            {.kind = Kind::Button, .name = "Command1", .caption = "Show panel at full vertical size", .left = 7440,
             .top = 600, .width = 3132, .height = 492, .enabled = false},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select", .left = 9480, .top = 2806, .width = 1095,
             .height = 375},
            {.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 9480, .top = 3306,
             .width = 1095, .height = 375, .toolTip = "Cancel means that no folder is selected."},
            {.kind = Kind::Menu, .name = "mnuSelect", .caption = "&Select"},
            {.kind = Kind::Menu, .name = "mnuCancel", .caption = "&Cancel"},
        },
    };
    // clang-format on
}

// Members are initialised in the order of their declaration: version_ must stay declared before
// versionText_, which is made from it. The handlers capture this, so the object has to outlive the
// message loop in run().
FolderPicker::FolderPicker()
    : form_(selectFolderForm()), version_(kiv::thisProgramVersion()), versionText_(kiv::titleVersionText(version_)) {
    platform::setApplicationTitle("KivFolder");
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::Resize, [this] { resize(); });
    form_.on(Event::DblClick, [this] {
        platform::msgBox("Current directory = " + platform::currentFolder() + kBreak + kBreak +
                             "Compile date: " + version_.buildDate,
                         platform::Icon::Information);
    });
    form_.on("cmdHalf", Event::Click, [this] { ninetyPercent(); });
    form_.on("Command1", Event::Click, [this] { fullHeight(); });
    // The button and the menu entry of the same meaning share one handler; the flag tells whether
    // the user cancelled.
    form_.on("cmdSelect", Event::Click, [this] { answer(false); });
    form_.on("mnuSelect", Event::Click, [this] { answer(false); });
    form_.on("cmdCancel", Event::Click, [this] { answer(true); });
    form_.on("mnuCancel", Event::Click, [this] { answer(true); });
    form_.on("drvFolder", Event::Change, [this] { driveChosen(); });
}

void FolderPicker::run() {
    form_.show();
    forms::run();
}

// The order matters: the work area gives the height, the command text gives the start folder, and
// the marker is looked for in that folder last. A failed check goes to platform::fatal, which ends
// the program, so the steps below it can rely on what was checked.
void FolderPicker::load() {
    forms::showPointer(forms::kPointerDefault);
    // A screen of 19200 twips and a panel of 10812 give a left edge of 4194.
    form_.setLeft((forms::app().screenWidth() - form_.width()) / 2);
    form_.setCaption("KivFoldr - Select folder - " + versionText_);

    auto work = forms::app().workArea();
    if (!work) platform::fatal("Call to SystemParametersInfo failed.", platform::kCritical, "KivFoldr " + versionText_);
    workAreaHeight_ = work->bottom - work->top;
    // The work area is in pixels and the form in twips: 994 pixels at 15 twips each make a height
    // of 14910.
    form_.setHeight(workAreaHeight_ * platform::kTwipsPerPixel);

    if (platform::commandText().empty())
        platform::fatal("KivFolder is not designed to work stand-alone. Hit OK to terminate.");
    command_ = parseFolderCommand(platform::commandText());
    if (!command_.remark.empty()) {
        form_["Text1"].setVisible(true);
        form_["Text1"].setText(command_.remark);
    }

    // "*" stands for the folder that is current at the start, so it is read before the current
    // folder is changed below. The trailing backslash lets file names simply be appended.
    startDir_ = kiv::withBackslash(command_.startDir == "*" ? platform::currentFolder() : command_.startDir);
    // The shortest start folder that passes is the root of a drive, "C:\", with three characters.
    if (startDir_.size() < 3 || !platform::folderExists(startDir_))
        platform::fatal("Invalid processor call. No valid STARTDIR= defined [" + startDir_ + "]. Hit OK to terminate.");

    answerFile_ = command_.file;
    // Also reached when FILE= is there but no comma follows its value: "STARTDIR=*,FILE=X.KIV"
    // ends up with the default name.
    if (answerFile_.empty()) {
        platform::msgBox("Missing FILE= parameter. Assumed FILE=KIVFOLDR.KIV", platform::Icon::Information);
        answerFile_ = kDefaultAnswerFile;
    } else if (!isBareFileName(answerFile_)) {
        // The answer may only land in STARTDIR: a folder in the name would let a caller's
        // text choose which file of the disk is overwritten.
        platform::fatal("Invalid processor call. FILE= must be a file name without a folder [" + answerFile_ +
                        "]. Hit OK to terminate.");
    }

    // Shows the settled values, after "*" and a missing FILE= were replaced, beside the
    // upper-cased text they came from.
    if (command_.debug)
        platform::msgBox(command_.upper + kBreak + "REMARK=" + command_.remark + kBreak + "STARTDIR=" + startDir_ +
                             kBreak + "FILE=" + answerFile_,
                         platform::Icon::Information);

    platform::setCurrentFolder(startDir_);
    // A marker left by an earlier run opens the panel shrunk. The call needs the full height set
    // above, as it takes nine tenths of the present height, and it writes the marker anew with the
    // current time.
    if (kiv::FileExists(startDir_ + kSmallPanelMarker)) ninetyPercent();
}

// Keeps the buttons at a fixed distance from the bottom edge and gives the list what remains. At a
// height of 14910, Select goes to 13210, Cancel to 13710, and the list, whose top is 600, becomes
// 13585 high.
void FolderPicker::resize() {
    int height = form_.height();
    form_.setTop(0);
    form_["cmdSelect"].setTop(height - 1700);
    form_["cmdCancel"].setTop(height - 1200);
    forms::Control& list = form_["dirFolder"];
    // A work area too low for the list leaves it empty instead of failing.
    list.setHeight(std::max(0, height - list.top() - 725));
}

void FolderPicker::ninetyPercent() {
    // Rounded to the nearest twip: 14910 becomes 13419.
    form_.setHeight(static_cast<int>(std::lrint(form_.height() * 0.9)));
    auto now = platform::now();
    if (!platform::writeLines(startDir_ + kSmallPanelMarker, {kiv::dateText(now) + " - " + kiv::timeText(now)}))
        platform::msgBox("Creation of file 'KivNamesSmallPanel.wrk' failed.", platform::Icon::Information);
    // Disabled until the full height is back, because a second click would shrink the panel again,
    // to nine tenths of the reduced height.
    form_["cmdHalf"].setEnabled(false);
    form_["Command1"].setEnabled(true);
}

// Starts from the stored work area rather than dividing by 0.9, so no rounding builds up. Without
// the marker the next start opens at full height.
void FolderPicker::fullHeight() {
    form_.setHeight(workAreaHeight_ * platform::kTwipsPerPixel);
    platform::removeFile(startDir_ + kSmallPanelMarker);
    form_["cmdHalf"].setEnabled(true);
    form_["Command1"].setEnabled(false);
}

// The answer has two lines: a header with date and time, then the chosen folder. After Cancel the
// second line is empty and the header says so, which lets a reader tell the two cases apart.
void FolderPicker::answer(bool cancelled) {
    forms::Control& list = form_["dirFolder"];
    std::string folder = cancelled ? std::string() : list.list(list.listIndex());
    auto now = platform::now();
    std::string header = "* KIV folder selection. File created on " + kiv::dateText(now) + " at " + kiv::timeText(now);
    if (cancelled) header += " - user canceled";
    platform::writeLines(startDir_ + answerFile_, {header, folder});  // a failure is not reported: no answer
    // The box has to come before endProgram(), which ends the program from within this handler.
    if (command_.debug) platform::msgBox("Selected folder: " + folder, platform::Icon::Information);
    platform::endProgram();
}

// A drive that cannot be read leaves both lists where they were.
void FolderPicker::driveChosen() { drives_.follow(form_["drvFolder"], form_["dirFolder"]); }

}  // namespace kivfoldr
