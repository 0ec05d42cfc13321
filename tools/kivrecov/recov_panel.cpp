/*
 * Shows the recovery window, finds out which file to recover and starts the run. On loading, the
 * path and item limit come from the command text, or else the path from the name selector or an
 * input box. They are kept in members until Recover is clicked, when they are joined with the
 * window's settings into one request. The run happens inside that click and reports back through
 * callbacks that update the controls. Some callbacks also let waiting events through, so other
 * handlers could run in the middle of it; the controls that would interfere are disabled first.
 */
#include "recov_panel.h"

#include "recovery_run.h"
#include "recovery_start.h"

#include "common/file_paths.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

#include <cmath>

namespace kivrecov {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

constexpr int kPanelWidth = 7200;   // twips, outer
constexpr int kPanelHeight = 5160;  // twips, outer

std::string inCurrentFolder(std::string_view name) {
    std::string folder = platform::currentFolder();
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder + std::string(name);
}

// The highest staff the user typed: a whole number from 1 to 32.
std::optional<int> staffAnswer(const std::string& answer) {
    std::string t = answer;
    // An empty or blank answer is no number. A cancelled input box arrives here as an empty text
    // as well.
    if (t.find_first_not_of(" ") == std::string::npos) return std::nullopt;
    double v = kiv::vbVal(t);
    // The characters are checked apart from the value, so an answer such as 12a is refused
    // whatever number vbVal makes of it. The next line turns away 2.5, 0 and 33.
    bool numeric = t.find_first_not_of(" +-.0123456789") == std::string::npos;
    if (!numeric || std::trunc(v) != v || v < 1 || v > 32) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// The names given here are the keys by which the handlers find the controls, so a renamed control
// must be renamed there too. RECOVER.MUS is the output chosen at the start, and the progress bar
// stays hidden until a walk shows it. Its range of 0 to 100 matches the percentages the walks
// report.
forms::FormDef recovForm() {
    // clang-format off
    forms::FormDef def{
        .name = "frmRecov",
        .caption = "KivRecov - Recover MUS file - ",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Frame, .name = "Frame2", .caption = "File selected for recovery", .left = 120,
             .top = 120, .width = 6735, .height = 615},
            {.kind = Kind::Label, .name = "panFile", .left = 120, .top = 240, .width = 6495, .height = 255,
             .container = "Frame2"},
            {.kind = Kind::Frame, .name = "fraRecoverableItems", .caption = "Number of recoverable items (minimum)",
             .left = 120, .top = 840, .width = 3255, .height = 615},
            {.kind = Kind::Label, .name = "panNumberItems", .caption = "?", .left = 120, .top = 240, .width = 3015,
             .height = 255, .container = "fraRecoverableItems"},
            {.kind = Kind::Frame, .name = "Frame6", .caption = "Highest staff", .left = 3600, .top = 840,
             .width = 1575, .height = 615},
            {.kind = Kind::Label, .name = "panStaff", .caption = "32", .left = 120, .top = 240, .width = 1335,
             .height = 255, .container = "Frame6"},
            {.kind = Kind::Frame, .name = "Frame1", .caption = "Ignore wordcount", .left = 5280, .top = 840,
             .width = 1575, .height = 615},
            {.kind = Kind::CheckBox, .name = "chkIgnoreWC", .left = 600, .top = 240, .width = 255, .height = 255,
             .container = "Frame1"},
            {.kind = Kind::Frame, .name = "Frame5", .caption = "Output to", .left = 120, .top = 1560,
             .width = 3255, .height = 975},
            {.kind = Kind::Option, .name = "optBackupYes", .caption = "backup file (.BAK)", .left = 120, .top = 240,
             .width = 3015, .height = 255, .container = "Frame5"},
            {.kind = Kind::Option, .name = "optBackupNo", .caption = "RECOVER.MUS", .left = 120, .top = 600,
             .width = 3015, .height = 255, .value = 1, .container = "Frame5"},
            {.kind = Kind::Frame, .name = "Frame4", .caption = "Status", .left = 3600, .top = 1560,
             .width = 3255, .height = 975},
            {.kind = Kind::Label, .name = "lblStatus", .left = 120, .top = 240, .width = 3015, .height = 615,
             .container = "Frame4"},
            {.kind = Kind::ProgressBar, .name = "panFlood", .left = 120, .top = 2700, .width = 6735, .height = 255,
             .visible = false, .min = 0, .max = 100},
            {.kind = Kind::Button, .name = "cmdRecover", .caption = "&Recover", .left = 4320, .top = 3120,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdExit", .caption = "E&xit", .left = 5640, .top = 3120, .width = 1215,
             .height = 495},
            {.kind = Kind::StatusBar, .name = "StatusBar1", .left = 0, .top = 3840, .width = 7110, .height = 315},
        },
    };
    // clang-format on
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    // The constants are outer sizes, while the form takes the inner one. The frame is measured
    // from def itself, so this has to follow the filling of def.
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}

