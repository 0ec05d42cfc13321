/*
 * Runs the advanced selection panel, from the fitting of its window to the handing over of the
 * chosen files. A change of drive moves the folder list, a change of folder moves the file list
 * and the current folder, and the suffix sets the file list's pattern. A drag, the list of
 * Ctrl+Clicks and the "All" option each fill the shared selection: they make the file list's
 * folder current, clear the selection, collect the names and call finish. That order matters,
 * because names are joined to the current folder. Cancel and the close box end the program
 * instead.
 */
#include "selection_panel.h"

#include "validity_walks.h"

#include "common/file_paths.h"
#include "common/placement/panel_placement.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/file_lists.h"
#include "platform/host_identity.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kivnames {

namespace forms = kiv::forms;
namespace platform = kiv::platform;
namespace placement = kiv::placement;
using forms::Event;
using forms::Kind;

namespace {

// In twips, like the other form sizes. The work area is measured in pixels and is multiplied by
// kTwipsPerPixel before it is used as a height.
constexpr int kDefaultHeight = 7080;
constexpr const char* kSmallScreenAdvice = "Use other selection button or change DPI to lower value.";

// MUS gives *.mus, the suffix * gives *.* and an empty suffix gives "*." with nothing after the
// period.
std::string patternFor(const std::string& suffix) { return "*." + kiv::lowerCaseAZ(suffix); }

}  // namespace

