/*
 * Builds the definition of the editor's window as one flat list of controls, with no behaviour of
 * its own. The tab functions append their controls to that list; a Place says which tab page or
 * frame holds a control, and a frame goes in before the controls inside it. editForm puts the tab
 * control first, calls the tab functions and then adds the controls that stand below the tabs. The
 * run code looks controls up by the names given here, so a control renamed here must be renamed
 * there too.
 */
#include "editor_form.h"

#include "control/services/form_parts.h"
#include "platform/forms/palette.h"

#include <string>
#include <vector>

namespace kiv::editor {
namespace {

using forms::ControlDef;
using forms::Kind;
using namespace forms::parts;

using kiv::forms::kLightYellow;
using kiv::forms::kYellow;
constexpr int kRow = 300;  // twips between rows of a tab

// The name must be that of the tab control editForm adds; page is the position of the tab in
// kTabCaptions.
Place onTab(int page) { return {"tabEdit", page}; }
// The page is 0 because the frame itself carries the tab page; what stands inside goes with its
// frame.
Place in(std::string frame) { return {std::move(frame), 0}; }

// A text box the user types into.
ControlDef typed(std::string name, std::string text, const Place& at, Box b, std::string tip = {}) {
    return placed(Kind::TextBox, std::move(name), std::move(text), at, b, std::move(tip));
}
// A field() box with another background, used for values the program fills in, such as the file
// name during a run.
ControlDef shown(std::string name, const Place& at, Box b, int color, std::string tip = {}) {
    ControlDef c = field(std::move(name), at, b, std::move(tip));
    c.backColor = color;
    return c;
}
// Gives a control its index, so that several controls can share one name and be told apart by
// number, as the boxes txtEditBarInstr 2 to 7 are. It works on its own copy and returns it, so it
// can wrap the call that makes the control.
ControlDef element(ControlDef c, int index) {
    c.index = index;
    return c;
}
ControlDef list(std::string name, const Place& at, Box b, std::vector<std::string> items, std::string tip = {}) {
    ControlDef c = placed(Kind::ListBox, std::move(name), {}, at, b, std::move(tip));
    c.items = std::move(items);
    return c;
}
// A line on the row grid of a tab, rows counted from 0. Row 2 starts at 540 + 2 * 300 = 1140 and,
// being 255 high, ends at 1395, which leaves 45 before row 3.
Box rowBox(int row, int left = 240, int width = 5400) { return {left, 540 + row * kRow, width, 255}; }

// The options share the tab page as one group, and "No action" is the one chosen at first.
void clefTab(std::vector<ControlDef>& c) {
    Place t = onTab(kClefTab);
    c.push_back(option("optEditTtoC", "Change Treble clef (Par5=0) to Choral tenor clef (Par5=.8)", t, rowBox(0)));
    c.push_back(option("optEditCtoT", "Change Choral tenor clef to Treble clef", t, rowBox(1)));
    // This option is narrower than a full row because its sentence goes on in two more controls:
    // it ends at 1740, the value box runs from 1800 to 2400 and the closing label starts at 2520.
    // All three follow row 2, so moving the row means changing the three boxes together.
    c.push_back(option("optEditClef", "Align clefs at ", t, rowBox(2, 240, 1500)));
    c.push_back(clicked("txtClefAlign", "1.25", t, {1800, 540 + 2 * kRow, 600, 285}));
    c.push_back(label("lblClefAlign", "from staff begin", t, {2520, 540 + 2 * kRow, 1500, 255}));
    c.push_back(option("Option5", "No action", t, rowBox(3), true));
    c.push_back(option("optEditBasCleff8va", "Add 8va on Bass clef", t, rowBox(4)));
    // Stands clear of the option rows, the last of which ends at 540 + 4 * 300 + 255 = 1995.
    c.push_back(label("lblEditKeyInstrument", "Instrument id.", t, {240, 2400, 1200, 255}));
    c.push_back(clicked("txtEditKeyInstrument", "ALL", t, {1500, 2380, 900, 285}, "Instrument id. or ALL."));
}

// Boxes inside a frame count from the frame's own corner, not from the tab: the check at 300 in
// the frame at 1900 stands at 2200 on the tab. Moving a frame therefore moves its contents without
// further changes.
void restTab(std::vector<ControlDef>& c) {
    Place t = onTab(kRestTab);
    c.push_back(frame("fraEditRestOne", "Process multibar rest (Par5=-2, Par4=0)", t, {240, 480, 5400, 1300}));
    c.push_back(check("chkEditRestOne", "Par8 = 1 processing", in("fraEditRestOne"), {120, 300, 3000, 255},
                      "Whole rests are only considered when p5=-2 and p4=0."));
    c.push_back(option("optEditRestOneSet", "Set the '1'", in("fraEditRestOne"), {120, 600, 3000, 255}));
    c.push_back(option("optEditRestOneReset", "Reset the '1'", in("fraEditRestOne"), {120, 900, 3000, 255}, true));
    c.push_back(frame("fraEditEuropeanRest", "Conversion of multirest type", t, {240, 1900, 5400, 700}));
    c.push_back(check("chkToEuropeanRest", "Convert multirest to \"European style\"", in("fraEditEuropeanRest"),
                      {120, 300, 4000, 255}));
}

// Two layers of alternatives lie on the same spot. The frames for setting ids and for removing
// staves both start at 240, 1140, and within the first one the fields for "Per staff" and "Per
// system" overlap. What belongs to the options chosen at first is visible and the rest starts
// hidden, so a changed default option needs its hidden() calls changed with it.
void staffTab(std::vector<ControlDef>& c) {
    Place t = onTab(kStaffTab);
    c.push_back(option("optEditStaffInstrId", "Set instrument id.", t, rowBox(0), true));
    c.push_back(option("optEditStaffIRemove", "Remove except those for instrument id.", t, rowBox(1), false,
                       "Separate numeric instrument ids by commas."));
    c.push_back(frame("fraEditInstrId", "Set instrument id. ", t, {240, 1140, 8200, 1700}));
    Place f = in("fraEditInstrId");
    // Chosen at first although optEditStaffInstrId on the tab is chosen too: options group by the
    // place that holds them, and the frame is a group of its own.
    c.push_back(option("optEditStaffInstrIdPerStaff", "Per staff", f, {120, 260, 1400, 255}, true));
    c.push_back(option("optEditStaffInstrIdPerSystem", "Per system", f, {120, 560, 1400, 255}));
    c.push_back(label("lblEditInstrIdStaff", "Staff number", f, {1700, 260, 1400, 255}));
    c.push_back(clicked("txtEditInstrIdStaff", "ALL", f, {3200, 240, 800, 285}, "Any staff number (1-256) or ALL."));
    c.push_back(label("lblEditInstrId", "Instr. Id.", f, {1700, 580, 1400, 255}));
    c.push_back(clicked("txtEditInstrId", "0", f, {3200, 560, 800, 285}, "Any instrument number (0 - 9999.999)."));
    // From here to the two buttons come the fields for "Per system". Their labels are wider than
    // those for "Per staff", ending at 4100 instead of 3100, hence the text boxes at 4200.
    c.push_back(hidden(label("lblEditInstrIdSystem", "Number of staves per system", f, {1700, 260, 2400, 255})));
    c.push_back(hidden(clicked("txtEditInstrIdSystem", "4", f, {4200, 240, 600, 285})));
    c.push_back(hidden(label("lblEditInstrIdMultiple", "Staff in system/instr. Id. ...", f, {1700, 580, 2400, 255})));
    // Pairs of staff in the system and instrument id., separated by commas: 4/21 stands for staff
    // 4 with instrument 21. The four pairs match the 4 staves per system in the box above, so the
    // two defaults belong together.
    c.push_back(hidden(clicked("txtEditInstrIdMultiple", "4/21,3/22,2/23,1/24", f, {4200, 560, 2600, 285})));
    c.push_back(
        hidden(button("cmdDuo", "Duo", f, {1700, 1000, 1200, 375}, "Set fields to 2-staff systems, top=1, bottom=2.")));
    c.push_back(hidden(button("cmdAllOnes", "All ones", f, {3000, 1000, 1200, 375})));
    c.push_back(label("lblEditInstrIdRenum", "A fast way to set instrument id's is with KivRenum > Bar", t,
                      {240, 3000, 6000, 255}));
    // Lies over fraEditInstrId and is only 700 high, so with both visible the lower part of the
    // other frame would still show.
    c.push_back(hidden(frame("fraEditInstrRemoveStaff", "Remove staves except for those with instrument id.", t,
                             {240, 1140, 8200, 700})));
    c.push_back(clicked("txtRemoveStaves", "", in("fraEditInstrRemoveStaff"), {120, 300, 5000, 285}));
}

// The three frames of the tab's three edits share one place; the chosen edit's frame shows.
void textTab(std::vector<ControlDef>& c) {
    Place t = onTab(kTextTab);
    c.push_back(frame("fraEditTextAction", "Text action", t, {120, 440, 2600, 1100}));
    c.push_back(
        option("optEditGeneratePlate", "Generate plate number", in("fraEditTextAction"), {120, 240, 2400, 255}));
    c.push_back(option("optEditSearch", "Search and replace", in("fraEditTextAction"), {120, 520, 2400, 255}));
    c.push_back(
        option("optEditDeleteModify", "delete/modify text font", in("fraEditTextAction"), {120, 800, 2400, 255}));
    c.push_back(check("chkEditVerify", "Verify", t, {240, 1640, 1200, 255},
                      "Set this option if you want to decide to delete/modify/replace on each occurrence."));
    c.push_back(frame("fraEditCurrentPlate", "Current plate number", t, {120, 2000, 2600, 700}));
    c.push_back(shown("txtCurrentPlateNr", in("fraEditCurrentPlate"), {120, 300, 2300, 285}, kLightYellow));
    // The shared place starts 100 to the right of the action frame, which ends at 2720, and runs
    // to 8640, inside the 8760 of the tab control.
    const Box place{2820, 440, 5820, 3200};

    // None of the three text actions is chosen at first, so this frame and the two others at the
    // same place all start hidden.
    c.push_back(hidden(frame("fraEditTextDelete", "delete/modify text font", t, place)));
    Place f = in("fraEditTextDelete");
    c.push_back(
        option("optEditModifyText", "Modify", f, {120, 260, 1000, 255}, true, "Change the font of text items."));
    c.push_back(option("optEditDeleteText", "Delete", f, {120, 560, 1000, 255}, false,
                       "All occurrences of text with this font prefix will be removed (Not if a text has the font "
                       "as 'in-text' definition)."));
    c.push_back(label("lblEditFontInput", "Font input", f, {1200, 260, 900, 255},
                      "Note that this function does NOT look at the font override in Par8."));
    c.push_back(clicked("txtEditFontInput", "", f, {2160, 240, 500, 285}));
    c.push_back(shown("txtFontNameInput", f, {2720, 240, 2900, 285}, kLightYellow));
    c.push_back(label("lblEditFontOutput", "Font output", f, {1200, 580, 900, 255}));
    c.push_back(clicked("txtEditFontOutput", "", f, {2160, 560, 500, 285}));
    c.push_back(shown("txtFontNameOutput", f, {2720, 560, 2900, 285}, kLightYellow));
    c.push_back(check("chkEditModifyInclude", "Include Code10  par7", f, {1200, 900, 2400, 255},
                      "Will leave the 11xx indicators of Code10 par7 unchanged if they were set."));
    c.push_back(label("lblDelModFilter", "if text =", f, {120, 1300, 900, 255},
                      "When a text is given, the font is only deleted/modified when the string matches."));
    // This filter and the size below it start empty, unlike the size filter of the search frame,
    // which has its own check box and a preset value.
    c.push_back(typed("txtDelModFilter", "", f, {1100, 1280, 2400, 285}));
    c.push_back(label("lblModifySize", "if size =", f, {120, 1640, 900, 255}));
    c.push_back(typed("txtModifySize", "", f, {1100, 1620, 800, 285}));

    c.push_back(hidden(frame("fraEditTextSearch", "Search and replace", t, place)));
    Place s = in("fraEditTextSearch");
    c.push_back(label("lblEditSearch", "Search", s, {120, 280, 900, 255}));
    // The search text and its replacement are separate from the filters below, which narrow the
    // texts considered by font and size.
    c.push_back(clicked("txtEditSearchString1", "", s, {1100, 260, 2400, 285}));
    c.push_back(label("lblEditReplace", "Replace by", s, {120, 600, 900, 255}));
    c.push_back(clicked("txtEditSearchString2", "", s, {1100, 580, 2400, 285},
                        "This string may be empty. If all characters in a text item are removed, the font prefix "
                        "is also removed."));
    c.push_back(check("chkSearchReplaceIncludeFont", "Text string including font(s)", s, {120, 960, 3000, 255}));
    c.push_back(check("chkReplaceWholeWord", "Replace whole word only", s, {120, 1260, 3000, 255},
                      "A whole word is defined as having a non-letter/digit at either side."));
    c.push_back(check("chkEditSearchFont", "If font =", s, {120, 1560, 1200, 255},
                      "Define the font if only texts with this font are to be considered."));
    // The font and size filters are off at first, and the boxes that go with their checks are
    // hidden to match.
    c.push_back(hidden(clicked("txtEditSearchFont", "00", s, {1400, 1540, 500, 285}, "Font filter.")));
    c.push_back(check("chkEditSearchSize", "If size =", s, {120, 1860, 1200, 255},
                      "Define the size if only texts with this size are to be considered."));
    c.push_back(hidden(clicked("txtEditSearchSize", "1.0", s, {1400, 1840, 600, 285}, "Size filter")));
    c.push_back(hidden(label("lblEditSearchMargin", "Margin", s, {2100, 1860, 700, 255}, "Size +/- this margin.")));
    // The margin counts to both sides of the size: the presets 1.0 and 0.01 stand for sizes from
    // 0.99 to 1.01.
    c.push_back(hidden(clicked("txtEditSearchMargin", "0.01", s, {2850, 1840, 600, 285}, "Margin for size filter.")));

    c.push_back(hidden(frame("fraEditGeneratePlate", "Generate plate number", t, place,
                             "Platenumber, its font and size are taken from the global options. If a page has the "
                             "platenumber (irrespective of size) it will be removed.")));
    Place p = in("fraEditGeneratePlate");
    // "Center bottom" is chosen at first and needs one horizontal position, so the middle position
    // is visible while the label and box of the right position below start hidden.
    c.push_back(option("optEditPlateCenter", "Center bottom", p, {120, 260, 1800, 255}, true,
                       "KIV cannot center text. Establish the position by an example."));
    c.push_back(option("optEditPlateSides", "Sides as page nr.", p, {120, 560, 1800, 255}, false,
                       "KIV cannot right justify. Establish the position by an example. The numeric part in the "
                       "filename defines odd/even."));
    c.push_back(label("lblEditGeneratePlateMid", "Mid position", p, {2100, 280, 1200, 255}));
    // Starts empty, as does the right position: the place depends on the page and has to be found
    // by an example, as the tips of the two options say.
    c.push_back(clicked("txtEditGeneratePlateMid", "", p, {3400, 260, 700, 285}));
    c.push_back(hidden(label("lblEditGeneratePlateRight", "Right position", p, {2100, 580, 1200, 255})));
    c.push_back(hidden(clicked("txtEditGeneratePlateRight", "", p, {3400, 560, 700, 285})));
    c.push_back(label("lblEditGenerateVertical", "Vertical pos staff 1", p, {2100, 900, 1500, 255},
                      "Usually a negative value."));
    c.push_back(clicked("txtEditGenerateVertical", "-15", p, {3700, 880, 700, 285}));
}

// The hidden option has the last row to itself, so showing it moves nothing else on the tab. No
// option of this tab is chosen at first.
void numbersTab(std::vector<ControlDef>& c) {
    Place t = onTab(kNumbersTab);
    c.push_back(option("optEditFinger4", "Set fingers (par6=.75, par7=0) 3/4 on even par4 down/up .2 steps", t,
                       rowBox(0), false, "Move up finger 4 a bit if across a staff line."));
    c.push_back(option("Option2", "(not yet supported)", t, rowBox(1)));
    c.push_back(hidden(option("optEditFingerDispl", "Shift some fingers to the left developer only)", t, rowBox(2),
                              false, "when 0,2,3,4 and p15=-2 then fingers on ledger line note get p15=-2.3.")));
}

// The rows of the barline generation, from the bottom (row 2, the controlling
// instrument) up to row 7; the buttons and options below them.
void barlineTab(std::vector<ControlDef>& c) {
    // The labels and boxes of the bottom row read as one sentence from left to right: barlines of
    // an instrument control the creation of barlines for an instrument, up so many staves. Labels
    // stand 20 lower than the boxes beside them because they are 255 high against 285, which
    // brings the texts about level.
    Place t = onTab(kBarlineTab);
    constexpr int bottom = 2400;
    c.push_back(label("Label4", "Barlines of instr.", t, {120, bottom + 20, 1400, 255}));
    // The same "99" is the default of BarlineOptions::control and the first text of row 2 below;
    // the three should change together.
    c.push_back(clicked("txtEditBarInstr1", "99", t, {1560, bottom, 600, 285}));
    c.push_back(label("Label9", "control creation of barlines for instr.", t, {2220, bottom + 20, 2900, 255}));
    c.push_back(label("Label10", "up", t, {5820, bottom + 20, 300, 255}));
    c.push_back(label("Label11", "staff/staves", t, {6720, bottom + 20, 1100, 255}));
    // The index is the row number that BarlineOptions uses for its instrument and up arrays, so 0
    // and 1 have no box. Rows grow upwards: k = 2 stands at 2400, k = 3 at 2100 and k = 7 at 2400
    // - 5 * 300 = 900.
    for (int k = 2; k <= 7; ++k) {
        int top = bottom - (k - 2) * kRow;
        ControlDef instr = element(clicked("txtEditBarInstr", k == 2 ? "99" : "", t, {5160, top, 600, 285}), k);
        if (k == 2) instr.backColor = kLightYellow;  // the copy of the controlling instrument
        c.push_back(instr);
        c.push_back(element(clicked("txtEditBarUp", "", t, {6160, top, 500, 285}), k));
    }
    c.push_back(check("chkEditBarSystemBarlines", "Set system barlines", t, {120, 2760, 3400, 255},
                      "If set, the system barlines will be generated. "));
    // Sets the check just appended, so it has to follow that push_back directly. The checked state
    // agrees with systemBarlines = true in BarlineOptions, as the unchecked accolades box does
    // with accolades = false.
    c.back().value = 1;
    c.push_back(check("chkEditBarAcc", "Replicate accolades, braces, brackets", t, {120, 3060, 3400, 255},
                      "In SCORE parlance, accolades are called \"curved braces\" (Par5=8)."));
    // The five buttons have widths to suit their captions, and each starts 80 after the one before
    // it ends: 120 + 900 + 80 = 1100 for the second. A wider button pushes the ones after it to
    // the right; the last now ends at 7140.
    c.push_back(button("cmdDuoB", "Duo", t, {120, 3450, 900, 375},
                       "Assumes systems of two staves on the whole page. The bottom instrument must be 2."));
    c.push_back(button("cmdBarlineEditHelp", "Help", t, {1100, 3450, 900, 375}));
    c.push_back(button("cmdDiscover", "Discover", t, {2080, 3450, 1300, 375},
                       "Find out which instruments and barlines exist in the first selected file."));
    c.push_back(button("cmdRemoveOverlaps", "Remove short overlaps", t, {3460, 3450, 2000, 375},
                       "This function is provided since Score to XML conversion does not allow overlapping "
                       "barlines. "));
    c.push_back(button("cmdEditBarVerify", "Verify barlines", t, {5540, 3450, 1600, 375},
                       "Go thru all selected files to check proper setting of barlines."));
}

// Lays out up to three conditions side by side and, in the frame below, the change to make. The
// boxes are numbered through: txtp1 to txtp3 and txtv1 to txtv3 belong to the conditions, txtp4
// and txtv4 to the change.
void generalTab(std::vector<ControlDef>& c) {
    Place t = onTab(kGeneralTab);
    c.push_back(frame("Frame10", "Option", t, {120, 500, 2700, 800}));
    c.push_back(option("optEditGeneralLocate", "Report only, do not change", in("Frame10"), {120, 240, 2400, 255}));
    c.push_back(option("optOptionChange", "Change", in("Frame10"), {120, 500, 2400, 255}));
    c.push_back(label("Label14", "Margin", t, {3000, 560, 700, 255},
                      "Values of many parameters appear rounded to two decimals in Score but in fact have more. The "
                      "margin is applied +/- every value for =, <>, < and >."));
    c.push_back(clicked("txtGeneralMargin", ".001", t, {3720, 540, 700, 285}));
    // The column heads over the first two conditions; "value" stands a little
    // right of its field, clear of the "relation" before it in a wider font.
    const std::pair<const char*, int> heads[] = {{"If", 120},       {"par", 120},  {"relation", 660},  {"value", 1290},
                                                 {"Logical", 1880}, {"par", 2740}, {"relation", 3280}, {"value", 3910}};
    // The index starts at 2 because Label13 number 1 is the caption inside the change frame
    // further down. heads[k - 2] turns it back into a table position. "If" stands one line higher
    // than the others, above the first "par".
    for (int k = 2; k <= 9; ++k) {
        const auto& [caption, left] = heads[k - 2];
        c.push_back(element(label("Label13", caption, t, {left, k == 2 ? 1320 : 1560, 540, 255},
                                  "Set to 999 to delete the items which qualify."),
                            k));
    }
    std::vector<std::string> relations{"=", "<>", "<", "<=", ">", ">="};
    std::vector<std::string> logical{"--------", "AND", "&not", "OR"};
    // left runs along the row of conditions. The first has its boxes at 120, 660 and 1200; the
    // second has its logical list at 1880 and its boxes at 2740, 3280 and 3820; the third has its
    // list at 4500 and ends at 7040. The column heads above hold these positions as plain numbers,
    // so a changed step here has to be carried over to them.
    int left = 120;
    for (int k = 1; k <= 3; ++k) {
        std::string n = std::to_string(k);
        // The comma keeps both the list and the step of 860 under the if. As two statements
        // without braces, the step would apply to the first condition too, which has no logical
        // list, and shift everything after it.
        if (k > 1) c.push_back(list("lstl" + n, t, {left, 1800, 800, 900}, logical)), left += 860;
        // The first condition starts as parameter 1 and value 1; the two others start as dashes.
        c.push_back(typed("txtp" + n, k == 1 ? "1" : "---", t, {left, 1800, 500, 285}));
        c.push_back(
            list("lstr" + n, t, {left + 540, 1800, 500, 1300}, relations, k == 1 ? "You MUST select a relation." : ""));
        c.push_back(typed("txtv" + n, k == 1 ? "1" : "---", t, {left + 1080, 1800, 600, 285}));
        left += 1760;
    }
    c.push_back(frame("frmEditGeneralChangeOption", "Change", t, {120, 3200, 8400, 900}));
    Place f = in("frmEditGeneralChangeOption");
    // The run of blanks in the caption leaves room for txtp4, which lies over the label from 900
    // to 1400. Caption and box have to be changed together, or the box covers words. The value box
    // stands apart, to the right of the label's end at 6120.
    c.push_back(element(label("Label13", "Then Par                is set to (P1=999 to delete the qualifying items)", f,
                              {120, 260, 6000, 255}),
                        1));
    c.push_back(typed("txtp4", "---", f, {900, 240, 500, 285}));
    c.push_back(typed("txtv4", "---", f, {7500, 240, 600, 285}));
    // Built like the label above: the blanks after "Text=" are the room for txtGeneralEdit, which
    // lies over them from 720 to 1820.
    c.push_back(label("Label19",
                      "Text=                           can be set for Code9 (DRW library name) or Code16 "
                      "(text including font)",
                      f, {120, 580, 7600, 255},
                      "This condition may be added when Par1=16. A font prefix is required. Can also be used for "
                      "Par1=9."));
    c.push_back(typed("txtGeneralEdit", "", f, {720, 560, 1100, 285}));
}

// The Line tab's fields (the profile keeps their texts), by frame, with their labels.
void lineTab(std::vector<ControlDef>& c) {
    Place t = onTab(kLineTab);
    c.push_back(option("optLineRVB", "Renaissance vocal bracket alignment", t, {120, 480, 3600, 255}));
    c.push_back(option("option3", "To be supplied", t, {3840, 480, 2400, 255}));
    c.push_back(frame("Frame5", "Renaissance vocal bracket alignment", t, {120, 800, 8400, 2900}));
    c.push_back(frame("fraRVBhalf", "Half brackets", in("Frame5"), {4200, 1240, 4000, 1300}));
    c.push_back(frame("fraRVBwhole", "Whole brackets", in("Frame5"), {120, 1240, 3960, 1300}));
    struct Row {
        const char* frame;
        const char* control;
        const char* caption;
        const char* tip;
        int top;
    };
    // The frame for whole brackets has no row at 300, as it has no width; its offsets stay at 600
    // and 900 so that they line up with those of the half brackets beside it.
    const Row rows[] = {
        {"Frame5", "txtRVBheightLine", "Height of line item", "Checked against Par4, Par5 to recognize line item.",
         300},
        {"Frame5", "txtRVBheight", "Bracket height", "Becomes Par11, Par12.", 600},
        {"Frame5", "txtRVBdotCorr", "Augmentation dot correction", "", 900},
        {"fraRVBhalf", "txtRVBwidth", "Width", "", 300},
        {"fraRVBhalf", "txtRVBhalfOffsetLeft", "Left offset to closest note", "", 600},
        {"fraRVBhalf", "txtRVBhalfOffsetRite", "Right offset to closest note", "", 900},
        {"fraRVBwhole", "txtRVBwholeOffsetLeft", "Left offset to closest note", "", 600},
        {"fraRVBwhole", "txtRVBwholeOffsetRite", "Right offset to closest note", "", 900},
    };
    for (const Row& r : rows) {
        std::string initial;
        // Finds the profile field with the same control name. A row without one gets an empty box,
        // so a control renamed in one table only loses its default without any message.
        for (const ProfileField& p : kProfileFields)
            if (p.control == r.control) initial = p.initial;
        std::string name(r.control);
        // The label's name is the box's name with its first three letters changed: txtRVBwidth
        // gives lblRVBwidth. A control in the table therefore needs a prefix of three letters.
        c.push_back(label("lbl" + name.substr(3), r.caption, in(r.frame), {120, r.top + 20, 2400, 255}, r.tip));
        c.push_back(clicked(name, initial, in(r.frame), {2700, r.top, 800, 285}, r.tip));
    }
    c.push_back(label("lblViewKivEditProfile", "Settings for this feature are remembered till the next KIV session.", t,
                      {120, 3760, 6000, 255}, "Click this text to see the saved profile"));
}

// The default offsets of the Offset tab: label, initial text, by index.
void offsetTab(std::vector<ControlDef>& c) {
    Place t = onTab(kOffsetTab);
    c.push_back(check("chkAutOff", "Automatic offset of notes and beams for the downstem voice", t, rowBox(0)));
    ControlDef overlap = check("chkOverlap",
                               "Notes which overlap (same note with upstem and downstem) of same duration stay "
                               "overlapped",
                               t, rowBox(1, 240, 8200),
                               "Code1Par6 and Code1Par7 of the overlapping notes must be identical to be considered "
                               "as such.");
    // Starts disabled, unlike the check above it. The control is kept in a variable so that the
    // flag can be cleared before the copy goes into the list.
    overlap.enabled = false;
    c.push_back(overlap);
    c.push_back(frame("Frame1", "Default offset when upper voice below lower voice", t, {240, 1300, 7000, 1300},
                      "Code1Par10, Code6Par14/15 setting."));
    // The order of this table fixes the index of each default: "Downstem accidental" is Text1
    // number 4 because it is the fifth entry. Inserting or reordering entries renumbers the boxes.
    const std::pair<const char*, const char*> defaults[] = {
        {"Single ", "4"},       {"Upstem dotted", "6"},       {"Upstem double dotted", "8"},
        {"Upstem tailed", "8"}, {"Downstem accidental", "7"}, {"Downstem double flat", "9"}};
    // Fills two columns of three from top to bottom. For k = 4 left is 3600 and top is 300 + 1 *
    // 300 = 600, the middle of the right column. Label and box get the same index.
    for (int k = 0; k < 6; ++k) {
        int left = k < 3 ? 120 : 3600, top = 300 + (k % 3) * kRow;
        c.push_back(element(label("Label17", defaults[k].first, in("Frame1"), {left, top + 20, 2200, 255}), k));
        c.push_back(element(typed("Text1", defaults[k].second, in("Frame1"), {left + 2300, top, 600, 285}), k));
    }
    c.push_back(button("cmdEditOffsetHelp", "Help", t, {240, 2800, 900, 375}));
}

// The Special tab: one item deleted from one file, and the developer's buttons.
void specialTab(std::vector<ControlDef>& c) {
    Place s = onTab(kSpecialTab);
    c.push_back(frame("fraDeleteItem", "Delete an item from a MUS file", s, {120, 440, 8500, 1200}));
    Place d = in("fraDeleteItem");
    c.push_back(typed("txtDeleteItemFile", "", d, {120, 280, 8200, 285}));
    c.push_back(label("lblDeleteSingleItem", "Number of the item to be removed from file:", d, {120, 700, 3600, 255}));
    c.push_back(typed("txtDeleteSingleItem", "0", d, {3800, 680, 800, 285}));
    c.push_back(button("cmdRunDeleteItem", "Run", d, {4800, 640, 1200, 375}));
    struct Developer {
        const char* name;
        const char* caption;
        const char* tip;
    };
    // The position in this table decides the place on the tab, since the loop below numbers the
    // buttons from it.
    static constexpr Developer buttons[] = {
        {"cmdProjectCleanup", "ProjectCleanup", ""},
        {"cmdHalve", "Halve", "Halves notes, rests and beams."},
        {"cmdMidiPrep", "Midi prep.", "Convert the input such that it will easily convert to Midi using MidiScor."},
        {"cmdAugDots", "AugDots",
         "Augmentation dots. This button only in the developer version. Click grey area to make button disappear. "},
        {"cmdBeamEnds", "BeamEnds",
         "Use this to put beam ends at integer Par4 and 5 (take off fraction). Click grey area to make button "
         "disappear. "},
        {"cmd16to10", "16 to 10",
         "Change Code16 fingering (_00 or _05) to Code 10 (size .8). Click grey area hereunder to make button "
         "invisible."},
        {"cmdTextAccent", "TextAccent", ""},
        {"cmdLHfingers", "LHfing", ""},
    };
    int i = 0;
    // Four buttons to a row, 1600 apart and 1500 wide, with rows 450 apart. cmdBeamEnds, number 4,
    // opens the second row at 240, 2250; cmdLHfingers, number 7, closes it at 5040. All of them
    // start hidden.
    for (const Developer& b : buttons) {
        c.push_back(
            hidden(button(b.name, b.caption, s, {240 + (i % 4) * 1600, 1800 + (i / 4) * 450, 1500, 375}, b.tip)));
        ++i;
    }
    // Goes with cmdLHfingers and starts hidden like it, below the second row of buttons, which
    // ends at 2625. The preset 2 means that Par16 is ignored.
    c.push_back(hidden(clicked("txtLHfingerPar16", "2", s, {240, 2800, 900, 285},
                               "Set to what Code10Par16 must be on input (0 or 1). Ignore Par16 when set to 2.")));
}

// Holds the slur, dash, lyrics and font tabs, which need few controls, and passes on to specialTab
// at the end.
void otherTabs(std::vector<ControlDef>& c) {
    c.push_back(check("chkSlurVertAlign", "Vertical alignment of Par4 and Par5 to nearest integer", onTab(kSlurTab),
                      rowBox(0)));
    c.push_back(frame("fraSlurRecognition", "Slur recognition", onTab(kSlurTab), {240, 1000, 5400, 900}));
    c.push_back(option("optSlurVertAlignPar8", "Par8 not one of: -2, -3, 1, 2 (tie or ending)",
                       in("fraSlurRecognition"), {120, 260, 5000, 255}));
    // Of the two ways to recognize a slur this one is chosen at first: an item whose Par4 and Par5
    // differ.
    c.push_back(option("optSlurVertAlignHite", "Heights different (Par4<>Par5)", in("fraSlurRecognition"),
                       {120, 560, 5000, 255}, true));
    // Run returns at once while this tab is selected, so whatever the tab offers has to start from
    // a button of its own.
    c.push_back(button("cmdad99", "Stems", onTab(kDashTab), {240, 480, 1500, 375}));
    // The stems button and its options, not supported in this version (the button says so).
    c.push_back(button("cmdSTM", "stems", onTab(kDashTab), {240, 1000, 1500, 375}));
    c.push_back(option("optSTM", "STM - shorten stems", onTab(kDashTab), rowBox(3), true));
    c.push_back(option("optUnSTM", "unSTM - stems lengths are set to default", onTab(kDashTab), rowBox(4)));
    Place l = onTab(kLyricsTab);
    c.push_back(frame("fraLJ", "LJ setting of Par9", l, {120, 500, 6000, 2000}));
    // The three yellow fields show the font and size from the project options and are not the
    // place to change them, as the note below tells the user.
    c.push_back(shown("txtLJfont", in("fraLJ"), {120, 300, 700, 285}, kLightYellow));
    c.push_back(shown("txtLJsize", in("fraLJ"), {900, 300, 700, 285}, kLightYellow));
    c.push_back(shown("txtLJfontName", in("fraLJ"), {1680, 300, 4000, 285}, kLightYellow));
    c.push_back(option("optLyricsZero", "All lyrics to Par9 = 0", in("fraLJ"), {120, 700, 3000, 255}, true));
    c.push_back(option("optLJ360", "All lyrics to Par9 = -360", in("fraLJ"), {120, 1000, 3000, 255}));
    c.push_back(label("lblLJnote",
                      "Only Code16 items are affected with this size and font. Modify the selection in 'Set project "
                      "options' setting.",
                      in("fraLJ"), {120, 1350, 5700, 500}));
    Place f = onTab(kFontTab);
    // The button and its explanation start hidden as a pair. Their row stays free above the
    // visible button at 1000, so showing them moves nothing.
    c.push_back(
        hidden(button("cmdEdit2", "KivEdit2", f, {240, 480, 1500, 375}, "To modify the font of identical texts. ")));
    c.push_back(hidden(label("lblKivEdit2", "Replace font on specific text in a the selected files (developer only).",
                             f, {1860, 540, 6000, 255})));
    c.push_back(button("cmdReplacePar8", "Replace Par8 by font prefixes", f, {240, 1000, 3000, 375}));
    int line = 0;
    // One label for each line of the explanation, numbered from 0. The eight lines run from 1280
    // to 1280 + 7 * 280 = 3240, and the last ends at 3495, so there is little room for more on the
    // tab.
    for (const char* text :
         {" Use current panel to replace Par8 settings to in-text fonts:",
          "- Only Code16 items with Par8 set are affected.", "- Font prefixes are set to _XX when Par8 = 10XX.",
          "- Font prefixes are set to __XX when Par8 = 11XX.",
          "- Font prefixes are set to _90 to _99 when Par8 = 90 to 99.",
          "- When a text item has no font prefix as first characters, it will get one.", "- Par8 is reset.",
          "To change fonts use Tab > Text (16).   "}) {
        // The lines stand one 280-twip row apart, the first one row below the button's top.
        c.push_back(element(label("lblReplacePar8", text, f, {3400, 1280 + line * 280, 5200, 255}), line));
        ++line;
    }
    // Called from here and therefore not in editForm; a second call there would put every control
    // of that tab into the list twice.
    specialTab(c);
}

// An empty Place puts these controls on the window itself, so they stay in view whichever tab is
// selected. They start at 4440, below the tab control, which ends at 120 + 4200 = 4320.
void frameControls(std::vector<ControlDef>& c) {
    Place form{};
    c.push_back(check("chkEditBackup", "Backup", form, {120, 4500, 1200, 255}));
    // Belongs to the backup check appended just before. While it is checked, a run writes each
    // file it has processed even when nothing in it changed; unchecked, a file without changes is
    // normally not written.
    c.back().value = 1;
    // The same caption stands in idleFrame, which puts it back after a run; during a run the
    // number of the file may be added to it.
    c.push_back(frame("fraEditCurrent", "File being processed", form, {120, 4860, 8760, 900}));
    // More than a display: processFile puts the name of the current file here, and when the text
    // is empty after the edit the run takes that as a stop. Nothing else should clear this field
    // while a file is being edited.
    c.push_back(shown("txtEditFile", in("fraEditCurrent"), {120, 260, 6200, 285}, kYellow));
    c.push_back(label("lblEditAct", "[...]", in("fraEditCurrent"), {6400, 280, 2200, 255}));
    ControlDef flood = hidden(placed(Kind::ProgressBar, "panFlood", {}, in("fraEditCurrent"), {120, 600, 8500, 200}));
    c.push_back(flood);
    // This button and the three after it share one line at 4440. They and the tab control are
    // disabled while a run goes on, so that no second run can begin.
    c.push_back(button("cmdEditSelect", "Select file(s)", form, {1440, 4440, 1600, 375},
                       "A fast way to create a names file is to drop a selection from Explorer to this button."));
    c.push_back(button("cmdEditView", "View names", form, {3120, 4440, 1600, 375}));
    c.push_back(button("cmdEditRun", "Run", form, {4800, 4440, 1600, 375}));
    c.push_back(button("cmdEditReturn", "Return", form, {7280, 4440, 1600, 375}));
}

}  // namespace

// The tab control has to carry its captions in the order of the page numbers used by onTab. The
// height is set after the rest because frameHeight takes the definition itself; subtracting it
// makes the window with its frame kEditHeight high, not just the area inside.
forms::FormDef editForm() {
    std::vector<ControlDef> c;
    c.push_back(tabs("tabEdit", Place{}, {120, 120, 8760, 4200},
                     std::vector<std::string>(kTabCaptions.begin(), kTabCaptions.end())));
    clefTab(c);
    restTab(c);
    staffTab(c);
    textTab(c);
    numbersTab(c);
    barlineTab(c);
    generalTab(c);
    lineTab(c);
    offsetTab(c);
    otherTabs(c);
    frameControls(c);
    // clang-format off
    forms::FormDef def{.name = "frmEdit", .caption = "KivEdit ", .clientWidth = 9000, .border = forms::Border::Fixed,
                       .controls = std::move(c)};
    // clang-format on
    def.clientHeight = kEditHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kiv::editor
