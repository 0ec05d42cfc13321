/*
 * Describes a window as data: one table of controls with their places, texts and starting states,
 * from which the panel builds its form. Nothing here reacts to a click; XlyrPanel finds the
 * controls by the names given here, so a name changed here has to change there too. A control with
 * a container belongs to the frame or menu of that name, and inside a frame it is placed from the
 * frame's corner: txtCurrentFile at 120, 270 in Frame1 at 120, 720 stands at 240, 990 on the form.
 * Each container comes before its contents in the table.
 */
#include "xlyr_form.h"

#include "platform/forms/palette.h"

namespace kivxlyr {
namespace forms = kiv::forms;
using forms::Kind;

namespace {

using kiv::forms::kPaleYellow;
// One string without line breaks: the neighbouring literals join as they stand, so each piece but
// the last ends in its own blank, and the long runs of blanks set the paragraphs apart. It is the
// caption of lblHelp, which starts invisible and is shown by the Help menu; a click on the label
// hides it again, as the last sentence tells the user. The label runs from 1500 to 4995 twips, the
// same height as the analysis, output and selection frames it covers.
constexpr const char* kHelp =
    "This program creates a Notepad file with lyrics. Optionally it can copy the input files without the lyrics. "
    "Font and size of lyrics need to be specified as global settings for the program to recognize these. Use the "
    "'analyze' function to find out about text items, dashes and extenders which are potentially lyrics.          "
    "For further information see the User Guide.          Click here to make invisible.";

}  // namespace

// The starting state is also the first-run setting: when KIVXLYR.PRO is missing, load writes a
// profile but does not apply it, so the maximum of 20, ALL and sorting by system hold as they
// stand here. With a profile, applyProfile overwrites them. View names, Analyze and Run start
// disabled, and the panel enables them as a selection and then an analysis come in. The text boxes
// are locked: their values come from the selection, the profiles or the panel's questions. Frame5
// is invisible, yet the panel reads and writes its three controls, so they must stay in the table.
forms::FormDef xlyrForm() {
    // clang-format off
    forms::FormDef def{
        .name = "frmKivXlyr",
        .caption = "KivXlyr",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Button, .name = "cmdSelectFiles", .caption = "Select files", .left = 120, .top = 120,
             .width = 1575, .height = 495},
            {.kind = Kind::Button, .name = "cmdViewNames", .caption = "View names", .left = 1800, .top = 120,
             .width = 1575, .height = 495, .enabled = false},
            {.kind = Kind::Frame, .name = "Frame1", .caption = "File being processed", .left = 120, .top = 720,
             .width = 8340, .height = 675},
            {.kind = Kind::TextBox, .name = "txtCurrentFile", .left = 120, .top = 270, .width = 8100, .height = 315,
             .container = "Frame1", .locked = true, .backColor = kPaleYellow},
            {.kind = Kind::Frame, .name = "frmInputControl", .caption = "Analysis", .left = 120, .top = 1500,
             .width = 4095, .height = 1695},
            {.kind = Kind::CheckBox, .name = "chkSpaceAnalyze", .caption = "Replace space within syllable by ' \xB7 '",
             .left = 120, .top = 300, .width = 3855, .height = 255, .container = "frmInputControl"},
            {.kind = Kind::TextBox, .name = "txtMaxSyllable", .caption = "20", .left = 120, .top = 660, .width = 615,
             .height = 315, .container = "frmInputControl", .locked = true},
            {.kind = Kind::Label, .name = "Label5", .caption = "Max syllable length", .left = 840, .top = 720,
             .width = 2175, .height = 255, .container = "frmInputControl"},
            {.kind = Kind::Button, .name = "cmdAnalyze", .caption = "Analyze", .left = 120, .top = 1080,
             .width = 1215, .height = 495, .enabled = false, .container = "frmInputControl"},
            {.kind = Kind::Label, .name = "Label4", .caption = "?", .left = 1440, .top = 1200, .width = 135,
             .height = 255,
             .toolTip = "Push 'Analyze' to see the potential lyrics in the selected files. The button will be "
                        "enabled when input files were selected.",
             .container = "frmInputControl"},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 1800, .top = 1080, .width = 1215,
             .height = 495, .enabled = false, .container = "frmInputControl"},
            {.kind = Kind::Label, .name = "Label7", .caption = "?", .left = 3120, .top = 1200, .width = 135,
             .height = 255,
             .toolTip = "Button enabled when input selected and analysis was run. Also, the number of potential "
                        "syllables must be greater than zero.",
             .container = "frmInputControl"},
            {.kind = Kind::Frame, .name = "Frame2", .caption = "Output control", .left = 4320, .top = 1500,
             .width = 4140, .height = 1695},
            {.kind = Kind::Frame, .name = "Frame5", .caption = "Frame5", .left = 120, .top = 240, .width = 3900,
             .height = 615, .visible = false, .container = "Frame2"},
            {.kind = Kind::CheckBox, .name = "chkCopyNoLyrics", .caption = "Copy input without lyrics to folder",
             .left = 60, .top = 0, .width = 3000, .height = 255, .enabled = false, .container = "Frame5"},
            {.kind = Kind::CheckBox, .name = "chkOverwrite", .caption = "Overwrite", .left = 3060, .top = 0,
             .width = 840, .height = 255, .enabled = false, .container = "Frame5"},
            {.kind = Kind::TextBox, .name = "txtCopyFolder", .caption = "C:\\SCORE", .left = 60, .top = 300,
             .width = 3780, .height = 315, .container = "Frame5", .locked = true},
            {.kind = Kind::Frame, .name = "Frame4", .caption = "Sort report by", .left = 120, .top = 900,
             .width = 3900, .height = 675, .container = "Frame2"},
            {.kind = Kind::CheckBox, .name = "chkCommentReport", .caption = "Commented report", .left = 120,
             .top = 300, .width = 1815, .height = 255, .container = "Frame4"},
            {.kind = Kind::Option, .name = "optSortByRefrain", .caption = "Refrain", .left = 2040, .top = 300,
             .width = 915, .height = 255, .container = "Frame4"},
            {.kind = Kind::Option, .name = "optSortBySystem", .caption = "System", .left = 2940, .top = 300,
             .width = 915, .height = 255, .value = 1, .container = "Frame4"},
            {.kind = Kind::Frame, .name = "Frame3", .caption = "Selection criteria", .left = 120, .top = 3300,
             .width = 8340, .height = 1695},
            {.kind = Kind::TextBox, .name = "txtIncludeRefrains", .caption = "ALL", .left = 120, .top = 300,
             .width = 1815, .height = 315, .container = "Frame3", .locked = true},
            {.kind = Kind::Label, .name = "Label6", .caption = "Include refrains", .left = 2040, .top = 360,
             .width = 1815, .height = 255, .container = "Frame3"},
            {.kind = Kind::TextBox, .name = "txtLyricsSize", .left = 120, .top = 780, .width = 855, .height = 315,
             .container = "Frame3", .locked = true, .backColor = kPaleYellow},
            {.kind = Kind::Label, .name = "Label1", .caption = "Lyrics size", .left = 1080, .top = 840, .width = 1215,
             .height = 255, .container = "Frame3"},
            {.kind = Kind::TextBox, .name = "txtLyricsFont", .left = 120, .top = 1200, .width = 855, .height = 315,
             .container = "Frame3", .locked = true, .backColor = kPaleYellow},
            {.kind = Kind::Label, .name = "Label2", .caption = "Lyrics font", .left = 1080, .top = 1260,
             .width = 1215, .height = 255, .container = "Frame3"},
            {.kind = Kind::TextBox, .name = "txtFontName", .left = 2400, .top = 1200, .width = 4215, .height = 315,
             .container = "Frame3", .locked = true, .backColor = kPaleYellow},
            {.kind = Kind::Label, .name = "Label3", .caption = "?", .left = 6720, .top = 1260, .width = 135,
             .height = 255,
             .toolTip = "These values are defined in the Global settings (Main KIV panel, tab 'Lyrics').",
             .container = "Frame3"},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7245, .top = 5160, .width = 1215,
             .height = 495},
            {.kind = Kind::Label, .name = "lblHelp", .caption = kHelp, .left = 120, .top = 1500, .width = 8340,
             .height = 3495, .visible = false, .backColor = kPaleYellow},
            {.kind = Kind::Menu, .name = "mnuFile", .caption = "File"},
            {.kind = Kind::Menu, .name = "mnuLastReport", .caption = "&Last analysis report", .container = "mnuFile"},
            {.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"},
            {.kind = Kind::Menu, .name = "mnuHelp", .caption = "Help"},
        },
    };
    // clang-format on
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    // The constants are outer sizes and the form wants the inside, so the frame is taken off;
    // frameHeight gets the form itself and so comes after its border and menus are set. The lowest
    // control, cmdReturn, ends at 5160 + 495 = 5655, which leaves 6660 - 5655 = 1005 twips for
    // frame and margin. To the right the controls end at 120 + 8340 = 8460 of 8700. A control
    // placed lower or further right may need the constants raised too.
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kivxlyr
