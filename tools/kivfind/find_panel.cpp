/*
 * Runs the finder's window: the constructor builds the form and ties its events to methods, run
 * shows it, and load prepares everything when the form loads. The order inside load matters: the
 * start folder leads to the settings files, and the settings supply the library folder for the
 * fonts. Later events change the layout, the drive buttons or the Look-in text, which the drive
 * buttons and the folder picker both write. The user leaves through returnToCaller or
 * closedByWindow, and both first store the time that the next load shows as the previous session.
 */
#include "find_panel.h"

#include "drive_choice.h"
#include "find_form.h"
#include "font_tables.h"
#include "kivfind_rows.h"

#include "common/command_text.h"
#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/desktop_services.h"
#include "platform/dialogs.h"
#include "platform/drive_info.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/profile.h"
#include "platform/program_end.h"
#include "platform/regional.h"
#include "platform/win_path.h"

namespace kivfind {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using platform::Icon;

namespace {

using kiv::kCrLf;
// Only returnToCaller deletes these; closing the window by its own button leaves them in the start
// folder.
constexpr const char* kWorkFiles[] = {"KIVFIND.WK0", "KIVFIND.WK1", "KIVFIND.WK2"};

using kiv::platform::fatal;

using kiv::platform::inform;

// A number of the Number tab's labels: the regional form of a single.
std::string labelNumber(float value, char decimalSymbol) {
    // With a comma as symbol, 1.5 becomes 1,5; the text is changed in place after vbPlain has made
    // it with a point.
    std::string text = kiv::vbPlain(value, kiv::Precision::Single);
    for (char& c : text)
        if (c == '.') c = decimalSymbol;
    return text;
}

}  // namespace

FindPanel::FindPanel() : form_(kivFindForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick,
             [] { platform::msgBox("Compile date: " + kiv::thisProgramVersion().buildDate, Icon::Information); });
    form_.on(Event::QueryUnload, [this](forms::EventArgs& e) { closedByWindow(e); });
    form_.on("SSTab1", Event::Click, [this] { tabChanged(); });
    form_.on("chkAllValidate", Event::Click, [this] { validateChanged(); });
    form_.on("mnuSmallFrame", Event::Click, [this] { minimumFrame(); });
    form_.on("mnuBigFrame", Event::Click, [this] { maximumFrame(); });
    form_.on("cmdExit", Event::Click, [this] { returnToCaller(); });
    form_.on("mnuExit", Event::Click, [this] { returnToCaller(); });
    form_.on("cmdMinimize", Event::Click, [this] { form_.setWindowState(forms::kWindowMinimized); });
    form_.on("mnuHelp", Event::Click, [this] { help(); });
    form_.on("fraBrowse", Event::Click, [this] { setOnlineDrives(); });
    // MouseUp instead of Click, since driveMouseUp needs the mouse button, the Shift state and the
    // index of the drive button from the event.
    form_.on("cmdDrive", Event::MouseUp, [this](forms::EventArgs& e) { driveMouseUp(e); });
    form_.on("cmdBrowseDir", Event::Click, [this] { browse(); });
    wireCriteria();
    wireDates();
    wireResults();
}

void FindPanel::run() {
    form_.show();
    forms::run();
}

std::string FindPanel::inStartFolder(std::string_view name) const { return kiv::inFolder(startFolder_, name); }

