/*
 * Lays out the library analysis window and carries one inventory from settings to finished
 * reports. A table of controls becomes the form, and its events call the panel's methods. Loading
 * must come first: it fills the start folder, version text, platform code and library settings
 * that the later steps share. Choosing a folder replaces the library path in those settings, and
 * running hands them to takeInventory(), writes the two files it gives back, shows the summary and
 * ends the program.
 */
#include "anli1_panel.h"

#include "library_inventory.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/tools/tool_panel.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/regional.h"
#include "platform/text_lines.h"

namespace kivanli1 {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
namespace launch = kiv::launch;
using forms::Event;
using forms::Kind;
using platform::Icon;

namespace {

using kiv::forms::kLightYellow;
using kiv::forms::kWhite;

// Suite programs and viewers started by their bare name, waited for.
void shellAndWait(const std::string& command, const std::string& osCode) {
    launch::ShellAndWait(command, osCode, launch::kToolShell);
}

using kiv::platform::fatal;

}  // namespace

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef anli1Form() {
    // Positions count from the container, not from the form: Frame5 has top 240 inside Frame3 at
    // 1440, so it lies 1680 below the top of the client area. Moving a frame therefore moves all
    // it holds. Event handlers and later lookups find controls by these names, so a renamed
    // control must be renamed there too.
    forms::FormDef def{
        .name = "frmAnli1",
        .caption = "KIVANLIB phase 1 - ",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Frame, .name = "Frame1", .caption = "SCORE/SCOR4 library path", .left = 120, .top = 120,
             .width = 7095, .height = 735, .toolTip = "This path is defined in KIVCNTRL.INI"},
            {.kind = Kind::TextBox, .name = "Text1", .left = 120, .top = 300, .width = 6855, .height = 315,
             .enabled = false, .container = "Frame1", .backColor = kLightYellow},
            {.kind = Kind::Button, .name = "Command1", .caption = "Change the library for the duration of this run",
             .left = 120, .top = 960, .width = 7095, .height = 375},
            {.kind = Kind::Frame, .name = "Frame3", .caption = "WinScore library paths", .left = 120, .top = 1440,
             .width = 7095, .height = 1695},
            {.kind = Kind::Frame, .name = "Frame5", .caption = "ScorLib", .left = 120, .top = 240, .width = 6855,
             .height = 675, .container = "Frame3"},
            {.kind = Kind::TextBox, .name = "txtScorLibWin", .left = 120, .top = 240, .width = 6615, .height = 315,
             .container = "Frame5", .locked = true, .backColor = kLightYellow},
            {.kind = Kind::Frame, .name = "Frame4", .caption = "FontLib", .left = 120, .top = 960, .width = 6855,
             .height = 675, .container = "Frame3"},
            {.kind = Kind::TextBox, .name = "txtFontLibWin", .left = 120, .top = 240, .width = 6615, .height = 315,
             .container = "Frame4", .locked = true, .backColor = kLightYellow},
            {.kind = Kind::Frame, .name = "Frame2", .caption = "Options", .left = 120, .top = 3240, .width = 7095,
             .height = 975},
            {.kind = Kind::CheckBox, .name = "Check2", .caption = "Generate graphical index of .DRW files",
             .left = 120, .top = 240, .width = 6855, .height = 255, .value = 1, .container = "Frame2"},
            {.kind = Kind::CheckBox, .name = "Check1", .caption = "Provide date/time stamp to summary report",
             .left = 120, .top = 600, .width = 6855, .height = 255, .container = "Frame2"},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 2520, .top = 4440, .width = 1455,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 4140, .top = 4440, .width = 1455,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdEnd", .caption = "Return", .left = 5760, .top = 4440, .width = 1455,
             .height = 495},
        },
    };
    // The panel constants are outer sizes, while the form takes its client size, so the frame is
    // subtracted. The frame is measured from def itself, which is why this follows the table.
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

Anli1Panel::Anli1Panel() : form_(anli1Form()) {
    // The handlers keep a pointer to this panel, so it has to stay at one address while the form
    // can raise events. The settings and texts stay empty until Load has run.
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick,
             [] { platform::msgBox("Compile date: " + kiv::thisProgramVersion().buildDate, Icon::Information); });
    form_.on("Command1", Event::Click, [this] { unlockLibrary(); });
    // Text1 starts disabled in the table; unlockLibrary() enables it, and from then on a click
    // opens the folder choice.
    form_.on("Text1", Event::Click, [this] { chooseLibrary(); });
    form_.on("cmdRun", Event::Click, [this] { runInventory(); });
    form_.on("cmdHelp", Event::Click, [] { launch::ExecCmd("KIVWINHELP KivAnlib", launch::kExecCmd); });
    form_.on("cmdEnd", Event::Click, [] { platform::endProgram(); });
}

// Control does not come back with a result: Return and a completed inventory both leave through
// endProgram().
void Anli1Panel::run() {
    form_.show();
    forms::run();
}

std::string Anli1Panel::inStartFolder(std::string_view name) const { return kiv::inFolder(startFolder_, name); }