// The handlers find the controls by these names, so a name changed here must be changed there too.
// A control with a container is placed relative to that frame, which is why Option1 has left 120
// inside a frame at 6480. List1, its label and cmdSelect start hidden and mnuReturn disabled,
// until collectList1 has names to return.
forms::FormDef selectMusicFilesForm() {
    // clang-format off
    return {
        .name = "frmSelectMusicFiles",
        .caption = "KivNames select advanced",
        .clientWidth = 12360,
        .clientHeight = 6420,
        .border = forms::Border::Fixed,
        .controls = {
            {.kind = Kind::TextBox, .name = "txtValidMus", .left = 120, .top = 60, .width = 12120, .height = 285,
             .visible = false, .locked = true, .alignment = 2},
            {.kind = Kind::Label, .name = "Label2", .caption = "Select drive", .left = 120, .top = 420, .width = 3000,
             .height = 255, .toolTip = "Click this title to see available screen space."},
            {.kind = Kind::DriveList, .name = "drvSelectMusicFiles", .left = 120, .top = 660, .width = 3000,
             .height = 315},
            {.kind = Kind::Label, .name = "Label3", .caption = "Select folder", .left = 120, .top = 1080,
             .width = 3000, .height = 255},
            {.kind = Kind::FolderList, .name = "dirSelectMusicFiles", .left = 120, .top = 1320, .width = 3000,
             .height = 5035},
            {.kind = Kind::FileList, .name = "filSelectMusicFiles", .left = 3240, .top = 1320, .width = 3120,
             .height = 5035, .multiSelect = 2},
            {.kind = Kind::Frame, .name = "Frame1", .caption = "Select file(s)", .left = 6480, .top = 420,
             .width = 2880, .height = 1215},
            {.kind = Kind::Option, .name = "Option1", .caption = "by dragging mouse pointer", .left = 120, .top = 240,
             .width = 2640, .height = 255, .value = 1, .container = "Frame1"},
            {.kind = Kind::Option, .name = "Option2", .caption = "by individual Ctrl+Clicks", .left = 120,
             .top = 540, .width = 2640, .height = 255, .container = "Frame1"},
            {.kind = Kind::Option, .name = "Option3", .caption = "All [...] listed", .left = 120, .top = 840,
             .width = 2640, .height = 255, .container = "Frame1"},
            {.kind = Kind::Frame, .name = "fraSelectFilter", .caption = "Select filter", .left = 6480, .top = 1740,
             .width = 2880, .height = 1455},
            {.kind = Kind::Button, .name = "cmdALL", .caption = "*", .left = 120, .top = 240, .width = 600,
             .height = 375, .container = "fraSelectFilter"},
            {.kind = Kind::Button, .name = "cmdMUS", .caption = "MUS", .left = 780, .top = 240, .width = 600,
             .height = 375, .container = "fraSelectFilter"},
            {.kind = Kind::Button, .name = "cmdPAG", .caption = "PAG", .left = 1440, .top = 240, .width = 600,
             .height = 375, .container = "fraSelectFilter"},
            {.kind = Kind::Button, .name = "cmdELSE", .caption = "Else", .left = 2100, .top = 240, .width = 660,
             .height = 375, .container = "fraSelectFilter"},
            {.kind = Kind::Label, .name = "Label1", .caption = "Current suffix", .left = 120, .top = 720,
             .width = 1500, .height = 255, .container = "fraSelectFilter"},
            {.kind = Kind::TextBox, .name = "txtCurrentSuffix", .left = 1680, .top = 690, .width = 660,
             .height = 285, .toolTip = "For this selection.", .container = "fraSelectFilter", .locked = true},
            {.kind = Kind::Label, .name = "Label5", .caption = "Prefered suffix", .left = 120, .top = 1080,
             .width = 1500, .height = 255, .container = "fraSelectFilter"},
            {.kind = Kind::TextBox, .name = "txtPreferedSuffix", .left = 1680, .top = 1050, .width = 660,
             .height = 285, .toolTip = "As defined in the Global Options.",
             .container = "fraSelectFilter", .locked = true},
            {.kind = Kind::CheckBox, .name = "chkValidMus", .caption = "Select valid Score music files only",
             .left = 6480, .top = 3300, .width = 2880, .height = 495,
             .toolTip = "When set, only those selected files with the proper SCORE format are considered."},
            {.kind = Kind::CheckBox, .name = "chkShowIntermediatePanel", .caption = "Show intermediate panel next time",
             .left = 6480, .top = 3900, .width = 2880, .height = 495,
             .toolTip = "The intermediate panel provides other ways to select files."},
            {.kind = Kind::Button, .name = "cmdSelectDate", .caption = "Select by date", .left = 6480, .top = 4500,
             .width = 2880, .height = 375},
            {.kind = Kind::Button, .name = "Command1", .caption = "Show this panel at 9/10th of vertical size",
             .left = 9480, .top = 420, .width = 2760, .height = 495},
            {.kind = Kind::Button, .name = "Command2", .caption = "Show this panel at full vertical size",
             .left = 9480, .top = 1020, .width = 2760, .height = 495},
            {.kind = Kind::Button, .name = "Command3", .caption = "Default size", .left = 9480, .top = 1620,
             .width = 2760, .height = 375},
            {.kind = Kind::Label, .name = "Label6", .caption = "Selection", .left = 9480, .top = 2160, .width = 2760,
             .height = 255, .visible = false},
            {.kind = Kind::ListBox, .name = "List1", .left = 9480, .top = 2400, .width = 2760, .height = 1935,
             .visible = false},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Return with above selection", .left = 9480,
             .top = 4440, .width = 2760, .height = 495, .visible = false},
            {.kind = Kind::Button, .name = "cmdSelectMusicFileReset", .caption = "Cancel", .left = 9480, .top = 5880,
             .width = 2760, .height = 375},
            {.kind = Kind::Menu, .name = "mnuReturn", .caption = "&Return", .enabled = false},
            {.kind = Kind::Menu, .name = "mnuCancel", .caption = "&Cancel"},
        },
    };
    // clang-format on
}