void FindPanel::load() {
    std::string version = kiv::versionText(kiv::thisProgramVersion());
    forms::showPointer(forms::kPointerDefault);
    // Must come before readSettings and the lock, which both build their paths with inStartFolder.
    startFolder_ = platform::currentFolder();
    readSettings();
    form_.setCaption("KivFind - " + version);
    // Kept in a member so that it outlives load; a second KivFind started from the same folder
    // then finds it held and stops.
    lock_.emplace(inStartFolder("KIVFIND.LCK"));
    if (lock_->state() == platform::InstanceLock::State::HeldByOther)
        fatal(std::string("There can only be one instance of KivFind.") + kCrLf +
              "You may need to cancel this program via the Task manager");
    // Holds the time that writeProfile stored when an earlier session ended, or n.a. when none is
    // recorded. At most 31 characters are used.
    std::string last = platform::getProfileString("KivFind", "Last", "n.a.").substr(0, 31);
    form_["txtProgress"].setText("Previous session was " + last + ".");
    setUpDates();
    setOnlineDrives();
    tabChanged();
    maximumFrame();
    scoreFonts_ = readScoreFontNames(settings_.libraryFolder);
    windowsFonts_ = platform::screenFonts();
    bool cyrillic = existWindowsFont(windowsFonts_, kCyrillicScreenFont);
    form_["mnuPasteCyrillic"].setEnabled(cyrillic);
    form_["optCyrillic"].setEnabled(cyrillic);
}

// Loads the control file first and the project file second into the same settings_, then copies
// the bar and page number values to their labels. A missing control file or a font preference
// other than PSC ends in fatal.
void FindPanel::readSettings() {
    std::string controlIni = inStartFolder("KIVCNTRL.INI");
    if (!platform::fileExists(controlIni)) fatal("Stand-alone version of KivFind no longer supported.");
    loadINI(controlIni, settings_);
    loadGlobals(inStartFolder("KIVPROJ.PRO"), settings_);
    if (settings_.fontPreference != "PSC")
        fatal(
            "This version of KIVFIND is not yet capable to work with .FMT files. Use .PSC files (set this as a "
            "project option)");
    // A regional setting that is empty or longer than one character falls back to a point. The
    // symbol must be known before labelNumber is called below.
    std::string decimal = platform::intlValue("sDecimal");
    decimalSymbol_ = decimal.size() == 1 ? decimal[0] : '.';
    form_["lblBarFont"].setCaption("Font = " + std::to_string(settings_.barNumberFont));
    form_["lblBarSize"].setCaption("Size = " + labelNumber(settings_.barNumberSize, decimalSymbol_));
    form_["lblPageFont"].setCaption("Font = " + std::to_string(settings_.pageNumberFont));
    form_["lblPageSize"].setCaption("Size = " + labelNumber(settings_.pageNumberSize, decimalSymbol_));
    form_["cmdExit"].setCaption("Return");
    form_["List1"].setToolTip("Click a name to view the file with Score. Scrollable area.");
}

void FindPanel::setUpDates() {
    std::string refusal;
    auto dates = establishDateOrder(platform::intlValue("sTime"), platform::intlValue("sDate"),
                                    platform::intlValue("sShortDate"), &refusal);
    // The statement below reads *dates, so this relies on fatal not returning.
    if (!dates) fatal(refusal);
    dates_ = *dates;
    const std::string& sep = dates_.dateSeparator;
    // The option first: choosing it exchanges day and month of the fields.
    form_[dates_.dayFirst() ? "optDDMM" : "optMMDD"].setValue(1);
    form_["txtDateLo"].setText(lowerDateDefault(sep));
    form_["txtDateHi"].setText(upperDateDefault(sep, dates_.dayFirst()));
    form_["optDDMM"].setCaption("dd" + sep + "mm" + sep + "yyyy");
    form_["optMMDD"].setCaption("mm" + sep + "dd" + sep + "yyyy");
    form_["fraDateFormat"].setToolTip("Current date format = " + std::string(orderWord(dates_.order)) + ".");
}

void FindPanel::tabChanged() {
    bool notAll = form_["SSTab1"].tab() != 0;
    form_["cmdSortOccurs"].setVisible(notAll);
    form_["List6"].setVisible(notAll);
    bool validate = form_["chkAllValidate"].value() == 1;
    for (const char* name : {"cmdSortItems", "List3", "cmdSortLicense", "List5"}) form_[name].setVisible(validate);
}

