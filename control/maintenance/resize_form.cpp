// The layout of frmResiz: the seven tabs of tabResiz with their options,
// boxes and fields, and below them the backup box, the selection and run
// buttons and the frame with the file being processed.
#include "control/maintenance/resize_panel.h"

#include "control/services/form_parts.h"

namespace kiv::maintenance {
namespace {

using forms::ControlDef;
using forms::Kind;
using namespace forms::parts;

Place onTab(int page) { return {"tabResiz", page}; }
// A box placed in a frame counts from that frame's corner, not from the tab page: fraResizeNote
// lies at 240, 840, yet its first check box is placed at 120, 260.
Place in(std::string frame) { return {std::move(frame), 0}; }

// Rows are 300 apart and 255 high, which leaves a gap of 45 between stacked lines; row(2) starts
// at 480 + 600 = 1080.
Box row(int r, int left = 240, int width = 4000) { return {left, 480 + r * 300, width, 255}; }

// The two options share the page, and their frames share one rectangle, so one of the frames has
// to be hidden at any time. Note resizing starts as the chosen option, which is why its frame
// starts visible and fraResizeStem does not.
void noteTab(std::vector<ControlDef>& c) {
    Place t = onTab(kNoteTab);
    c.push_back(option("optResizeNote", "Note resizing", t, row(0, 240, 2400), true));
    c.push_back(option("optResizeStem", "Stemlength compensation", t, row(0, 2760, 2800), false,
                       "Adapt stemlengths of unbeamed notes."));
    c.push_back(frame("fraResizeNote", "Note resizing", t, {240, 840, 8200, 2700}, "Set p15 of Code 1 items."));
    Place f = in("fraResizeNote");
    int r = 0;
    // The boxes come from kHeadBoxes, the table EnableResizeNote also walks, so a new entry gets
    // its box and its click handler without further wiring. choices still reads the boxes by name
    // and needs a line of its own for it. The seventh box ends at 260 + 1800 + 255 = 2315, inside
    // the frame's 2700.
    for (const ResizeHeadBox& h : kHeadBoxes)
        c.push_back(check(std::string(h.name), std::string(h.caption), f, {120, 260 + 300 * r++, 2400, 255},
                          std::string(h.toolTip)));
    // Starts hidden because no head box is checked yet; EnableResizeNote shows it with the first
    // one.
    c.push_back(hidden(clicked("txtResizeNoteSize", "1.1", f, {2640, 260, 700, 285}, "New note size (Code1 p15).")));
    // The counter restarts so that the second column begins level with the first.
    r = 0;
    for (const char* caption :
         {"Adapt connected beams", "Offset stem up black notes over half note",
          "Offset stem up black notes over whole note", "Offset stem down black notes over half note",
          "Offset stem down black notes over whole note"})
        c.push_back(disabled(check("chkResizeNoteOther", caption, f, {3600, 260 + 300 * r++, 4400, 255})));
    // The five boxes share one name and differ by index 0 to 4. The index is set by counting back
    // from the end of the vector, so nothing may be added between the loop above and this line.
    for (int k = 0; k < 5; ++k) c[c.size() - 5 + static_cast<std::size_t>(k)].index = k;
    c.push_back(hidden(frame("fraResizeStem", "Stemlength", t, {240, 840, 8200, 2700})));
    c.push_back(label("lblResizeStem", "compensation not yet supported", in("fraResizeStem"), {120, 300, 4000, 255}));
}

// The frames of both tabs start hidden and appear through the click handlers of wireDependencies,
// which find them by these names.
void slurAndStaffTabs(std::vector<ControlDef>& c) {
    Place s = onTab(kSlurTab);
    c.push_back(option("optResizeSlurThick", "Slur thickness", s, row(0)));
    c.push_back(hidden(frame("fraResizeSlurThick", "Slur thickness", s, {240, 840, 4000, 800})));
    c.push_back(clicked("txtResizeSlur", "1.0", in("fraResizeSlurThick"), {120, 300, 700, 285}));
    Place t = onTab(kStaffTab);
    c.push_back(option("optResizeStaffYes", "Staff resize", t, row(0)));
    c.push_back(hidden(frame("fraResizeStaff1", "Staff resizing", t, {240, 840, 8200, 2700})));
    Place f1 = in("fraResizeStaff1");
    c.push_back(clicked("txtResizeStaffSize", "1.0", f1, {120, 300, 700, 285}, "New staff size (Code8 p5)."));
    c.push_back(check("chkResizeSome", "Some", f1, {1000, 300, 1200, 255},
                      "When set, KIV will prompt for information which staves need to be resized."));
    // This frame lies inside fraResizeStaff1, so two choices lead to it: optResizeStaffYes shows
    // the outer frame and chkResizeSome the inner one.
    c.push_back(hidden(frame("fraResizeStaff2", "Staff", f1, {120, 700, 7800, 1500},
                             "Indicate whether staff selection is by instrument id or by part (staff number).")));
    Place f2 = in("fraResizeStaff2");
    // InstrId is the starting choice and goes with the field's starting text "1". A click on
    // either option replaces that text with the form its choice expects, "1" or "1,1".
    c.push_back(option("optResizeStaffInstrId", "InstrId", f2, {120, 300, 1500, 255}, true));
    c.push_back(option("optResizeStaffPart", "Staff", f2, {120, 600, 1500, 255}, false,
                       "Staves with this number (Code8 p2) and if provided, its multiples will be resized."));
    c.push_back(clicked("txtResizeStaffInstrPart", "1", f2, {1800, 450, 1200, 285},
                        "Define instrument id or staff number [,increment]."));
}

void symbolAndNumberTabs(std::vector<ControlDef>& c) {
    Place s = onTab(kSymbolTab);
    c.push_back(check("chkSymbolResize", "Change all occurrences of symbol", s, row(0, 240, 3200)));
    // Both symbol fields stay disabled until chkSymbolResize is checked; the Par4 box below does
    // not depend on it and can be run alone.
    c.push_back(disabled(clicked("txtSymbolResize", "0", s, {3480, 480, 700, 285})));
    c.push_back(label("lblSymbolToSize", "to size", s, {4300, 480, 700, 255}));
    c.push_back(disabled(clicked("txtSymbolNewSize", "1.00", s, {5040, 480, 700, 285})));
    c.push_back(
        check("chkSymbolIntegerPar4", "Move all Code9 items to the closest integer Par4", s, row(2, 240, 6000)));
    Place t = onTab(kNumberTab);
    c.push_back(option("optResizePageNumber", "Page numbers", t, row(0, 240, 2400)));
    c.push_back(option("optResizeBarNumber", "Bar numbers", t, row(0, 2760, 2400)));
    // The loop builds names that resize_panel.cpp spells out in full: "Page" gives
    // fraResizePageNumber, txtResizePageNumberFont and txtResizePageNumberSize. A change to the
    // pattern must be made there too.
    for (const char* kind : {"Page", "Bar"}) {
        std::string fra = std::string("fraResize") + kind + "Number";
        c.push_back(hidden(frame(fra, std::string(kind) + " numbers", t, {240, 840, 5000, 1200})));
        c.push_back(label(fra + "FontLabel", "New font", in(fra), {120, 300, 1200, 255}));
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        c.push_back(clicked(std::string("txtResize") + kind + "NumberFont", kind == std::string("Page") ? "0" : "1",
                            in(fra), {1400, 300, 700, 285}));
        c.push_back(label(fra + "SizeLabel", "New size", in(fra), {120, 700, 1200, 255}));
        c.push_back(clicked(std::string("txtResize") + kind + "NumberSize", kind == std::string("Page") ? "1.1" : "1",
                            in(fra), {1400, 700, 700, 285}));
    }
}

void textAndLuteTabs(std::vector<ControlDef>& c) {
    Place t = onTab(kTextTab);
    c.push_back(option("optResizeLyrics", "Lyrics", t, row(0, 240, 2400)));
    c.push_back(option("optTextResizeTextSize", "Text", t, row(0, 2760, 2400)));
    // The lyrics and text frames start at the same corner, and both are hidden until one of the
    // two options is clicked.
    c.push_back(hidden(frame("fraResizeLyrics", "Lyrics resize", t, {240, 840, 8200, 900})));
    c.push_back(label("lblResizeLyrics", "New size", in("fraResizeLyrics"), {120, 300, 1200, 255}));
    c.push_back(clicked("txtResizeLyrics", "1.0", in("fraResizeLyrics"), {1400, 300, 700, 285},
                        "This run will modify p6 to the specified value. 1xx, 2xx, 3xx indicators remain unchanged."));
    c.push_back(hidden(frame("fraResizeText", "Text resize", t, {240, 840, 8200, 1500})));
    Place f = in("fraResizeText");
    c.push_back(label("lblResizeTextResize", "String", f, {120, 300, 1400, 255},
                      "Text must include font prefix to be recognized for resizing."));
    c.push_back(clicked("txtResizeTextResize", "", f, {1600, 300, 4000, 285}));
    c.push_back(
        label("lblResizeTextCurrent", "Current size", f, {120, 650, 1400, 255}, "A margin of 0.001 will be applied."));
    c.push_back(clicked("txtResizeTextCurrent", "", f, {1600, 650, 700, 285}));
    c.push_back(label("lblResizeTextNew", "New size", f, {120, 1000, 1400, 255}));
    c.push_back(clicked("txtResizeTextNew", "", f, {1600, 1000, 700, 285}));
    Place l = onTab(kLuteTab);
    // Set and Reset are check boxes, so the form itself lets both be checked; runAllowed turns
    // that combination down.
    c.push_back(check("chkPlaceholderSet", "Move lute placeholder 'Z' over all notes with Par6 = 900-912", l,
                      row(0, 240, 7000)));
    c.push_back(check("chkPlaceholderReset", "Remove lute placeholder 'Z' from all notes with Par6 = 900-912", l,
                      row(1, 240, 7000)));
    // Enabled by the click handler of chkPlaceholderSet while that box is checked.
    c.push_back(disabled(
        check("chkPlaceholderDescenders", "Include placeholders for ascenders and descenders", l, row(2, 240, 7000))));
}

// An empty Place puts these controls on the form itself, so they stay in view whichever tab is
// open. The tab control ends at 120 + 4200 = 4320, and the buttons start below it at 4440.
void frameControls(std::vector<ControlDef>& c) {
    Place form{};
    c.push_back(check("chkResizBackup", "Backup", form, {120, 4500, 1200, 255}));
    c.back().value = 1;
    c.push_back(button("cmdResizSelect", "Select file(s)", form, {1440, 4440, 1600, 375},
                       "A fast way to create a names file is to drop a selection from Explorer to this button."));
    c.push_back(button("cmdResizeView", "View names", form, {3120, 4440, 1600, 375}));
    c.push_back(button("cmdResizeRun", "Run", form, {4800, 4440, 1600, 375}));
    c.push_back(button("cmdResizReturn", "Return", form, {7280, 4440, 1600, 375}));
    c.push_back(frame("fraResizeCurrent", "File being processed", form, {120, 4860, 8760, 900}));
    // The field is built as a local so that it can be disabled before it is copied into the list;
    // run writes the path here for display.
    ControlDef file = field("txtResizeFile", in("fraResizeCurrent"), {120, 260, 6200, 285});
    file.enabled = false;
    c.push_back(file);
    c.push_back(label("lblResizeAct", "[...]", in("fraResizeCurrent"), {6400, 280, 2200, 255}));
    c.push_back(hidden(placed(Kind::ProgressBar, "panFlood", {}, in("fraResizeCurrent"), {120, 600, 8500, 200})));
}

}  // namespace

// The tab captions must stand in the order of the page constants given to onTab, or controls would
// appear under the wrong caption. The client height comes last because frameHeight needs the
// finished definition, border included, and kResizeHeight covers the frame as well as the client
// area.
forms::FormDef resizeForm() {
    std::vector<ControlDef> c;
    c.push_back(tabs("tabResiz", Place{}, {120, 120, 8760, 4200},
                     {"Note (1)", "Slur (5)", "Staff (8)", "Symbol (9)", "Number (10)", "Text (16)", "Lute"}));
    noteTab(c);
    slurAndStaffTabs(c);
    symbolAndNumberTabs(c);
    textAndLuteTabs(c);
    frameControls(c);
    // clang-format off
    forms::FormDef def{.name = "frmResiz", .caption = "KIV Resizing", .clientWidth = 9000,
                       .border = forms::Border::Fixed, .controls = std::move(c)};
    // clang-format on
    def.clientHeight = kResizeHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kiv::maintenance
