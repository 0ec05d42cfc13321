/*
 * Builds the definition of the bar panel's window as one flat list of controls. Small helpers make
 * a button, menu or legend row or change one property of a control, and barForm strings them
 * together in stacking and menu order. The panel finds the controls again by name, so a name
 * changed here must change there too. Many start hidden or disabled and wait for the panel to turn
 * them on.
 */
#include "control/bars/bar_form.h"

#include "control/bars/page_picture.h"

#include <string>
#include <vector>

namespace kiv::bars {
namespace {

using forms::ControlDef;
using forms::Kind;

// Every button gets the same height of 315; only place, width and the enabled state differ.
ControlDef button(const char* name, const char* caption, int left, int top, int width, bool enabled = true) {
    // clang-format off
    return {.kind = Kind::Button, .name = name, .caption = caption, .left = left, .top = top, .width = width,
            .height = 315, .enabled = enabled};
    // clang-format on
}

// Like tipped and in, this takes the control by value and returns the changed copy, so the calls
// can be nested: hidden(tipped(button(...), tip)).
ControlDef hidden(ControlDef c) {
    c.visible = false;
    return c;
}

ControlDef tipped(ControlDef c, const char* tip) {
    c.toolTip = tip;
    return c;
}

// A contained control is placed relative to its container: a legend sample at left 120 lies inside
// a frame that itself stands at left 3000.
ControlDef in(ControlDef c, const char* container) {
    c.container = container;
    return c;
}

// An empty container puts the menu in the menu bar; otherwise it names the parent menu.
ControlDef menu(const char* name, const char* caption, const char* container = "", bool enabled = true) {
    return {.kind = Kind::Menu, .name = name, .caption = caption, .enabled = enabled, .container = container};
}

// A sample box of the colour legend with its explanation.
void legendRow(std::vector<ControlDef>& c, int row, const char* sample, int back, int fore, const char* text) {
    // Rows lie 300 apart below a first row at 300, so row 3 is at 1200. The sample ends at 120 +
    // 315 = 435, clear of the text at 600.
    int top = 300 + row * 300;
    // clang-format off
    ControlDef box{.kind = Kind::Label, .name = "lblLegendSample", .index = row, .caption = sample, .left = 120,
                   .top = top, .width = 315, .height = 180, .container = "fraBarColor"};
    // clang-format on
    box.backColor = back;
    box.foreColor = fore;
    box.alignment = 2;
    c.push_back(box);
    // clang-format off
    c.push_back(in({.kind = Kind::Label, .name = "lblLegendText", .index = row, .caption = text, .left = 600,
                    .top = top, .width = 4200, .height = 195},
                   "fraBarColor"));
    // clang-format on
}

}  // namespace

// The five navigation buttons start disabled until the panel knows how many files there are.
// Captions with [...] are placeholders: the panel puts in the number before it shows the button.
forms::FormDef barForm() {
    // clang-format off
    std::vector<ControlDef> c{
        // The page picture lies beneath everything else.
        {.kind = Kind::Picture, .name = "picPage", .left = 0, .top = 0, .width = kBarPanelWidth,
         .height = kBarPanelHeight},
        button("cmdPosBOF", "First", 120, 120, 800, false),
        button("cmdPosPrev", "Prev", 960, 120, 800, false),
        button("cmdPosNxt", "Next", 1800, 120, 800, false),
        button("cmdPosEOF", "Last", 2640, 120, 800, false),
        tipped(button("cmdBarGoto", "Goto", 3480, 120, 800, false), "Click the file to position to."),
        hidden(button("cmdBarShowTop", "Show &top", 4440, 120, 1300)),
        hidden(tipped(button("cmdBarShowNxt", "Show staff [...] as highest", 5860, 120, 2600),
                      "When not all staves can be displayed in one panel, push here to show the lower part.")),
        hidden(button("cmdBarShowOther", "Show &other staff as highest", 8580, 120, 2400)),
        tipped(button("cmdBarDump", "dump", 11040, 120, 540), "This is for debugging only."),
        hidden(button("cmdBarSetStartAt", "Set &renumbering to start at [...]", 120, 500, 3300)),
        {.kind = Kind::Label, .name = "lblBarRenumberOption", .left = 3600, .top = 530, .width = 3000, .height = 255},
        {.kind = Kind::Label, .name = "lblBarRenumberStartsAt", .left = 6720, .top = 530, .width = 3000,
         .height = 255},
        {.kind = Kind::Label, .name = "lblRenumBarStaves", .left = 1500, .top = 1200, .width = 8000, .height = 255},
        hidden({.kind = Kind::ListBox, .name = "lstBarFiles", .left = 1000, .top = 840, .width = 5055,
                .height = 2205}),
        hidden({.kind = Kind::ListBox, .name = "lstBarOther", .left = 4440, .top = 840, .width = 1500,
                .height = 4000}),
        hidden({.kind = Kind::ListBox, .name = "lstBarCues", .left = 1000, .top = 840, .width = 3500,
                .height = 2000}),
        hidden({.kind = Kind::Frame, .name = "fraBarAnalyze", .caption = "Analyzing", .left = 2850, .top = 1400,
                .width = 6000, .height = 1500}),
        in({.kind = Kind::TextBox, .name = "txtBarAnalyze", .left = 120, .top = 300, .width = 5760, .height = 285,
            .locked = true},
           "fraBarAnalyze"),
        in({.kind = Kind::ProgressBar, .name = "ProgressBarAnalyzeBar", .left = 120, .top = 800, .width = 5760,
            .height = 375},
           "fraBarAnalyze"),
        hidden({.kind = Kind::Frame, .name = "fraBarColor", .caption = "Explanation of colors", .left = 3000,
                .top = 1400, .width = 5000, .height = 3100}),
        {.kind = Kind::StatusBar, .name = "StatusBar1", .left = 0, .top = kBarPanelHeight - 300,
         .width = kBarPanelWidth, .height = 300,
         .toolTip = "The status bar shows the position of a barline when moving the cursor over a bar number box."},
    };
    // clang-format on
    legendRow(c, 0, "", kLightGrey, kBlack, "Bar number in file");
    // legendRow adds the sample first and the text second, so c.back() is the text label of row 0.
    // It gets a name of its own because the panel rewrites its caption for each page.
    c.back().name = "lblBarInFile";
    // With its own name the label no longer belongs to the numbered lblLegendText row, so the row
    // index is taken away.
    c.back().index = -1;
    c.back().caption = "Bar number in file (0)";
    // Rows 1 and 2 share a background and differ only in the text colour, which tells generated
    // numbers from the others.
    legendRow(c, 1, "12", kLightGreen, kBlack, "Computed bar number (generated)");
    legendRow(c, 2, "12", kLightGreen, kWhite, "Computed bar number (not generated)");
    legendRow(c, 3, "3", kLightBlue, kBlack, "Page number");
    legendRow(c, 4, "- -", kPink, kBlack, "Preceding barline is not counted");
    legendRow(c, 5, "", kBlue, kBlue, "With rest - cue reference");
    legendRow(c, 6, "", kMagenta, kMagenta, "Without rest - copied cue");
    legendRow(c, 7, "", kRed, kRed, "PageMark (Code14 Par12<>0)");
    // The last legend text ends at 300 + 7 * 300 + 195 = 2595, just above this button at 2640.
    c.push_back(in(button("cmdBarCloseColor", "Close", 3800, 2640, 1000), "fraBarColor"));
    // Each parent menu comes before its entries. Commit alone starts disabled; its three entries
    // are enabled themselves, so the panel switches them all through mnuCommit.
    for (ControlDef m : {
             menu("mnuFile", "&File"),
             menu("mnuBarReturn", "&Return (You did NOT commit!)", "mnuFile"),
             menu("mnuBarExit", "E&xit KIV (You did NOT commit!)", "mnuFile"),
             menu("mnuView", "&View"),
             menu("mnuBarDecrease", "&Decrease vertical size", "mnuView"),
             menu("mnuBarIncrease", "&Increase vertical size", "mnuView"),
             menu("mnuBarSmallest", "&Smallest", "mnuView"),
             menu("mnuBarCompute", "Compute &bars"),
             menu("mnuCommit", "&Commit", "", false),
             menu("mnuBarCommitBC", "Bar numbers and Cue references", "mnuCommit"),
             menu("mnuBarCommitB", "Bar numbers only", "mnuCommit"),
             menu("mnuBarCommitC", "Cue references only", "mnuCommit"),
             menu("mnuHelp", "&Help"),
             menu("mnuBarHelp", "Bar numbering", "mnuHelp"),
             menu("mnuBarColor", "Color explanation", "mnuHelp"),
         })
        c.push_back(m);
    // clang-format off
    return {.name = "frmBar", .caption = "KIV Bar number analysis", .clientWidth = kBarPanelWidth,
            .clientHeight = kBarPanelHeight, .controls = c};
    // clang-format on
}

}  // namespace kiv::bars
