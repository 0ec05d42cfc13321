/*
 * Describes the KivSkore panel as data: one form definition that lists the buttons, labels, text
 * boxes, frames, lists and menus with their captions, places and starting state. Controls are tied
 * to a frame or a menu by name, and the client size is worked out last, from the panel size and
 * the finished definition. No handler is attached and no text box receives a path or suffix here,
 * so a control added to the list gets a look and a place but no behaviour.
 */
#include "skore_form.h"

#include "platform/forms/palette.h"

namespace kivskore {
namespace forms = kiv::forms;
using forms::Kind;

// Builds a new definition on each call and keeps nothing between calls. A container has to repeat
// the name of a frame or menu in the list exactly, as plain strings are the only link; renaming
// fraScorlas, for example, means changing each control that names it. Places inside a frame count
// from that frame: txtScorePath has top 300 in cmdScoreFrame1 at top 1020, which puts it at about
// 1320 on the panel, and its lower edge at 615 stays within the frame's height of 735. Moving a
// frame therefore moves its contents along.
forms::FormDef skoreForm() {
    // Shared by lstLinks and lstPrintScr, where a fixed-width font keeps columns of text lined up;
    // lstFileData keeps the default font. These lists start hidden and lie over other controls:
    // lstPrintScr has the same top left corner as cmdDraw, and its lower edge, 2460 + 2055 = 4515,
    // is also that of the Scorlas frame. lblWait, cmdScorlasIndividual and fraScoreEngine start
    // hidden too, and cmdScoreAfterPage starts disabled. In the entries below, the named fields
    // must follow the order in which the struct declares them, or the code does not compile.
    const char* courier = "Courier New";
    // clang-format off
    forms::FormDef def{
        .name = "frmSkore",
        .caption = "KivSkore",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Button, .name = "cmdScoreSelect", .caption = "&Select file(s)", .left = 120, .top = 120,
             .width = 1575, .height = 495,
             .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
            {.kind = Kind::Button, .name = "cmdScoreView", .caption = "&View names", .left = 1800, .top = 120,
             .width = 1455, .height = 495},
            {.kind = Kind::Button, .name = "cmdScorePop", .caption = "&Pop name", .left = 3360, .top = 120,
             .width = 1215, .height = 495, .toolTip = "Removes top name from Names file."},
            {.kind = Kind::Label, .name = "Label3", .caption = "?", .left = 4620, .top = 240, .width = 135,
             .height = 255,
             .toolTip = "Button enabled when more than 1 file sected. It removes the top file from the names file."},
            {.kind = Kind::Button, .name = "cmdPush", .caption = "Push", .left = 4860, .top = 120, .width = 855,
             .height = 495,
             .toolTip = "Add a previous filename to the beginning of the Names file. No action if that file does "
                        "not exist."},
            {.kind = Kind::Button, .name = "cmdMinus", .caption = "-", .left = 5820, .top = 120, .width = 495,
             .height = 495,
             .toolTip = "Subtract one from numeric part in the filename until that file exists. Changes the names "
                        "file."},
            {.kind = Kind::Button, .name = "cmdPlus", .caption = "+", .left = 6360, .top = 120, .width = 495,
             .height = 495,
             .toolTip = "Bump numeric part of first filename until that file exists. Changes the names file."},
            {.kind = Kind::Label, .name = "Label2", .caption = "?", .left = 6900, .top = 240, .width = 135,
             .height = 255,
             .toolTip = "- and + buttons are enabled when ONE file is selected. These buttons move to the nearest "
                        "file (numeric part)."},
            {.kind = Kind::Label, .name = "lblWait", .caption = "Searching for file... Click here to cancel",
             .left = 120, .top = 720, .width = 4455, .height = 255, .visible = false, .foreColor = kiv::forms::kRed},
            {.kind = Kind::Frame, .name = "cmdScoreFrame1", .caption = "Full path of first filename in Names file",
             .left = 120, .top = 1020, .width = 8820, .height = 735},
            {.kind = Kind::TextBox, .name = "txtScorePath", .left = 120, .top = 300, .width = 8580, .height = 315,
             .container = "cmdScoreFrame1", .locked = true},
            {.kind = Kind::Button, .name = "cmdScoreScore", .caption = "SCORE", .left = 120, .top = 1860,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdScoreFilename", .caption = "SCORE [...]", .left = 1440, .top = 1860,
             .width = 2655, .height = 495},
            {.kind = Kind::Button, .name = "cmdScoreIndividual", .caption = "SCORE [select]", .left = 4200,
             .top = 1860, .width = 1815, .height = 495,
             .toolTip = "Drop a file name here to rapidly start Score. The Names file is NOT modified."},
            {.kind = Kind::Button, .name = "cmdScoreAfterPage", .caption = "SCORE [...]", .left = 6120, .top = 1860,
             .width = 2820, .height = 495, .enabled = false},
            {.kind = Kind::Button, .name = "cmdScorePage", .caption = "PAGE", .left = 120, .top = 2460,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdDraw", .caption = "DRAW", .left = 1440, .top = 2460, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdJust", .caption = "JUST", .left = 2760, .top = 2460, .width = 1215,
             .height = 495},
            {.kind = Kind::Label, .name = "Label5", .caption = "Currently linked?", .left = 4200, .top = 2580,
             .width = 1695, .height = 255},
            {.kind = Kind::Frame, .name = "fraScorlas", .caption = "Scorlas", .left = 120, .top = 3060,
             .width = 5775, .height = 1455,
             .toolTip = "The path for PRINT.SCR is (1) the local path as indicated by the NAMES file contents, (2) "
                        "the SCORE/SCOR4 path."},
            {.kind = Kind::Button, .name = "cmdScorePrint", .caption = "SCORLAS", .left = 120, .top = 300,
             .width = 1215, .height = 495, .toolTip = "Note that Keyboard simulation is restricted to XP with QWERTY "
                                                      "keyboard. ",
             .container = "fraScorlas"},
            {.kind = Kind::Button, .name = "cmdScorlasIndividual", .caption = "Devt. indiv.", .left = 1440,
             .top = 300, .width = 1215, .height = 495,
             .toolTip = "Rather than passing the names file to SCORLAS, it will run each file separately - this "
                        "avoids output naming problems. Keyboard simulation is assumed.",
             .visible = false, .container = "fraScorlas"},
            {.kind = Kind::CheckBox, .name = "chkAutomaticEPS", .caption = "Keyboard simulation", .left = 2760,
             .top = 360, .width = 2415, .height = 255,
             .toolTip = "Make EPS files. Requires that you have set PRINT.SCR. Do NOT touch the keyboard while "
                        "SCORLAS is busy. Wait until back in KIV (this can take a while)",
             .container = "fraScorlas"},
            {.kind = Kind::Label, .name = "Label4", .caption = "?", .left = 5400, .top = 360, .width = 135,
             .height = 255, .container = "fraScorlas"},
            {.kind = Kind::Label, .name = "Label1", .caption = "Files per print page", .left = 120, .top = 960,
             .width = 1575, .height = 255, .container = "fraScorlas"},
            {.kind = Kind::TextBox, .name = "txtFilesPerPrintPage", .caption = "1", .left = 1740, .top = 900,
             .width = 495, .height = 315, .container = "fraScorlas", .locked = true},
            {.kind = Kind::Label, .name = "Label6", .caption = "(doesn't work on very fast systems)", .left = 2340,
             .top = 960, .width = 3255, .height = 255, .container = "fraScorlas"},
            {.kind = Kind::Frame, .name = "Frame2", .caption = "Initial folder (current directory when executing PAGE)",
             .left = 120, .top = 4620, .width = 5775, .height = 675, .toolTip = "Set this as a global option. "},
            {.kind = Kind::TextBox, .name = "txtScoreInitial", .left = 120, .top = 270, .width = 5535, .height = 315,
             .container = "Frame2", .locked = true},
            {.kind = Kind::Frame, .name = "Frame3", .caption = "Prefered suffix (PAGE input)", .left = 6000,
             .top = 4620, .width = 2940, .height = 675},
            {.kind = Kind::TextBox, .name = "txtScoreSuffix", .left = 120, .top = 270, .width = 2700, .height = 315,
             .container = "Frame3", .locked = true},
            {.kind = Kind::Frame, .name = "fraScoreEngine", .left = 120, .top = 5400, .width = 7335, .height = 495,
             .visible = false},
            {.kind = Kind::Label, .name = "Label7",
             .caption = "Since ScoreEngine is linked to KIV, calls to Score are dynamically replaced by calls to "
                        "ScoreEngine.",
             .left = 120, .top = 180, .width = 7095, .height = 255, .toolTip = "Click this text to disallow calling "
                                                                              "ScoreEngine.",
             .container = "fraScoreEngine"},
            {.kind = Kind::Button, .name = "cmdScoreReturn", .caption = "&Return", .left = 7620, .top = 5400,
             .width = 1320, .height = 495},
            {.kind = Kind::ListBox, .name = "lstLinks", .left = 4200, .top = 2880, .width = 4740, .height = 1455,
             .visible = false, .fontName = courier, .fontSize = 8},
            {.kind = Kind::ListBox, .name = "lstPrintScr", .left = 1440, .top = 2460, .width = kPrintScrHintWidth,
             .height = 2055, .visible = false, .fontName = courier, .fontSize = 8},
            {.kind = Kind::ListBox, .name = "lstFileData", .left = 1440, .top = 2400, .width = 3375, .height = 1035,
             .visible = false},
            {.kind = Kind::Menu, .name = "mnuFile", .caption = "&File"},
            {.kind = Kind::Menu, .name = "mnuSelectFiles", .caption = "&Select file(s)", .container = "mnuFile"},
            {.kind = Kind::Menu, .name = "mnuViewNames", .caption = "&View names", .container = "mnuFile"},
            {.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"},
            {.kind = Kind::Menu, .name = "mnuHelp", .caption = "&Help"},
            {.kind = Kind::Menu, .name = "mnuHow", .caption = "How KIV &calls Score, Page, Scorlas",
             .container = "mnuHelp"},
            {.kind = Kind::Menu, .name = "mnuScoreHelp", .caption = "&Score help", .container = "mnuHelp"},
        },
    };
    // clang-format on
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    // The panel constants give the outer size, so the frame is taken off to get the area for
    // controls. The frame functions receive the definition itself, which is why the size is set
    // after the border and the controls are filled in. The area left has to hold the outermost
    // controls: the lower edge of cmdScoreReturn is at 5400 + 495 = 5895 and its right edge at
    // 7620 + 1320 = 8940, the same right edge as cmdScoreFrame1. A control placed further out
    // needs larger panel constants.
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    // Returned by value, so a caller can change its copy without affecting the next call. The
    // captions with [...] and the 1 in txtFilesPerPrintPage are only starting texts; the other
    // text boxes start without one. The text boxes are locked, so the user cannot type into them.
    return def;
}

}  // namespace kivskore
