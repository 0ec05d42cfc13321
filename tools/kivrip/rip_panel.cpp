/*
 * Builds the form and turns its clicks into calls on StaffCopy. A load of the names fills the file
 * fields and qualifies both files, File 1 before File 2; that leaves File 2 in copy_ and switches
 * Copy on. A copy reads the number of staves and the Hi fields back from the controls, so these
 * fields hold state and are not just display. After a copy that passed the staff check, Copy stays
 * off until the names are loaded again.
 */
#include "rip_panel.h"

#include "kivrip_rows.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "common/tools/tool_start.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

#include <cmath>

namespace kivrip {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;
using platform::Icon;

namespace {

constexpr const char* kDropTip =
    "A fast way to create a names file is to drop a selection from Explorer to this button.";

}  // namespace

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef ripForm() {
    // The names are keys: on() and panel_[...] look controls up by them, and qualifyFile and copy
    // build some from a file number, as Frame1 or txtFile2Hi. Positions inside a frame count from
    // the frame. opt12 starts chosen, which fits the two enabled check boxes, while cmdCopy and
    // both SCORE buttons start disabled until code enables them.
    forms::FormDef def{
        .name = "frmKivRip",
        .caption = "[KivRip - vx.xx]",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Button, .name = "cmdScore2", .caption = "SCORE [...]", .left = 6000, .top = 120,
             .width = 2370, .height = 375, .enabled = false},
            {.kind = Kind::CheckBox, .name = "chkEqualDist", .caption = "Equal distance between staves", .left = 120,
             .top = 3480, .width = 3255, .height = 255, .toolTip = "Sets all Code8 Par4 to zero.", .value = 1},
            {.kind = Kind::CheckBox, .name = "chkAdaptBarlines", .caption = "Adapt barlines", .left = 120,
             .top = 3780, .width = 3255, .height = 255,
             .toolTip = "When set, the barlines if longer than the upper staff will be shortened.", .value = 1},
            {.kind = Kind::Button, .name = "cmdScore", .caption = "SCORE [...]", .left = 6000, .top = 1800,
             .width = 2370, .height = 375, .enabled = false},
            {.kind = Kind::TextBox, .name = "txtNumberOfStaves", .caption = "1", .left = 3000, .top = 4200,
             .width = 615, .height = 315, .locked = true},
            {.kind = Kind::Option, .name = "opt21", .caption = "Copy from File 2 top to File 1 bottom",
             .left = 4320, .top = 3780, .width = 4050, .height = 255,
             .toolTip = "Push up File1 staff/staves and put top File2 top staff/staves on bottom of File1. "
                        "Sets all Code8 Par4 to zero."},
            {.kind = Kind::Option, .name = "opt12", .caption = "Copy from File 1 bottom to File 2 top",
             .left = 4320, .top = 3480, .width = 4050, .height = 255, .value = 1},
            {.kind = Kind::Button, .name = "cmdCopy", .caption = "Copy", .left = 4620, .top = 5280, .width = 1215,
             .height = 495, .enabled = false},
            {.kind = Kind::Frame, .name = "Frame2", .caption = "File 2 [...]", .left = 120, .top = 480,
             .width = 8250, .height = 1215},
            {.kind = Kind::TextBox, .name = "txtFile2Hi", .caption = "---", .left = 600, .top = 300, .width = 615,
             .height = 315, .container = "Frame2", .locked = true},
            {.kind = Kind::Label, .name = "Label2", .caption = "Hi", .left = 120, .top = 330, .width = 375,
             .height = 255, .container = "Frame2"},
            {.kind = Kind::TextBox, .name = "txtFile2Lo", .caption = "---", .left = 2400, .top = 300, .width = 615,
             .height = 315, .container = "Frame2", .locked = true},
            {.kind = Kind::Label, .name = "Label4", .caption = "Lo staff", .left = 1440, .top = 330, .width = 855,
             .height = 255, .container = "Frame2"},
            {.kind = Kind::TextBox, .name = "txtFile2", .caption = "At least two filenames must be selected",
             .left = 120, .top = 720, .width = 8010, .height = 315, .container = "Frame2", .locked = true},
            {.kind = Kind::Frame, .name = "Frame1", .caption = "File 1 [...]", .left = 120, .top = 2160,
             .width = 8250, .height = 1215},
            {.kind = Kind::TextBox, .name = "txtFile1Lo", .caption = "---", .left = 2400, .top = 300, .width = 615,
             .height = 315, .container = "Frame1", .locked = true},
            {.kind = Kind::TextBox, .name = "txtFile1Hi", .caption = "---", .left = 600, .top = 300, .width = 615,
             .height = 315, .container = "Frame1", .locked = true},
            {.kind = Kind::TextBox, .name = "txtFile1", .caption = "At least two filenames must be selected",
             .left = 120, .top = 720, .width = 8010, .height = 315, .container = "Frame1", .locked = true},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7155, .top = 5280,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 5895, .top = 5280, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 2040, .top = 5280,
             .width = 1815, .height = 495, .toolTip = "The two first files from the names file are displayed below."},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select files", .left = 120, .top = 5280,
             .width = 1815, .height = 495, .toolTip = kDropTip},
            {.kind = Kind::Label, .name = "Label5", .caption = "Number of staves to copy", .left = 120, .top = 4230,
             .width = 2775, .height = 255},
        },
    };
    // 8580 and kPanelHeight are outer sizes, so the frame is taken off; frameWidth and frameHeight
    // get def, so it is filled first.
    def.clientWidth = 8580 - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

