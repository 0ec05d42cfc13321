/*
 * Runs the KivDecom panel: it collects the settings and the list of input files, lets the user
 * choose the bars per file and the output folder, and starts the run. Load fills the panel from
 * three files in the start folder and creates the BarSource that later runs share. A run passes
 * that source and the current options to runDecombine, then shows the result and enables the SCORE
 * button if there is a first page to open. Problems at start-up end the program, while later ones
 * are mostly told in a message.
 */
#include "decom_panel.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/tools/platform_probe.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/run_inputs.h"
#include "platform/text_lines.h"

namespace kivdecom {
namespace {

using kiv::forms::ControlDef;
using kiv::forms::Event;
using kiv::forms::Kind;
using kiv::platform::Icon;

constexpr const char* kProbeProgram = "KivGetOS.EXE";

using kiv::platform::fatal;
using kiv::platform::inform;

// Drops the closing "\" of a folder for display: "C:\SCORE\" is shown as "C:\SCORE".
std::string withoutLast(const std::string& s) { return s.empty() ? s : s.substr(0, s.size() - 1); }

// A new page would be written over an input: the run is refused.
// A page file of the output folder ("DEC", five digits, ".MUS") that is one of
// the listed files on disk, however either is spelt: a new page would replace it.
std::optional<kiv::platform::RunInputs::Clash> inputIsAPage(const std::vector<std::string>& files,
                                                            const std::string& folder) {
    const kiv::platform::RunInputs inputs(files);
    for (const kiv::platform::FolderEntry& entry : kiv::platform::listFolder(folder)) {
        std::string u = kiv::upperCase(entry.name);
        // The 12 characters are 3 for DEC, 5 digits and 4 for .MUS. Searching from index 3, the
        // first character that is no digit must be the dot at index 8: DEC00001.MUS passes, while
        // DEC0001A.MUS stops at 7 and is skipped.
        if (entry.isFolder || u.size() != 12 || !u.starts_with("DEC") || !u.ends_with(".MUS") ||
            u.find_first_not_of("0123456789", 3) != 8)
            continue;
        // The folder must end in "\" here, since the name is joined to it as it stands. The first
        // clash found is enough to refuse the run.
        if (auto input = inputs.replacedBy(folder + entry.name))
            return kiv::platform::RunInputs::Clash{folder + entry.name, *input};
    }
    return std::nullopt;
}

}  // namespace

// The control names are the keys by which the handlers and form_[...] find the controls, so a
// renamed control must be renamed there too.
kiv::forms::FormDef decomForm() {
    auto label = [](const char* name, const char* caption, int left, int top, int width, const char* tip = "") {
        // clang-format off
        return ControlDef{.kind = Kind::Label, .name = name, .caption = caption, .left = left, .top = top,
                          .width = width, .height = 255, .toolTip = tip};
        // clang-format on
    };
    auto box = [](const char* name, int left, int top, int width, const char* tip = "") {
        // clang-format off
        return ControlDef{.kind = Kind::TextBox, .name = name, .left = left, .top = top, .width = width,
                          .height = 285, .toolTip = tip, .locked = true};
        // clang-format on
    };
    auto button = [](const char* name, const char* caption, int left, int top, bool enabled = true) {
        // clang-format off
        return ControlDef{.kind = Kind::Button, .name = name, .caption = caption, .left = left, .top = top,
                          .width = 1215, .height = 375, .enabled = enabled};
        // clang-format on
    };
    // clang-format off
    kiv::forms::FormDef def{.name = "frmDecom", .caption = "KivDecom", .clientWidth = 7260, .clientHeight = 3705,
                            .border = kiv::forms::Border::FixedDialog};
    // Controls with a container are placed from the corner of their frame: txtCurrentFile starts
    // at 120 and is 3660 wide, which fits the 3900 of fraDecom.
    def.controls = {
        label("Label1", "Number of files presented for input", 120, 120, 3000),
        box("txtNumberOfFiles", 3240, 90, 855),
        label("Label2", "First filename", 120, 480, 3000),
        box("txtFirstName", 3240, 450, 3900),
        label("Label3", "Last filename", 120, 840, 3000),
        box("txtLastName", 3240, 810, 3900),
        label("Label5", "Left barline", 120, 1200, 3000, "Set in the KivSplit panel."),
        box("txtLeftBarline", 3240, 1170, 1695, "Defines the type of leftmost barline for the first output file."),
        ControlDef{.kind = Kind::CheckBox, .name = "chkMultipleBarline", .caption = "Multiple barline", .left = 5040,
                   .top = 1170, .width = 2100, .height = 285,
                   .toolTip = "Set in the KivSplit panel. Can be modified for this run. If set, barlines will be stacked."},
        ControlDef{.kind = Kind::Frame, .name = "Frame1", .caption = "Number of bars per output file", .left = 120,
                   .top = 1560, .width = 3000, .height = 615},
        ControlDef{.kind = Kind::TextBox, .name = "txtBarsPerOutput", .caption = "4", .left = 120, .top = 240,
                   .width = 735, .height = 285, .container = "Frame1", .locked = true},
        ControlDef{.kind = Kind::Frame, .name = "fraDecom", .caption = "File being processed", .left = 3240,
                   .top = 1560, .width = 3900, .height = 975},
        ControlDef{.kind = Kind::TextBox, .name = "txtCurrentFile", .left = 120, .top = 240, .width = 3660,
                   .height = 285, .container = "fraDecom", .locked = true},
        ControlDef{.kind = Kind::ProgressBar, .name = "ProgressBar1", .left = 120, .top = 600, .width = 3660,
                   .height = 255, .container = "fraDecom"},
        label("Label4", "Last KivDecom execution generated file(s) [...]", 120, 2640, 7020),
        button("cmdPath", "Output path", 120, 3120),
        button("cmdRun", "Run", 1560, 3120),
        button("cmdScore", "SCORE [...]", 3000, 3120, false),
        button("cmdHelp", "Help", 4440, 3120),
        button("Command2", "Return", 5880, 3120),
    };
    // clang-format on
    for (ControlDef& c : def.controls)
        if (c.name == "Label4") c.enabled = false;
    // Label4 was switched off just above because the label helper takes no enabled argument;
    // runClick enables it once pages have been written.
    return def;
}

// Just builds the form and ties the events to methods. Files are first read in load, so bars_ is
// still empty until the Load event has run.
DecomPanel::DecomPanel() : form_(decomForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on("txtBarsPerOutput", Event::Click, [this] { barsPerOutputClick(); });
    form_.on("cmdPath", Event::Click, [this] { pathClick(); });
    form_.on("cmdRun", Event::Click, [this] { runClick(); });
    form_.on("cmdScore", Event::Click, [this] { scoreClick(); });
    form_.on("cmdHelp", Event::Click, [this] { Help("KivDecom"); });
    form_.on("Command2", Event::Click, [] { kiv::platform::endProgram(); });
}

void DecomPanel::run() {
    form_.show();
    kiv::forms::run();
}

// The order matters: startFolder_ must be set before the three readers that build their paths from
// it, and readWorkFile must fill work_ before the BarSource takes its copy of the file list.
void DecomPanel::load() {
    kiv::placement::PanelGeometry g{0, 0, kPanelWidth, kPanelHeight};
    kiv::placement::centrePanel(g, kiv::placement::primaryScreen());
    form_.move(g.left, g.top, g.width, g.height);
    form_.setCaption("KivDecom - " + kiv::versionText(kiv::thisProgramVersion()));
    std::string os = probeOsCode(true);
    // Comes after the move, which sets the plain height, so that the height for this platform is
    // the one that stays.
    form_.setHeight(kiv::placement::heightForPlatform(kPanelHeight, os));
    startFolder_ = kiv::platform::startFolder();
    KivInitialize();
    getProfile();
    form_["cmdHelp"].setEnabled(kiv::FileExists(kiv::inFolder(startFolder_, "KIVCNTRL.HLP")));
    readWorkFile();
    // Created once and kept for later runs. The first hook shows the file and its share, then lets
    // waiting events run so the panel repaints during a long run; runClick locks the controls that
    // could interfere meanwhile.
    bars_ = std::make_unique<BarSource>(work_.files, BarHooks{[this](const std::string& path, int percent) {
                                                                  form_["txtCurrentFile"].setText(path);
                                                                  form_["ProgressBar1"].setValue(percent);
                                                                  kiv::forms::doEvents();
                                                              },
                                                              [](const std::string& text) { inform(text); }});
}

// The probe's platform code; "" when the probe says nothing. At start-up a
// missing probe or answer ends the program; for help it is only told.
std::string DecomPanel::probeOsCode(bool atStartUp) {
    // The number in the message tells the cases apart: 1 for a missing probe program, 2 for a
    // missing answer file, 3 for an answer with neither 32 nor 64 bits. At start-up fatal must not
    // return, and the callers below count on that.
    auto problem = [&](int n) {
        std::string message = "Installation problem - KivGetOS not located (" + std::to_string(n) + ").";
        if (atStartUp) fatal(message);
        inform(message);
    };
    // Asks the platform for the folder instead of using startFolder_, which load has not set yet
    // when it makes its call.
    std::string folder = kiv::platform::startFolder();
    if (!kiv::FileExists(kiv::inFolder(folder, kProbeProgram))) {
        problem(1);
        return {};
    }
    // The answer file is read straight afterwards, so this depends on ExecCmd waiting until the
    // probe has ended.
    kiv::launch::ExecCmd(kProbeProgram, kiv::launch::kExecCmdSilent);
    auto lines = kiv::platform::readLines(kiv::inFolder(folder, "KIVGETOS.TXT"));
    if (!lines) {
        problem(2);
        return {};
    }
    kiv::tools::ProbeAnswer answer = kiv::tools::parseProbeAnswer(*lines);
    // The bits are checked for help alone, because the start-up result does not contain them.
    if (!atStartUp && answer.bits != "32" && answer.bits != "64") {
        problem(3);
        return {};
    }
    // Start-up gets the bare code for the panel height. Help gets the code with the bits, such as
    // W7/64, which it compares as one text.
    return answer.osCode + (atStartUp ? "" : "/" + answer.bits);
}

// Takes the closing words for the path button from the caller, since they depend on which folder
// the next push would choose. Must be called after outputFolder_ changes, or both tips would name
// the old folder.
void DecomPanel::setOutputToolTips(const char* pathTip) {
    form_["cmdPath"].setToolTip("Current output path is " + withoutLast(outputFolder_) + pathTip);
    form_["cmdRun"].setToolTip("Output files DECnnnnn.MUS are generated in the " + withoutLast(outputFolder_) +
                               " directory.");
}

// Serves start-up and also pathClick, which calls it to return to the SCORE folder. The control
// file is read again each time, so a changed SCOREPATH takes effect then, and a file that has gone
// missing ends the program even in mid-session.
void DecomPanel::KivInitialize() {
    auto lines = kiv::platform::readLines(kiv::inFolder(startFolder_, "KIVCNTRL.INI"));
    if (!lines) fatal("Failed to open KIVCNTRL.INI. Hit OK to terminate");
    scoreProgram_ = scoreProgramPath(*lines);
    scoreFolder_ = folderOf(scoreProgram_);
    outputFolder_ = scoreFolder_;
    setOutputToolTips(" - push to change to same as input.");
}

void DecomPanel::getProfile() {
    std::string path = kiv::inFolder(startFolder_, "KIVSPLIT.PRO");
    auto lines = kiv::platform::readLines(path);
    // The dereference below relies on fatal not returning.
    if (!lines) fatal("Logical error reading KIVSPLIT profile. Expected:\r\n" + path);
    profile_ = readDecomProfile(*lines);
    // This box is for display: the run takes the left barline from profile_, but reads the
    // multiple-barline choice from its check box so that the user can change it.
    form_["txtLeftBarline"].setText(profile_.leftBarline);
    form_["chkMultipleBarline"].setValue(profile_.multipleBarline ? 1 : 0);
}

void DecomPanel::readWorkFile() {
    std::string path = kiv::inFolder(startFolder_, kWorkFile);
    if (!kiv::FileExists(path))
        fatal(
            "KivSplit creates a file which is a prerequisite for KivDecom.\r\n"
            "This file, $IV$PLIT.WRK is missing.\r\n\r\n"
            "Note that KivDecom cannot be executed by itself but must be called by KivSplit.");
    auto text = kiv::platform::readFile(path);
    if (!text) fatal("Names file $IV$PLIT.WRK could not be opened for input.");
    // The checks after this line guard what follows: front() and back() need at least one file,
    // and a staff count of up to 99 still fits the 100 rows numbered from 0.
    work_ = readWorkList(*text);
    if (work_.files.empty())
        fatal(
            "KivSplit creates a file which is a prerequisite for KivDecom.\r\n"
            "This file, $IV$PLIT.WRK is incomplete. KivSplit apparently did\r\n"
            "not extract any files. Check the KivSplit report.");
    // The staff tables of the pages hold staves 1 to 99.
    if (work_.staffCount > kStaffRows - 1) fatal("Staff number above 99 not supported: " + path);
    form_["txtNumberOfFiles"].setText(std::to_string(work_.files.size()));
    form_["txtFirstName"].setText(work_.files.front());
    form_["txtLastName"].setText(work_.files.back());
}

// The box is locked, so its number is changed through this prompt. A cancelled prompt is treated
// as empty text, and text that is not numeric leaves the old number in place.
void DecomPanel::barsPerOutputClick() {
    auto answer = kiv::platform::inputBox("Number of bars per output file.");
    std::string text = answer.value_or("");
    if (!kiv::isNumericText(text)) return inform("Input must be numeric.");
    // Rounds before testing the range, so 99.4 is taken as 99, while 0.3 becomes 0 and is replaced
    // by 4.
    double n = kiv::roundHalfEven(kiv::vbVal(text));
    if (n < 1 || n > 99) {
        inform("Invalid input. Assumed 4");
        n = 4;
    }
    form_["txtBarsPerOutput"].setText(std::to_string(static_cast<int>(n)));
}

void DecomPanel::pathClick() {
    // The button switches between two folders. With any other folder than that of SCORE in use, it
    // goes back by way of KivInitialize, which also resets the tips; otherwise it takes the folder
    // of the first input file.
    if (outputFolder_ != folderOf(scoreProgram_)) return KivInitialize();
    outputFolder_ = folderOf(work_.files.front());
    setOutputToolTips(" - push to change back to SCORE directory.");
}

void DecomPanel::runClick() {
    // Checked at each run and not at load, because the output folder may have been switched and
    // earlier runs may have added pages to it.
    if (auto clash = inputIsAPage(work_.files, outputFolder_))
        return inform(kiv::platform::replacesInputText(clash->output, clash->input) +
                      "\r\nChoose the other output path.");
    // The options are read from the panel at this moment, so changes made since the last run
    // count. The staff count is the largest in the work file, whichever input it came from.
    PageOptions options{static_cast<int>(kiv::vbVal(form_["txtBarsPerOutput"].text())), work_.staffCount,
                        profile_.leftBarline, form_["chkMultipleBarline"].value() == 1, outputFolder_};
    RunResult result;
    {
        // The pointer and the locks last for this block and are released even if the run throws.
        // The block closes before cmdScore gets its new state below, so that state is set on an
        // unlocked control.
        kiv::forms::BusyPointer busy;
        // The pages are read as the run goes: Run, the path, the count and Return rest till it ends.
        kiv::forms::ControlsLocked locked(form_, {"cmdRun", "cmdPath", "txtBarsPerOutput", "cmdScore", "Command2"});
        result = runDecombine(*bars_, options, [](const std::string& text) { inform(text); });
    }
    // Both tests are needed: a DEC00001.MUS left by an earlier run would pass the second one
    // although this run wrote nothing.
    bool written = result.pagesWritten > 0 && kiv::FileExists(outputFolder_ + "DEC00001.MUS");
    // The button also needs the SCORE program itself to be on disk, so pages can be written and
    // the button still stay off.
    form_["cmdScore"].setEnabled(written && kiv::FileExists(scoreProgram_));
    form_["cmdScore"].setCaption("SCORE DEC00001.MUS");
    form_["Label4"].setCaption(resultLine(result, outputFolder_));
    form_["Label4"].setEnabled(written);
}

void DecomPanel::scoreClick() {
    // The starter splits its command text at commas: a folder holding one would change what it opens.
    if (kiv::refusedForComma("KIVSCORE.EXE", outputFolder_)) return;
    // Opens the first page, the file whose presence runClick tested before enabling the button.
    // The folder already ends in "\", so the name follows directly.
    kiv::launch::ExecCmd("KIVSCORE.EXE " + outputFolder_ + "DEC00001.MUS,,", kiv::launch::kExecCmdSilent);
}

void DecomPanel::Help(const std::string& keyword) {
    std::string platform = probeOsCode(false);
    // An empty answer means that probeOsCode has already shown its message, so nothing more is
    // said here.
    if (platform.empty()) return;
    if (platform == "W7/64")
        return inform(
            "The WINHELP program has been discontinued by MicroSoft for Windows 7-64.\r\n"
            "Refer to user guides for specific explanation or contact development.");
    // The help file at the keyword, as the common dialog shows it: the help viewer with "-k".
    kiv::launch::ExecCmd("WINHELP.EXE -k " + keyword + " " + kiv::inFolder(startFolder_, "KIVCNTRL.HLP"),
                         kiv::launch::kExecCmdSilent);
}

}  // namespace kivdecom
