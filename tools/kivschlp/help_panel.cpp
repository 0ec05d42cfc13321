/*
 * Runs the help viewer's window: it finds the help folder, builds a button for each topic found
 * there and shows the chosen file page by page. Start-up reads the folder from the settings, asks
 * for another if it does not exist, and scans it. A topic button sets the current file name, then
 * the file is loaded into the text that the page buttons move through. The current file name is
 * shared state: when it is empty, no file is open, and the hints and the font choice act
 * accordingly. Pages count from 0 inside and from 1 in what the user reads.
 */
#include "help_panel.h"

#include "common/file_paths.h"
#include "common/launch/documents.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/launch/run_and_wait.h"
#include "common/program_version.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/ascii_text.h"
#include "platform/desktop_services.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/regional.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <array>
#include <optional>
#include <utility>

namespace kivschlp {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;
using platform::Icon;

namespace {

constexpr int kClientWidth = 10800, kClientHeight = 8175;
// checkScreen() repeats these two numbers in the text of its message, so they must be changed
// together.
constexpr int kMinScreenWidth = 12000, kMinScreenHeight = 9000;
using kiv::forms::kBlue;
using kiv::forms::kWhite;
constexpr int kOtherStep = 800;   // twips between the lefts of the descriptive buttons
constexpr int kWideOther = 1100;  // their width when a caption is longer than 6 characters
constexpr size_t kNarrowCaption = 6;
using kiv::kCrLf;

struct PreferredFont {
    const char* name;
    double size;
};
// The order here does not decide which font is the default: pickDefaultFont() takes the first of
// the system's fonts that occurs in this table. Names must match exactly, including case.
constexpr std::array<PreferredFont, 4> kPreferredFonts{
    {{"Fixedsys", 9}, {"Courier New", 9.75}, {"Courier", 9.75}, {"MS Sans Serif", 8.25}}};

std::optional<double> preferredSize(const std::string& font) {
    for (const PreferredFont& f : kPreferredFonts)
        if (font == f.name) return f.size;
    return std::nullopt;
}

// A size as the system writes it, with its decimal sign.
std::string sizeText(double size) {
    // The number is first written with a point, which is then replaced: 9.75 becomes "9,75" where
    // the system's decimal sign is a comma. Without a system setting the point stays.
    std::string text = kiv::vbPlain(size, kiv::Precision::Single);
    std::string decimal = platform::intlValue("sDecimal");
    if (auto dot = text.find('.'); dot != std::string::npos && !decimal.empty()) text.replace(dot, 1, decimal);
    return text;
}

std::string withBackslash(std::string folder) {
    // The test for empty must come first, as back() needs a character. A folder that already ends
    // in a backslash is left alone, so calling this twice does no harm.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

std::string inCurrentFolder(std::string_view name) { return kiv::inFolder(platform::currentFolder(), name); }

// The escape in the last line ends at the quote after it. A digit or a letter from a to f put
// directly behind it would be read as part of the escape.
constexpr const char* kWelcome[] = {
    "Welcome to the KIV SCORE Help file utility.",
    "",
    "The default SCORE help folder may be redefined by clicking the white area.",
    "Browsing through the help files is mouse controlled, intuitive and self-explanatory.",
    "",
    "Some SCORE helpfiles are not connected to alpha or numeric codes (eg. 30-47).",
    "",
    "You may add your own help files if you adhere to the format of those files/filenames.",
    "Windows helpfiles are recognized as such so these may be in the same folder.",
    "Buttons are generated dynamically, depending on the presence of HLP files.",
    "",
    "Lines and corners as used in the ASCII text files are visualized with replacement characters.",
    "Note that the character '\xF2' in file 9 (code119) is used to denote '_' with '>'.",
};
// With the 13 lines above, 6 blank rows before, 3 after and the trademark line, the welcome fills
// 23 rows.
constexpr int kWelcomeTopRows = 6, kWelcomeBottomRows = 3, kWelcomeIndent = 36;
constexpr const char* kTrademark = "SCORE is a registered trademark of its publisher.";

}  // namespace

// Describes the window with sizes and positions in twips. A control with a container is placed
// relative to that frame, not to the window. The three topic rows are given just their first
// button; the others are added when a folder is scanned.
forms::FormDef helpForm() {
    auto button = [](const char* name, const char* caption, int left, int top, int width, int height) {
        // clang-format off
        return forms::ControlDef{.kind = Kind::Button, .name = name, .caption = caption, .left = left, .top = top,
                                 .width = width, .height = height};
        // clang-format on
    };
    // Index 0 makes the button the first element of a control array. It serves as the template for
    // its row and is hidden, not unloaded, when the row has no topics.
    auto row = [](const char* name, int top, int width) {
        // clang-format off
        return forms::ControlDef{.kind = Kind::Button, .name = name, .index = 0, .left = 120, .top = top,
                                 .width = width, .height = 255};
        // clang-format on
    };
    // clang-format off
    return {
        .name = "frmKivScHlp",
        .caption = "KIV Score Help - ",
        .clientWidth = kClientWidth,
        .clientHeight = kClientHeight,
        .border = forms::Border::Fixed,
        .controls = {
            {.kind = Kind::Frame, .name = "Frame1", .caption = "Score help folder", .left = 120, .top = 0, .width = 6855, .height = 615},
            {.kind = Kind::Label, .name = "panHelpDir", .caption = "[path to HLP]", .left = 120, .top = 240, .width = 6615, .height = 255,
             .toolTip = "Click to change HLP folder for the duration of this run. ", .container = "Frame1", .backColor = kWhite},
            button("cmdFont", "Font", 7080, 120, 855, 495),
            {.kind = Kind::Frame, .name = "Frame2", .caption = "Number of .HLP files", .left = 8040, .top = 0, .width = 1815, .height = 615},
            {.kind = Kind::Label, .name = "panNumber", .left = 960, .top = 240, .width = 735, .height = 255, .container = "Frame2"},
            {.kind = Kind::Label, .name = "panTwips", .left = 9960, .top = 0, .width = 855, .height = 615},
            {.kind = Kind::ListBox, .name = "List1", .left = 120, .top = 720, .width = 9735, .height = 5910},
            {.kind = Kind::ListBox, .name = "List2", .left = 7080, .top = 840, .width = 1935, .height = 4905, .visible = false},
            button("cmdHome", "Home", 9960, 3360, 735, 375),
            button("cmdPageUp", "Page up", 9960, 3720, 735, 375),
            button("cmdPageDn", "Page dn", 9960, 4080, 735, 375),
            button("cmdEnd", "End", 9960, 4440, 735, 375),
            button("cmdExit", "Return", 9960, 5040, 735, 375),
            row("cmdNumber", 6840, 319),
            row("cmdAlpha", 7200, 255),
            row("cmdDescr", 7560, 855),
            {.kind = Kind::StatusBar, .name = "StatusBar1", .left = 0, .top = 7860, .width = kClientWidth, .height = 315},
        },
    };
    // clang-format on
}

// The handlers keep a pointer to this panel, so the panel must stay at its address for as long as
// the form can raise events.
HelpPanel::HelpPanel() : form_(helpForm()) {
    // The start-up work hangs on the form's Load event, so constructing the panel neither reads
    // settings nor shows a message.
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick, [] {
        platform::msgBox("Current directory: " + platform::currentFolder() + kCrLf + kCrLf +
                             "Compile date: " + kiv::thisProgramVersion().buildDate,
                         Icon::Information);
    });
    form_.on("panHelpDir", Event::Click, [this] { changeFolder(); });
    // The buttons of a row share one handler, and the index in the event tells which of them was
    // clicked.
    form_.on("cmdAlpha", Event::Click, [this](forms::EventArgs& e) { letterOrNumber("cmdAlpha", e.index); });
    form_.on("cmdNumber", Event::Click, [this](forms::EventArgs& e) { letterOrNumber("cmdNumber", e.index); });
    form_.on("cmdDescr", Event::Click, [this](forms::EventArgs& e) { otherTopic(e.index); });
    form_.on("cmdHome", Event::Click, [this] { page(0); });
    form_.on("cmdPageUp", Event::Click, [this] { page(currentPage_ - 1); });
    form_.on("cmdPageDn", Event::Click, [this] { page(currentPage_ + 1); });
    form_.on("cmdEnd", Event::Click, [this] { page(text_.lastPage); });
    form_.on("cmdFont", Event::Click, [this] { fontButton(); });
    form_.on("List2", Event::Click, [this] { fontChosen(); });
    form_.on("cmdExit", Event::Click, [] { platform::endProgram(); });
    hints();
}

void HelpPanel::run() {
    form_.show();
    forms::run();
}

// Start-up.

void HelpPanel::load() {
    versionText_ = kiv::versionText(kiv::thisProgramVersion());
    form_.setCaption("KIV Score Help - " + versionText_);
    // No file is open yet; showPage() sets these buttons again for each page it shows.
    for (const char* button : {"cmdHome", "cmdPageUp", "cmdPageDn", "cmdEnd"}) form_[button].setEnabled(false);
    // The folder must be known before askFolderAtStart() tests it, and the screen is checked
    // before the window is placed on it.
    findHLPpath();
    checkScreen();
    place();
    form_["Frame1"].setForeColor(kBlue);
    form_["Frame2"].setForeColor(kBlue);
    // After a cancel neither the scan nor the welcome runs. The user can still pick a folder later
    // by clicking the folder field.
    if (!askFolderAtStart()) return;
    scanHelpFolder();
    showWelcome();
}

void HelpPanel::findHLPpath() {
    const auto& rules = kiv::settings::kControlIniRules;
    auto entries =
        kiv::settings::readKeyValueFile(inCurrentFolder("KIVCNTRL.INI"), rules,
                                        kiv::settings::failedOpen("Failed to open KIVCNTRL.INI. Hit OK to terminate"));
    // Without the settings file the program ends here. A file that lacks the hlpPath entry is
    // accepted: the folder then stays empty and the caption as designed.
    if (!entries) platform::endProgram();
    if (auto folder = kiv::settings::lastValue(*entries, rules, "hlpPath")) {
        // Upper case matters later: letterOrNumber() looks for "SCOR4" in the folder with a search
        // that minds case.
        helpFolder_ = platform::asciiUpper(*folder);
        form_["panHelpDir"].setCaption(helpFolder_);
    }
}

void HelpPanel::checkScreen() {
    int width = forms::app().screenWidth(), height = forms::app().screenHeight();
    // Both measures must suffice; a wide but low screen ends the program as well.
    if (width >= kMinScreenWidth && height >= kMinScreenHeight) return;
    platform::fatal("Your screen size in twips is " + std::to_string(width) + " by " + std::to_string(height) + "." +
                    kCrLf + "This program needs at least 12000 by 9000 twips." + kCrLf +
                    "Enlarge the screen or lower the DPI value via the Control Panel (Display>Settings)");
}

void HelpPanel::place() {
    int width = forms::app().screenWidth(), height = forms::app().screenHeight();
    form_.setLeft((width - form_.width()) / 2);
    // The window is centred, except on a screen of exactly the least height, where it starts at
    // the top edge.
    form_.setTop(height == kMinScreenHeight ? 0 : (height - form_.height()) / 2);
}

// False: the user cancelled, the panel opens without topics.
bool HelpPanel::askFolderAtStart() {
    if (platform::folderExists(helpFolder_)) return true;
    platform::Answer answer = platform::msgBox(
        std::string("The standard Score HLP directory is not where this program expects it:") + kCrLf + helpFolder_ +
            kCrLf + "You can select it after pressing OK, otherwise by clicking the Help directory field.",
        platform::kOKCancel | platform::kExclamation);
    if (answer == platform::Answer::Cancel) return false;
    // True is returned even when the picker is not installed or gives no folder. scanHelpFolder()
    // then finds that the folder does not exist and ends the program with its own message.
    if (kiv::FileExists("KIVFOLDR.EXE")) {
        forms::BusyPointer busy;
        pickFolder();
    }
    return true;
}

// Runs the folder picker; a chosen folder becomes the help folder.
void HelpPanel::pickFolder() {
    // The picker starts at its own choice ("*"); the caller keeps the pointer.
    std::string chosen = kiv::launch::pickFolder(
                             {.picker = std::string(kiv::launch::kFolderPicker),
                              .remark = "Select SCORE(4) HLP folder",
                              .startFolder = "*",
                              .run = [](const std::string& c) { kiv::launch::ExecCmd(c, kiv::launch::kExecCmdSilent); },
                              .hourglass = false,
                              .answer = {.deleteAfterRead = true}})
                             .folder;
    // An empty answer keeps the folder and the caption as they were.
    if (chosen.empty()) return;
    helpFolder_ = platform::asciiUpper(chosen);
    form_["panHelpDir"].setCaption(helpFolder_);
}

void HelpPanel::changeFolder() {
    if (!kiv::FileExists("KIVFOLDR.EXE")) {
        platform::msgBox("Installation problem. Program KIVFOLDR.EXE not installed.", Icon::Information);
        return;
    }
    // The pointer is given back before the scan, which sets one of its own.
    forms::BusyPointer busy;
    pickFolder();
    busy.done();
    helpFolder_ = withBackslash(helpFolder_);
    // The old buttons must go before the scan, because showTopicRow() loads new ones from index 1
    // upwards. This happens even if the picker returned no folder: the same folder is then simply
    // scanned again.
    removeTopicButtons();
    scanHelpFolder();
}

// Every button the last scan added; the templates (index 0) stay.
void HelpPanel::removeTopicButtons() {
    // The list of elements may hold null entries, hence the test of the pointer before its index
    // is asked for.
    for (const char* row : {"cmdNumber", "cmdAlpha", "cmdDescr"})
        for (forms::Control* button : form_.elements(row))
            if (button && button->index() > 0) form_.unloadElement(row, button->index());
}

// Rebuilds the three topic rows from the files in the help folder. The extra buttons of an earlier
// scan must have been removed before. A folder that is empty, does not exist or holds no help file
// ends the program.
void HelpPanel::scanHelpFolder() {
    forms::BusyPointer busy;
    // No file counts as open after a scan, so the hints name none and a font choice does not
    // redraw a page.
    currentHelpFile_.clear();
    pickDefaultFont();
    text_.lastPage = 0;
    if (helpFolder_.empty()) platform::fatal("Missing Score help folder. Abnormal termination");
    if (!platform::folderExists(helpFolder_))
        platform::fatal("Score help folder undefined. Abnormal termination: " + helpFolder_);
    // File names are later appended directly to the folder, so the backslash must be there.
    helpFolder_ = withBackslash(helpFolder_);
    auto listing = platform::listFolderNames(helpFolder_);
    // The scan gets both a test for single files and the folder's list of names. A folder that
    // could not be listed counts as one without names.
    TopicRows rows = scanTopics(
        helpFolder_, [](const std::string& path) { return platform::fileReadable(path); },
        listing ? listing->files : std::vector<std::string>{});
    showTopicRow("cmdAlpha", rows.letters, 0);
    showTopicRow("cmdNumber", rows.numbers, 0);
    // This message does not stop the scan, since the folder may still hold other help files, which
    // get their buttons next. Just a file count of 0 ends the program.
    if (rows.letters.empty() && rows.numbers.empty())
        platform::msgBox(
            "Folder " + helpFolder_ + " does not appear to have any SCORE .HLP files. Redefine SCORE help folder",
            Icon::Critical);
    showTopicRow("cmdDescr", rows.others, kOtherStep);
    // Must follow the filling of the row, because it moves and widens the buttons that exist by
    // then.
    if (rows.longestOther > kNarrowCaption) widenOtherRow();
    form_["panNumber"].setCaption(std::to_string(rows.fileCount));
    if (rows.fileCount == 0)
        platform::fatal("Folder " + helpFolder_ +
                        " does not appear to have any .HLP files. Redefine SCORE(4) help folder");
}

// The row's buttons: index 0 is the template; `step` 0 puts each new one edge to
// edge with the one before, otherwise `step` twips to the right of it.
void HelpPanel::showTopicRow(const std::string& row, const std::vector<std::string>& captions, int step) {
    for (size_t i = 0; i < captions.size(); ++i) {
        int index = static_cast<int>(i);
        // The template is reused for the first caption, and each further caption loads a new
        // element.
        forms::Control& button = index == 0 ? form_(row, 0) : form_.loadElement(row, index);
        if (index > 0) {
            forms::Control& before = form_(row, index - 1);
            // Each place is derived from the button before. In the number row, with left 120 and
            // width 319, the lefts are 120, 439 and 758; with a step of 800 they are 120, 920 and
            // 1720.
            button.setLeft(before.left() + (step == 0 ? before.width() : step));
            if (step != 0) button.setToolTip(std::to_string(button.width()));
        }
        // Also brings back a template that an earlier scan without topics had hidden.
        button.setVisible(true);
        button.setCaption(captions[i]);
    }
    if (captions.empty()) form_(row, 0).setVisible(false);
}

void HelpPanel::widenOtherRow() {
    form_("cmdDescr", 0).setWidth(kWideOther);
    std::vector<forms::Control*> row = form_.elements("cmdDescr");
    // Works from left to right, since each button takes its place and width from the one before:
    // with width 1100 the lefts become 120, 1220 and 2320.
    for (size_t i = 1; i < row.size(); ++i) {
        if (!row[i] || !row[i - 1]) continue;
        row[i]->setLeft(row[i - 1]->left() + row[i - 1]->width());
        row[i]->setWidth(row[i - 1]->width());
    }
}

// Goes through the system's fonts in the order they are given and stops at the first with a
// preferred size. If there is none, the font name and size stay as they were.
void HelpPanel::pickDefaultFont() {
    for (const std::string& font : platform::screenFonts()) {
        if (auto size = preferredSize(font)) {
            displayFontName_ = font;
            displayFontSize_ = *size;
            return;
        }
    }
}

void HelpPanel::showWelcome() {
    forms::Control& list = form_["List1"];
    for (int i = 0; i < kWelcomeTopRows; ++i) list.addItem("");
    for (const char* line : kWelcome) {
        std::string row;
        // Blank lines stay empty; the others are indented by 36 spaces.
        if (*line) row.assign(kWelcomeIndent, ' ');
        row += line;
        list.addItem(row);
    }
    for (int i = 0; i < kWelcomeBottomRows; ++i) list.addItem("");
    list.addItem(kTrademark);
}

// Topics.

void HelpPanel::letterOrNumber(const std::string& row, int index) {
    forms::Control& list = form_["List1"];
    // Just the font's name is set here. The size stays the one the list has, until fontChosen()
    // sets another.
    list.setFont(displayFontName_, list.properties().fontSize, false);
    std::string caption = form_(row, index).caption();
    bool score4 = helpFolder_.find("SCOR4") != std::string::npos;
    bool letter = row == "cmdAlpha";
    // The name is built from the folder and the caption. A number button "9" gives COD9-4.HLP when
    // the folder's path contains SCOR4, and CODE9.HLP otherwise; a letter button "A" gives A-4.HLP
    // or A.HLP.
    currentHelpFile_ = helpFolder_;
    if (letter) {
        currentHelpFile_ += caption;
        currentHelpFile_ += score4 ? "-4.HLP" : ".HLP";
    } else {
        currentHelpFile_ += score4 ? "COD" : "CODE";
        currentHelpFile_ += caption;
        currentHelpFile_ += score4 ? "-4.HLP" : ".HLP";
    }
    openHelpFile();
}

void HelpPanel::otherTopic(int index) {
    currentHelpFile_ = helpFolder_;
    currentHelpFile_ += form_("cmdDescr", index).caption();
    currentHelpFile_ += ".HLP";
    // Two bytes are enough to tell the kinds apart: a Windows help file begins with "?_". Anything
    // else goes to the text reader, which makes its own checks.
    std::optional<std::string> start = platform::readFileStart(currentHelpFile_, 2);
    if (!start) {
        platform::msgBox("Installation problem - HLP file not located.", Icon::Information);
        return;
    }
    if (*start != "?_") {
        openHelpFile();
        return;
    }
    windowsHelp();
}

// A Windows help file: shown by the system's help viewer, where the platform has one.
void HelpPanel::windowsHelp() {
    // The system's kind is learned from a helper program that leaves its answer in a text file.
    // Each of the three ways this can fail has its own number in the message: no program, no
    // answer file, or an answer without a usable bit count.
    if (!kiv::FileExists("KivGetOS.EXE")) {
        platform::msgBox("Installation problem - KivGetOS not located (1).", Icon::Information);
        return;
    }
    // The answer file is read straight afterwards, so this relies on the call returning after the
    // helper has written it.
    kiv::launch::ExecCmd("KivGetOS.EXE", kiv::launch::kExecCmdSilent);
    auto lines = platform::readLines(inCurrentFolder("KIVGETOS.TXT"));
    if (!lines) {
        platform::msgBox("Installation problem - KivGetOS not located (2).", Icon::Information);
        return;
    }
    // A missing line reads as empty, so an answer file that is too short ends in message (3) and
    // not in an access past the end.
    auto line = [&](size_t n) { return n < lines->size() ? (*lines)[n] : std::string(); };
    std::string bits = line(2);
    if (bits != "32" && bits != "64") {
        platform::msgBox("Installation problem - KivGetOS not located (3).", Icon::Information);
        return;
    }
    // Both conditions must hold. A "W7" system with 32 bits still goes on to the viewer.
    if (line(1).substr(0, 2) == "W7" && bits == "64") {
        platform::msgBox(std::string("The WINHELP program has been discontinued by MicroSoft for Windows 7-64.") +
                             kCrLf + "Refer to user guides for specific explanation or contact development.",
                         Icon::Information);
        return;
    }
    if (!kiv::launch::OpenDocument(currentHelpFile_, ""))
        platform::msgBox("No viewer for Windows help files is installed: " + currentHelpFile_, Icon::Information);
}

// Loads the current file and shows its first page. The list is emptied first, so a file that is
// refused leaves no page of the earlier one on show.
void HelpPanel::openHelpFile() {
    form_["List1"].clear();
    hint("Opening file " + currentHelpFile_);
    // Lets the window paint the hint before the loading and any message boxes hold it up.
    forms::doEvents();
    forms::BusyPointer busy;
    // Called once for each offending character, so a line with two of them brings up two boxes
    // before the file is refused.
    auto offending = [](char character, int value, const std::string& line) {
        platform::msgBox(
            "Offending character is: " + std::string(1, character) + " value " + std::to_string(value) + "\n" + line,
            platform::kOKOnly);
    };
    std::optional<std::string> bytes =
        platform::fileReadable(currentHelpFile_) ? platform::readFile(currentHelpFile_) : std::nullopt;
    // A file that cannot be read and one that fails the check end the same way, in the message
    // below.
    if (bytes && loadHelpText(*bytes, text_, offending)) {
        hint("");
        currentPage_ = 0;
        showPage();
        busy.done();
        return;
    }
    platform::msgBox("File does not appear to be a SCORE help file: " + currentHelpFile_, platform::kOKOnly);
    currentHelpFile_.clear();
    // A refused file leaves the lines before the failing one in the text; they are dropped
    // together with the file name and the page buttons.
    text_ = {};
    for (const char* button : {"cmdHome", "cmdPageUp", "cmdPageDn", "cmdEnd"}) form_[button].setEnabled(false);
    hint("");
}

void HelpPanel::showPage() {
    // The namespace is needed: inside the class the plain name would find this member function and
    // not the free one.
    PageView view = kivschlp::showPage(text_, currentPage_);
    forms::Control& list = form_["List1"];
    list.clear();
    for (const std::string& row : view.rows) list.addItem(row);
    // Caption and buttons are set anew for each page, so what was enabled for the page before does
    // not linger.
    form_["cmdEnd"].setCaption(view.endCaption);
    form_["cmdHome"].setEnabled(view.home);
    form_["cmdPageUp"].setEnabled(view.pageUp);
    form_["cmdPageDn"].setEnabled(view.pageDown);
    form_["cmdEnd"].setEnabled(view.end);
}

void HelpPanel::page(int to) {
    // The number is not checked here. The buttons keep it in range: showPage() leaves Page up
    // disabled on the first page and Page dn on the last.
    currentPage_ = to;
    showPage();
}

// Fonts and hints.

void HelpPanel::fontButton() {
    forms::Control& fonts = form_["List2"];
    // The same button opens and closes the list of fonts.
    if (fonts.visible()) {
        fonts.setVisible(false);
        return;
    }
    fonts.setVisible(true);
    // Emptied before it is filled, so opening the list again does not show the fonts twice.
    fonts.clear();
    for (const std::string& font : platform::screenFonts()) fonts.addItem(font);
}

void HelpPanel::fontChosen() {
    forms::Control& fonts = form_["List2"];
    displayFontName_ = fonts.text();
    // A font without a preferred size keeps the size that was set last.
    if (auto size = preferredSize(displayFontName_)) displayFontSize_ = *size;
    fonts.setVisible(false);
    hint("");
    // With no file open the choice is just remembered, and letterOrNumber() applies its name to
    // the next topic. With a file open the current page is redrawn in the new font.
    if (currentHelpFile_.empty()) return;
    form_["List1"].setFont(displayFontName_, displayFontSize_, false);
    showPage();
}

void HelpPanel::hint(const std::string& text) { form_["StatusBar1"].setCaption(text); }

void HelpPanel::hints() {
    // The text is passed as a function and built when the pointer moves over the control, so it
    // names the file, page and font of that moment and not those at start-up.
    auto on = [this](const char* control, std::function<std::string()> text) {
        form_.on(control, Event::MouseMove, [this, text = std::move(text)] { hint(text()); });
    };
    on("cmdHome", [this] { return "View first page of help file " + currentHelpFile_; });
    on("cmdPageUp", [this] {
        // Counted from 1, the previous page has the number that the current page has from 0. With
        // the current page at 3, the fourth, this hint says 3 and the next one 3 + 2 = 5.
        return "View previous page (page " + std::to_string(currentPage_) + ") of help file " + currentHelpFile_;
    });
    on("cmdPageDn", [this] {
        return "View next page (page " + std::to_string(currentPage_ + 2) + ") of help file " + currentHelpFile_;
    });
    on("cmdEnd", [this] {
        return "View last page (page " + std::to_string(text_.lastPage + 1) + ") of help file " + currentHelpFile_;
    });
    on("cmdExit", [] { return std::string("Terminate the KIV SCORE help utility."); });
    on("cmdFont", [this] {
        std::string text = "View/unview font selection list.";
        // The font is named just while a file is open. The size is taken from the list itself, so
        // it is the one in use.
        if (!currentHelpFile_.empty())
            text += " Current font is " + displayFontName_ + ", size " + sizeText(form_["List1"].properties().fontSize);
        return text;
    });
    on("List2",
       [this] { return "Select a monotype font (Courier/Courier New/Fixedsys). Current font is " + displayFontName_; });
    on("Frame1", [] { return std::string("Select a different Help folder."); });
    on("Frame2", [] { return std::string("Number of help files in the current folder."); });
    // The label itself has no caption; the screen size appears in the status bar when the pointer
    // is over it.
    on("panTwips", [] {
        return "Your screen size in twips is " + std::to_string(forms::app().screenWidth()) + " by " +
               std::to_string(forms::app().screenHeight()) + ".";
    });
    // Over the bare form the hint falls back to the open file and its page, or is cleared when no
    // file is open.
    form_.on(Event::MouseMove, [this] {
        if (currentHelpFile_.empty()) return hint("");
        hint("Current file is " + currentHelpFile_ + ", current page is " + std::to_string(currentPage_ + 1));
    });
}

}  // namespace kivschlp