void FindPanel::validateChanged() {
    bool on = form_["chkAllValidate"].value() != 0;
    form_["chkAllMessage"].setEnabled(on);
    // The same four controls as in tabChanged; a change to one list belongs in the other.
    for (const char* name : {"cmdSortItems", "List3", "cmdSortLicense", "List5"}) form_[name].setVisible(on);
}

// Goes back to the measures of kivFindForm, such as 9735 for fraAround and 1815 for the Path
// column. Change both places together.
void FindPanel::minimumFrame() {
    form_.setHeight(8205);
    form_.setWidth(10050);
    // Centring uses the form's own width and height, so the new size has to be set first.
    form_.setLeft(static_cast<int>(kiv::roundHalfEven(forms::app().screenWidth() - form_.width())) / 2);
    form_.setTop(static_cast<int>(kiv::roundHalfEven(forms::app().screenHeight() - form_.height())) / 2);
    for (const char* name : {"cmdBrowseDir", "fraBrowse", "cmdFindNow", "cmdStop", "cmdReport", "cmdExit"})
        form_[name].setLeft(8640);
    form_["lblFoundSofar"].setLeft(form_.width() - form_["lblFoundSofar"].width());
    form_["fraAround"].setWidth(9735);
    form_["List7"].setWidth(1815);
    form_["cmdSortPath"].setWidth(1815);
    form_["fraAround"].setHeight(3015);
    for (const ResultColumn& c : kColumns) form_[c.list].setHeight(2340);
    form_["mnuBigFrame"].setVisible(true);
    form_["mnuSmallFrame"].setVisible(false);
    form_["cmdMinimize"].setTop(0);
    form_["cmdMinimize"].setLeft(form_.width() - 1410);
    form_["chkIggFinale"].setVisible(false);
}

// Fits the panel to the screen. The buttons keep their size and move to the right edge, while the
// report frame, its lists and the Path column take up the extra space.
void FindPanel::maximumFrame() {
    auto area = forms::app().workArea();
    if (!area) fatal("Call to SystemParametersInfo failed.");
    int height = area->height() * platform::kTwipsPerPixel;
    int width = forms::app().fullScreenClientWidth() * platform::kTwipsPerPixel;
    form_.move(0, 0, width, height);
    for (const char* name : {"cmdBrowseDir", "fraBrowse", "cmdFindNow", "cmdStop", "cmdReport", "cmdExit"})
        form_[name].setLeft(width - 1500);
    form_["lblFoundSofar"].setLeft(width - form_["lblFoundSofar"].width());
    // A screen too small for the layout gets the smallest sizes a control takes.
    auto atLeast = [](int v, int least) { return v < least ? least : v; };
    form_["fraAround"].setWidth(atLeast(width - 400, 0));
    // With a width of 12000, the frame becomes 11600 wide and the Path column 3700; the other six
    // columns keep their widths.
    form_["List7"].setWidth(atLeast(width - 8300, 0));
    form_["cmdSortPath"].setWidth(atLeast(width - 8300, 0));
    form_["fraAround"].setHeight(atLeast(height - 5200, 500));
    // A height of 9000 gives a frame of 3800 and lists of 3300. The frame's least height of 500
    // keeps this difference from going below zero.
    for (const ResultColumn& c : kColumns) form_[c.list].setHeight(form_["fraAround"].height() - 500);
    form_["mnuSmallFrame"].setVisible(true);
    form_["mnuBigFrame"].setVisible(false);
    form_["cmdMinimize"].setTop(0);
    form_["cmdMinimize"].setLeft(width - 1500);
    if (width >= 10600) form_["chkIggFinale"].setVisible(true);
}

void FindPanel::writeProfile() {
    platform::LocalDateTime now = platform::now();
    // Date and time joined by a blank; load reads this text back under the same section and key.
    platform::writeProfileString("KivFind", "Last", kiv::dateText(now) + " " + kiv::timeText(now));
}

void FindPanel::returnToCaller() {
    writeProfile();
    for (const char* name : kWorkFiles)
        if (kiv::FileExists(inStartFolder(name))) platform::removeFile(inStartFolder(name));
    platform::endProgram();
}

