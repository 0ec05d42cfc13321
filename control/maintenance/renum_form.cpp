// The layout of frmRenum: the tabs File, Page, Bar and Staff of tabRenum, and
// below them the backup box, the selection and run buttons and the frame with
// the file being processed.
#include "control/maintenance/renum_panel.h"

#include "control/services/form_parts.h"
#include "platform/forms/palette.h"

namespace kiv::maintenance {
namespace {

using forms::ControlDef;
using forms::Kind;
using namespace forms::parts;

// Outer height of the form; renumForm takes the window frame off it to get the client height. The
// panel's load hands the same figure to openPanel from a constant of its own, so the two must be
// changed together.
constexpr int kRenumHeight = 6660;
using kiv::forms::kLightYellow;
using kiv::forms::kYellow;

// The page index counts the captions given to tabRenum in renumForm. The kFileTab to
// kStaffNumbersTab constants passed here must keep that order, since the panel also picks its run
// by them.
Place onTab(int page) { return {"tabRenum", page}; }
// A frame has no pages, so the page is 0. Boxes placed this way count from the frame's own corner,
// not from the tab's.
Place in(std::string frame) { return {std::move(frame), 0}; }

// A field the panel fills itself, such as the first output name or a global setting. The light
// yellow sets it apart from the fields made with clicked, which open a prompt.
ControlDef shown(std::string name, const Place& at, Box b, std::string tip = {}) {
    ControlDef c = field(std::move(name), at, b, std::move(tip));
    c.backColor = kLightYellow;
    return c;
}
// Grid for rows of the File and Page tabs: the first row is at 480 and each further one 330 lower,
// so row 3 has its top at 1470. Check boxes and options pass 255 for the height.
Box at(int row, int left, int width, int height = 285) { return {left, 480 + row * 330, width, height}; }

// The name parts are entered by click: the panel asks, checks the answer and writes the parts back
// together with the first output name. The two prefix fields are empty here because load fills
// them to suit the page-number length.
void fileTab(std::vector<ControlDef>& c) {
    Place t = onTab(kFileTab);
    c.push_back(clicked("txtRenumPrefixA", "", t, at(0, 240, 1200),
                        "Alphanumeric prefix. Max 7 characters (Note that the total part left of the period can be "
                        "max 8 characters)."));
    c.push_back(clicked("txtRenumPrefixN", "", t, at(0, 1500, 900)));
    c.push_back(label("lblRenumDot", ".", t, at(0, 2460, 120)));
    // MUS is just the text of the layout; load calls showScheme, which writes the suffix of a new
    // NameScheme over it.
    c.push_back(clicked("txtRenumSuffix", "MUS", t, at(0, 2640, 600),
                        "Optional filename suffix, usually MUS or PAG (Maximum length is 3 characters)."));
    c.push_back(shown("txtRenumOutname", t, at(0, 3400, 2000), "First output filename shown here."));
    c.push_back(checked(check("chkRenumFileNamesFile", "Create new Names file", t, at(1, 240, 3000, 255))));
    c.push_back(frame("fraRenumFileGlobal", "Current global setting", t, {5600, 480, 2400, 700}));
    c.push_back(label("lblRenumFileLen", "Length", in("fraRenumFileGlobal"), {120, 300, 800, 255}));
    // incrementField reads this text, and with a length below 4 a click on txtIncrement does
    // nothing.
    c.push_back(shown("txtRenumFileCurrentLen", in("fraRenumFileGlobal"), {1000, 280, 600, 285},
                      "You can adapt this value as a global option only."));
    // The selection row gets this box by name as its dropAnyTypeBox, so a new name must be changed
    // in renumSelection too.
    c.push_back(check("chkBypassValidation", "Bypass validation (set before selecting files with drag/drop)", t,
                      at(2, 240, 5300, 255)));
    c.push_back(label("lblIncrement", "When the numeric part is 4 or more digits, you can set the increment:", t,
                      at(3, 240, 6000, 255)));
    c.push_back(clicked("txtIncrement", "1", t, at(3, 6300, 600)));
}

// Holds three groups of options, one on the tab itself and one in each of the Horizontal and
// Vertical frames. Each group starts with one option set, and the enabled and hidden states given
// here must fit those choices, because the click handlers adjust them just when an option is
// clicked.
void pageTab(std::vector<ControlDef>& c) {
    Place t = onTab(kPageTab);
    c.push_back(option("optRenumFromFile", "Take page number from file name modified by", t, at(0, 240, 3800, 255),
                       true, "The rightmost numeric part in the filename is used to generate the page number."));
    c.push_back(clicked("txtRenumModified", "0", t, at(0, 4100, 700),
                        "Value added to the number in the file to obtain the page number. If file has 401, enter "
                        "-400 here to obtain 1."));
    c.push_back(option("optRenumBegin", "Other, start value is", t, at(1, 240, 3800, 255)));
    // Disabled because the page number comes from the file name at first; pageSource enables it
    // for "Other, start value is".
    c.push_back(disabled(clicked("txtRenumBeginPage", "1", t, at(1, 4100, 700))));
    c.push_back(option("optRenumPageNone", "None (remove Code13s)", t, at(2, 240, 3800, 255), false,
                       "Only removes existing page numbers."));
    c.push_back(frame("fraRenumPageHorz", "Horizontal", t, {240, 1560, 3000, 1300}));
    Place h = in("fraRenumPageHorz");
    c.push_back(option("optRenumCenter", "Center", h, {120, 300, 1200, 255}));
    c.push_back(option("optRenumSide", "Sides", h, {120, 620, 1200, 255}, true));
    c.push_back(label("lblRenumHorzLeft", "p3", h, {1400, 300, 400, 255}));
    c.push_back(clicked("txtRenumHorzLeft", "4", h, {1900, 300, 700, 285}));
    // The text HS is kept as it stands and goes to the page run as a string, so this field can't
    // be treated as a plain number.
    c.push_back(clicked("txtRenumHorzRite", "HS", h, {1900, 640, 700, 285},
                        "HS in this field means 'house style' (p3 depending on number of digits)."));
    // Shares the frame with the left and right fields but starts hidden, since Sides is set; a
    // click on Center or Sides swaps them.
    c.push_back(hidden(clicked("txtRenumHorzCenter", "100", h, {1900, 960, 700, 285})));
    c.push_back(frame("fraRenumPageVert", "Vertical", t, {3360, 1560, 3000, 1300}));
    Place v = in("fraRenumPageVert");
    c.push_back(option("optRenumTop", "Top", v, {120, 300, 1200, 255}, true,
                       "Number attached to top staff or to bottom staff, depending on option."));
    c.push_back(
        option("optRenumBottom", "Bottom", v, {120, 620, 1200, 255}, false, "Number always attached to Staff 1."));
    // Usable with Top alone: the Bottom option switches it off.
    c.push_back(check("chkStaff1", "Attach number to lowest staff", v, {120, 940, 2800, 255}));
    c.push_back(label("lblRenumPageDisplacement", "p4", v, {1400, 300, 400, 255}));
    // The sign matters: RenumberPage asks for confirmation on a negative value with Top or a
    // positive one with Bottom. The +40 here fits the Top option set above.
    c.push_back(clicked("txtRenumPageDisplacement", "+40", v, {1900, 300, 900, 285},
                        "Enter a positive or negative vertical displacement."));
    c.push_back(frame("fraRenumPageGlobal", "Current global setting", t, {6480, 1560, 2100, 1300}));
    Place g = in("fraRenumPageGlobal");
    c.push_back(label("lblRenumPageFont", "Font (p7)", g, {120, 300, 900, 255}));
    c.push_back(shown("txtRenumPageGlobalFont", g, {1100, 280, 800, 285}));
    c.push_back(label("lblRenumPageSize", "Size (p6)", g, {120, 620, 900, 255}));
    c.push_back(shown("txtRenumPageGlobalSize", g, {1100, 600, 800, 285}, "The 2xx indicated a switch for PAGE."));
    c.push_back(label("lblRenumPageLen", "Length", g, {120, 940, 900, 255}));
    c.push_back(shown("txtRenumPageGlobalLen", g, {1100, 920, 800, 285},
                      "Number of digits in the filename reserved for numbering."));
}

void barTab(std::vector<ControlDef>& c) {
    Place t = onTab(kBarTab);
    c.push_back(frame("fraRenumBarOn", "Number bar on", t, {120, 420, 6300, 3600}));
    Place f = in("fraRenumBarOn");
    // Rows in this frame are 300 apart, starting at 300. The entry fields beside them give their
    // tops as plain numbers that must match: 900 for row 2, 1500, 1800 and 2100 for rows 4, 5 and
    // 6.
    auto row = [](int r, int left, int width) { return Box{left, 300 + r * 300, width, 255}; };
    c.push_back(option("optRenumBarFirst", "First", f, row(0, 120, 900), true,
                       "Set bar number on the first staff of each system."));
    c.push_back(option("optRenumBarEach", "Each", f, row(1, 120, 900), false,
                       "Set barnumbers on each barline on the highest staff of each system."));
    c.push_back(option("optRenumBarEvery", "Every", f, row(2, 120, 900), false,
                       "Set barnumbers every so many barlines on the top staff of each system."));
    // Disabled until Every is chosen, as First is set at the start; barOptions switches it.
    c.push_back(disabled(clicked("txtRenumBarEvery", "10", f, {1100, 900, 600, 285})));
    c.push_back(
        option("optRenumBarNone", "None (remove)", f, row(3, 120, 1600), false, "This just removes bar numbers."));
    c.push_back(
        label("lblRenumBarStart", "Start value", f, row(4, 120, 1500), "For a pickup bar, put 0 in this field."));
    c.push_back(clicked("txtRenumBarStart", "1", f, {1700, 1500, 600, 285}));
    c.push_back(label("lblRenumBarHorizontalDispl", "Horizontal displ.", f, row(5, 120, 1500),
                      "p15 value. Displaces the number from the barline."));
    c.push_back(clicked("txtRenumBarHorzDispl", "0", f, {1700, 1800, 600, 285}));
    c.push_back(label("lblRenumBarVerticalDispl", "Vertical displ.", f, row(6, 120, 1500),
                      "p4 value. For G-clef, 15 is a good value, for other clefs 13 can be suggested. Set to B to "
                      "have number between piano staves."));
    // May hold the letter B instead of a number, so code reading it has to test for B before
    // converting.
    c.push_back(clicked("txtRenumBarVertDispl", "15", f, {1700, 2100, 600, 285}));
    struct Box_ {
        const char* name;
        const char* caption;
        const char* tip;
        bool on;
    };
    // Counts down the second column. The nine boxes take rows 0 to 8, and the Contour box below
    // has row 9 written out, so a tenth entry here needs that row moved.
    int r = 0;
    // The first entry names Box_ so that the type of the list can be deduced; the bare braces
    // after it then follow that type.
    for (const Box_& b :
         {Box_{"chkBarCountInvisible", "Count invisible barline",
               "Defines whether barlines with p4=-1 are to be counted.", true},
          {"chkBarCountDashed", "Count dashed barline", "Defines whether dashed barlines (p5=7) are to be counted.",
           true},
          {"chkBarCM", "Center number (CM)", "Center number over barline.", false},
          {"chkBarSystemPt1", "System number at  .1",
           "The bar number at system begin is put at 0.1 from the staff's p3. Overrides horizontal "
           "displacement and center option.",
           true},
          {"chkBarMulti", "Multibar rests as PAGE", "", true},
          {"chkBarAfterEnding", "Restart count after ending", "Bar count restarts after ending double bar (P5=2).",
           true},
          {"chkBarAfterRepeat", "Restart count after repeat",
           "Bar count restarts after repeat double bar pointing left (P5=3).", true},
          {"chkBarAfterPageMark", "Restart count after Pagemrk", "Bar count restarts after barline with P12=1.", true},
          {"chkBarNumberGen1", "Generate number 1", "", false}}) {
        ControlDef box = check(b.name, b.caption, f, row(r++, 2600, 3500), b.tip);
        box.value = b.on ? 1 : 0;
        c.push_back(box);
    }
    // Counted back from the end: nine boxes were just added and chkBarCM is the third, which is
    // index size - 7. It must stay directly after the loop, and the 7 grows with each entry added
    // behind chkBarCM.
    c[c.size() - 7].enabled = false;  // "Center number (CM)": the load decides
    c.push_back(disabled(check("chkRenumBarContour", "Contour", f, row(9, 2600, 1200),
                               "When the \"every\" option is selected, barnumbers may be in a circle or a box.")));
    // Lies on the tab beside fraRenumBarOn, not inside it. It shows when Every is chosen and the
    // Contour box is ticked.
    c.push_back(hidden(frame("fraRenumBarContour", "Contour", t, {6480, 420, 2100, 1400})));
    Place k = in("fraRenumBarContour");
    // Box is the starting shape. RenumberBar turns the pair into a number: 1 for a circle, 2 for a
    // box, and 0 when Contour is not ticked.
    c.push_back(option("optBarBox", "Box", k, {120, 300, 900, 255}, true));
    c.push_back(option("optBarCircle", "Circle", k, {120, 600, 900, 255}));
    c.push_back(label("lblBarContourThickness", "Thickness", k, {120, 900, 900, 255}));
    c.push_back(clicked("txtBarContourThickness", "1", k, {1100, 880, 600, 285}));
    c.push_back(frame("fraRenumBarGlobal", "Current global setting", t, {6480, 1900, 2100, 1000}));
    Place g = in("fraRenumBarGlobal");
    c.push_back(label("lblRenumBarFont", "Font (p7)", g, {120, 300, 900, 255}));
    c.push_back(shown("txtRenumBarCurrentFont", g, {1100, 280, 800, 285}));
    c.push_back(label("lblRenumBarSize", "Size (p6)", g, {120, 620, 900, 255}));
    c.push_back(shown("txtRenumBarCurrentSize", g, {1100, 600, 800, 285}));
    c.push_back(button("cmdBarNumberHelp", "Help", t, {6480, 3000, 1000, 375}));
}

// Has no entry fields: Run renumbers the staves because this tab is the visible one, while the
// parts have a button of their own that works without Run.
void staffTab(std::vector<ControlDef>& c) {
    Place t = onTab(kStaffNumbersTab);
    c.push_back(label("lblRenumStaff",
                      "When you Run with this tab visible, staves in each file from the selection will be renumbered "
                      "sequentially. All vertical staff distances (Code8Par4) will be set to zero.",
                      t, {240, 480, 8000, 600}));
    c.push_back(button("cmdRenumberParts", "Renumber parts top to bottom", t, {240, 1300, 3000, 375}));
    c.push_back(label("lblRenumParts", "This can be useful when converting Score to XML.", t, {3400, 1360, 5000, 255}));
}

// The empty Place puts these controls on the form itself, so they stay in view whichever tab is
// chosen. The backup box is the exception: the panel hides it on the File tab.
void frameControls(std::vector<ControlDef>& c) {
    Place form{};
    c.push_back(checked(check("chkRenumBackup", "Backup", form, {120, 4500, 1200, 255})));
    c.push_back(button("cmdRenumSelect", "Select file(s)", form, {1440, 4440, 1600, 375},
                       "A fast way to create a names file is to drop a selection from Explorer to this button."));
    c.push_back(button("cmdRenumView", "View names", form, {3120, 4440, 1600, 375}));
    c.push_back(button("cmdRenumRun", "Run", form, {4800, 4440, 1600, 375}));
    c.push_back(button("cmdRenumReturn", "Return", form, {7280, 4440, 1600, 375}));
    c.push_back(frame("fraRenumCurrent", "File being processed", form, {120, 4860, 8760, 900}));
    // eachFile writes the path of the current file here and empties the field after the last one.
    ControlDef file = field("txtRenumFile", in("fraRenumCurrent"), {120, 260, 6200, 285});
    file.backColor = kYellow;
    c.push_back(file);
    c.push_back(label("lblRenumAct", "[...]", in("fraRenumCurrent"), {6400, 280, 2200, 255}));
    // Starts hidden. The panel hands its name, with those of the backup box and lblRenumAct, to
    // both of its file writers.
    c.push_back(hidden(placed(Kind::ProgressBar, "panFlood", {}, in("fraRenumCurrent"), {120, 600, 8500, 200})));
}

}  // namespace

// Adds tabRenum ahead of the controls that name it as their parent, with captions in the order of
// the page constants. The client height is set last because frameHeight works from the def, whose
// border and caption must already be in place.
forms::FormDef renumForm() {
    std::vector<ControlDef> c;
    c.push_back(tabs("tabRenum", Place{}, {120, 120, 8760, 4200}, {"File", "Page", "Bar", "Staff"}));
    fileTab(c);
    pageTab(c);
    barTab(c);
    staffTab(c);
    frameControls(c);
    // clang-format off
    forms::FormDef def{.name = "frmRenum", .caption = "KIV - Renumber", .clientWidth = 9000,
                       .border = forms::Border::Fixed, .controls = std::move(c)};
    // clang-format on
    def.clientHeight = kRenumHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kiv::maintenance