RipPanel::RipPanel() : panel_(ripForm(), kSelection) {
    // The handlers capture this, so a RipPanel must stay where it was built; a moved or copied one
    // would still call the old object.
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { namesLoaded(); });
    forms::Form& form = panel_.form();
    form.on("txtNumberOfStaves", Event::Click, [this] { askStaves(); });
    form.on("opt12", Event::Click, [this] { chooseDirection(); });
    form.on("opt21", Event::Click, [this] { chooseDirection(); });
    form.on("cmdCopy", Event::Click, [this] { copy(); });
    form.on("cmdScore", Event::Click, [this] { showInScore(0); });
    form.on("cmdScore2", Event::Click, [this] { showInScore(1); });
    form.on("cmdHelp", Event::Click,
            [this] { kiv::launch::Help("KivRip", panel_.context().osCode, kiv::launch::kToolHelp); });
}

void RipPanel::load() {
    panel_.fitToPlatform(kPanelHeight);
    kiv::tools::requireCallerToken("KivRip");
    panel_.setTitle("KivRip");
    panel_.takeStartFolder();
    kiv::tools::requireControlSettings(panel_, "KivRip");
    kiv::tools::takeProjectOptions(panel_);
    panel_.loadNames();
    // Cleared last, so a namesLoaded that runs inside loadNames above leaves cmdView as it is;
    // later loads set it.
    starting_ = false;
}

void RipPanel::namesLoaded() {
    const kiv::names::NamesTable& names = panel_.names();
    bool any = names.valid && names.count >= 1;
    if (!starting_) panel_["cmdView"].setEnabled(any);
    // Copy needs two files qualified by this load: a copy never works on what an earlier load left.
    panel_["cmdCopy"].setEnabled(false);
    std::vector<std::string> selected = panel_.selectedNames();
    if (selected.size() >= 1) panel_["txtFile1"].setText(selected[0]);
    // With fewer than two names the method ends here with Copy off and files_ unchanged.
    if (selected.size() < 2) return;
    panel_["txtFile2"].setText(selected[1]);
    files_[0] = selected[0];
    files_[1] = selected[1];
    panel_["cmdCopy"].setEnabled(qualifyFiles());
}

// The order counts: copy_ keeps the table and trailer of the file it qualified last, and both
// directions take File 2 from there. If File 1 has no staves, File 2 is not read, and the false
// result keeps Copy off.
bool RipPanel::qualifyFiles() { return qualifyFile(0) && qualifyFile(1); }

bool RipPanel::qualifyFile(int file) {
    std::string number = std::to_string(file + 1);
    // q.whole is not tested here, so a file read in part can still qualify. StaffCopy looks at
    // that itself before it rewrites a file.
    Qualified q = copy_.qualify(files_[file]);
    panel_["Frame" + number].setCaption("File " + number + " has " + std::to_string(q.items) + " items");
    if (!q.staves.any()) {
        platform::msgBox("There are no staves in File" + number + ".", Icon::Information);
        return false;
    }
    panel_["txtFile" + number + "Lo"].setText(std::to_string(q.staves.lowest));
    panel_["txtFile" + number + "Hi"].setText(std::to_string(q.staves.highest));
    return true;
}