// The handlers capture this, so the panel must stay at its address and alive for as long as the
// form can raise events.
SelectionPanel::SelectionPanel(Selector& selector, std::function<void()> byDate)
    : selector_(selector), settings_(selector.settings), byDate_(std::move(byDate)), form_(selectMusicFilesForm()) {
    form_.on(Event::Load, [this] { load(); });
    // The close box ends the program as Cancel does: in bypass mode no other panel
    // is shown, and the caller waits for the program to end.
    form_.on(Event::QueryUnload, [](forms::EventArgs& e) {
        // The test on the mode lets an unload that does not come from the user pass without ending
        // the program.
        if (e.unloadMode == forms::kUnloadByUser) platform::endProgram();
    });
    form_.on(Event::DblClick, [this] {
        platform::msgBox("Current directory = " + platform::currentFolder() + kCrLf +
                             "Initial MUS folder = " + settings_.musicFolder,
                         platform::Icon::Information, platform::Buttons::OK, settings_.title());
    });
    form_.on("filSelectMusicFiles", Event::Click, [this] { fileListClick(); });
    form_.on("cmdSelect", Event::Click, [this] { returnWithList1(); });
    form_.on("mnuReturn", Event::Click, [this] { returnWithList1(); });
    form_.on("Option3", Event::Click, [this] { takeAll(); });
    form_.on("Option1", Event::Click, [this] { dragMode(); });
    form_.on("cmdALL", Event::Click, [this] { setSuffix("*"); });
    form_.on("cmdMUS", Event::Click, [this] { setSuffix("MUS"); });
    form_.on("cmdPAG", Event::Click, [this] { setSuffix("PAG"); });
    form_.on("cmdELSE", Event::Click, [this] { askSuffix(); });
    form_.on("drvSelectMusicFiles", Event::Change, [this] { driveChanged(); });
    form_.on("dirSelectMusicFiles", Event::Change, [this] { folderChanged(); });
    // The setting is the reverse of the box: ticked (1) stores false for the bypass, so the
    // intermediate panel is shown next time.
    form_.on("chkShowIntermediatePanel", Event::Click,
             [this] { storeProfileSetting(kKeyBypass, form_["chkShowIntermediatePanel"].value() != 1); });
    // Takes nine tenths of the height the form has now, so 7080 becomes 6372. The button is
    // disabled afterwards, which keeps repeated clicks from shrinking the form further.
    form_.on("Command1", Event::Click,
             [this] { resizeTo(static_cast<int>(kiv::roundHalfEven(form_.height() * 0.9)), true, false); });
    form_.on("Command2", Event::Click,
             [this] { resizeTo(selector_.workAreaHeight * platform::kTwipsPerPixel, true, true); });
    form_.on("Command3", Event::Click, [this] { resizeTo(kDefaultHeight, false, true); });
    // The file list's folder is made current before the form is hidden, so that byDate_ starts in
    // the folder the user was looking at.
    form_.on("cmdSelectDate", Event::Click, [this] {
        followFileList();
        form_.hide();
        byDate_();
    });
    form_.on("cmdSelectMusicFileReset", Event::Click, [] { platform::endProgram(); });
    form_.on("mnuCancel", Event::Click, [] { platform::endProgram(); });
    form_.on("Label2", Event::Click, [this] { screenSpace(); });
}

void SelectionPanel::open() { form_.show(); }

