/*
 * Builds the panel that compares two files, and runs the comparison. Each file has its own button,
 * which takes a click or a drop; both ways lead through the shared EPS frame to chosen, which puts
 * a path in that file's text box. Those two boxes are the only record of the choice, and compare
 * reads them when Run is clicked. It loads both files, passes their bytes to compareTexts, writes
 * the report to the start folder and has the frame show it.
 */
#include "compare_panel.h"

#include "line_comparison.h"

#include "common/eps/eps_lines.h"
#include "common/file_paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/process.h"
#include "platform/text_lines.h"

namespace kivcmpps {
namespace eps = kiv::eps;
namespace fm = kiv::forms;
namespace platform = kiv::platform;
using fm::Event;
using fm::Kind;

namespace {

using kiv::forms::kYellow;
constexpr std::string_view kGuard[] = {"KivCmpPS cannot be run by itself. It requires the KIV Switchboard."};
constexpr const char* kDropTip =
    "A fast way to create a names file is to drop a selection from Explorer to this button.";

// The frame's settings for this tool. Select and view are left empty because the form has two
// select buttons of its own, wired in the constructor, and no view button.
const eps::EpsToolRow kRow{
    .title = "KivCmpPS - Compare EPS files - ",
    .version = eps::VersionStyle::Build,
    .guard = kGuard,
    .placement = eps::Placement::Centred,
    .height = kPanelHeight,
    .iniKeys = eps::kFrameIniKeys,
    .globalKeys = eps::kFrameGlobalKeys,
    .selection = eps::epsSelection(false, false, kiv::eps::kEpsMaximizedViewer, kiv::launch::kExecCmdMaximized),
    .controls = {.select = {}, .view = {}},
};

}  // namespace

// Lays out the controls in twips. The names given here are the keys by which the constructor,
// chosen and compare find the controls, so a renamed control must be changed there too.
fm::FormDef comparePanelForm() {
    fm::FormDef def{
        .name = "frmKivCmpPS",
        .border = fm::Border::FixedDialog,
        .controls =
            {
                {.kind = Kind::Button,
                 .name = "cmdSelectFile1",
                 .caption = "Select file 1",
                 .left = 120,
                 .top = 120,
                 .width = 1815,
                 .height = 495,
                 .toolTip = kDropTip},
                {.kind = Kind::TextBox,
                 .name = "txtCurrentFile1",
                 .left = 2040,
                 .top = 210,
                 .width = 6330,
                 .height = 315,
                 .locked = true,
                 .backColor = kYellow},
                {.kind = Kind::Button,
                 .name = "cmdSelectFile2",
                 .caption = "Select file 2",
                 .left = 120,
                 .top = 720,
                 .width = 1815,
                 .height = 495,
                 .toolTip = kDropTip},
                {.kind = Kind::TextBox,
                 .name = "txtCurrentFile2",
                 .left = 2040,
                 .top = 810,
                 .width = 6330,
                 .height = 315,
                 .locked = true,
                 .backColor = kYellow},
                {.kind = Kind::Frame,
                 .name = "fraCurrentFile",
                 .caption = "[File being processed]",
                 .left = 120,
                 .top = 1440,
                 .width = 8250,
                 .height = 1095,
                 .toolTip = "[See the first EPS file: ...]"},
                {.kind = Kind::Button,
                 .name = "cmdRun",
                 .caption = "Run",
                 .left = 5880,
                 .top = 4800,
                 .width = 1215,
                 .height = 495},
                {.kind = Kind::Button,
                 .name = "cmdReturn",
                 .caption = "Return",
                 .left = 7155,
                 .top = 4800,
                 .width = 1215,
                 .height = 495},
                {.kind = Kind::Menu, .name = "mnuFile", .caption = "&File"},
                {.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"},
                {.kind = Kind::Menu, .name = "mnuHelp", .caption = "&Help"},
            },
    };
    // The frame width and panel height are outer sizes, so the border's share is taken off to get
    // the client area. The border's share is worked out from def itself, so this follows the
    // filling of its fields.
    def.clientWidth = eps::kFrameWidth - fm::frameWidth(def);
    def.clientHeight = kPanelHeight - fm::frameHeight(def);
    return def;
}

// Attaches all the handlers. They hold this, so the panel has to stay at the same address for as
// long as the form can raise events.
ComparePanel::ComparePanel() : frame_(comparePanelForm(), kRow) {
    fm::Form& form = frame_.form();
    for (auto [button, textBox] :
         {std::pair{"cmdSelectFile1", "txtCurrentFile1"}, std::pair{"cmdSelectFile2", "txtCurrentFile2"}}) {
        // The handlers run long after the loop has ended, so they take a copy of this pointer. It
        // points to a string literal, which lasts as long as the program.
        const char* box = textBox;
        form.on(button, Event::Click, [this, box] { frame_.selectFiles([this, box] { chosen(box); }); });
        form.on(button, Event::OLEDragDrop,
                [this, box](fm::EventArgs& e) { frame_.dropFiles(e.files, [this, box] { chosen(box); }); });
    }
    form.on("cmdRun", Event::Click, [this] { compare(); });
    form.on("mnuHelp", Event::Click, [this] { help(); });
    // The check for the help file waits until the frame has started, and then decides whether the
    // Help menu can be used.
    frame_.onLoad([this] {
        frame_.start();
        frame_.form()["mnuHelp"].setEnabled(kiv::FileExists(frame_.paths().helpFile));
    });
}

void ComparePanel::run() { frame_.run(); }

// Called by the frame after a click or a drop. An empty selection leaves the box alone, so an
// earlier choice still stands; of three dropped files, the first goes into the box.
void ComparePanel::chosen(const char* textBox) {
    // Only the first name of the selection counts.
    if (frame_.names().count >= 1) frame_.form()[textBox].setText(frame_.names().names[0]);
}

// Both inputs must be read before the report is written, so a file that will not open leaves the
// report of an earlier run as it was.
void ComparePanel::compare() {
    fm::Form& form = frame_.form();
    std::string file1 = form["txtCurrentFile1"].text();
    std::string file2 = form["txtCurrentFile2"].text();
    if (file1.empty() || file2.empty()) {
        platform::msgBox("Two files must have been selected", platform::Icon::Information);
        return;
    }
    auto bytes1 = platform::readFile(file1);
    if (!bytes1) {
        platform::msgBox("Input file 1 will not open", platform::Icon::Information);
        return;
    }
    auto bytes2 = platform::readFile(file2);
    if (!bytes2) {
        platform::msgBox("Input file 2 will not open", platform::Icon::Information);
        return;
    }
    // Held until the method returns, so it also covers the writing of the report and the call to
    // the viewer.
    fm::BusyPointer busy;
    std::string report = eps::inStartFolder(frame_.paths(), kReport);
    // The two paths are passed only to be named in the report's closing lines; the comparison
    // itself works on the bytes.
    if (platform::writeLines(report, compareTexts(*bytes1, *bytes2, file1, file2).report)) {
        // The viewer is given the bare name, whereas the report was written under its full path in
        // the start folder.
        frame_.viewFile(std::string(kReport));
    } else {
        platform::msgBox("Outout file does not open", platform::Icon::Information);
    }
}

void ComparePanel::help() {
    // The help viewer's keyword lookup in the suite's help file.
    platform::runAndWait("WINHELP.EXE", "-k KIVCMPPS " + frame_.paths().helpFile);
}

}  // namespace kivcmpps