// The order matters: the start folder is needed to find KIVCNTRL.INI, and the log line is made
// from both the version and the settings read from that file.
void Anli1Panel::load() {
    // Besides fitting the form, this gives the platform code that every later shellAndWait() call
    // passes on.
    osCode_ = kiv::tools::fitFormToPlatform(form_, kPanelHeight);
    forms::showHourglass(false);
    version_ = kiv::versionText(kiv::thisProgramVersion());
    form_.setCaption("KIVANLIB phase 1 - " + version_);
    startFolder_ = platform::startFolder();

    auto lines = platform::readLines(inStartFolder("KIVCNTRL.INI"));
    // fatal() has to end the program here, because the next line reads through lines without
    // another test.
    if (!lines) fatal("Failed to open KIVCNTRL.INI. Hit OK to terminate");
    settings_ = readLibrarySettings(*lines);

    form_["Text1"].setText(settings_.libPath);
    // A WinScore folder is shown by way of a file in it: wscore.dat or FM00.FMT is appended, the
    // path goes through ExactCasePath(), and justPath() drops the file name again. settings_ keeps
    // the configured spelling, so a box and its setting can differ in form.
    form_["txtScorLibWin"].setText(kiv::justPath(kiv::ExactCasePath(settings_.winScoreScorLibPath + "\\wscore.dat")));
    form_["txtFontLibWin"].setText(kiv::justPath(kiv::ExactCasePath(settings_.winScoreFontLibPath + "\\FM00.FMT")));

    if (!platform::appendLine(inStartFolder("KIVLOG.LOG"), startLogLine(platform::now(), version_, settings_)))
        fatal("Failed to open LOG file for append.");
}

// No path changes here. The step only makes the box clickable, with white as the visible sign of
// it.
void Anli1Panel::unlockLibrary() {
    form_["Text1"].setBackColor(kWhite);
    form_["Text1"].setEnabled(true);
    platform::msgBox(
        "The path to the library gets a white background. \r\nClick it to browse for a different "
        "path.\r\nThe selected path will only be active during this run.",
        Icon::Information);
}

void Anli1Panel::chooseLibrary() {
    // The picker is a separate program that leaves its choice in an answer file, so the call has
    // to wait for it; the run callback supplies that wait with the platform code from load().
    std::string chosen = launch::pickFolder({.picker = inStartFolder(launch::kFolderPicker),
                                             .remark = "Select a folder which has LIB elements (PSC)",
                                             .startFolder = startFolder_,
                                             .answerFile = inStartFolder(launch::kFolderAnswerFile),
                                             .run = [&](const std::string& c) { shellAndWait(c, osCode_); },
                                             .hide = &form_,
                                             .comma = launch::CommaInStart::SilentlySkip})
                             .folder;
    forms::showHourglass(false);
    // A cancelled or missing choice keeps the library: an empty path would
    // inventory the root of the drive.
    if (chosen.empty()) return;
    // The new path goes to three places: the setting decides which folder is read, the box text
    // becomes the heading in the work file, and KIVPATH.TXT records the choice. KIVCNTRL.INI is
    // left as it is, so the next start shows the configured path again.
    settings_.libPath = chosen;
    form_["Text1"].setText(chosen);
    platform::writeLines(inStartFolder("KIVPATH.TXT"), {chosen});
}

void Anli1Panel::runInventory() {
    forms::showHourglass(true);
    std::string summaryPath = inStartFolder("KIVANLIB.SUM");
    std::string workPath = inStartFolder("KIVANLIB.WK2");
    // Date and time come from one reading of the clock; two readings around midnight could pair
    // the old date with the new time.
    auto moment = platform::now();
    // The folders to read come from settings_, but the two work file headings come from the boxes,
    // as the user sees them. The request must outlive the takeInventory() call, which works on a
    // reference to it.
    InventoryRequest request{
        .paths = settings_,
        .version = version_,
        .runDate = kiv::dateText(moment),
        .runTime = kiv::timeText(moment),
        .libraryShown = form_["Text1"].text(),
        .fontLibShown = form_["txtFontLibWin"].text(),
        .stamps = form_["Check1"].value() == 1,
        .stampOf = [](const std::string& path) { return platform::fileRegionalDateTimeText(path); },
        .inform = [](const std::string& message) { platform::msgBox(message, Icon::Information); },
    };
    Inventory inventory = takeInventory(request);
    // Both files are written only after the whole inventory is done, and before the programs
    // started below.
    if (!platform::writeLines(summaryPath, inventory.summary)) fatal("Open error KIVANLIB.SUM");
    if (!platform::writeLines(workPath, inventory.work)) fatal("Failed to open workfile2 for output.");

    // The wait keeps the graphical index from starting until Notepad has been closed.
    shellAndWait("Notepad.exe KIVANLIB.SUM", osCode_);
    forms::showHourglass(false);
    // The panel is hidden while KIVANLI2.EXE runs; the inner block limits the busy pointer to that
    // time.
    if (form_["Check2"].value() == 1) {
        forms::BusyPointer busy;
        form_.hide();
        shellAndWait("KIVANLI2.EXE", osCode_);
        form_.show();
    }
    // One start gives one inventory: the panel does not return to waiting for another Run.
    platform::endProgram();
}

}  // namespace kivanli1