// Prepares the form in a fixed order: size and place first, then suffix and pattern, then drive
// and folder, and last the count, which needs both pattern and folder. The tall size comes at the
// end because it relies on the work area read on the way.
void SelectionPanel::load() {
    forms::Application& app = forms::app();
    form_.setHeight(placement::heightForPlatform(kDefaultHeight, settings_.osCode));
    form_.setCaption("KivNames select advanced - " + settings_.versionText);
    // The system keeps a window within the screen's width.
    if (form_.width() > app.screenWidth()) form_.setWidth(app.screenWidth());
    form_.setLeft((app.screenWidth() - form_.width()) / 2);

    auto work = app.workArea();
    if (!work) {
        platform::fatal("Call to SystemParametersInfo failed.", platform::kCritical, settings_.title());
    }
    // Kept in pixels in the shared selector; the full-size button and the tall start read it from
    // there.
    selector_.workAreaHeight = work->bottom - work->top;

    forms::doEvents();
    form_.setTop(0);
    applyLayout(form_.height());

    forms::showPointer(forms::kPointerDefault);
    suffix_ = settings_.suffix;
    form_["txtCurrentSuffix"].setText(suffix_);
    form_["txtPreferedSuffix"].setText(settings_.suffix);
    form_["filSelectMusicFiles"].setPattern(patternFor(suffix_));

    // An empty or one-character folder stops the loading here. The panel stays open, but the steps
    // below are skipped: the lists are not moved, and the prompt, the count, the width test and
    // the tall size are left out.
    if (settings_.musicFolder.size() < 2) {
        platform::msgBox("User forgot to set 'Initial folder'. Adapt it in 'Set global options'.",
                         platform::Icon::Information);
        return;
    }
    // The drive is set before the folder. A drive change can move the folder list to a folder of
    // that drive, so the reverse order could lose the music folder.
    form_["drvSelectMusicFiles"].setDrive(platform::absoluteWindowsPath(settings_.musicFolder));
    form_["dirSelectMusicFiles"].setPath(settings_.musicFolder);

    // The prompt of the call borrows the text box in which checkValidMus reports its progress; the
    // first validity check replaces the prompt and then hides the box.
    if (!settings_.message.empty()) {
        form_["txtValidMus"].setText(settings_.message);
        form_["txtValidMus"].setVisible(true);
    }
    refreshCount();

    forms::Control& cancel = form_["cmdSelectMusicFileReset"];
    // Cancel stands in the rightmost column and ends at 9480 + 2760 = 12240. A form narrowed to a
    // screen below that width would cut the column off, so the panel gives up.
    if (cancel.left() + cancel.width() > form_.width())
        endWithScreenMessage("Your screen is too small for this function.", platform::Icon::Critical);
    form_["chkShowIntermediatePanel"].setEnabled(true);
    if (settings_.tall) resizeTo(selector_.workAreaHeight * platform::kTwipsPerPixel, true, true);
}

// Stretches both lists to the given height and keeps Cancel 1200 above the bottom. At 7080 the
// lists get 7080 - 1320 - 725 = 5035 and Cancel goes to 5880, the values of the form definition.
// Both heights are tested before anything moves, so a false return leaves the layout as it was;
// with the lists at 1320 that happens below 2045.
bool SelectionPanel::applyLayout(int height) {
    forms::Control& folders = form_["dirSelectMusicFiles"];
    forms::Control& files = form_["filSelectMusicFiles"];
    int folderHeight = height - folders.top() - 725;
    int fileHeight = height - files.top() - 725;
    if (folderHeight < 0 || fileHeight < 0) return false;
    form_["cmdSelectMusicFileReset"].setTop(height - 1200);
    folders.setHeight(folderHeight);
    files.setHeight(fileHeight);
    return true;
}

// The size buttons: the new height from the top of the screen; `tall` is the
// setting kept for the next start.
void SelectionPanel::resizeTo(int height, bool tall, bool ninetyAvailable) {
    form_.setHeight(height);
    form_.setTop(0);
    if (!applyLayout(height))
        endWithScreenMessage("The screen is not big enough for this function.", platform::Icon::Information);
    form_["Command1"].setEnabled(ninetyAvailable);
    form_["Command2"].setEnabled(!ninetyAvailable);
    settings_.tall = tall;
    storeProfileSetting(kKeyTall, tall);
}

// The panel does not fit the screen: the first panel comes up next time.
void SelectionPanel::endWithScreenMessage(const std::string& first, platform::Icon icon) {
    platform::msgBox(first + kCrLf + kSmallScreenAdvice, icon);
    // Stored before the program is ended; otherwise the next start would open this same panel
    // again.
    storeProfileSetting(kKeyBypass, false);
    platform::endProgram();
}

