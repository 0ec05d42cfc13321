/*
 * Supplies the launcher's menu bar, text-file list, picture and developer label, and the actions
 * behind them. panelMenuControls gives the controls as data; once the form is built from it,
 * PanelMenus::wire attaches a handler to each by name, so the names must agree in both places.
 * Handlers read and change the SharedValues common to the launcher: choosing a viewer or listing
 * the text files leaves its result there for later actions. The list of text files and the tab
 * control take turns in the same place, and each way out of the list brings the tabs back.
 */
#include "control/shell/menus/panel_menus.h"

#include "common/file_paths.h"
#include "common/launch/documents.h"
#include "common/launch/help_and_engine.h"
#include "common/launch/run_and_wait.h"
#include "common/names/names_cleanup.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "control/shell/buttons/launcher.h"
#include "control/shell/buttons/launcher_layout.h"
#include "control/shell/report/support_report.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/profile.h"
#include "platform/win_path.h"

namespace kiv::shell {
namespace {

using forms::Event;
using forms::Kind;
using platform::Icon;

constexpr std::size_t kTextProbe = 250;     // the bytes of a file that decide whether it is text
constexpr std::size_t kProfileBuffer = 31;  // characters a WIN.INI value shows in the Registry box

// An empty container puts the entry on the menu bar itself; otherwise it names the menu that holds
// it.
forms::ControlDef menu(const char* name, const char* caption, const char* container = "") {
    return {.kind = Kind::Menu, .name = name, .caption = caption, .container = container};
}

bool textByte(unsigned char c) { return c == 9 || c == 10 || c == 13 || c >= 20; }

std::string profileShown(const char* section, const char* key) {
    std::string value = platform::getProfileString(section, key, "");
    // A longer value is cut and not refused: one of 40 characters shows its first 31.
    if (value.size() > kProfileBuffer) value.resize(kProfileBuffer);
    return value;
}

}  // namespace

std::vector<forms::ControlDef> panelMenuControls() {
    forms::ControlDef notepad = menu("mnuNotepad", "&Notepad", "mnuEditor");
    // Notepad carries the mark at the start; chooseViewer moves it later.
    notepad.checked = true;
    // clang-format off
    return {
        menu("mnuEditor", "&Editor"),
        notepad,
        menu("mnuWordpad", "&Wordpad", "mnuEditor"),
        menu("mnuSeeTextFile", "see &Text file (intelligently)", "mnuEditor"),
        menu("mnuScoreEngine", "ScoreE&ngine"),
        menu("mnuScore", "&Score(Engine)"),
        menu("mnuVersion", "&Versions"),
        menu("mnuHelp", "&Help"),
        menu("mnuColors", "&Colors", "mnuHelp"),
        menu("mnuHelpKIV", "K&IV", "mnuHelp"),
        menu("mnuHelpScore", "&Score", "mnuHelp"),
        menu("mnuDebug", "S&upport", "mnuHelp"),
        menu("mnuWebsite", "&Website", "mnuHelp"),
        menu("mnuNamesStatus", "Names files status", "mnuHelp"),
        menu("mnuRegistry", "&Registry", "mnuHelp"),
        menu("mnuAbout", "&About", "mnuHelp"),
        // The list of text files takes the place of the tab control while it is shown.
        {.kind = Kind::Frame, .name = "fraTextFiles", .left = 120, .top = 120, .width = 6600, .height = 4900,
         .visible = false},
        {.kind = Kind::ListBox, .name = "lstTextFiles", .left = 120, .top = 120, .width = 6600, .height = 4900,
         .visible = false},
        {.kind = Kind::Picture, .name = "Picture1", .left = kSideLeft, .top = kSideRowTops[4], .width = kSideWidth,
         .height = 1500,
         .toolTip = "Portrait of a composer, painted by an unknown master. Double-click picture to see "
                    "KIVCNTRL.INI."},
        {.kind = Kind::Label, .name = "lblDeveloper", .caption = "Developer version", .left = kSideLeft,
         .top = kSideRowTops[5], .width = kSideWidth, .height = 255, .toolTip = "KIVXREF5.ASM present: Click here to make Special frame invisible.",
         .visible = false},
    };
    // clang-format on
}

std::string namesFilesStatusText(const SharedValues& values) {
    names::NamesTable table;
    // Asking for the status runs the cleaning itself and does not read counts kept from an earlier
    // run. The callback lets the cleaning show a file in the viewer chosen at that moment.
    names::NamesStatusCounts counts = names::CleanNamesFilesAtStart(
        table, values.namesPath,
        [&](const std::string& path) { launch::ViewFile(path, values.viewerProgram, values.osCode); });
    // The NAMESEPS.KIV and NAMESXML.KIV lines name the current folder, while the first line gives
    // the path set in namesPath, so the three files need not lie together.
    std::string folder = platform::currentFolder();
    return std::to_string(table.count) + " name(s) in " + values.namesPath + kCrLf + std::to_string(counts.eps) +
           " name(s) in " + folder + "\\NAMESEPS.KIV" + kCrLf + std::to_string(counts.xml) + " name(s) in " + folder +
           "\\NAMESXML.KIV" + kCrLf;
}

std::vector<std::string> textFilesOf(std::string_view folder) {
    std::vector<std::string> out;
    for (const platform::FolderEntry& entry : platform::listFolder(folder)) {
        if (entry.isFolder) continue;
        // A file whose start cannot be read is left out without a message. Only its first 250
        // bytes count, so a file with an odd byte further on is still listed.
        auto bytes = platform::readFileStart(inFolder(folder, entry.name), kTextProbe);
        if (!bytes) continue;
        std::string_view probe = std::string_view(*bytes).substr(0, kTextProbe);
        // One failing byte settles the matter, as text cannot become true again. A file that
        // yields no bytes has nothing to fail on and is listed.
        bool text = true;
        for (char c : probe) text = text && textByte(static_cast<unsigned char>(c));
        if (text) out.push_back(entry.name);
    }
    return out;
}

std::string registryText() {
    std::string text = std::string("Registry kept by KIV utilities.") + kCrLf + kCrLf;
    struct Line {
        const char* label;
        const char* section;
        const char* key;
    } lines[] = {
        {"StartTime: ", "KIV", "StartTime"},
        {"Operating System: ", "KIV", "OS"},
        {"Processor type: ", "KIV", "PT"},
        {"Initial folder: ", "KIV", "InitialFolder"},
        {"Top coordinate: ", "KIV", "Top"},
        {"Left coordinate: ", "KIV", "Left"},
        {"Bypass first KivNames panel: ", "KivNames", "BypassFirstPanel"},
        {"Second KivNames panel tall: ", "KivNames", "SecondPanelTall"},
        {"KivFind Last: ", "KivFind", "Last"},
    };
    for (const Line& l : lines) {
        // The address tells whether this is the first row, so line breaks stand between rows and
        // not before the first. It works because l is a reference into the array; a copy would
        // have another address.
        if (&l != lines) text += kCrLf;
        text += l.label + profileShown(l.section, l.key);
    }
    return text;
}

// The form, panel, values and boxes are kept by reference and must outlive this object.
// viewInViewer may be an empty function, a case that view() handles.
PanelMenus::PanelMenus(forms::Form& logo, LauncherPanel& panel, SharedValues& values, AboutBox& about,
                       ColorLegend& colors, std::function<void(const std::string& path)> viewInViewer)
    : logo_(logo),
      panel_(panel),
      values_(values),
      about_(about),
      colors_(colors),
      viewInViewer_(std::move(viewInViewer)) {}

void PanelMenus::wire() {
    logo_.on("mnuNamesStatus", Event::Click,
             [this] { platform::msgBox(namesFilesStatusText(values_), Icon::Information); });
    logo_.on("mnuSeeTextFile", Event::Click, [this] { seeTextFiles(); });
    // MouseUp is used because it reports which button was pressed: the right one closes the list
    // without opening a file.
    logo_.on("lstTextFiles", Event::MouseUp, [this](forms::EventArgs& e) { textFileChosen(e.button); });
    logo_.on("mnuNotepad", Event::Click, [this] { chooseViewer(false); });
    logo_.on("mnuWordpad", Event::Click, [this] { chooseViewer(true); });
    logo_.on("mnuScore", Event::Click, [this] { run("KIVSKORE.EXE", kBSP); });
    logo_.on("mnuHelpScore", Event::Click, [this] { run("KIVSCHLP.EXE", kB); });
    logo_.on("mnuVersion", Event::Click, [this] { run("KIVVERSION.EXE", kB); });
    logo_.on("mnuHelpKIV", Event::Click, [this] { switchboardHelp(); });
    // About hides the launcher first, while the color legend leaves it standing, marked busy.
    logo_.on("mnuAbout", Event::Click, [this] {
        panel_.hide();
        about_.form().show();
    });
    logo_.on("mnuColors", Event::Click, [this] {
        panel_.setBusy(true);
        // Lets the busy state appear on screen before the legend is shown.
        panel_.processEvents();
        colors_.form().show();
    });
    logo_.on("mnuDebug", Event::Click, [this] { writeSupportReport(values_); });
    logo_.on("mnuWebsite", Event::Click, [this] { website(); });
    logo_.on("mnuRegistry", Event::Click, [] { platform::msgBox(registryText(), Icon::Information); });
    logo_.on("Picture1", Event::DblClick, [this] { view(values_.inStartFolder("KIVCNTRL.INI")); });
    logo_.on("lblDeveloper", Event::Click, [this] { developerOff(); });
}

void PanelMenus::view(const std::string& path) {
    if (viewInViewer_)
        viewInViewer_(path);
    else
        platform::msgBox(notAvailableText("The KIV file viewer"), Icon::Information);
}

void PanelMenus::run(std::string_view program, const Steps& steps) {
    // The program's full path is built from the start folder, so the launch does not depend on the
    // current folder.
    launchProgram(panel_, steps, values_.inStartFolder(program), launch::viaShell(launch::kSwitchboardShell),
                  values_.osCode);
}

void PanelMenus::seeTextFiles() {
    // The options file is read again at each use, so a folder changed since the start is picked
    // up. Without a MUSDIRECTORY entry the folder already in the shared values stays in force.
    auto entries = settings::readKeyValueFile(values_.projectOptionsPath, settings::kProjectOptionsRules,
                                              settings::kProjectOptionsOpenFailure);
    if (auto folder = settings::lastValue(*entries, settings::kProjectOptionsRules, "MUSDIRECTORY"))
        values_.project.musicFolder = *folder;
    const std::string& folder = values_.project.musicFolder;
    // This return comes before the panel is set busy or anything is hidden, so there is nothing to
    // undo.
    if (folder.empty()) return (void)platform::msgBox(std::string(kNoInitialFolder), Icon::Information);

    panel_.setBusy(true);
    forms::Control& list = logo_["lstTextFiles"];
    forms::Control& place = logo_["fraTextFiles"];
    list.setToolTip("These are the ASCII text files in the initial folder (" + folder +
                    "). Click a name to see its contents. Change folder via 'Set project options'. Right click to "
                    "close.");
    list.clear();
    // The frame fraTextFiles serves as a placeholder: the list takes over its position and size.
    list.move(place.left(), place.top(), place.width(), place.height());
    logo_["tabLogo"].setVisible(false);
    panel_.processEvents();
    for (std::string& name : textFilesOf(folder)) {
        list.addItem(std::move(name));
        // The list appears with its first name, so an empty list is not shown. The folder has been
        // scanned in full by then, and handling events after each name lets the list grow on
        // screen.
        if (list.listCount() == 1) list.setVisible(true);
        panel_.processEvents();
    }
    panel_.setBusy(false);
    if (list.listCount() > 0) return;
    platform::msgBox(std::string("There are no text files in directory:") + kCrLf + folder, Icon::Information);
    // The tabs were hidden before the folder was searched, so they must come back when nothing was
    // found; otherwise the place would stay blank.
    logo_["tabLogo"].setVisible(true);
}

void PanelMenus::textFileChosen(int button) {
    forms::Control& list = logo_["lstTextFiles"];
    // The swap back to the tabs comes before any test, so a right click, a click with no name
    // selected and a real choice all close the list.
    list.setVisible(false);
    logo_["tabLogo"].setVisible(true);
    if (button == forms::kRightButton || list.listIndex() < 0) return;
    // The list holds bare file names, so the folder is put in front again; seeTextFiles left it in
    // the shared values.
    view(inFolder(values_.project.musicFolder, list.text()));
}

void PanelMenus::chooseViewer(bool wordpad) {
    // The path is copied from the control settings at the moment of choice. The two marks below
    // are set to opposite values, so one and only one of them is checked.
    values_.viewerProgram = wordpad ? values_.control.wordpadPath : values_.control.notepadPath;
    logo_["mnuWordpad"].setChecked(wordpad);
    logo_["mnuNotepad"].setChecked(!wordpad);
}

void PanelMenus::switchboardHelp() {
    // Only the first two characters count, so any code that begins with XP opens the help file. A
    // shorter or empty code simply fails to match and leads to the message.
    if (values_.osCode.substr(0, 2) == "XP") {
        launch::ShellAndWait("WINHELP.EXE " + values_.inStartFolder("KIVCNTRL.HLP"), values_.osCode);
        return;
    }
    platform::msgBox(std::string("The WINHELP program has been discontinued by MicroSoft for this platform.") + kCrLf +
                         "Refer to user guides for specific explanation or contact development.",
                     Icon::Information);
}

void PanelMenus::website() {
    std::string browser = launch::FindBrowser(values_.startFolder);
    launch::OpenDocument(browser, kMakerWebsite);  // nothing visible happens without a browser
}

void PanelMenus::developerOff() {
    // Both steps are needed: the flag is what the panels and developer tools are given, while
    // hiding takes the controls off the launcher. cmdBars is named besides the developer frame so
    // that it disappears too.
    values_.developerMode = false;
    for (const char* name : {"lblDeveloper", "fraDeveloper", "cmdBars"}) logo_[name].setVisible(false);
}

}  // namespace kiv::shell
