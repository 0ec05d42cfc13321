/*
 * Builds the whole panel as a flat list of control definitions, which FindPanel hands to its form.
 * Small helpers fill in a ControlDef of the common kinds; onTab and in() then place it on a page
 * of SSTab1 or inside a named frame or menu. The functions for the tabs, date frames and result
 * columns append to one shared vector, and kivFindForm adds the rest and sets the window size.
 * Control names are the link to the event code, so a control renamed here must be renamed there
 * too. Positions and sizes are in twips.
 */
#include "find_form.h"

#include <string>

namespace kivfind {
namespace forms = kiv::forms;
using forms::ControlDef;
using forms::Kind;

namespace {

constexpr const char* kPageBarTip =
    "This is a global variable. In the stand-alone version, this value cannot be changed.";
constexpr const char* kNamedTip = "Optional partially qualified filename. Separate more than one filename by comma.";

// Takes the definition by value, changes the copy and returns it, so calls can be nested:
// onTab(check(...), 0). The page number is the index into kTabs, 0 for All up to 6 for Par1;
// reordering kTabs means changing these numbers too.
ControlDef onTab(ControlDef c, int page) {
    c.container = "SSTab1";
    c.page = page;
    return c;
}
// The container is given by name; the text must equal the name of a frame or of a parent menu.
ControlDef in(ControlDef c, const char* container) {
    c.container = container;
    return c;
}
// A value of 1 marks the option that starts selected; in each frame built here at most one option
// has it.
ControlDef option(const char* name, const char* caption, int left, int top, int width, int value = 0) {
    // clang-format off
    return {.kind = Kind::Option, .name = name, .caption = caption, .left = left, .top = top, .width = width,
            .height = 255, .value = value};
    // clang-format on
}
ControlDef check(const char* name, const char* caption, int left, int top, int width, const char* tip = "",
                 int value = 0) {
    // clang-format off
    return {.kind = Kind::CheckBox, .name = name, .caption = caption, .left = left, .top = top, .width = width,
            .height = 255, .toolTip = tip, .value = value};
    // clang-format on
}
// The start text travels in caption. Each field starts locked, and nothing in the form data
// unlocks it.
ControlDef field(const char* name, int left, int top, int width, const char* text = "") {
    // clang-format off
    return {.kind = Kind::TextBox, .name = name, .caption = text, .left = left, .top = top, .width = width,
            .height = 315, .locked = true};
    // clang-format on
}
ControlDef label(const char* name, const char* caption, int left, int top, int width, const char* tip = "") {
    // clang-format off
    return {.kind = Kind::Label, .name = name, .caption = caption, .left = left, .top = top, .width = width,
            .height = 255, .toolTip = tip};
    // clang-format on
}
ControlDef frame(const char* name, const char* caption, int left, int top, int width, int height) {
    // clang-format off
    return {.kind = Kind::Frame, .name = name, .caption = caption, .left = left, .top = top, .width = width,
            .height = height};
    // clang-format on
}
ControlDef button(const char* name, const char* caption, int left, int top, int width, const char* tip = "") {
    // clang-format off
    return {.kind = Kind::Button, .name = name, .caption = caption, .left = left, .top = top, .width = width,
            .height = 375, .toolTip = tip};
    // clang-format on
}
// An empty container makes a top-level menu; otherwise the item belongs to the menu named.
ControlDef menu(const char* name, const char* caption, const char* container = "") {
    return {.kind = Kind::Menu, .name = name, .caption = caption, .container = container};
}
// An "Only / Exclude / Include" frame of a tab.
void threeWay(std::vector<ControlDef>& c, int page, const char* frameName, const char* caption, int left, int top,
              const std::array<const char*, 3>& names, const std::array<const char*, 3>& captions, int selected) {
    // The frame goes on the tab page, but its options name the frame as container, so their
    // positions count from the frame's corner.
    c.push_back(onTab(frame(frameName, caption, left, top, 1500, 1100), page));
    // Rows lie 270 apart: tops 240, 510 and 780 for i = 0, 1 and 2. A selected value outside 0 to
    // 2 leaves all three options off.
    for (int i = 0; i < 3; ++i)
        c.push_back(in(option(names[i], captions[i], 120, 240 + 270 * i, 1260, i == selected ? 1 : 0), frameName));
}

void allAndTextTabs(std::vector<ControlDef>& c) {
    // Starts set, which matches the columns: FindPanel shows Items and License only while this box
    // is on.
    c.push_back(
        onTab(check("chkAllValidate",
                    "Validate MUS file structure (if reset, the number of items and the license are suppressed)", 120,
                    480, 5300, "Note that when set, all applicable files will be scanned.", 1),
              0));
    ControlDef message = check("chkAllMessage", "Give online message on unmatching file", 120, 840, 5300,
                               "Unmatch being a non Score MUS file structure.");
    c.push_back(onTab(message, 0));
    c.push_back(onTab(frame("fraString", "", 60, 360, 1900, 900), 1));
    // Latin starts selected. FindPanel disables optCyrillic at load when the Cyrillic screen font
    // is absent.
    c.push_back(in(option("optLatin", "String (Latin)", 60, 120, 1780, 1), "fraString"));
    c.push_back(in(option("optCyrillic", "String (Cyrillic)", 60, 480, 1780), "fraString"));
    c.push_back(onTab(field("txtContainingText", 2040, 450, 3400), 1));
    ControlDef cyrillic = field("txtContainingTextCyrillic", 2040, 810, 3400);
    cyrillic.toolTip =
        "You can only put data in this field by the 'Paste Cyrillic'. Double click here for the same effect. ";
    cyrillic.fontName = "Couriere Cyr";
    c.push_back(onTab(cyrillic, 1));
    c.push_back(
        onTab(check("chkWildcardText", "? used as wildcard", 120, 1350, 1800, "A?C will find ABC, AXC, etc."), 1));
    c.push_back(onTab(check("chkCaseSensitive", "Case sensitive", 2040, 1350, 1600,
                            "Searched string must have same case. ABC will not find Abc."),
                      1));
    c.push_back(onTab(check("chkWholeWord", "Whole word", 3720, 1350, 1600,
                            "A whole word is one with a non-letter/non-digit at each end."),
                      1));
}

void fontAndNumberTabs(std::vector<ControlDef>& c) {
    c.push_back(onTab(label("Label9", "Font", 120, 480, 600), 2));
    c.push_back(onTab(field("txtContainingFont", 760, 450, 600), 2));
    c.push_back(
        onTab(label("Label6", "Use KivAnlib to see which Score fonts are defined in your system", 120, 1950, 5300), 2));
    threeWay(c, 2, "Frame4", "Outline font", 1600, 400, {"optOutlineOnly", "optOutlineExclude", "optOutlineInclude"},
             {"Only", "Exclude", "Include"}, 2);
    threeWay(c, 2, "Frame5", "Code10", 3300, 400, {"optCode10Only", "optCode10Exclude", "optCode10Include"},
             {"Only", "Exclude", "Include"}, 2);

    c.push_back(onTab(label("Label8", "Number", 120, 480, 800), 3));
    c.push_back(onTab(field("txtContainingNumber", 960, 450, 1000), 3));
    c.push_back(onTab(label("Label14", "till (optional if range)", 120, 840, 1800), 3));
    c.push_back(onTab(field("txtContainingNumberUpper", 960, 1150, 1000), 3));
    c.push_back(onTab(frame("fraNumberType", "", 60, 1500, 1900, 800), 3));
    ControlDef barPage = option("optBarPage", "Bar/page", 60, 120, 1700);
    barPage.toolTip =
        "Set font and size as global parameters. In the stand-alone version, these values cannot set by the user.";
    c.push_back(in(barPage, "fraNumberType"));
    c.push_back(in(option("optCircleBox", "Circle/box", 60, 450, 1700), "fraNumberType"));
    struct NumberFrame {
        const char* frame;
        const char* caption;
        int left;
        const char* prefix;
    };
    for (auto [fr, caption, left, prefix] :
         {NumberFrame{"fraPage", "Page", 2100, "Page"}, NumberFrame{"fraBar", "Bar", 3800, "Bar"}}) {
        ControlDef f = onTab(frame(fr, caption, left, 400, 1600, 1800), 3);
        // Page and Bar share their places (left 2100 and 3800, top 400) with Box and Circle below.
        // They start hidden so that the two pairs do not cover each other.
        f.visible = false;
        c.push_back(f);
        // The prefix makes the names: Page gives optPageExclude, optPageInclude, lblPageSize and
        // lblPageFont. FindPanel::readSettings looks the labels up by these names and fills in
        // their numbers.
        std::string p = prefix;
        c.push_back(in(option(("opt" + p + "Exclude").c_str(), "Exclude", 120, 240, 1300), fr));
        c.push_back(in(option(("opt" + p + "Include").c_str(), "Include", 120, 510, 1300, 1), fr));
        ControlDef size = label(("lbl" + p + "Size").c_str(), "Size = ", 120, 900, 1400, kPageBarTip);
        ControlDef font = label(("lbl" + p + "Font").c_str(), "Font = ", 120, 1200, 1400, kPageBarTip);
        c.push_back(in(size, fr));
        c.push_back(in(font, fr));
    }
    threeWay(c, 3, "fraBox", "Box", 2100, 400, {"optBoxOnly", "optBoxExclude", "optBoxInclude"},
             {"Only", "Excl.", "Include"}, 2);
    // No option has index -1, so none of the Circle options starts selected.
    threeWay(c, 3, "fraCircle", "Circle", 3800, 400, {"optCircleOnly", "optCircleExclude", "optCircleInclude"},
             {"Only", "Excl.", "Include"}, -1);
}

void symbolLibraryPar1Tabs(std::vector<ControlDef>& c) {
    c.push_back(onTab(label("Label10", "Symbol", 120, 480, 800, "Code9, Par5 value"), 4));
    c.push_back(onTab(field("txtSymbol", 960, 450, 1000), 4));
    c.push_back(
        onTab(label("Label15", "Use KivAnlib to see which Score symbols exist in your system", 120, 1950, 5300), 4));
    // The option names in this frame and the next end in lower-case exclude and include, unlike
    // optCode10Exclude, so copy them exactly. Code9 starts at Include and Code11 at Exclude.
    c.push_back(onTab(frame("Frame6", "Code9", 2100, 400, 1500, 850), 4));
    c.push_back(in(option("optCode9exclude", "Exclude", 120, 240, 1260), "Frame6"));
    c.push_back(in(option("optCode9include", "Include", 120, 510, 1260, 1), "Frame6"));
    c.push_back(onTab(frame("Frame7", "Code11", 3800, 400, 1500, 850), 4));
    c.push_back(in(option("optCode11exclude", "Exclude", 120, 240, 1260, 1), "Frame7"));
    c.push_back(in(option("optCode11include", "Include", 120, 510, 1260), "Frame7"));

    c.push_back(onTab(label("Label11", "Library", 120, 480, 800), 5));
    c.push_back(onTab(field("txtLibrary", 960, 450, 1000), 5));
    c.push_back(onTab(
        label("Label18", "Use KivAnlib to see which Score Library files exist on your system", 120, 1600, 5300), 5));
    c.push_back(onTab(label("Label16", "Note that search only considers Code11 items", 120, 1950, 5300), 5));

    c.push_back(onTab(label("Label12", "Par1", 120, 480, 800), 6));
    // The tab opens with Par1 = 1, Par 3 = 100 and a margin of 0 already filled in.
    c.push_back(onTab(field("txtPar1", 960, 450, 600, "1"), 6));
    c.push_back(onTab(label("Label4", "Par               =", 120, 900, 800), 6));
    c.push_back(onTab(field("txtParNumber", 960, 870, 600, "3"), 6));
    c.push_back(onTab(field("txtParValue", 1680, 870, 1000, "100"), 6));
    c.push_back(onTab(label("Label3", "Margin = +/-", 120, 1320, 1000), 6));
    c.push_back(onTab(field("txtMargin", 1680, 1290, 1000, "0"), 6));
}

// The date fields start disabled because All is the option selected at the start, and it needs no
// dates.
void dateFrames(std::vector<ControlDef>& c) {
    c.push_back(frame("fraDateFilter", "Date filter", 5820, 120, 2700, 1900));
    c.push_back(in(option("optDateAll", "All", 120, 240, 2400, 1), "fraDateFilter"));
    c.push_back(in(option("optBetween", "Between", 120, 540, 1000), "fraDateFilter"));
    auto dateField = [](const char* name, int left, int top, int width, const char* text = "") {
        ControlDef f = field(name, left, top, width, text);
        f.enabled = false;
        return f;
    };
    c.push_back(in(dateField("txtDateLo", 1140, 510, 1200), "fraDateFilter"));
    c.push_back(in(label("Label17", "and", 700, 880, 400), "fraDateFilter"));
    c.push_back(in(dateField("txtDateHi", 1140, 850, 1200), "fraDateFilter"));
    c.push_back(in(option("optPreviousDays", "During previous", 120, 1230, 1500), "fraDateFilter"));
    c.push_back(in(dateField("txtPreviousDays", 1640, 1200, 400, "1"), "fraDateFilter"));
    c.push_back(in(label("Label19", "days", 2100, 1230, 500), "fraDateFilter"));
    c.push_back(in(option("optPreviousMonths", "During previous", 120, 1570, 1500), "fraDateFilter"));
    c.push_back(in(dateField("txtPreviousMonths", 1640, 1540, 400, "1"), "fraDateFilter"));
    c.push_back(in(label("Label7", "months", 2100, 1570, 560), "fraDateFilter"));
    c.push_back(frame("fraDateFormat", "Date format in filter", 5820, 2080, 2700, 560));
    // The captions stay empty here because they depend on the regional date separator.
    // FindPanel::setUpDates fills them in and selects one of the two options.
    c.push_back(in(option("optDDMM", "", 120, 240, 1200), "fraDateFormat"));
    c.push_back(in(option("optMMDD", "", 1380, 240, 1200), "fraDateFormat"));
}

void resultFrame(std::vector<ControlDef>& c) {
    c.push_back(frame("fraAround", "Output report", 120, 4320, 9735, 3015));
    // One width for each entry of kColumns, in the same order. The loop runs over kColumns, so a
    // new column needs a width here as well, or the index runs past the array.
    const int widths[] = {1500, 900, 700, 1900, 900, 700, 1815};
    int left = 120;
    for (size_t i = 0; i < kColumns.size(); ++i) {
        // The helper takes C strings, and a string_view need not end in a null character, so a
        // std::string is made first. It lives until the call has returned.
        ControlDef b = button(std::string(kColumns[i].button).c_str(), std::string(kColumns[i].caption).c_str(), left,
                              240, widths[i], "Click to sort asc/desc.");
        b.height = 300;
        c.push_back(in(b, "fraAround"));
        // clang-format off
        ControlDef l{.kind = Kind::ListBox, .name = std::string(kColumns[i].list), .left = left, .top = 560,
                     .width = widths[i], .height = 2340, .fontName = "Courier New"};
        // clang-format on
        c.push_back(in(l, "fraAround"));
        // The running sum puts the columns side by side: 120, 1620, 2520, 3220, 5120, 6020 and
        // 6720, with the last ending at 8535.
        left += widths[i];
    }
}

}  // namespace

// Puts the controls together in one vector and moves it into the definition. Controls outside the
// tabs, frames and menus have no container, so their positions count from the window itself.
forms::FormDef kivFindForm() {
    std::vector<ControlDef> c;
    std::vector<std::string> tabs(kTabs.begin(), kTabs.end());
    // clang-format off
    c.push_back({.kind = Kind::Tabs, .name = "SSTab1", .left = 120, .top = 120, .width = 5600, .height = 2500,
                 .items = tabs});
    // clang-format on
    allAndTextTabs(c);
    fontAndNumberTabs(c);
    symbolLibraryPar1Tabs(c);
    dateFrames(c);
    c.push_back(label("Label1", "Named:", 120, 2760, 800, kNamedTip));
    c.push_back(field("txtName", 960, 2720, 4760, "*.MUS,*.PAG"));
    // back() is the field just added, so nothing may be pushed between these two statements.
    c.back().toolTip = kNamedTip;
    c.push_back(label("Label2", "Look in:", 120, 3140, 800,
                      "All fixed drives, all on-line removable drives and all on-line CD-ROMs. Narrow down by one "
                      "drive (button), or Browse. Click word 'Drives' to select ALL drives."));
    c.push_back(field("txtLookIn", 960, 3100, 7560));
    c.push_back(field("txtProgress", 120, 3500, 6000));
    c.push_back(field("txtFilesScanned", 6200, 3500, 1000));
    // clang-format off
    c.push_back({.kind = Kind::ProgressBar, .name = "panValidFloodFile", .left = 120, .top = 3900, .width = 6000,
                 .height = 255});
    // clang-format on
    c.push_back(label("lblFoundSofar", "", 6200, 3900, 2300));
    c.push_back(check("chkIggFinale", "Ignore Finale MUS files", 7300, 3500, 1200,
                      "Only visible if panel wide enough. When set (default) then Finale MUS files are not put in "
                      "the table. They are not ignored in the Report. ",
                      1));
    // Hidden at first; FindPanel::maximumFrame shows it once the window is at least 10600 wide,
    // and minimumFrame hides it again.
    c.back().visible = false;
    ControlDef debug =
        check("chkDebug", "Check1", 7300, 3900, 1200, "Flag visible in Debug mode. Set to view Dir table.");
    debug.visible = false;
    c.push_back(debug);
    resultFrame(c);

    c.push_back(button("cmdFindNow", "Find now", 8640, 420, 1215));
    ControlDef stop = button("cmdStop", "Cancel", 8640, 840, 1215);
    stop.enabled = false;
    c.push_back(stop);
    ControlDef report = button("cmdReport", "Report", 8640, 1260, 1215);
    report.enabled = false;
    c.push_back(report);
    c.push_back(button("cmdExit", "Exit", 8640, 1680, 1215));
    c.push_back(button("cmdBrowseDir", "Browse", 8640, 2100, 1215,
                       "Select a specific directory and its subdirectories to be searched."));
    c.push_back(frame("fraBrowse", "Drives", 8640, 2520, 1215, 615));
    c.back().toolTip =
        "Rapid drive selector. Drive type is shown as tool tip. Click here for ALL drives. Only the first 9 online "
        "drives will get buttons. Hold Shift to select additional drive.";
    ControlDef drive = button("cmdDrive", "[...]", 120, 240, 975);
    // Index 0 makes this the first element of a control array. FindPanel::setOnlineDrives keeps it
    // and loads up to eight more, each directly below the one before.
    drive.index = 0;
    // This height is also the step by which the Drives frame grows for each further button.
    drive.height = 300;
    c.push_back(in(drive, "fraBrowse"));
    c.push_back(button("cmdMinimize", "Minimize", 8640, 0, 1215));

    c.push_back(menu("mnuOption", "&Options"));
    c.push_back(menu("mnuSortU", "Sort as &uppercase", "mnuOption"));
    c.push_back(menu("mnuExit", "E&xit", "mnuOption"));
    c.push_back(menu("mnuView", "&View"));
    // FindPanel shows only one of these two at a time: the one that leads to the other window
    // size.
    c.push_back(menu("mnuSmallFrame", "Mi&nimum frame", "mnuView"));
    c.push_back(menu("mnuBigFrame", "Ma&ximum frame", "mnuView"));
    c.push_back(menu("mnuEdit", "&Edit"));
    c.push_back(menu("mnuPasteLatin", "Paste &Latin", "mnuEdit"));
    c.push_back(menu("mnuPasteCyrillic", "Paste &Cyrillic", "mnuEdit"));
    // Has no items of its own; a click on the menu title itself brings up the help text.
    c.push_back(menu("mnuHelp", "&Help"));

    // clang-format off
    forms::FormDef def{.name = "frmKivFind", .caption = "KivFind", .border = forms::Border::Sizable,
                       .controls = std::move(c)};
    // clang-format on
    def.clientWidth = 10050 - forms::frameWidth(def);
    // 10050 by 8205 is the outer size, the same as in FindPanel::minimumFrame; the client size is
    // what remains after the window frame. Both calculations read def, so its border, caption and
    // controls must be set before them.
    def.clientHeight = 8205 - forms::frameHeight(def);
    return def;
}

}  // namespace kivfind