// The chosen option decides what a click means. With Option1 the click completes the selection at
// once; with Option2 it only updates List1, and the user returns with a button or the menu. With
// Option3 a click on the list takes nothing.
void SelectionPanel::fileListClick() {
    if (form_["Option1"].value() == 1) {
        // A drag takes every file it covers, in list order.
        followFileList();
        forms::showPointer(forms::kPointerHourglass);
        selector_.selection.clear();
        forms::Control& files = form_["filSelectMusicFiles"];
        for (int i = 0; i < files.listCount(); ++i)
            if (files.selected(i)) collect(files.list(i));
        finish(true);
    }
    if (form_["Option2"].value() == 1) collectList1();
}

// Rebuilds List1 from the marks in the file list on each click, so a second Ctrl+Click that
// removes a mark also removes the name. The list, its label, the button and the menu entry follow
// the same test, which keeps an empty List1 from being returned.
void SelectionPanel::collectList1() {
    forms::Control& files = form_["filSelectMusicFiles"];
    forms::Control& list = form_["List1"];
    list.clear();
    for (int i = 0; i < files.listCount(); ++i)
        if (files.selected(i)) list.addItem(files.list(i));
    bool any = list.listCount() > 0;
    list.setVisible(any);
    form_["Label6"].setVisible(any);
    form_["cmdSelect"].setVisible(any);
    form_["mnuReturn"].setEnabled(any);
}

// Serves both the button and the menu entry. The names come from List1 and carry no folder, so
// followFileList must run before collect joins them to the current folder.
void SelectionPanel::returnWithList1() {
    followFileList();
    forms::showPointer(forms::kPointerHourglass);
    selector_.selection.clear();
    forms::Control& list = form_["List1"];
    for (int i = 0; i < list.listCount(); ++i) collect(list.list(i));
    finish(true);
}

// Reads the folder again with the current suffix, as in *.MUS, instead of copying the file list,
// so files that have appeared since the list was filled are taken too.
void SelectionPanel::takeAll() {
    followFileList();
    forms::showPointer(forms::kPointerHourglass);
    selector_.selection.clear();
    for (const std::string& name : forms::matchingFiles(platform::currentFolder(), "*." + suffix_)) {
        collect(name);
        // Lets the window handle its events between files, as a large folder can take long.
        forms::doEvents();
    }
    finish(false);
}

// Drops the names gathered by Ctrl+Click and takes away the ways to return them, so that they
// cannot be mixed with a drag.
void SelectionPanel::dragMode() {
    form_["List1"].clear();
    form_["List1"].setVisible(false);
    form_["Label6"].setVisible(false);
    form_["cmdSelect"].setVisible(false);
    form_["mnuReturn"].setEnabled(false);
}

// The pattern is set before the count is refreshed, because the count is read from the filtered
// list. The preferred suffix on the form is left alone; the change holds for this panel only.
void SelectionPanel::setSuffix(const std::string& suffix) {
    suffix_ = suffix;
    form_["txtCurrentSuffix"].setText(suffix_);
    form_["filSelectMusicFiles"].setPattern(patternFor(suffix_));
    refreshCount();
}

void SelectionPanel::askSuffix() {
    std::string answer =
        platform::inputBox("Enter a music filename suffix. Wildcard is allowed. Cancel will clear the suffix.")
            .value_or("");
    // The cut to three characters comes before the test: "mus.x" becomes "mus" and is accepted,
    // while "m.us" becomes "m.u" and is discarded, leaving the suffix as it was. A cancelled box
    // gives an empty answer, which passes the test and clears the suffix.
    answer = answer.substr(0, 3);
    if (answer.find_first_of(". ") != std::string::npos) {
        platform::msgBox("Input contains period or space. Input discarded", platform::Icon::Information,
                         platform::Buttons::OK, settings_.title());
        return;
    }
    setSuffix(kiv::upperCase(answer));
}

