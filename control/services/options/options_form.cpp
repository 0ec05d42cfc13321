/*
 * Builds the description of the global options panel as a flat list of control definitions;
 * nothing is shown or filled here. globalOptionsForm starts the list, hands it to one function
 * after another for the tabs, and moves it into the finished form definition. The tree of frames
 * and tabs exists only through names: a control states its container and, for a tab control, the
 * page. Containers are pushed before their contents. The panel code finds the controls by the same
 * names, so a renamed control has to be renamed there too.
 */
#include "options_form.h"

#include "control/services/form_parts.h"

#include <string>
#include <utility>

namespace kiv::services {
namespace {

using forms::ControlDef;
using forms::Kind;
using namespace forms::parts;

// Lists made here start out invisible and may lie over other controls, so their boxes need not
// leave room for the neighbours. Something at run time has to make them visible.
ControlDef hiddenList(std::string name, const Place& in, Box b) {
    ControlDef c = placed(Kind::ListBox, std::move(name), {}, in, b);
    c.visible = false;
    return c;
}
// A "?" button: no action, its tool tip explains a neighbour.
ControlDef query(std::string name, const Place& in, Box b, std::string tip) {
    return button(std::move(name), "?", in, b, std::move(tip));
}

// The page counts from 0 in the order of kOptionTabs. Inserting or moving a caption there shifts
// the page numbers passed here, and kGeneralTab with them.
Place onTab(int page) { return {"SSTab1", page}; }
// A frame has no pages, so the page is 0. The name must match a frame in the list exactly.
Place in(std::string frame) { return {std::move(frame), 0}; }

constexpr const char* kCode10Size = "Code10, p6. Value between 0 and 10.";
// For the page- and bar-number sizes alone, the two whose stored value carries the added 200.
constexpr const char* kCode10SizeMarked = "Code10, p6. Value between 0 and 10. 200 will be added.";
constexpr const char* kSizeRange = "Value between 0 and 10.";
constexpr const char* kBlankUndefined = "Blank means undefined.";

// Fills tab 0, which holds a second tab control: page 0 for SCORE and page 1 for WinScore. The
// WinScore page repeats the library and settings frames at the same positions, under names of its
// own.
void addScoreTab(std::vector<ControlDef>& c) {
    c.push_back(check("chkWarnOnPathLength", "Warn on path longer than 24 chars.", onTab(0), {240, 420, 4200, 255},
                      "KIV works around the path length limitation. KIV can warn you when this is the case."));
    // A line is placed by its two end points, so its box stays empty. At height 780 it runs
    // between the check box, which ends at 420 + 255 = 675, and the inner tab control, which
    // begins at 900.
    ControlDef line = placed(Kind::Line, "linScore", {}, onTab(0), {});
    line.x1 = 120, line.y1 = 780, line.x2 = 7500, line.y2 = 780;
    c.push_back(line);
    c.push_back(tabs("SSTab2", onTab(0), {120, 900, 7500, 4020}, {"SCORE/SCOR4", "WinScore"}));

    // Positions are relative to the container. The right column stacks its frames with gaps of 60:
    // the first ends at 420 + 1140 = 1560 and the next starts at 1620.
    Place score{"SSTab2", 0};
    c.push_back(frame("fraLibrary", "Library", score, {120, 420, 3600, 1860}));
    c.push_back(frame("fraLibFolder", "LIB folder", in("fraLibrary"), {120, 240, 3360, 660},
                      "Shows where the SCORE library is."));
    c.push_back(field("txtLibFolder", in("fraLibFolder"), {120, 260, 3120, 285}));
    c.push_back(frame("fraCode9Path", "Code9 text path", in("fraLibrary"), {120, 1020, 3360, 660},
                      "Cannot be changed. The prefix is set from the LIB folder."));
    // Display only: the panel derives this path from the LIB folder and rewrites it on load.
    c.push_back(field("txtCode9TextPath", in("fraCode9Path"), {120, 260, 3120, 285}));
    c.push_back(frame("fraUpdateScore", "Update Score settings", score, {3840, 420, 3480, 1140}));
    // The bracketed caption is a placeholder. The panel puts the name of the configured preference
    // file in its place, and it stays when no such file is configured.
    c.push_back(button("cmdViewPref", "[PREF.SCR]", in("fraUpdateScore"), {120, 260, 2400, 330}));
    // The explanation sits on a button of its own because the neighbour it describes may be
    // disabled, and the reason is wanted just then.
    c.push_back(query("cmdQueryPref", in("fraUpdateScore"), {2640, 260, 330, 330},
                      "When disabled, the path to the PREF.SCR file is undefined."));
    c.push_back(button("cmdViewCode9", "CODE9.DAT", in("fraUpdateScore"), {120, 680, 2400, 330}));
    c.push_back(query("cmdQueryCode9", in("fraUpdateScore"), {2640, 680, 330, 330},
                      "When disabled, the path to the CODE9.DAT file is undefined."));
    c.push_back(frame("fraInSelectedPath", "In selected path", score, {3840, 1620, 3480, 1140}));
    // Takes the folder of the first selected file when the panel looks for PRINT.SCR.
    c.push_back(field("txtPRINTpathNames", in("fraInSelectedPath"), {120, 260, 3240, 285}));
    c.push_back(button("cmdPrintScr", "PRINT.SCR", in("fraInSelectedPath"), {120, 660, 2400, 330}));
    c.push_back(query("cmdQueryPrintScr", in("fraInSelectedPath"), {2640, 660, 330, 330},
                      "When disabled, the path to PRINT.SCR is undefined in path of selected MUS files."));
    c.push_back(frame("fraInLib", "In LIB", score, {3840, 2820, 3480, 780}));
    // A button in spite of the "txt" in its name; the panel enables it when PRINT.SCR exists in
    // the LIB folder.
    c.push_back(button("txtPRINTinLIB", "PRINT.SCR", in("fraInLib"), {120, 260, 2400, 330}));
    c.push_back(query("cmdQueryPrintInLib", in("fraInLib"), {2640, 260, 330, 330},
                      "When disabled, the path to PRINT.SCR is undefined in LIB path. Remember that ScoreEngine "
                      "keeps its PRINT.SCR in its own path."));
    // The list's box spans both columns of frames on this page: it reaches from 120 to 7380, and
    // the right column ends at 3840 + 3480 = 7320.
    ControlDef list1 = hiddenList("List1", score, {120, 0, 7260, 4110});
    // A fixed-pitch font keeps text that is lined up in columns aligned.
    list1.fontName = "Courier New";
    c.push_back(list1);

    Place win{"SSTab2", 1};
    c.push_back(frame("fraLibraryWin", "Library", win, {120, 420, 3600, 1860}));
    c.push_back(frame("fraFontLib", "FontLib", in("fraLibraryWin"), {120, 240, 3360, 660}));
    c.push_back(field("txtFontLibWin", in("fraFontLib"), {120, 260, 3120, 285}));
    c.push_back(frame("fraScorLib", "ScorLib", in("fraLibraryWin"), {120, 1020, 3360, 660}));
    c.push_back(field("txtScorLibWin", in("fraScorLib"), {120, 260, 3120, 285}));
    c.push_back(frame("fraUpdateWinScore", "Update WinScore settings", win, {3840, 420, 3480, 1140}));
    // Unlike the SCORE button, this caption is replaced only when the preference file really
    // exists.
    c.push_back(button("cmdViewPrefWin", "[PREF.DAT]", in("fraUpdateWinScore"), {120, 260, 2400, 330}));
    c.push_back(query("cmdQueryPrefWin", in("fraUpdateWinScore"), {2640, 260, 330, 330},
                      "When disabled, the path to the PREF.DAT file is undefined."));
    c.push_back(button("cmdViewCode9Win", "CODE9.DAT", in("fraUpdateWinScore"), {120, 680, 2400, 330}));
    c.push_back(query("cmdQueryCode9Win", in("fraUpdateWinScore"), {2640, 680, 330, 330},
                      "When disabled, the path to the CODE9.DAT file is undefined."));
    // Same box as List1, on the WinScore page. Each page has its own list because a control
    // belongs to a single page.
    ControlDef list2 = hiddenList("List2", win, {120, 0, 7260, 4110});
    list2.fontName = "Courier New";
    c.push_back(list2);
}

// Fills tabs 1 to 4: page numbers, bar numbers, plate number and rehearsals. A value has a frame
// of its own, with the value's caption and mostly a tool tip, and one field inside it.
void addNumberTabs(std::vector<ControlDef>& c) {
    c.push_back(frame("fraPageFont", "Font", onTab(1), {240, 480, 1800, 700}, "Code10, Par7."));
    c.push_back(field("txtPageFont", in("fraPageFont"), {120, 280, 1560, 285}));
    // Horizontal and vertical place are two frames, so that one option can be chosen in each.
    // Together they show one setting, which the project file holds as a joined word such as
    // "CENTERTOP".
    c.push_back(frame("fraPageHorizontal", "Horizontal", onTab(1), {2160, 480, 1800, 1000}));
    c.push_back(option("optPageNumberCenter", "Center", in("fraPageHorizontal"), {120, 280, 1500, 255}));
    // Side and Top are preselected here, and the panel sets the same pair when it clears its
    // fields. Change both places together.
    c.push_back(option("optPageNumberSide", "Side", in("fraPageHorizontal"), {120, 600, 1500, 255}, true));
    c.push_back(frame("fraPageVertical", "Vertical", onTab(1), {4080, 480, 1800, 1000}));
    c.push_back(option("optPageNumberTop", "Top", in("fraPageVertical"), {120, 280, 1500, 255}, true));
    c.push_back(option("optPageNumberBottom", "Bottom", in("fraPageVertical"), {120, 600, 1500, 255}));
    c.push_back(frame("fraPageSize", "Size", onTab(1), {240, 1680, 1800, 700}, kCode10SizeMarked));
    c.push_back(field("txtPageSize", in("fraPageSize"), {120, 280, 1560, 285}));
    c.push_back(frame("fraPageLength", "Length in filename", onTab(1), {2160, 1680, 1800, 700},
                      "Number of digits in filename for numbering."));
    // Holds a count of digits from 1 to 7, not a page number.
    c.push_back(field("txtPageLength", in("fraPageLength"), {120, 280, 1560, 285}));

    // No option is preselected: until the project file names a place, all three stay off. The
    // options are 320 apart, so the third ends at 920 + 255 = 1175, inside the frame's 1300.
    c.push_back(frame("fraBarPlace", "Place", onTab(2), {240, 480, 1800, 1300}));
    c.push_back(option("optBarNumberFirst", "First", in("fraBarPlace"), {120, 280, 1500, 255}));
    c.push_back(option("optBarNumberEach", "Each", in("fraBarPlace"), {120, 600, 1500, 255}));
    c.push_back(option("optBarNumberNone", "None", in("fraBarPlace"), {120, 920, 1500, 255}));
    c.push_back(frame("fraBarFont", "Font", onTab(2), {2160, 480, 1800, 700}, "Code10, Par7."));
    c.push_back(field("txtBarFont", in("fraBarFont"), {120, 280, 1560, 285}));
    c.push_back(frame("fraBarSize", "Size", onTab(2), {4080, 480, 1800, 700}, kCode10SizeMarked));
    c.push_back(field("txtBarSize", in("fraBarSize"), {120, 280, 1560, 285}));

    // The outer frame has no caption since the tab already names it; it is there to carry the tool
    // tip and hold the three inner frames.
    c.push_back(frame("fraPlate", "", onTab(3), {240, 480, 7200, 1800},
                      "Text which is usually at the bottom in the middle of each page."));
    c.push_back(frame("fraPlateFont", "Font", in("fraPlate"), {120, 240, 1800, 700}, "Text prefix."));
    c.push_back(field("txtPlateFont", in("fraPlateFont"), {120, 280, 1560, 285}));
    c.push_back(frame("fraPlateSize", "Size", in("fraPlate"), {2040, 240, 1800, 700}, kSizeRange));
    c.push_back(field("txtPlateSize", in("fraPlateSize"), {120, 280, 1560, 285}));
    // Starts below the font and size frames, which end at 240 + 700 = 940, and ends at 1720,
    // inside the outer frame's 1800.
    c.push_back(frame("fraPlateText", "Text", in("fraPlate"), {120, 1020, 6960, 700}));
    c.push_back(field("txtPlateText", in("fraPlateText"), {120, 280, 6720, 285}));

    c.push_back(frame("fraRehearsalFont", "Font", onTab(4), {240, 480, 1800, 700}, "Code10, Par7."));
    c.push_back(field("txtRehearsalFont", in("fraRehearsalFont"), {120, 280, 1560, 285}));
    // The tip without the added 200: rehearsal sizes are kept as plain numbers.
    c.push_back(frame("fraRehearsalSize", "Size", onTab(4), {2160, 480, 1800, 700}, kCode10Size));
    c.push_back(field("txtRehearsalSize", in("fraRehearsalSize"), {120, 280, 1560, 285}));
}

// Fills tabs 5 and 6. Here labels stand beside the fields instead of a frame around each, so the
// fingering tool tips hang on the labels.
void addTextTabs(std::vector<ControlDef>& c) {
    c.push_back(frame("fraLyrics", "Attributes", onTab(5), {240, 480, 7200, 4200}));
    c.push_back(label("lblLyricsFont", "Font", in("fraLyrics"), {120, 300, 600, 255}));
    c.push_back(field("txtLyricsFont", in("fraLyrics"), {840, 280, 900, 285}, "Click to select a font."));
    // Shows the name that belongs to the font number beside it. It is derived on load, not read
    // from the project file.
    c.push_back(field("txtFontName", in("fraLyrics"), {1860, 280, 3600, 285},
                      "Empty when LIB undefined, or the font does not exist."));
    c.push_back(label("lblLyricsSize", "Size", in("fraLyrics"), {120, 700, 600, 255}));
    c.push_back(field("txtLyricsSize", in("fraLyrics"), {840, 680, 900, 285}));
    // Drops down under the two font fields: it starts at the left edge of the number, 840, and
    // ends at 840 + 4620 = 5460, the right edge of the name (1860 + 3600). It overlaps the size
    // row, one more reason to keep it hidden until needed.
    c.push_back(hiddenList("lstFont", in("fraLyrics"), {840, 600, 4620, 3400}));

    // Left and right hand have the same inner layout; the frames differ in names, tips and left
    // edge.
    c.push_back(frame("fraFingerLH", "Fingering left hand", onTab(6), {240, 480, 3480, 1300}));
    c.push_back(label("lblFingerFontLH", "Font", in("fraFingerLH"), {120, 300, 900, 255}, "Code10, Par7."));
    c.push_back(field("txtFingerFontLH", in("fraFingerLH"), {1140, 280, 1500, 285}));
    c.push_back(label("lblFingerSizeLH", "Size", in("fraFingerLH"), {120, 760, 900, 255}, kSizeRange));
    c.push_back(field("txtFingerSizeLH", in("fraFingerLH"), {1140, 740, 1500, 285}));
    c.push_back(frame("fraFingerRH", "Fingering right hand", onTab(6), {3840, 480, 3480, 1300}));
    c.push_back(label("lblFingerFontRH", "Font", in("fraFingerRH"), {120, 300, 900, 255}, "Text prefix."));
    c.push_back(field("txtFingerFontRH", in("fraFingerRH"), {1140, 280, 1500, 285}));
    c.push_back(label("lblFingerSizeRH", "Size", in("fraFingerRH"), {120, 760, 900, 255}, kCode10Size));
    c.push_back(field("txtFingerSizeRH", in("fraFingerRH"), {1140, 740, 1500, 285}));
}

// Fills the tab the panel opens on. Its page number comes from kGeneralTab because the panel
// selects that tab by the same constant; the two must not drift apart.
void addGeneralTab(std::vector<ControlDef>& c) {
    Place general = onTab(kGeneralTab);
    c.push_back(label("lblInitialFolder", "Initial folder", general, {240, 540, 1500, 255}));
    c.push_back(field("txtInitialMusFolder", general, {1800, 520, 5640, 285}));
    c.push_back(label("lblPreferredSuffix", "Preferred suffix", general, {240, 940, 1500, 255}));
    c.push_back(field("txtPreferredSuffix", general, {1800, 920, 900, 285}));
    // Enabled by the panel only after a valid table of selected files has been loaded.
    c.push_back(button("cmdGlobalSetFolder", "Set folder from file selection", general, {240, 1380, 3000, 375}));
    c.push_back(button("cmdGlobalOptionsDefault", "Defaults", general, {3360, 1380, 1200, 375},
                       "This will erase the file KIVPROJ.PRO which has the Global Options. Restart the program to "
                       "set the file to its defaults."));
    // A label, not a query button. Its tip speaks of the "Set folder" button, although "Defaults"
    // stands between the two.
    c.push_back(label("lblQuerySetFolder", "?", general, {4680, 1440, 240, 255},
                      "Button enabled when there is a file selection (file NAMES.KIV exists) and PRINT.SCR exists in "
                      "the same folder as the selection or if not,  in the folder of SCOR(4). "));
    c.push_back(frame("fraScoreVsWinScore", "Score3/4 vs. WinScore", general, {240, 1920, 7200, 2400}));
    c.push_back(
        frame("fraFontPreference", ".PSC or .FMT preference", in("fraScoreVsWinScore"), {120, 300, 3300, 1000}));
    c.push_back(option("optFontPreferenceFMT", ".FMT", in("fraFontPreference"), {120, 280, 1500, 255}));
    // Preselected for a project file without a font preference. If the file has one, any text
    // other than "PSC" selects .FMT.
    c.push_back(option("optFontPreferencePSC", ".PSC", in("fraFontPreference"), {120, 600, 1500, 255}, true));
    c.push_back(frame("fraStaffRange", "Staff range", in("fraScoreVsWinScore"), {3600, 300, 3300, 1000}));
    // This option stands for the exact setting "32"; the panel shows any other staff range through
    // opt99.
    c.push_back(option("opt32", "1 - 32", in("fraStaffRange"), {120, 280, 1500, 255}, true,
                       "Score 3 and Score 4 handle up to 32 staves. "));
    c.push_back(option("opt99", "1 - 200", in("fraStaffRange"), {120, 600, 1500, 255}, false,
                       "Score 5 handles up to 100 staves. "));
    c.push_back(label("lblUseScoreTab", "Use the SCORE tab for further definitions of the (Win)Score environment.",
                      in("fraScoreVsWinScore"), {120, 1500, 6900, 500}));
}

// Fills tab 8 with the paths of separate tools. The panel copies them from the control settings,
// not from the project file.
void addThirdPartyTab(std::vector<ControlDef>& c) {
    c.push_back(label("lbl3rdParty",
                      "If you have those licenses, the path to the progams are shown here. These paths are "
                      "established at configuration time (first use of KIV). You can set them by reconfiguring "
                      "(erase KIVCNTRL.INI and restart KIV) or by editing this file by hand (Double-click the "
                      "Maestro picture).",
                      onTab(8), {240, 480, 7200, 900}));
    c.push_back(
        tabs("SSTab3", onTab(8), {240, 1500, 7200, 3300}, {"ACCS, LJ and Beam", "MidiScor", "Lascor", "seps4id"}));
    // The page numbers used below follow the order of the captions just given: 0 for the three
    // tools that share a page, then 1, 2 and 3 for one tool each.
    Place authors{"SSTab3", 0};
    c.push_back(frame("fraAccsPath", "ACCS path", authors, {120, 480, 6960, 700}, kBlankUndefined));
    c.push_back(field("txtGlobalAccsPath", in("fraAccsPath"), {120, 280, 6720, 285}));
    c.push_back(frame("fraLJPath", "LJ path", authors, {120, 1260, 6960, 700}, kBlankUndefined));
    c.push_back(field("txtLJpath", in("fraLJPath"), {120, 280, 6720, 285}));
    c.push_back(frame("fraBeamPath", "Beam path", authors, {120, 2040, 6960, 700}));
    c.push_back(field("txtBeamPath", in("fraBeamPath"), {120, 280, 6720, 285}));
    c.push_back(frame("fraMidScorPath", "MidiScor", {"SSTab3", 1}, {120, 480, 6960, 700}));
    c.push_back(field("txtMidScorPath", in("fraMidScorPath"), {120, 280, 6720, 285}));
    c.push_back(frame("fraLascorPath", "Lascor path", {"SSTab3", 2}, {120, 480, 6960, 700}));
    c.push_back(field("txtLascorPath", in("fraLascorPath"), {120, 280, 6720, 285}));
    c.push_back(frame("fraSeps4idPath", "seps4id path", {"SSTab3", 3}, {120, 480, 6960, 700}));
    c.push_back(field("txtSeps4idPath", in("fraSeps4idPath"), {120, 280, 6720, 285}));
}

// Fills tab 9, the last one. Its frames are stacked by hand: the lowest starts at 4300 and ends at
// 4900, within the 5100 of the outer tab control.
void addOtherTab(std::vector<ControlDef>& c) {
    Place other = onTab(9);
    c.push_back(frame("fraPanelPreference", "Main panel preference", other, {240, 480, 2400, 1300},
                      "Preference main panel tab the next time KIV is started."));
    // Three options share one name and are told apart by their index, which is also the number
    // stored as the preference. Their tops are 280, 600 and 920, and the first starts selected.
    for (int i = 0; i < 3; ++i) {
        ControlDef o = option("optPanelPreference", std::string(kPanelPreferenceCaptions[i]), in("fraPanelPreference"),
                              {120, 280 + 320 * i, 2100, 255}, i == 0);
        // The click handler reads this index back, so it must stay equal to the position in
        // kPanelPreferenceCaptions.
        o.index = i;
        c.push_back(o);
    }
    c.push_back(frame("fraBypass", "Bypass options", other, {2760, 480, 4680, 1000}));
    c.push_back(check("chkBypassPlatformTest", "Platform test", in("fraBypass"), {120, 280, 4400, 255}));
    c.push_back(
        check("chkBypassDecimalTest", "'Decimal Symbol is comma' test", in("fraBypass"), {120, 600, 4400, 255}));
    // The panel rewrites this caption to say which versions are present, and enables the frame
    // only if there is a real choice.
    c.push_back(frame("fraKivSplit", "[KivSplit]", other, {240, 1900, 7200, 700}));
    c.push_back(option("optKivSplitWindows", "Windows", in("fraKivSplit"), {120, 300, 1500, 255}, true));
    c.push_back(option("optKivSplitDOS", "DOS", in("fraKivSplit"), {1800, 300, 1500, 255}));
    c.push_back(frame("fraAFMpath", "Path to Adobe font metrics", other, {240, 2700, 7200, 700}));
    c.push_back(field("txtAFMpath", in("fraAFMpath"), {120, 280, 6960, 285},
                      "Established at configuration time. Blank when not configured."));
    c.push_back(frame("fraScoreEngine", "ScoreEngine", other, {240, 3500, 7200, 700}));
    // Selected by default, yet the panel disables both options until the engine's link profile
    // names the matching program.
    c.push_back(option("optScoreEngine3", "Score3", in("fraScoreEngine"), {120, 300, 1100, 255}, true));
    c.push_back(option("optScoreEngine4", "Score4", in("fraScoreEngine"), {1260, 300, 1100, 255}));
    c.push_back(field("txtScoreEnginePath", in("fraScoreEngine"), {2460, 280, 4620, 285}));
    // Hidden by the panel outside developer mode. Neither option is preselected; the project file
    // or a click decides.
    c.push_back(frame("fraKivInput", "[KivInput]", other, {240, 4300, 7200, 600}));
    c.push_back(option("optKivInputWindows", "Windows", in("fraKivInput"), {120, 260, 1500, 255}));
    c.push_back(option("optKivInputDOS", "DOS", in("fraKivInput"), {1800, 260, 1500, 255}));
}

}  // namespace

// Returns a fresh definition on each call; no state is kept between calls. The outer controls,
// having no container, are placed on the form itself.
forms::FormDef globalOptionsForm() {
    std::vector<ControlDef> c;
    c.push_back(frame("fraProject", "Project", {}, {120, 60, 7740, 640}));
    c.push_back(field("txtProjectName", in("fraProject"), {120, 260, 7500, 285}));
    // The captions are kept as string views, while the tab control's definition takes strings of
    // its own.
    std::vector<std::string> captions(kOptionTabs.begin(), kOptionTabs.end());
    // Must bear the name that onTab uses, or the controls of all ten tabs lose their container.
    c.push_back(tabs("SSTab1", {}, {120, 780, 7740, 5100}, captions));
    addScoreTab(c);
    addNumberTabs(c);
    addTextTabs(c);
    addGeneralTab(c);
    addThirdPartyTab(c);
    addOtherTab(c);
    // Its right edge, 6660 + 1200 = 7860, meets that of the tab control (120 + 7740), leaving a
    // margin of 120 in the client width of 7980. Its lower edge is 5960 + 375 = 6335.
    c.push_back(button("cmdGlobalOptionsReturn", "Return", {}, {6660, 5960, 1200, 375}));

    // clang-format off
    forms::FormDef def{.name = std::string(kGlobalOptionsForm), .caption = "KIV - Global Options",
                       .clientWidth = 7980, .border = forms::Border::Fixed, .controlBox = false,
                       .controls = std::move(c)};
    // clang-format on
    def.clientHeight = kGlobalOptionsHeight - forms::frameHeight(def);
    // The client height could be set only after def existed, since frameHeight works from the
    // definition. The constant is the outer height: of its 6660, the button's lower edge at 6335
    // leaves 325 for the window frame and any margin.
    return def;
}

}  // namespace kiv::services
