/*
 * Builds the panel of the ledger line tool, ties its controls to handlers and carries the settings
 * between the controls and a profile file. ledgerForm() adds the tool's own controls to the shared
 * EPS frame form; the LedgerPanel constructor gives the result to frame_ and registers load() and
 * the handlers. load() fills the controls from an existing profile through loadProfile() and
 * show(), and settings() reads them back for saveProfile(). Controls are found by name, so a name
 * changed in ledgerForm() has to change in wire(), settings() and show() too. The PCSEND path has
 * no control of its own and is kept in pcsendPath_.
 */
#include "ledger_panel.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/score_files/font_metrics.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <cstdio>

namespace kivledger {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;
using fm::ControlDef;
using fm::Event;
using fm::Kind;

namespace {

constexpr std::string_view kGuard[] = {"KivLedger cannot be run by itself. It requires the KIV Switchboard."};
// The keys include their equals sign. load() asks eps::valueOf for "libPath=" in this same
// spelling, so the two have to change together.
constexpr std::string_view kIniKeys[] = {"WorkDrive=", "ScorePath=", "NotepadPath=", "libPath="};
// cmdAnalyze is listed here and in kOtherButtons, because kRow needs it both as a selection button
// and as one of the tool's own buttons.
constexpr std::string_view kWithSelection[] = {"cmdAnalyze"};
constexpr std::string_view kOtherButtons[] = {"cmdDefaults", "mnuHelp", "cmdAnalyze"};

// clang-format off
const eps::EpsToolRow kRow{
    .title = "KivLedger - Edit EPS file - ",
    .guard = kGuard,
    .iniKeys = kIniKeys,
    .globalKeys = eps::kToolGlobalKeys,
    .fontPreferenceRefusal = "This version of KIVLEDGER is not yet capable to work with .FMT files. Use .PSC files "
                             "(set this as a project option)",
    .selection = eps::epsSelection(true, true, eps::kEpsMaximizedViewer, kiv::launch::kExecCmdMaximized),
    .controls = {.select = "cmdSelectFiles", .view = "cmdViewNames", .exit = {}, .exitMenu = {}},
    .alsoWithSelection = kWithSelection,
    .otherButtons = kOtherButtons,
};
// clang-format on

constexpr int kSettingsLeft = 8700;
// Total width of the layout, from which ledgerForm() takes the frame width. The settings frames
// start at kSettingsLeft and are 7200 wide, so they end at 15900 and leave 240 free on the right.
constexpr int kWidth = 16140;

// Left and top count from the container when one is named: Label1 sits at 120 inside Frame1, which
// itself starts at kSettingsLeft.
ControlDef label(std::string name, std::string caption, int left, int top, int width, std::string container,
                 std::string tip = {}) {
    // clang-format off
    return {.kind = Kind::Label, .name = std::move(name), .caption = std::move(caption), .left = left, .top = top,
            .width = width, .height = 255, .toolTip = std::move(tip), .container = std::move(container)};
    // clang-format on
}
// The text travels in the caption field. The box is locked against typing; for a control listed in
// kTextSettings a click leads to enterText(), which asks for the new value.
ControlDef textBox(std::string name, std::string text, int left, int top, std::string container) {
    // clang-format off
    return {.kind = Kind::TextBox, .name = std::move(name), .caption = std::move(text), .left = left, .top = top,
            .width = 855, .height = 285, .container = std::move(container), .locked = true};
    // clang-format on
}
// A chosen option gets the value 1, the number that settings() and outputChosen() compare with.
ControlDef option(std::string name, std::string caption, int left, int top, int width, std::string container,
                  bool chosen, std::string tip = {}) {
    // clang-format off
    return {.kind = Kind::Option, .name = std::move(name), .caption = std::move(caption), .left = left, .top = top,
            .width = width, .height = 255, .toolTip = std::move(tip), .value = chosen ? 1 : 0,
            .container = std::move(container)};
    // clang-format on
}
ControlDef frame(std::string name, std::string caption, int left, int top, int width, int height,
                 std::string container = {}) {
    // clang-format off
    return {.kind = Kind::Frame, .name = std::move(name), .caption = std::move(caption), .left = left, .top = top,
            .width = width, .height = height, .container = std::move(container)};
    // clang-format on
}
ControlDef button(std::string name, std::string caption, int left, int top, int width, std::string container = {},
                  std::string tip = {}) {
    // clang-format off
    return {.kind = Kind::Button, .name = std::move(name), .caption = std::move(caption), .left = left, .top = top,
            .width = width, .height = 375, .toolTip = std::move(tip), .container = std::move(container)};
    // clang-format on
}

// Takes the formatter as a parameter so that the date and the time of the profile come from one
// helper. The clock is read anew on each call.
std::string now(std::string (*part)(const platform::LocalDateTime&)) { return part(platform::now()); }

}  // namespace

// Tries the numbers 00 to 99 in order. A number without a file is passed over, but a bad file ends
// the search: with FM00 and FM03 valid, FM05 invalid and FM06 valid the result is 2. A library
// whose first present file is invalid gives 0, just like one without such files.
int fontMetricFiles(std::string_view libPath) {
    int count = 0;
    for (int n = 0; n < 100; ++n) {
        char name[16];
        // The name brings its own backslash, so libPath is expected to end without one. A name
        // such as \FM07.PSC has 9 characters plus the closing zero and fits the 16 of the buffer.
        std::snprintf(name, sizeof name, "\\FM%02d.PSC", n);
        std::string path = std::string(libPath) + name;
        if (!kiv::FileExists(path)) continue;
        auto bytes = platform::readFile(path);
        // The count stops at the first file that does not open or is no metric file.
        if (!bytes || !kiv::score_files::fontMetricName(*bytes)) break;
        ++count;
    }
    return count;
}

// Starts from the form the EPS tools share and appends this tool's controls to it, so the shared
// controls come first in def.controls. The captions and values given here are also the default
// settings: they stay in force when load() finds no profile.
fm::FormDef ledgerForm() {
    // clang-format off
    fm::FormDef def = eps::epsFrameForm({.formName = "frmLedger"});
    // Frame3, Frame4 and Frame5 each start with exactly one option chosen, which gives settings()
    // a definite answer for action, length and output. The audit and trace controls start
    // invisible, and load() decides whether they are shown.
    std::vector<ControlDef> more{
        frame("Frame1", "Horizontal line recognition", kSettingsLeft, 120, 7200, 930),
        label("Label1", "Lines longer than", 120, 270, 1800, "Frame1"),
        textBox("txtMinStaffLine", "10000", 1980, 240, "Frame1"),
        label("Label2", "are considered for staff line qualification", 2940, 270, 4100, "Frame1"),
        label("Label3", "Lines shorter than", 120, 630, 1800, "Frame1"),
        textBox("txtMaxLedgerLine", "1000", 1980, 600, "Frame1"),
        label("Label4", "are considered for ledger line qualification", 2940, 630, 4100, "Frame1"),
        frame("Frame2", "Ledger lines", kSettingsLeft, 1110, 7200, 930),
        label("Label5", "Minimum horizontal pixel distance", 120, 300, 3600, "Frame2"),
        textBox("txtMinHorzPixel", "20", 3840, 270, "Frame2"),
        label("Label6", "Set length to number of pixels", 120, 630, 3600, "Frame2"),
        textBox("txtFixedNumberPixels", "300", 3840, 600, "Frame2"),
        frame("Frame3", "Selected action", kSettingsLeft, 2100, 7200, 2700),
        option("optAll", "Change length of all ledger lines", 120, 270, 4000, "Frame3", true),
        option("optBetween", "Change length of specific ledger lines:", 120, 570, 4000, "Frame3", false),
        label("lblBeginEndMark", "Begin/end mark in staff is _00", 360, 870, 2900, "Frame3"),
        textBox("txtBeginEndMark", "@ledger", 3360, 840, "Frame3"),
        frame("Frame4", "Options", 120, 1140, 6960, 1500, "Frame3"),
        option("optFixed", "to fixed length", 120, 270, 4400, "Frame4", true,
               "Uses the value defined above by 'Set length to number of pixels'. "),
        option("optRelativePercent", "to relative length of staff default  x", 120, 570, 4400, "Frame4", false,
               "Push memo for default pixel length."),
        textBox("txtPercent", "110", 4560, 540, "Frame4"),
        label("Label7", "%", 5460, 570, 300, "Frame4"),
        option("optRelativePlus", "to relative length of staff default + or -", 120, 870, 4400, "Frame4", false,
               "Push memo for default pixel length."),
        textBox("txtPlusMinus", "0", 4560, 840, "Frame4"),
        button("Command1", "memo", 5880, 540, 975, "Frame4", "Push here for most common defaults."),
        label("Label8", "Grace note relation", 120, 1170, 4400, "Frame4"),
        textBox("txtGrace", "0.6", 4560, 1140, "Frame4"),
        frame("Frame5", "Output", kSettingsLeft, 4860, 7200, 1035),
        option("optOutputEPS", "EPS00001.EPS etc.", 120, 270, 2200, "Frame5", true),
        option("optOutputOverwrite", "Overwrite original", 120, 630, 2200, "Frame5", false),
        button("cmdSendEPS", "PCSEND", 2400, 210, 1000, "Frame5"),
        button("cmdSendToPrinter", "PCSEND", 2400, 600, 1000, "Frame5"),
        button("cmdPCsendPath", "Define path to PCSEND", 3480, 210, 2300, "Frame5"),
        {.kind = Kind::CheckBox, .name = "chkAudit", .caption = "Audit", .left = 5880, .top = 210, .width = 855,
         .height = 255,
         .toolTip = "When set, it generates comments in the EPS file about changes made. Note that the EPS causes "
                    "abnormal termination when sent to printer.",
         .visible = false, .container = "Frame5"},
        {.kind = Kind::Label, .name = "lblAudit", .caption = "?", .left = 6780, .top = 210, .width = 255,
         .height = 255, .toolTip = "Push to remove Audit check.", .visible = false, .container = "Frame5"},
        {.kind = Kind::CheckBox, .name = "chkTrace", .caption = "Trace", .left = 5880, .top = 630, .width = 855,
         .height = 255, .visible = false, .container = "Frame5"},
        {.kind = Kind::Label, .name = "lblTrace", .caption = "?", .left = 6780, .top = 630, .width = 255,
         .height = 255, .toolTip = "Push to remove Trace check.", .visible = false, .container = "Frame5"},
        button("cmdAnalyze", "Analyze", 120, 5280, 1215, {},
               "Generate a report showing the ledger line sizes and overlaps."),
        button("cmdDefaults", "Defaults", 1440, 5280, 1215, {},
               "Push this button to set profile to default values. The program will exit."),
        label("Label10", "", 120, 4440, 4000, {}, "Double-Click this area to see profile."),
        label("Label17", "", 4200, 4440, 4000, {}, "Double-click here to inspect generated EPS."),
        {.kind = Kind::Menu, .name = "mnuHelp", .caption = "&Help"},
    };
    // clang-format on
    for (ControlDef& c : more) def.controls.push_back(std::move(c));
    // fraCurrentFile belongs to the shared form, so its tip is changed by searching the finished
    // list. If no control has that name, nothing happens.
    for (ControlDef& c : def.controls)
        if (c.name == "fraCurrentFile") c.toolTip = "[See the first EPS file: ...]";
    def.clientWidth = kWidth - fm::frameWidth(def);
    return def;
}

// Each row is written with a leading CR LF, so the first row follows the title directly and the
// text ends without a line break.
std::string memoText() {
    std::string text = "Here are the most common default lengths for ledger lines in pixels:\r\nCode08Par05  -  length";
    for (int tenth = 4; tenth <= 15; ++tenth) {
        char row[64];
        // Whole-number arithmetic drops fractions: tenth 4 gives 0.4 and 270, tenth 5 gives 0.5
        // and 337 instead of 337.5, and tenth 15 gives 1.5 and 1012. The product has to come
        // before the division, since tenth / 10 alone is 0 for the values below 10.
        std::snprintf(row, sizeof row, "\r\n                %d.%d  -  %d", tenth / 10, tenth % 10, 675 * tenth / 10);
        text += row;
    }
    return text + "\r\nYou can compute the length by multiplying the staff size by 675";
}

// The handlers registered here capture this. The panel therefore has to stay at one address as
// long as the form can raise events; a moved or copied panel would leave them acting on the old
// object.
LedgerPanel::LedgerPanel() : frame_(ledgerForm(), kRow) {
    frame_.onLoad([this] { load(); });
    wire();
}

// cmdRun, cmdReturn and mnuExit are not among the controls that ledgerForm() adds, so the shared
// frame form has to supply them under exactly these names.
void LedgerPanel::wire() {
    fm::Form& f = frame_.form();
    // Analyze and Run go through the same method, and the flag alone tells them apart.
    f.on("cmdAnalyze", Event::Click, [this] { runSelection(true); });
    f.on("cmdRun", Event::Click, [this] { runSelection(false); });
    f.on("cmdReturn", Event::Click, [this] { endSaved(); });
    f.on("mnuExit", Event::Click, [this] { endSaved(); });
    f.on("cmdDefaults", Event::Click, [this] { defaults(); });
    f.on("mnuHelp", Event::Click, [] { kiv::launch::ExecCmd("KIVWINHELP KIVLEDGER", kiv::launch::kExecCmdMaximized); });
    f.on("Command1", Event::Click, [] { platform::msgBox(memoText(), platform::Icon::Information); });
    f.on("optAll", Event::Click, [this] { chooseAction(false); });
    f.on("optBetween", Event::Click, [this] { chooseAction(true); });
    f.on("optOutputEPS", Event::Click, [this] { outputChosen(); });
    f.on("optOutputOverwrite", Event::Click, [this] { outputChosen(); });
    f.on("cmdPCsendPath", Event::Click, [this] { definePcsend(); });
    f.on("cmdSendEPS", Event::Click, [this] { sendNumbered(); });
    f.on("cmdSendToPrinter", Event::Click, [this] { sendSelected(); });
    // The index is captured by value because the loop variable is gone when the click arrives.
    // enterText() uses it to find the setting again.
    for (std::size_t i = 0; i < kTextSettings.size(); ++i)
        f.on(kTextSettings[i].control, Event::Click, [this, i] { enterText(i); });
    // The captures copy both pointers out of the loop's pair. They point to string literals, which
    // last as long as the program, so the handler can use them at any later time. Clicking the
    // question mark hides the check box and the mark together.
    for (auto [check, mark] : {std::pair{"chkAudit", "lblAudit"}, std::pair{"chkTrace", "lblTrace"}})
        f.on(mark, Event::Click, [this, check = check, mark = mark] {
            frame_.form()[check].setVisible(false);
            frame_.form()[mark].setVisible(false);
        });
    // Without a profile on disk, for instance before the first save, the double-click does
    // nothing.
    f.on("Label10", Event::DblClick, [this] {
        if (kiv::FileExists(profilePath_)) frame_.viewFile(profilePath_);
    });
    f.on("Label17", Event::DblClick, [this] {
        if (kiv::FileExists(generatedEps_)) frame_.viewFile(generatedEps_);
    });
}

// The order matters. The frame is started before its paths and ini lines are used, profilePath_ is
// set before the profile is looked for, and the profile is read before pcsendButtons(), which
// depends on the path and the output options that show() has restored.
void LedgerPanel::load() {
    frame_.start();
    fm::Form& f = frame_.form();
    const eps::EpsPaths& paths = frame_.paths();
    f["mnuHelp"].setEnabled(kiv::FileExists(paths.helpFile));
    // The presence of this one file in the start folder switches the audit and trace controls on.
    // Without it they are hidden, yet their values still pass through settings() and the profile.
    bool developer = kiv::FileExists(eps::inStartFolder(paths, "KIVXREF5.ASM"));
    for (const char* name : {"chkAudit", "lblAudit", "chkTrace", "lblTrace"}) f[name].setVisible(developer);
    frame_.setSelectedFileButtons();
    profilePath_ = eps::inStartFolder(paths, kProfile);
    // A missing profile is no error: the controls keep the values they got in ledgerForm().
    if (kiv::FileExists(profilePath_)) loadProfile();
    std::string libPath = eps::valueOf(frame_.ini(), "libPath=");
    // A count of 0 also arises when the first metric file present is invalid, so the message can
    // appear although FMxx.PSC files exist.
    if (fontMetricFiles(libPath) == 0)
        eps::fatal("No FMxx.PSC files found in library " + libPath + "\r\n" +
                   "Check if the correct Score library was (LIB) was defined as a global option.");
    pcsendButtons();
}

// Switches both send buttons off and sets the tip for a missing path first, so the early return
// leaves a complete state behind. Only when pcsendPath_ names an existing file does outputChosen()
// enable the button that fits.
void LedgerPanel::pcsendButtons() {
    fm::Form& f = frame_.form();
    f["cmdSendToPrinter"].setEnabled(false);
    f["cmdSendEPS"].setEnabled(false);
    f["cmdPCsendPath"].setToolTip("No path has been assigned. ");
    if (pcsendPath_.empty() || !kiv::FileExists(pcsendPath_)) return;
    outputChosen();
    f["cmdPCsendPath"].setToolTip("Path to PCSEND is: " + pcsendPath_ + " ");
}

// Each send button follows its own output option: with optOutputOverwrite chosen, cmdSendToPrinter
// is enabled and cmdSendEPS is not.
void LedgerPanel::outputChosen() {
    fm::Form& f = frame_.form();
    f["cmdSendToPrinter"].setEnabled(f["optOutputOverwrite"].value() == 1);
    f["cmdSendEPS"].setEnabled(f["optOutputEPS"].value() == 1);
}

// The begin/end mark matters only when specific ledger lines are changed, so its label and box are
// enabled for that action alone.
void LedgerPanel::chooseAction(bool between) {
    frame_.form()["lblBeginEndMark"].setEnabled(between);
    frame_.form()["txtBeginEndMark"].setEnabled(between);
}

// Counterpart of show(): a field added to LedgerSettings has to be handled in both, or its value
// is lost on the way between profile and controls.
LedgerSettings LedgerPanel::settings() {
    fm::Form& f = frame_.form();
    LedgerSettings s;
    // Position i in s.text belongs to entry i of kTextSettings, here as well as in show(), so the
    // order of that table ties each text to its control.
    for (std::size_t i = 0; i < kTextSettings.size(); ++i) s.text[i] = f[kTextSettings[i].control].text();
    auto chosen = [&](const char* name) { return f[name].value() == 1; };
    s.all = chosen("optAll");
    s.between = chosen("optBetween");
    s.fixed = chosen("optFixed");
    s.relativePercent = chosen("optRelativePercent");
    s.relativePlus = chosen("optRelativePlus");
    s.overwrite = chosen("optOutputOverwrite");
    s.outputEps = chosen("optOutputEPS");
    // The check boxes pass their number on as it is, while the options are reduced to true or
    // false.
    s.audit = f["chkAudit"].value();
    s.trace = f["chkTrace"].value();
    s.pcsendPath = pcsendPath_;
    return s;
}

void LedgerPanel::show(const LedgerSettings& s) {
    fm::Form& f = frame_.form();
    for (std::size_t i = 0; i < kTextSettings.size(); ++i) f[kTextSettings[i].control].setText(s.text[i]);
    // Options are set without their Click; the dependent controls follow below.
    for (auto [name, on] :
         {std::pair{"optAll", s.all}, std::pair{"optBetween", s.between}, std::pair{"optFixed", s.fixed},
          std::pair{"optRelativePercent", s.relativePercent}, std::pair{"optRelativePlus", s.relativePlus},
          std::pair{"optOutputOverwrite", s.overwrite}, std::pair{"optOutputEPS", s.outputEps}})
        f[name].setValue(on ? 1 : 0);
    f["chkAudit"].setValue(s.audit);
    f["chkTrace"].setValue(s.trace);
    // If the settings hold neither action, the mark controls stay as they are; if they hold both,
    // the second call wins and enables them.
    if (s.all) chooseAction(false);
    if (s.between) chooseAction(true);
    // The send buttons are not refreshed here. load() does that afterwards with pcsendButtons().
    pcsendPath_ = s.pcsendPath;
}

// Writes what the controls hold at this moment, together with the version, date and time.
void LedgerPanel::saveProfile() {
    if (!platform::writeLines(profilePath_,
                              profileLines(settings(), frame_.version(), now(kiv::dateText), now(kiv::timeText))))
        eps::OutputOpenError(eps::kOutputErrorNumber, profilePath_);
}

void LedgerPanel::loadProfile() {
    auto lines = platform::readLines(profilePath_);
    // The lines are dereferenced below without another check, so this call must not return.
    if (!lines) eps::InputOpenError(eps::openErrorNumber(profilePath_), profilePath_, "loadProfile");
    // Starts from the current control values, so a setting that applyProfile() leaves alone goes
    // back into its control unchanged.
    LedgerSettings s = settings();
    applyProfile(s, *lines);
    show(s);
}

// Saving has to come first, because nothing after endProgram() can be relied on to run.
void LedgerPanel::endSaved() {
    saveProfile();
    platform::endProgram();
}

// Does not go through endSaved(), since saving would write the present values back into the file
// just removed. At the next start load() finds no profile and the values from ledgerForm() apply.
void LedgerPanel::defaults() {
    platform::removeFile(profilePath_);
    platform::fatal("You will have to restart this program for the default profile to be set.", platform::kInformation);
}

void LedgerPanel::enterText(std::size_t i) {
    const TextSetting& setting = kTextSettings[i];
    fm::Control& box = frame_.form()[setting.control];
    // The present text is offered as the answer and also given to enter(), which decides from both
    // what the box will hold.
    Entered e = enter(setting, box.text(), platform::inputBox(std::string(setting.prompt), {}, box.text()));
    if (e.failure) platform::msgBox(std::string(*e.failure), platform::Icon::Information);
    // The box takes e.text after a failure too, so enter() has to supply a usable text in that
    // case as well.
    box.setText(e.text);
}

}  // namespace kivledger