// A drive that is not ready leaves both lists where they were.
void SelectionPanel::driveChanged() {
    forms::Control& folders = form_["dirSelectMusicFiles"];
    // The return comes before the current folder is touched, so that folder stays in step with the
    // unmoved lists.
    if (!drives_.follow(form_["drvSelectMusicFiles"], folders)) return;
    platform::setCurrentFolder(folders.path());
    refreshCount();
}

// The Ctrl+Click selection belongs to the folder it was made in: it goes when
// the folder changes, so that no name is taken from another folder.
void SelectionPanel::folderChanged() {
    const std::string folder = form_["dirSelectMusicFiles"].path();
    form_["filSelectMusicFiles"].setPath(folder);
    platform::setCurrentFolder(folder);
    // The file list already shows the new folder here, so the rebuild finds none of the old marks,
    // empties List1 and hides the return button. Rebuilding before setPath would keep the old
    // names.
    if (form_["List1"].listCount() > 0) collectList1();
    refreshCount();
}

// Files are taken from the folder that the file list shows. The first panel
// stays usable behind this one, and its dialogs make the music folder current
// again; names joined to that folder would name other files.
void SelectionPanel::followFileList() {
    const std::string folder = form_["filSelectMusicFiles"].path();
    // An empty path leaves the current folder as it is.
    if (!folder.empty()) platform::setCurrentFolder(folder);
}

// Replaces the placeholder in the caption with the number of files that pass the pattern, as in
// "All 12 listed". It must be called after each change of folder or pattern, or the caption keeps
// the old number.
void SelectionPanel::refreshCount() {
    form_["Option3"].setCaption("All " + std::to_string(form_["filSelectMusicFiles"].listCount()) + " listed");
}

// A failed call is only reported here, while load treats it as fatal, because nothing depends on
// these figures. The work area is given by its edges, so left 0 and right 1920 are shown as width
// 1920.
void SelectionPanel::screenSpace() {
    auto work = forms::app().workArea();
    if (!work) {
        platform::msgBox("Call to SystemParametersInfo failed.", platform::Icon::Information, platform::Buttons::OK,
                         settings_.title());
        return;
    }
    platform::msgBox("WorkAreaLeft: " + std::to_string(work->left) + kCrLf +
                         "WorkAreaTop: " + std::to_string(work->top) + kCrLf +
                         "WorkAreaWidth: " + std::to_string(work->right - work->left) + kCrLf +
                         "gvWorkAreaHeight: " + std::to_string(work->bottom - work->top),
                     platform::Icon::Information, platform::Buttons::OK, settings_.title());
}

// Adds one file as a pair of short path and listed name. The path is built on the current folder,
// so callers run followFileList first. With the validity box ticked, a file that fails the check
// is left out and the collecting goes on with the next.
void SelectionPanel::collect(const std::string& listedName) {
    std::string shortPath = kiv::ShortPath(inFolder(platform::currentFolder(), listedName));
    if (form_["chkValidMus"].value() == 1 && !checkValidMus(shortPath)) return;
    selector_.selection.push_back({shortPath, listedName});
}

bool SelectionPanel::checkValidMus(const std::string& shortPath) {
    forms::Control& status = form_["txtValidMus"];
    status.setText("Currently checking whether file is a valid MUS: " + kiv::withoutPath(shortPath));
    status.setVisible(true);
    // Gives the box a chance to be drawn before the check keeps the program busy.
    forms::doEvents();
    bool accepted = acceptedBySelectionPanel(shortPath);
    forms::showPointer(forms::kPointerDefault);
    status.setVisible(false);
    return accepted;
}

// The unload is passed on as a callback instead of being done here, so finishSelection still has
// the form when it starts. With false, as takeAll calls it, the callback does nothing and the form
// stays loaded.
void SelectionPanel::finish(bool unload) {
    finishSelection(selector_, [this, unload] {
        if (unload) form_.unload();
    });
}

}  // namespace kivnames