void RipPanel::askStaves() {
    forms::Control& field = panel_["txtNumberOfStaves"];
    std::string answer =
        kiv::trimBlanks(kiv::upperCase(platform::inputBox("Enter number of staves", {}, field.text()).value_or("")));
    // Staff numbers stay whole: a fraction is no number of staves.
    if (!kiv::isNumericText(answer) || std::floor(kiv::vbVal(answer)) != kiv::vbVal(answer)) {
        // 2.5 ends up here as well, since floor makes it 2.
        platform::msgBox("Input is not numeric.", Icon::Information);
        return;
    }
    double value = kiv::vbVal(answer);
    // The range is that of the input field alone; whether a file has that many staves is tested at
    // the copy.
    if (value < 1 || value > 99) {
        platform::msgBox("Input value out of bounds.", Icon::Information);
        return;
    }
    field.setText(kiv::vbPlain(value));
}

// Both options call this, and opt12 alone tells the direction. The two switches matter just to
// copy12: copy21 ignores adaptBarlines and spaces the staves whatever equalDistance says.
void RipPanel::chooseDirection() {
    bool first = panel_["opt12"].value() == 1;
    panel_["chkAdaptBarlines"].setEnabled(first);
    panel_["chkEqualDist"].setEnabled(first);
}

void RipPanel::copy() {
    CopyOptions options{static_cast<float>(kiv::vbVal(panel_["txtNumberOfStaves"].text())),
                        static_cast<float>(kiv::vbVal(panel_["txtFile1Hi"].text())),
                        static_cast<float>(kiv::vbVal(panel_["txtFile2Hi"].text())),
                        panel_["chkAdaptBarlines"].value() == 1, panel_["chkEqualDist"].value() == 1};
    bool first = panel_["opt12"].value() == 1;
    // The same test as the first one in copy12 and copy21; they must agree. With 3 staves asked
    // and a Hi of 2 the copy refuses with a message, no hourglass shows and Copy stays on, so the
    // number can be changed and Copy pressed again.
    bool enoughStaves = first ? options.hi1 >= options.staves : options.hi2 >= options.staves;
    if (enoughStaves) forms::showPointer(forms::kPointerHourglass);
    Copied copied = first ? copy_.copy12(files_[0], files_[1], options) : copy_.copy21(files_[0], options);
    // A copy that went past the staff check, written or refused, needs a new load:
    // the files on disk and the Hi fields may no longer be what was qualified.
    if (enoughStaves) panel_["cmdCopy"].setEnabled(false);
    if (copied.written) {
        std::string number = first ? "2" : "1";
        float hi = first ? options.hi2 : options.hi1;
        // The target grew by the number of staves: a File 2 with Hi 4 that got 2 staves now shows
        // 6.
        panel_["txtFile" + number + "Hi"].setText(kiv::vbPlain(hi + options.staves));
        forms::Control& frame = panel_["Frame" + number];
        // The note is added to the caption qualifyFile wrote; Copy is off by now, so a second note
        // cannot follow before a new load.
        frame.setCaption(frame.caption() + " - " + std::to_string(copied.count) + " items were copied to it");
    }
    // These lines run after a refused copy too, so both files can be opened from then on.
    panel_["cmdScore"].setCaption("SCORE " + kiv::withoutPath(files_[0]));
    panel_["cmdScore2"].setCaption("SCORE " + kiv::withoutPath(files_[1]));
    panel_["cmdScore"].setEnabled(true);
    panel_["cmdScore2"].setEnabled(true);
    forms::showPointer(forms::kPointerDefault);
}

// Runs for the SCORE buttons, which copy enables; Copy itself needs two names, so files_ is filled
// by then.
void RipPanel::showInScore(int file) {
    if (!kiv::FileExists("KIVSCORE.EXE")) {
        platform::fatal("Installation problem - KivScore.EXE not located");
    }
    // The starter's argument is three comma-separated fields: a comma in the path would split it.
    if (files_[file].find(',') != std::string::npos) {
        platform::msgBox("The file's path holds a comma, which the SCORE starter cannot take:\r\n" + files_[file],
                         Icon::Information);
        return;
    }
    // The path is the first field and the two commas leave the others empty, as in KIVSCORE.EXE
    // C:\A.MUS,,
    kiv::launch::ExecCmd("KIVSCORE.EXE " + files_[file] + ",,", kiv::launch::kExecCmdSilent);
}

}  // namespace kivrip
