/*
 * Builds the window definitions of the cleaner's four phases as plain data: control positions,
 * texts and starting states, with no event handling. Each builder fills a FormDef and passes it
 * through one sizing helper, which turns the wanted outer size into a client area. The builders
 * share no mutable state and can be called in any order, each call giving a fresh definition.
 * Phases 1 to 3 share one outer size and keep Cancel and Continue in the same place, so the
 * buttons do not move from one phase to the next; phase 4 has a size of its own.
 */
#include "clean_forms.h"

#include "platform/forms/palette.h"

namespace kivclean {
namespace forms = kiv::forms;
using forms::Kind;

namespace {

using kiv::forms::kLightCyan;
using kiv::forms::kPaleGreen;
using kiv::forms::kPaleYellow;
using kiv::forms::kRed;
// Outer width of phases 1 to 3. Their rightmost controls end at 8655 (120 + 8535, or 7440 + 1215),
// so 345 remains for the right margin and the window frame together. A narrower value eats into
// that margin first.
constexpr int kWidth = 9000;

// Takes the outer size a window should have and gives back the definition with the client size
// that yields it. The definition comes in by value, so the caller's copy is untouched, and any
// border or client size already in it is overwritten.
forms::FormDef sized(forms::FormDef def, int width, int height) {
    // Set before the two lines below, since the frame is measured from the definition itself and
    // must be measured with the border the window will have.
    def.border = forms::Border::FixedDialog;
    // The frame comes off the outer size: were it 90 wide, an outer width of 9000 would leave a
    // client width of 8910. Control positions are not scaled, so a thicker frame costs room at the
    // right and bottom.
    def.clientWidth = width - forms::frameWidth(def);
    def.clientHeight = height - forms::frameHeight(def);
    return def;
}

}  // namespace

// txtDrag is a hint laid over List1: it spans 1200 to 7575 inside the list's 120 to 8655, centred
// across it, and covers rows for as long as it is visible. The list is sorted, so a row's index
// does not tell when its name was added. Delete selected, Clear list and Continue start disabled
// and have to be enabled once there are names to act on. "[...]" in lblNamesInList is literal
// text; nothing here puts a number in it. The check box concerns the end of the next phase, not of
// this one.
forms::FormDef phase1Form() {
    // clang-format off
    return sized({.name = "frmKivClean", .caption = "KivClean - ", .controls = {
        {.kind = Kind::Label, .name = "Label1", .caption = "Phase 1 - Drag filenames to the list - or press 'Select file(s)'",
         .left = 120, .top = 120, .width = 6000, .height = 255},
        {.kind = Kind::Button, .name = "cmdSelectFiles", .caption = "Select file(s)", .left = 120, .top = 480,
         .width = 1815, .height = 375},
        {.kind = Kind::Button, .name = "cmdUserGuide", .caption = "Online User Guide", .left = 6840, .top = 480,
         .width = 1815, .height = 375},
        {.kind = Kind::ListBox, .name = "List1", .left = 120, .top = 960, .width = 8535, .height = 3900, .sorted = true},
        {.kind = Kind::TextBox, .name = "txtDrag", .caption = "Drag filename(s) to the white area or press 'Select file(s)'",
         .left = 1200, .top = 2640, .width = 6375, .height = 375, .locked = true, .backColor = kLightCyan,
         .alignment = 2},
        {.kind = Kind::Label, .name = "lblNamesInList", .caption = "[...] names in list", .left = 120, .top = 4920,
         .width = 3000, .height = 255},
        {.kind = Kind::Button, .name = "cmdDeleteSelected", .caption = "Delete selected", .left = 3240, .top = 4920,
         .width = 1575, .height = 375, .enabled = false},
        {.kind = Kind::Button, .name = "cmdClearList", .caption = "Clear list", .left = 4920, .top = 4920,
         .width = 1575, .height = 375, .enabled = false},
        {.kind = Kind::CheckBox, .name = "chkAudiblePhase2End", .caption = "Audible phase 2 end", .left = 120,
         .top = 5520, .width = 2535, .height = 255, .value = 1},
        {.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 6120, .top = 5520, .width = 1215,
         .height = 375},
        {.kind = Kind::Button, .name = "cmdContinue", .caption = "Continue", .left = 7440, .top = 5520,
         .width = 1215, .height = 375, .enabled = false},
    }}, kWidth, kPhaseHeight);
    // clang-format on
}

// The four list boxes are the columns of one table, with equal top and height and 105 between
// neighbours. They are separate controls, so an entry must be added to all four at the same index,
// and sorting just one would mix up the rows. Controls with container "Frame1" are placed from the
// frame's corner: Label3 at top 300 appears at 3600 + 300 = 3900 on the form. Renaming the frame
// means changing those strings too. Value boxes start 30 above their labels and are 30 taller, so
// both end on the same line.
forms::FormDef phase2Form() {
    // clang-format off
    forms::FormDef def{.name = "frmKivCleanPhase2", .caption = "KivClean - Phase 2", .controls = {
        {.kind = Kind::Label, .name = "Label1", .caption = "Phase 2 - Collect directories and subdirectories on drive",
         .left = 120, .top = 120, .width = 5400, .height = 255},
        {.kind = Kind::TextBox, .name = "txtDrive", .left = 5640, .top = 90, .width = 975, .height = 285, .locked = true},
        {.kind = Kind::Label, .name = "Label8", .caption = "Number of files for which to find duplicates:", .left = 120,
         .top = 480, .width = 4200, .height = 255},
        {.kind = Kind::TextBox, .name = "txtDuplicates", .left = 4440, .top = 450, .width = 975, .height = 285,
         .locked = true},
        {.kind = Kind::Label, .name = "Label2", .caption = "Drive", .left = 120, .top = 840, .width = 735, .height = 255},
        {.kind = Kind::Label, .name = "Label4", .caption = "Filename without path prefix", .left = 960, .top = 840,
         .width = 3495, .height = 255},
        {.kind = Kind::Label, .name = "Label6", .caption = "Length", .left = 4560, .top = 840, .width = 1335, .height = 255},
        {.kind = Kind::Label, .name = "Label7", .caption = "Stamp", .left = 6000, .top = 840, .width = 2655, .height = 255},
        {.kind = Kind::ListBox, .name = "List1", .left = 120, .top = 1080, .width = 735, .height = 2400,
         .backColor = kPaleYellow},
        {.kind = Kind::ListBox, .name = "List2", .left = 960, .top = 1080, .width = 3495, .height = 2400,
         .backColor = kPaleYellow},
        {.kind = Kind::ListBox, .name = "List3", .left = 4560, .top = 1080, .width = 1335, .height = 2400,
         .backColor = kPaleYellow},
        {.kind = Kind::ListBox, .name = "List4", .left = 6000, .top = 1080, .width = 2655, .height = 2400,
         .backColor = kPaleYellow},
        {.kind = Kind::Frame, .name = "Frame1", .caption = "Progress", .left = 120, .top = 3600, .width = 8535,
         .height = 1095},
        {.kind = Kind::Label, .name = "Label3", .caption = "Collected directories and subdirectories:", .left = 120,
         .top = 300, .width = 4200, .height = 255, .container = "Frame1"},
        {.kind = Kind::TextBox, .name = "txtCountDirs", .left = 4440, .top = 270, .width = 1455, .height = 285,
         .container = "Frame1", .locked = true, .foreColor = kRed},
        {.kind = Kind::Label, .name = "Label5", .caption = "Time it took to collect this information:", .left = 120,
         .top = 660, .width = 4200, .height = 255, .container = "Frame1"},
        {.kind = Kind::TextBox, .name = "txtTotalTime", .left = 4440, .top = 630, .width = 1455, .height = 285,
         .container = "Frame1", .locked = true},
        {.kind = Kind::CheckBox, .name = "chkAudiblePhase3End", .caption = "Audible phase 3 end", .left = 120,
         .top = 5520, .width = 2535, .height = 255, .value = 1},
        {.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 6120, .top = 5520, .width = 1215,
         .height = 375},
        {.kind = Kind::Button, .name = "cmdContinue", .caption = "Continue", .left = 7440, .top = 5520,
         .width = 1215, .height = 375, .enabled = false},
    }};
    // clang-format on
    return sized(def, kWidth, kPhaseHeight);
}

// The run of spaces in Label2's caption is the room for txtNumber, which lies over the label from
// 480 to 1935; a changed wording or font has to keep that gap. The progress bar runs from 0 to 100
// whatever the number of folders, so a position must be scaled to it: folder 50 of 200 is 25.
// Control names hold within one form only: Label4 is a column heading in phase 2 but the caption
// of the duplicates count here.
forms::FormDef phase3Form() {
    // clang-format off
    forms::FormDef def{.name = "frmKivCleanPhase3", .caption = "KivClean - Phase 3", .controls = {
        {.kind = Kind::Label, .name = "Label1", .caption = "Phase 3 - Search for identical files in drive", .left = 120,
         .top = 120, .width = 4800, .height = 255},
        {.kind = Kind::TextBox, .name = "txtDrive", .left = 5040, .top = 90, .width = 975, .height = 285, .locked = true},
        {.kind = Kind::Label, .name = "Label4", .caption = "Number of files for which to find duplicates:", .left = 120,
         .top = 480, .width = 4200, .height = 255},
        {.kind = Kind::TextBox, .name = "txtDuplicates", .left = 4440, .top = 450, .width = 975, .height = 285,
         .locked = true},
        {.kind = Kind::Label, .name = "Label2", .caption = "in                             (sub)directories.",
         .left = 120, .top = 840, .width = 4800, .height = 255},
        {.kind = Kind::TextBox, .name = "txtNumber", .left = 480, .top = 810, .width = 1455, .height = 285,
         .locked = true},
        {.kind = Kind::Frame, .name = "Frame1", .caption = "Currently processing", .left = 120, .top = 1320,
         .width = 8535, .height = 1815},
        {.kind = Kind::Label, .name = "Label3", .caption = "Folder number", .left = 120, .top = 300, .width = 1455,
         .height = 255, .container = "Frame1"},
        {.kind = Kind::TextBox, .name = "txtCount", .left = 1680, .top = 270, .width = 1455, .height = 285,
         .container = "Frame1", .locked = true},
        {.kind = Kind::TextBox, .name = "txtCurrentFolder", .left = 120, .top = 720, .width = 8295, .height = 285,
         .container = "Frame1", .locked = true},
        {.kind = Kind::ProgressBar, .name = "ProgressBar1", .left = 120, .top = 1200, .width = 8295, .height = 255,
         .container = "Frame1", .min = 0, .max = 100},
        {.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 6120, .top = 5520, .width = 1215,
         .height = 375},
        {.kind = Kind::Button, .name = "cmdContinue", .caption = "Continue", .left = 7440, .top = 5520,
         .width = 1215, .height = 375, .enabled = false},
    }};
    // clang-format on
    return sized(def, kWidth, kPhaseHeight);
}

// The file box, the list and the Exit button all end at 13815, so a change of width has to move
// them together. txtYouNeed lies over the lower part of ListDelete, from 5640 to 6015 while the
// list reaches 6450, and hides the rows beneath it until it is taken away. Both delete buttons
// start disabled, while Next and Exit are usable at once. The tool tip promises the user that
// Delete and Next asks for no confirmation, so its text and the button's handler must change
// together.
forms::FormDef phase4Form() {
    // clang-format off
    forms::FormDef def{.name = "frmKivCleanPhase4", .caption = "KivClean - Phase 4", .controls = {
        {.kind = Kind::Label, .name = "Label1", .caption = "Phase 4 - Presenting files for deletion", .left = 120,
         .top = 120, .width = 3135, .height = 255},
        {.kind = Kind::Label, .name = "Label2", .caption = "File", .left = 4200, .top = 120, .width = 375, .height = 255},
        {.kind = Kind::TextBox, .name = "txtFileNumber", .left = 4620, .top = 90, .width = 735, .height = 285,
         .locked = true},
        {.kind = Kind::Label, .name = "Label3", .caption = "of", .left = 5460, .top = 120, .width = 255, .height = 255},
        {.kind = Kind::TextBox, .name = "txtDuplicates", .left = 5760, .top = 90, .width = 735, .height = 285,
         .locked = true},
        {.kind = Kind::Button, .name = "cmdFullScreen", .caption = "Full screen", .left = 6840, .top = 120,
         .width = 1215, .height = 255},
        {.kind = Kind::Button, .name = "cmdNormal", .caption = "Normal screen", .left = 8160, .top = 120,
         .width = 1215, .height = 255},
        {.kind = Kind::Label, .name = "Label4", .caption = "Current file:", .left = 120, .top = 600, .width = 915,
         .height = 255},
        {.kind = Kind::TextBox, .name = "txtCurrentFile", .left = 1080, .top = 550, .width = 12735, .height = 285,
         .locked = true},
        {.kind = Kind::Label, .name = "Label5", .caption = "Select for deletion", .left = 120, .top = 1080,
         .width = 1815, .height = 255},
        {.kind = Kind::ListBox, .name = "ListDelete", .left = 120, .top = 1320, .width = 13695, .height = 5130,
         .multiSelect = 2},
        {.kind = Kind::TextBox, .name = "txtYouNeed",
         .caption = "You need to click the files to be deleted. The current file is NOT deleted.", .left = 840,
         .top = 5640, .width = 12255, .height = 375, .locked = true, .backColor = kPaleGreen, .alignment = 2},
        {.kind = Kind::Button, .name = "cmdDeselectAll", .caption = "Deselect all", .left = 120, .top = 6600,
         .width = 1215, .height = 375},
        {.kind = Kind::Label, .name = "Label6", .caption = "Total space to be deleted:", .left = 3000, .top = 6750,
         .width = 1815, .height = 255},
        {.kind = Kind::TextBox, .name = "txtTotalToBeDeleted", .caption = "0", .left = 4920, .top = 6720,
         .width = 2055, .height = 285, .locked = true},
        {.kind = Kind::Button, .name = "cmdDelNext", .caption = "Delete and Next", .left = 7920, .top = 6600,
         .width = 1575, .height = 375, .toolTip = "This button does not ask for confirmation ", .enabled = false},
        {.kind = Kind::Button, .name = "cmdDelete", .caption = "Delete selection", .left = 9600, .top = 6600,
         .width = 1575, .height = 375, .enabled = false},
        {.kind = Kind::Button, .name = "cmdNext", .caption = "Next", .left = 11280, .top = 6600, .width = 1215,
         .height = 375},
        {.kind = Kind::Button, .name = "cmdExit", .caption = "Exit", .left = 12600, .top = 6600, .width = 1215,
         .height = 375},
    }};
    // clang-format on
    return sized(def, kPhase4Width, kPhase4Height);
}

}  // namespace kivclean
