#include "control/shell/logo_panel.h"

#include <string>
#include <vector>

namespace kiv::shell {
namespace {

using forms::ControlDef;
using forms::Kind;

// Where a control sits: its container (and tab page), place and size in twips.
struct Cell {
    std::string container;
    int page = 0;
    int left = 0, top = 0, width = 1500, height = 375;
};

ControlDef launcher(std::string name, std::string caption, std::string toolTip, Cell at) {
    return {.kind = Kind::Button, .name = std::move(name), .caption = std::move(caption), .left = at.left,
            .top = at.top, .width = at.width, .height = at.height, .toolTip = std::move(toolTip),
            .container = std::move(at.container), .page = at.page};
}

ControlDef label(std::string name, std::string caption, Cell at) {
    return {.kind = Kind::Label, .name = std::move(name), .caption = std::move(caption), .left = at.left,
            .top = at.top, .width = at.width, .height = at.height, .container = std::move(at.container),
            .page = at.page};
}

ControlDef frame(std::string name, std::string caption, Cell at) {
    ControlDef d = label(std::move(name), std::move(caption), std::move(at));
    d.kind = Kind::Frame;
    return d;
}

ControlDef menu(std::string name, std::string caption, std::string parent = {}) {
    return {.kind = Kind::Menu, .name = std::move(name), .caption = std::move(caption), .container = std::move(parent)};
}

// Tabs 0 and 2: a label on the left, its button beside it, one row after the other.
constexpr int kRowTop = 480, kRowStep = 450;
Cell tabButton(int page, int row, int left = 3000) { return {"tabLogo", page, left, kRowTop + row * kRowStep}; }
ControlDef tabLabel(std::string name, std::string caption, int page, int row) {
    return label(std::move(name), std::move(caption), {"tabLogo", page, 240, kRowTop + row * kRowStep + 60, 2700, 255});
}

// Buttons in the frames of tabs 1 and 3: columns and rows.
Cell inFrame(std::string frameName, int column, int row) {
    return {std::move(frameName), 0, 180 + column * 2040, 300 + row * 420, 1900, 375};
}

// The panel's own buttons, in the column right of the tab control.
constexpr int kSideLeft = 6840, kSideWidth = 1650;
Cell side(int top, int height = 375, int left = kSideLeft, int width = kSideWidth) {
    return {"", 0, left, top, width, height};
}

std::vector<ControlDef> controls() {
    return {
        // The tab control and what its four tabs hold.
        {.kind = Kind::Tabs, .name = "tabLogo", .left = 120, .top = 120, .width = 6600, .height = 5760,
         .toolTip = "Set the preferred panel tab in Set project options>Other.",
         .items = {"Utilities", "MUS files", "Special", "3rd party"}},

        // Tab 0.
        tabLabel("lblPartExtraction", "Part extraction", 0, 0),
        launcher("cmdLogoSplit", "KivSplit", "", tabButton(0, 0)),
        launcher("cmdKivSplitPreProcess", "Pre-process", "", tabButton(0, 0, 4620)),
        tabLabel("lblCrossReference", "Cross-reference", 0, 1),
        launcher("cmdKivXref", "KivXref", "", tabButton(0, 1)),
        tabLabel("lblTextEditor", "Score text editor", 0, 2),
        launcher("cmdKivtext", "KivText", "", tabButton(0, 2)),
        tabLabel("lblEpsPost", "EPS post-processing", 0, 3),
        launcher("cmdEps01", "KivEps01", "", tabButton(0, 3)),
        tabLabel("lblIntelligentAd", "Intelligent AD", 0, 4),
        launcher("cmdKivAd", "KivAd", "", tabButton(0, 4)),
        tabLabel("lblSibelius", "Sibelius EPS to Score", 0, 5),
        launcher("cmdKivSib", "KivSib", "", tabButton(0, 5)),
        tabLabel("lblXmlToScore", "XML to Score", 0, 6),
        launcher("cmdXMLtoScore", "KivXML2Score", "", tabButton(0, 6)),
        tabLabel("lblScoreToXml", "Score to XML", 0, 7),
        launcher("cmdScoreToXML", "KivScore2XML", "", tabButton(0, 7)),
        tabLabel("lblXmlExtract", "XML extract", 0, 8),
        launcher("cmdXMLxtract", "KivXMLxtract", "", tabButton(0, 8)),
        tabLabel("lblXmlIsolate", "Isolate parts/measures", 0, 9),
        launcher("cmdXMLisolate", "KivXMLisolate", "", tabButton(0, 9)),

        // Tab 1: three frames.
        frame("fraMusInput", "Require Score MUS file input", {"tabLogo", 1, 120, 480, 6360, 2880}),
        launcher("cmdKivCBLS", "KivCBLS", "Check barline structure", inFrame("fraMusInput", 0, 0)),
        launcher("cmdKivProof", "KivProof", "Compare two versions of the same music files.", inFrame("fraMusInput", 1, 0)),
        launcher("cmdLogoThema", "KivThema", "Theme and incipit extraction.", inFrame("fraMusInput", 2, 0)),
        launcher("cmdCombi", "KivCombi", "Merge music files.", inFrame("fraMusInput", 0, 1)),
        launcher("cmdValid", "KivValid", "Validate MUS files and recover damaged MUS file.", inFrame("fraMusInput", 1, 1)),
        launcher("cmdKivCut", "KivCut", "", inFrame("fraMusInput", 2, 1)),
        launcher("cmdRenum", "KivRenum", "Renumber files, pages and bars. Use also to rename files.",
                 inFrame("fraMusInput", 0, 2)),
        launcher("cmdKivVert", "KivVert", "Adapt staff vertical positions to first file in a set.",
                 inFrame("fraMusInput", 1, 2)),
        launcher("cmdEdit", "KivEdit", "General edit.", inFrame("fraMusInput", 2, 2)),
        launcher("cmdResiz", "KivResiz", "Resize of various items in music files.", inFrame("fraMusInput", 0, 3)),
        launcher("cmdXlyr", "KivXlyr", "Lyrics extraction.", inFrame("fraMusInput", 1, 3)),
        launcher("cmdKivFrench", "KivFrench", "Remove empty staves from a series of files.", inFrame("fraMusInput", 2, 3)),
        launcher("cmdRip", "KivRip", "Copy staves from one file to another.", inFrame("fraMusInput", 0, 4)),
        launcher("cmdKivSystem", "KivSystem", "Convert irregular system formats to regular formats.",
                 inFrame("fraMusInput", 1, 4)),
        launcher("cmdPmx", "KivPMX", "Create PMX files from music files.", inFrame("fraMusInput", 2, 4)),
        launcher("cmsKivStack", "KivStack", "Stack music files into a single file.", inFrame("fraMusInput", 0, 5)),
        launcher("cmdClef", "KivClef", "Clef and time signature verification.", inFrame("fraMusInput", 1, 5)),
        launcher("cmdLogoDur", "KivDur", "Duration validation.", inFrame("fraMusInput", 2, 5)),
        frame("fraOther", "Other", {"tabLogo", 1, 120, 3480, 4200, 1680}),
        launcher("cmdAnlib", "KivAnlib", "", inFrame("fraOther", 0, 0)),
        launcher("cmdKivClean", "KivClean", "", inFrame("fraOther", 1, 0)),
        launcher("cmdFontConv", "Fontconv W", "", inFrame("fraOther", 0, 1)),
        launcher("cmdFind", "KivFind", "Find specific elements in a set of MUS files.", inFrame("fraOther", 1, 1)),
        launcher("cmdKivPlay", "KivPlay", "", inFrame("fraOther", 0, 2)),
        launcher("cmdKivSystemRip", "KivSystemRip", "Move systems around pages.", inFrame("fraOther", 1, 2)),
        frame("fraEpsInput", "Require Score EPS file input", {"tabLogo", 1, 4440, 3480, 2040, 1680}),
        launcher("cmdKivEpsFx", "KivEpsFx", "", {"fraEpsInput", 0, 120, 300, 1800, 375}),
        launcher("cmdKivLedger", "KivLedger", "EPS post-processing to change length of ledger lines.",
                 {"fraEpsInput", 0, 120, 720, 1800, 375}),

        // Tab 2, "Special".
        tabLabel("lblStaffInput", "Staff notation input", 2, 0),
        launcher("cmdLogoInput", "[KivInput(W)]", "Input music preprocessor.", tabButton(2, 0)),
        tabLabel("lblTabInput", "Tablature input", 2, 1),
        launcher("cmdLogoIntab", "KivIntab", "", tabButton(2, 1)),
        tabLabel("lblTabEdit", "Tablature edit", 2, 2),
        launcher("cmdKivEdTab", "KivEdtab", "", tabButton(2, 2)),
        tabLabel("lblBeamAlignment", "Beam alignment", 2, 3),
        launcher("cmdKivStraddle", "KivStraddle", "", tabButton(2, 3)),
        tabLabel("lblTabConversion", "Tablature conversion", 2, 4),
        launcher("cmdKivTtoS", "KivTtoS", "", tabButton(2, 4)),
        tabLabel("lblTransposition", "Transposition", 2, 5),
        launcher("cmdTpose", "KivTpose", "Transposition.", tabButton(2, 5)),
        tabLabel("lblCheckPart", "Check extracted part against score", 2, 6),
        launcher("cmdKivCheckPart", "KivCheckPart", "", tabButton(2, 6)),
        launcher("Command1", "ScorPrev", "", tabButton(2, 7)),
        launcher("cmdBars", "KivBars", "", tabButton(2, 8)),

        // Tab 3, "3rd party": a frame for each outside tool's author.
        frame("fraAccs", "ACCS, LJ and BEAM", {"tabLogo", 3, 120, 480, 6360, 900}),
        launcher("cmdAccs", "KivAccs", "Aligns accidentals with the outside ACCS tool.", inFrame("fraAccs", 0, 0)),
        launcher("cmdKivLJ", "KivLJ", "Runs the outside LJ tool.", inFrame("fraAccs", 1, 0)),
        launcher("cmdKivBeam", "KivBeam", "Runs the outside BEAM tool.", inFrame("fraAccs", 2, 0)),
        frame("fraLascor", "LASCOR", {"tabLogo", 3, 120, 1500, 6360, 900}),
        launcher("cmdLascor", "LASCOR", "", inFrame("fraLascor", 0, 0)),
        label("lblLascorLink", "Button will be enable if utility is linked to KIV.", {"fraLascor", 0, 2220, 360, 4000, 255}),
        frame("fraMidiScor", "MidiScor", {"tabLogo", 3, 120, 2520, 6360, 900}),
        launcher("cmdMidiScor", "MidiScor", "Execute MidiScore to convert Score files into MIDI.",
                 inFrame("fraMidiScor", 0, 0)),
        label("lblMidiScorLink", "Button will be enabled if utility is linked to KIV.",
              {"fraMidiScor", 0, 2220, 360, 4000, 255}),
        frame("fraSeps4id", "seps4id", {"tabLogo", 3, 120, 3540, 6360, 900}),
        launcher("cmdKivSeps4id", "KivSeps4id", "Improve EPS files so they contain correct open notes.",
                 inFrame("fraSeps4id", 0, 0)),
        label("lblSeps4idLink", "Button will be enable if utility is linked to KIV.",
              {"fraSeps4id", 0, 2220, 360, 4000, 255}),

        // The panel's own buttons and the developer's controls.
        launcher("cmdProjectOptions", "Set project options", "Global options for KIV utilities.", side(240, 495)),
        launcher("cmdViewProjectOptions", "", "View the global option settings file.", side(840, 375, kSideLeft, 375)),
        launcher("cmdTopLeft", "", "Puts panel in top left corner.", side(840, 375, kSideLeft + 480, 375)),
        launcher("cmdTopRite", "", "Puts panel in top right corner.", side(840, 375, kSideLeft + 960, 375)),
        launcher("cmdMinimize", "Minimize", "", side(1320)),
        {.kind = Kind::Label, .name = "lblDeveloper", .caption = "Developer version", .left = kSideLeft, .top = 1800,
         .width = kSideWidth, .height = 255, .toolTip = "KIVXREF5.ASM present: Click here to make Special frame invisible.",
         .visible = false},
        {.kind = Kind::Frame, .name = "fraDeveloper", .caption = "Developer", .left = kSideLeft, .top = 2100,
         .width = kSideWidth, .height = 1140, .visible = false},
        launcher("cmdXlsconv", "Xlsconv", "", {"fraDeveloper", 0, 120, 240, 1410, 375}),
        launcher("cmdCompareEPS", "Compare EPS", "", {"fraDeveloper", 0, 120, 660, 1410, 375}),
        launcher("cmdExit", "Exit", "", side(5505)),

        {.kind = Kind::Timer, .name = "Timer1", .interval = kTimer1Interval},

        // The menu bar.
        menu("mnuEditor", "&Editor"),
        {.kind = Kind::Menu, .name = "mnuNotepad", .caption = "&Notepad", .container = "mnuEditor", .checked = true},
        menu("mnuWordpad", "&Wordpad", "mnuEditor"),
        menu("mnuSeeTextFile", "see &Text file (intelligently)", "mnuEditor"),
        menu("mnuScoreEngine", "ScoreE&ngine"),
        menu("mnuScore", "&Score(Engine)"),
        menu("mnuVersion", "&Versions"),
        menu("mnuHelp", "&Help"),
        menu("mnuColors", "&Colors", "mnuHelp"),
        menu("mnuHelpKIV", "K&IV", "mnuHelp"),
        menu("mnuHelpScore", "&Score", "mnuHelp"),
        menu("mnuDebug", "S&upport", "mnuHelp"),
        menu("mnuWebsite", "&Website", "mnuHelp"),
        menu("mnuNamesStatus", "Names files status", "mnuHelp"),
        menu("mnuRegistry", "&Registry", "mnuHelp"),
        menu("mnuAbout", "&About", "mnuHelp"),
    };
}

}  // namespace

forms::FormDef logoPanelDefinition() {
    forms::FormDef def{.name = "frmLogo", .caption = "KIV Switchboard", .border = forms::Border::Fixed,
                       .controls = controls()};
    def.clientWidth = kLogoWidth - forms::frameWidth(def);
    def.clientHeight = kLogoHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kiv::shell
