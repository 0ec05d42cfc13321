// The panel's view buttons with their pop-up lists, the lyrics-font list, the
// initial music folder and Defaults.
#include "options_panel.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/win_ini_keys.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

#include <cstdio>

namespace kiv::services {
namespace {

using forms::Event;
using kiv::platform::kInformation;
constexpr const char* kNotExisting = " not existing. Hit OK to continue";

// Pads with a zero, so 7 gives "07". fontChosen cuts the first two characters from the list line
// and depends on this width.
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

// The lambdas capture c by reference, which means the settings object itself and not the local
// name, so they stay valid after this method returns and see later changes to the paths.
void GlobalOptionsPanel::wireViews() {
    const settings::ControlSettings& c = links_.control;
    form_.on("cmdViewPref", Event::Click,
             [this, &c] { view(c.preferenceFilePath, c.preferenceFilePath + kNotExisting, "List1", false); });
    // The path is put together at the click, so it follows the library folder shown at that
    // moment.
    form_.on("cmdViewCode9", Event::Click, [this] {
        std::string path = text("txtLibFolder") + "\\CODE9.DAT";
        view(path, path + kNotExisting, "List1", false);
    });
    form_.on("cmdPrintScr", Event::Click, [this] {
        view(links_.values.printScrPath,
             std::string("PRINT.SCR does not exist in the") + kCrLf + "   (1) directory indicated by the NAMES file," +
                 kCrLf + "   (2) not in the SCORE/SCOR4 directory." + kCrLf + kCrLf + "Hit OK to continue",
             "List1", false);
    });
    form_.on("cmdViewPrefWin", Event::Click,
             [this, &c] { view(c.winScorePrefPath, c.winScorePrefPath + kNotExisting, "List2", true); });
    form_.on("cmdViewCode9Win", Event::Click, [this, &c] {
        std::string path = c.winScoreScorLibPath + "\\CODE9.DAT";
        view(path, path + kNotExisting, "List2", true);
    });
    form_.on("txtPRINTinLIB", Event::Click, [this] { viewFile(links_.shell, printInLibPath_); });

    // List1 serves the first three buttons and List2 the two WinScore ones. The tables are handed
    // over by reference at each move, so a reload by view() shows the next time a list opens.
    form_.on("cmdViewPref", Event::MouseMove, [this] { popUp("List1", scoreTables_.preference); });
    form_.on("cmdViewCode9", Event::MouseMove, [this] { popUp("List1", scoreTables_.code9); });
    form_.on("cmdPrintScr", Event::MouseMove, [this] { popUp("List1", scoreTables_.printSettings); });
    form_.on("cmdViewPrefWin", Event::MouseMove, [this] { popUp("List2", winScoreTables_.preference); });
    form_.on("cmdViewCode9Win", Event::MouseMove, [this] { popUp("List2", winScoreTables_.code9); });
    // popUp ignores a list that is already visible, so the list must be hidden between two buttons
    // before the second can fill it. Moving over the frame around them does that.
    form_.on("fraUpdateScore", Event::MouseMove, [this] { form_["List1"].setVisible(false); });
    form_.on("fraUpdateWinScore", Event::MouseMove, [this] { form_["List2"].setVisible(false); });
    form_.on("SSTab2", Event::MouseMove, [this] {
        form_["List1"].setVisible(false);
        form_["List2"].setVisible(false);
    });

    form_.on("txtLyricsFont", Event::Click, [this] { showFontList(); });
    form_.on("lstFont", Event::MouseUp, [this] { fontChosen(); });
    form_.on("txtInitialMusFolder", Event::Click, [this] { pickInitialFolder(); });
    form_.on("cmdGlobalSetFolder", Event::Click, [this] { folderFromSelection(); });
    form_.on("cmdGlobalOptionsDefault", Event::Click, [this] { defaults(); });
}

// Shows the file in the editor and waits, then takes up what it holds now.
void GlobalOptionsPanel::view(const std::string& path, const std::string& missingText, std::string_view list,
                              bool winScore) {
    // A missing file gives only a message, and the tables are still reloaded below, so they do not
    // keep lines of a file that has since gone.
    if (FileExists(path))
        viewFile(links_.shell, path);
    else
        platform::msgBox(missingText, kInformation);
    // Hidden so that the next pointer move fills it afresh; popUp would leave a visible list with
    // its old lines.
    form_[list].setVisible(false);
    if (winScore)
        loadWinScoreTables();
    else
        loadTextTables();
}

void GlobalOptionsPanel::popUp(std::string_view list, const std::vector<std::string>& lines) {
    forms::Control& l = form_[list];
    // Move events keep coming while the pointer is over the button. Without this test each one
    // would clear and refill the list.
    if (l.visible()) return;
    l.setVisible(true);
    l.setTop(0);
    l.setHeight(4110);
    // The list is shared by several buttons, so the lines of the last one must go first.
    l.clear();
    for (const std::string& line : lines) l.addItem(line);
}

void GlobalOptionsPanel::showFontList() {
    forms::Control& list = form_["lstFont"];
    list.setVisible(true);
    list.clear();
    for (int n = 0; n < 100; ++n) {
        // The index is the font number. Numbers without a name are skipped, so a row's position
        // does not tell the font, and the number is put at the start of the line instead.
        const std::string& name = links_.fontNames[static_cast<std::size_t>(n)];
        if (!name.empty()) list.addItem(twoDigits(n) + " - " + name);
    }
    list.setToolTip("Select any Score font or '(cancel)'");
    list.addItem("(cancel)");
}

// Reads the choice back out of the line's text: "26 - " and a name gives _26 in the font field and
// the name for number 26 beside it.
void GlobalOptionsPanel::fontChosen() {
    forms::Control& list = form_["lstFont"];
    list.setVisible(false);
    std::string line = list.text();
    // Without this test "(cancel)" would be cut to "_(c" and stored as a font.
    if (line.empty() || line == "(cancel)") return;  // nothing chosen leaves both fields too
    setText("txtLyricsFont", std::string(1, '_').append(line, 0, 2));
    // Takes the number at the start of the line and stops at the dash, so "07 - " and a name gives
    // 7.
    double n = vbVal(line);
    // The range test guards the table index; a number outside 0 to 99 clears the name.
    setText("txtFontName", n >= 0 && n <= 99 ? links_.fontNames[static_cast<std::size_t>(n)] : std::string{});
}

// The folder picker's choice; a cancelled pick, or no picker at all, keeps the folder.
void GlobalOptionsPanel::pickInitialFolder() {
    const ShellValues& s = links_.shell;
    std::string picker = inStartFolder(s, launch::kFolderPicker);
    // The program runs the picker and waits, then takes the folder from the answer file. The
    // lambda refers to locals, which is enough because it is used during this call.
    std::string folder = launch::pickFolder({.picker = picker,
                                             .runAs = picker,
                                             .remark = "Select initial MUS folder",
                                             .startFolder = s.startFolder,
                                             .answerFile = inStartFolder(s, launch::kFolderAnswerFile),
                                             .run = [&](const std::string& c) { launch::ShellAndWait(c, s.osCode); },
                                             .hide = &form_})
                             .folder;
    if (folder.empty()) return;
    // The choice goes to three places at once: the field, from which Return writes it, the shared
    // value, and the initial-folder key, which does not wait for Return.
    setText("txtInitialMusFolder", folder);
    links_.options.musicFolder = folder;
    placement::WinIniWrite(placement::kKeyInitialFolder, folder);
}

// Takes the folder of the first selected name and ignores the rest: "C:\KIV\A.MUS" gives "C:\KIV".
// With no names, or a first name without a backslash, the folder stays as it was. Unlike the
// picker, it leaves the initial-folder key alone.
void GlobalOptionsPanel::folderFromSelection() {
    const names::NamesTable& names = links_.names;
    if (names.count < 1) return;
    const std::string& first = names.names[0];
    auto slash = first.rfind('\\');
    if (slash == std::string::npos) return;
    setText("txtInitialMusFolder", first.substr(0, slash));
    links_.options.musicFolder = first.substr(0, slash);
}

// Anything but OK leaves file and program untouched.
void GlobalOptionsPanel::defaults() {
    auto answer =
        platform::msgBox(std::string("This will reset the Global Options and terminate the program.") + kCrLf +
                             "Default options will be created on restart of KIV." + kCrLf + "Are you sure? ",
                         platform::Icon::Exclamation, platform::Buttons::OKCancel, "Default Global Options");
    if (answer != platform::Answer::OK) return;
    // The file goes first and the program ends right after, so Return gets no chance to write the
    // options still on the panel back into it.
    platform::removeFile(projectPath());
    platform::endProgram();
}

}  // namespace kiv::services