void FindPanel::closedByWindow(forms::EventArgs& e) {
    // Other unload reasons pass through without a message, a stored time or a call to endProgram.
    if (e.unloadMode != forms::kUnloadByUser) return;
    writeProfile();
    inform(std::string("It is possible to leave KivFind this way.") + kCrLf +
           "However, the three KIVFIND.WK? workfiles (generated when you sorted) are not erased.");
    platform::endProgram();
}

void FindPanel::help() {
    inform(std::string("KivFind searches for Score files with specific characteristics.") + kCrLf +
           "It will by default select (1) online removable drives, (2) fixed drives," + kCrLf +
           "and (3) online CD-ROM drives." + kCrLf +
           "With the Browse function you can limit the search to any drive/direcetory." + kCrLf +
           "With the Named field you can narrow down to one or more partially qualified filenames." + kCrLf +
           "Cyrillic support is for the TimeScore family of fonts only.");
}

void FindPanel::setOnlineDrives() {
    forms::BusyPointer busy;
    // Element 0 comes from the form data and stays as the base; the loaded ones go first so that a
    // repeated call does not load an index twice.
    for (forms::Control* c : form_.elements("cmdDrive"))
        if (c->index() > 0) form_.unloadElement("cmdDrive", c->index());
    // Back to the height for one button. Each further drive adds a button height of 300, so three
    // drives give 1215 and nine give 3015.
    form_["fraBrowse"].setHeight(615);
    OnlineDrives drives = onlineDrives([](char letter) { return platform::driveInfo(letter); });
    for (size_t k = 0; k < drives.buttons.size(); ++k) {
        int i = static_cast<int>(k);
        forms::Control& b = i == 0 ? form_("cmdDrive", 0) : form_.loadElement("cmdDrive", i);
        if (i > 0) {
            // Each button is placed from the one above it, so they must be set up in rising order.
            forms::Control& above = form_("cmdDrive", i - 1);
            b.setTop(above.top() + above.height());
            form_["fraBrowse"].setHeight(form_["fraBrowse"].height() + form_("cmdDrive", 0).height());
        }
        b.setCaption(drives.buttons[k].caption);
        b.setVisible(true);
        b.setToolTip(drives.buttons[k].toolTip);
        forms::doEvents();
    }
    // Takes in drives beyond the ninth too, and replaces whatever the user had chosen.
    form_["txtLookIn"].setText(drives.lookIn);
}

void FindPanel::driveMouseUp(forms::EventArgs& e) {
    forms::Control& lookIn = form_["txtLookIn"];
    DriveClick click = driveButtonClick(lookIn.text(), form_("cmdDrive", e.index).caption(), e.button, e.shift);
    if (!click.message.empty()) inform(click.message);
    lookIn.setText(click.lookIn);
}

void FindPanel::browse() {
    kiv::launch::FolderChoice choice =
        kiv::launch::pickFolder({.picker = std::string(kiv::launch::kFolderPicker),
                                 .remark = kBrowseRemark,
                                 .startFolder = startFolder_,
                                 .run = [](const std::string& c) { kiv::launch::ExecCmd(c, kExecCmd); },
                                 .hide = &form_,
                                 .answer = {.deleteAfterRead = true}});
    if (choice.outcome == kiv::launch::PickOutcome::PickerMissing) {
        inform("KivFind not properly installed. Module KivFoldr.exe missing");
        return;
    }
    // A comma separates entries in the Look-in text, so a folder name with one cannot stand there.
    // No message is given here, and the field keeps its text.
    if (choice.outcome == kiv::launch::PickOutcome::CommaRefused) return;
    std::string folder = choice.folder;
    if (folder.empty()) {
        inform("Browse canceled. Assumed selected drives");
        return;
    }
    if (folder.back() != '\\') folder += '\\';
    form_["txtLookIn"].setText(folder);
}

void FindPanel::showMessages(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) inform(m);
}

}  // namespace kivfind