// Handlers are attached before the form is shown, so that load is in place in time. They hold this
// panel's address, so the panel must neither move nor end while the form can still raise events.
RecovPanel::RecovPanel() : form_(recovForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on("panStaff", Event::Click, [this] { askHighestStaff(); });
    form_.on("cmdRecover", Event::Click, [this] { recoverClicked(); });
    form_.on("cmdExit", Event::Click, [] { platform::endProgram(); });
    // Makes a handler that shows one fixed text in the status bar. It keeps only the pointer, so
    // the text must outlive the form, as string literals do. The empty hint on the form itself
    // clears the bar once the mouse leaves a frame.
    auto hint = [this](const char* text) { return [this, text] { form_["StatusBar1"].setCaption(text); }; };
    form_.on(Event::MouseMove, hint(""));
    form_.on("Frame1", Event::MouseMove,
             hint("When recovery is not 100% you may want to try again with this option set."));
    form_.on("Frame6", Event::MouseMove,
             hint("If you provide the highest staff, this will increase the chances for recovering a maximum "
                  "number of items."));
}

void RecovPanel::run() {
    form_.show();
    forms::run();
}

void RecovPanel::load() {
    // Half of the space left over on each side centres the window.
    form_.setLeft((forms::app().screenWidth() - form_.width()) / 2);
    form_.setTop((forms::app().screenHeight() - form_.height()) / 2);
    form_.setCaption("KivRecov - Recover MUS file - " + std::string(kVersion));
    std::string command = platform::commandText();
    highestStaff_ = 32;
    form_["panStaff"].setCaption("32");
    StartRequest start;
    if (command.empty()) {
        if (kiv::FileExists("KIVNAMES.EXE")) {
            RunAndWait("KIVNAMES.EXE STARTDIR=*,SUFFIX=,MUSFOLDER=*,NAMESFILE=NAMES.KIV,DEBUG=NO");
            // The selector leaves its choice in NAMES.KIV in the current folder, so the file is
            // read only after the call has returned. An empty result leads on to the input box.
            start.path = readFirstName(inCurrentFolder("NAMES.KIV"));
        } else {
            platform::msgBox("KivNames not properly installed.", platform::Icon::Information);
        }
        // A name chosen by the user is taken whole, blanks and all.
        if (start.path.empty())
            start.path =
                platform::inputBox("No Names file was located. Provide full path of file to recover").value_or("");
        if (start.path.empty()) {
            platform::fatal("No file was selected. Recovery did not take place.");
        }
    } else {
        // Only this branch can bring an item limit; a path chosen or typed leaves it at the value
        // StartRequest starts with.
        start = parseCommandText(command);
    }
    form_["panFile"].setCaption(start.path);
    // A limit of 0 means that none was given and shows as a question mark.
    form_["panNumberItems"].setCaption(start.itemLimit == 0 ? "?" : std::to_string(start.itemLimit));
    inputPath_ = start.path;
    itemLimit_ = start.itemLimit;
}

void RecovPanel::askHighestStaff() {
    auto answer = platform::inputBox("If you know the highest staff number, this would help.", "KIVRECOV",
                                     std::to_string(highestStaff_));
    auto staff = staffAnswer(answer.value_or(""));
    // Cancelling the box also ends here, with the same message, and the earlier staff number stays
    // in force.
    if (!staff) {
        platform::msgBox("Invalid staff number", platform::Icon::Exclamation);
        return;
    }
    highestStaff_ = *staff;
    form_["panStaff"].setCaption(std::to_string(highestStaff_));
}

void RecovPanel::recoverClicked() {
    // One run at a time: the run lets the panel repaint while it works.
    form_["cmdRecover"].setEnabled(false);
    // The settings are taken at the moment of the click. The values go in by position, and the two
    // flags in the middle, ignore WordCount and then backup, could be swapped without the compiler
    // noticing.
    RecoveryRequest request{inputPath_,
                            itemLimit_,
                            highestStaff_,
                            form_["chkIgnoreWC"].value() == 1,
                            form_["optBackupYes"].value() == 1,
                            inCurrentFolder(kLogName)};
    RecoveryUi ui;
    // Without doEvents the new text would not be painted while the run holds the program's only
    // message loop.
    ui.status = [this](const std::string& s) {
        form_["lblStatus"].setCaption(s);
        forms::doEvents();
    };
    ui.showProgress = [this](bool on) { form_["panFlood"].setVisible(on); };
    ui.progress = [this](int percent) {
        form_["panFlood"].setValue(percent);
        forms::doEvents();
    };
    // No doEvents is needed here: the counting walk calls progress right after this, and that lets
    // the label repaint.
    ui.itemsLabel = [this](const std::string& s) { form_["panNumberItems"].setCaption(s); };
    ui.itemsFrame = [this](const std::string& s) {
        form_["fraRecoverableItems"].setCaption(s);
        forms::doEvents();
    };
    ui.hourglass = forms::showHourglass;
    ui.showLog = [](const std::string& log) {
        // The busy pointer is tied to this scope, so it lasts until the call that opens Notepad
        // returns.
        forms::BusyPointer busy;
        RunAndWait("NOTEPAD.EXE " + log);
    };
    // Exit and the staff count rest while the run goes.
    forms::ControlsLocked locked(form_, {"cmdExit", "panStaff"});
    // The whole recovery takes place within this call. The lock above is a local object and
    // therefore holds until the call is over, and ui lives as long, so its callbacks stay valid
    // throughout.
    recover(std::move(request), ui);
}

}  // namespace kivrecov
