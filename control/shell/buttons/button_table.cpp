/*
 * Holds the launcher panel's buttons and frames as constant tables and turns a button's row into
 * the text that starts its program. Callers take the whole table with launcherButtons or one row
 * with findButton. A command line is then built in a chain: commandLine joins folder and program
 * and asks argumentText for the rest, which puts the text from tokenText before the row's own
 * arguments. Nothing is started here, and launch steps and actions are only data. The tables are
 * constexpr, so calls need no order, and the spans and row pointers handed out stay valid for the
 * whole run.
 */
#include "control/shell/buttons/button_table.h"

#include "common/caller_tokens.h"
#include "common/file_paths.h"

#include <array>

namespace kiv::shell {
namespace {

using enum Action;
using enum TokenFamily;

// clang-format off
constexpr Steps kPanel{.busy = true, .events = true};                               // built-in panels
// Adds save and place to what kPanel has, so the position is saved before the panel is shown and
// the panel is placed afterwards. Among the ShowPanel rows only cmdEdit uses it.
constexpr Steps kEditPanel{.busy = true, .save = true, .place = true, .events = true};  // the batch editor
// clang-format on

// Frames of tab 1 hold four buttons a row; rows and columns follow from the order.
constexpr Place mus(int i) { return {1, "fraMusInput", i / 4, i % 4}; }
// The quotient is the row and the remainder the column: other(5) gives row 1, column 1. The index
// is written by hand in each table row, so a button inserted in the middle means renumbering those
// after it, or two buttons share one place.
constexpr Place other(int i) { return {1, "fraOther", i / 4, i % 4}; }
// The row is fixed at 0 and the index is the column, so this frame does not wrap: an index of 4
// would give a fifth column, not a second row.
constexpr Place eps(int i) { return {1, "fraEpsInput", 0, i}; }

// clang-format off
constexpr auto kButtons = std::to_array<LauncherButton>({
    // Tab 0
    {.name = "cmdLogoSplit", .caption = "KivSplit", .place = {0, {}, 0, 0}, .action = Split,
     .program = "KIVSPLI6.EXE", .token = Tool, .label = "Part extraction", .panel = "frmSplit"},
    {.name = "cmdKivSplitPreProcess", .caption = "Pre-process", .place = {0, {}, 0, 1}, .program = "KIVSPLIP.EXE",
     .token = Tool, .steps = kB},
    {.name = "cmdKivXref", .caption = "KivXref", .place = {0, {}, 1}, .program = "KIVXREF.EXE", .steps = kB,
     .label = "Cross-reference"},
    {.name = "cmdKivtext", .caption = "KivText", .place = {0, {}, 2}, .program = "KIVTEXT.EXE",
     .arguments = "TEST DRAVNIK", .label = "Score text editor"},
    {.name = "cmdEps01", .caption = "KivEps01", .place = {0, {}, 3}, .program = "KIVEPS01.EXE", .steps = kSP,
     .label = "EPS post-processing"},
    {.name = "cmdKivAd", .caption = "KivAd", .place = {0, {}, 4}, .program = "KIVAD.EXE", .steps = kSP,
     .label = "Intelligent AD"},
    {.name = "cmdKivSib", .caption = "KivSib", .place = {0, {}, 5}, .action = Sib, .program = "KIVSIB.EXE",
     .arguments = "STARTDIR=,NAMESFILE=", .steps = kB, .label = "Sibelius EPS to Score"},
    {.name = "cmdXMLtoScore", .caption = "KivXML2Score", .place = {0, {}, 6}, .program = "KIVXML2SCORE.EXE",
     .steps = kSP, .label = "XML to Score", .fallback = "KIVXML.EXE"},
    {.name = "cmdScoreToXML", .caption = "KivScore2XML", .place = {0, {}, 7}, .program = "KIVSCORE2XML.EXE",
     .label = "Score to XML"},
    {.name = "cmdXMLxtract", .caption = "KivXMLxtract", .place = {0, {}, 8}, .program = "KIVXMLXTRACT.EXE",
     .steps = kBSP, .label = "XML extract"},
    {.name = "cmdXMLisolate", .caption = "KivXMLisolate", .place = {0, {}, 9}, .program = "KIVXMLISOLATE.EXE",
     .steps = kBSP, .label = "Isolate parts/measures"},

    // Tab 1, "Require Score MUS file input"
    {.name = "cmdKivCBLS", .caption = "KivCBLS", .place = mus(0), .program = "KIVCBLS.EXE",
     .toolTip = "Check barline structure"},
    {.name = "cmdKivProof", .caption = "KivProof", .place = mus(1), .program = "KIVPROOF.EXE", .token = Tool,
     .toolTip = "Compare two versions of the same music files."},
    {.name = "cmdLogoThema", .caption = "KivThema", .place = mus(2), .program = "KIVTHEMA.EXE", .token = Tool,
     .toolTip = "Theme and incipit extraction."},
    {.name = "cmdCombi", .caption = "KivCombi", .place = mus(3), .program = "KIVCOMBI.EXE",
     .toolTip = "Merge music files."},
    {.name = "cmdValid", .caption = "KivValid", .place = mus(4), .action = ShowPanel, .steps = kPanel,
     .toolTip = "Validate MUS files and recover damaged MUS file.", .panel = "frmValid"},
    {.name = "cmdKivCut", .caption = "KivCut", .place = mus(5), .program = "KIVCUT.EXE"},
    {.name = "cmdRenum", .caption = "KivRenum", .place = mus(6), .action = ShowPanel, .steps = kPanel,
     .toolTip = "Renumber files, pages and bars. Use also to rename files.", .panel = "frmRenum"},
    {.name = "cmdKivVert", .caption = "KivVert", .place = mus(7), .program = "KIVVERT.EXE", .token = Tool,
     .toolTip = "Adapt staff vertical positions to first file in a set."},
    {.name = "cmdEdit", .caption = "KivEdit", .place = mus(8), .action = ShowPanel, .steps = kEditPanel,
     .toolTip = "General edit.", .panel = "frmEdit"},
    {.name = "cmdResiz", .caption = "KivResiz", .place = mus(9), .action = ShowPanel, .steps = kPanel,
     .toolTip = "Resize of various items in music files.", .panel = "frmResiz"},
    {.name = "cmdXlyr", .caption = "KivXlyr", .place = mus(10), .program = "KIVXLYR.EXE", .steps = kB,
     .toolTip = "Lyrics extraction."},
    {.name = "cmdKivFrench", .caption = "KivFrench", .place = mus(11), .program = "KIVFRENCH.EXE", .token = Tool,
     .toolTip = "Remove empty staves from a series of files."},
    {.name = "cmdRip", .caption = "KivRip", .place = mus(12), .program = "KIVRIP.EXE", .token = Tool,
     .toolTip = "Copy staves from one file to another."},
    {.name = "cmdKivSystem", .caption = "KivSystem", .place = mus(13), .program = "KIVSYSTEM.EXE",
     .token = SystemNormaliser, .arguments = tokens::kSystemNormaliserMain,
     .toolTip = "Convert irregular system formats to regular formats."},
    {.name = "cmdPmx", .caption = "KivPMX", .place = mus(14), .action = ShowPanel, .steps = kPanel,
     .toolTip = "Create PMX files from music files.", .panel = "frmPmx"},
    {.name = "cmsKivStack", .caption = "KivStack", .place = mus(15), .program = "KIVSTACK.EXE", .steps = kB,
     .toolTip = "Stack music files into a single file."},
    {.name = "cmdClef", .caption = "KivClef", .place = mus(16), .action = Inactive,
     .toolTip = "Clef and time signature verification."},
    {.name = "cmdLogoDur", .caption = "KivDur", .place = mus(17), .action = Inactive, .toolTip = "Duration validation."},

    // Tab 1, "Other"
    {.name = "cmdAnlib", .caption = "KivAnlib", .place = other(0), .action = Anlib, .program = "KIVANLI1.EXE"},
    {.name = "cmdKivClean", .caption = "KivClean", .place = other(1), .program = "KIVCLEAN.EXE"},
    {.name = "cmdFontConv", .caption = "Fontconv W", .place = other(2), .program = "KIVFONTC.EXE",
     .token = SystemMover, .arguments = ","},
    {.name = "cmdFind", .caption = "KivFind", .place = other(3), .program = "KIVFIND.EXE", .steps = kB,
     .toolTip = "Find specific elements in a set of MUS files."},
    {.name = "cmdKivPlay", .caption = "KivPlay", .place = other(4), .program = "KIVPLAY.EXE", .token = SystemMover,
     .arguments = ","},
    {.name = "cmdKivSystemRip", .caption = "KivSystemRip", .place = other(5), .program = "KIVSYSTEMRIP.EXE",
     .token = SystemMover, .toolTip = "Move systems around pages."},

    // Tab 1, "Require Score EPS file input"
    {.name = "cmdKivEpsFx", .caption = "KivEpsFx", .place = eps(0), .action = RunRequired,
     .program = "KIVEPSFX.EXE", .token = EpsTool, .steps = kB},
    {.name = "cmdKivLedger", .caption = "KivLedger", .place = eps(1), .program = "KIVLEDGER.EXE", .token = EpsTool,
     .steps = kBSP, .toolTip = "EPS post-processing to change length of ledger lines."},

    // Tab 2, "Special"
    {.name = "cmdLogoInput", .caption = "[KivInput(W)]", .place = {2, {}, 0}, .action = ShowPanel, .steps = kPanel,
     .toolTip = "Input music preprocessor.", .label = "Staff notation input", .panel = "frmInput",
     .inputMode = 1, .inputProfile = "KIVINPUT.INI"},
    {.name = "cmdLogoIntab", .caption = "KivIntab", .place = {2, {}, 1}, .action = ShowPanel, .steps = kPanel,
     .label = "Tablature input", .panel = "frmInput", .inputMode = 2, .inputProfile = "KIVINTAB.INI"},
    {.name = "cmdKivEdTab", .caption = "KivEdtab", .place = {2, {}, 2}, .program = "KIVEDTAB.EXE", .steps = kB,
     .label = "Tablature edit"},
    {.name = "cmdKivStraddle", .caption = "KivStraddle", .place = {2, {}, 3}, .program = "KIVSTRAD.EXE",
     .label = "Beam alignment"},
    {.name = "cmdKivTtoS", .caption = "KivTtoS", .place = {2, {}, 4}, .program = "KIVTTOS.EXE",
     .label = "Tablature conversion"},
    {.name = "cmdTpose", .caption = "KivTpose", .place = {2, {}, 5}, .program = "KIVTPOSE.EXE", .steps = kB,
     .toolTip = "Transposition.", .label = "Transposition"},
    {.name = "cmdKivCheckPart", .caption = "KivCheckPart", .place = {2, {}, 6}, .program = "KIVCHECKPART.EXE",
     .label = "Check extracted part against score"},
    {.name = "Command1", .caption = "ScorPrev", .place = {2, {}, 7}, .action = Inactive},
    {.name = "cmdBars", .caption = "Analyze Bars.tmp", .place = {2, {}, 8}, .action = Developer},

    // Tab 3, "3rd party"
    {.name = "cmdAccs", .caption = "KivAccs", .place = {3, "fraAccs", 0, 0}, .action = ShowPanel,
     .steps = {.busy = true}, .toolTip = "Front end of the outside ACCS tool, which aligns accidentals.",
     .panel = "frmAccs"},
    {.name = "cmdKivLJ", .caption = "KivLJ", .place = {3, "fraAccs", 0, 1}, .program = "KIVLJ.EXE", .steps = kB,
     .toolTip = "Front end of the outside LJ tool."},
    {.name = "cmdKivBeam", .caption = "KivBeam", .place = {3, "fraAccs", 0, 2}, .program = "KIVBEAM.EXE",
     .steps = kB, .toolTip = "Front end of the outside BEAM tool."},
    {.name = "cmdLascor", .caption = "LASCOR", .place = {3, "fraLascor", 0, 0}, .action = Lascor,
     .program = "%LascorPath"},
    {.name = "cmdMidiScor", .caption = "MidiScor", .place = {3, "fraMidiScor", 0, 0}, .action = RunExecSetting,
     .program = "%MidiScorPath", .toolTip = "Execute MidiScore to convert Score files into MIDI."},
    {.name = "cmdKivSeps4id", .caption = "KivSeps4id", .place = {3, "fraSeps4id", 0, 0},
     .program = "KIVSEPS4ID.EXE", .token = EpsTool,
     .toolTip = "Improve EPS files so they contain correct open notes."},

    // Directly on the panel
    {.name = "cmdProjectOptions", .caption = "Set project options", .place = {-1, {}, 0}, .action = ProjectOptions,
     .toolTip = "Global options for KIV utilities.", .panel = "frmGlobalOptions"},
    {.name = "cmdViewProjectOptions", .caption = "", .place = {-1, {}, 1}, .action = ViewProjectOptions,
     .toolTip = "View the global option settings file."},
    {.name = "cmdTopLeft", .caption = "", .place = {-1, {}, 1, 1}, .action = TopLeft,
     .toolTip = "Puts panel in top left corner."},
    {.name = "cmdTopRite", .caption = "", .place = {-1, {}, 1, 2}, .action = TopRight,
     .toolTip = "Puts panel in top right corner."},
    {.name = "cmdMinimize", .caption = "Minimize", .place = {-1, {}, 2}, .action = Minimize},
    {.name = "cmdExit", .caption = "Exit", .place = {-1, {}, 7}, .action = Exit},

    // The developer frame, shown in developer mode
    {.name = "cmdParens", .caption = "parens", .place = {-1, "fraDeveloper", 0, 0}, .action = Developer},
    {.name = "cmdM2", .caption = "m2", .place = {-1, "fraDeveloper", 0, 1}, .action = Developer},
    {.name = "cmdCatconv", .caption = "Catconv", .place = {-1, "fraDeveloper", 0, 2}, .action = Developer},
    {.name = "cmdCatconvOLD", .caption = "lower case", .place = {-1, "fraDeveloper", 0, 3}, .action = Developer},
    {.name = "cmdXlsconv", .caption = "Xlsconv", .place = {-1, "fraDeveloper", 0, 4}, .action = Developer},
    {.name = "cmdCompareEPS", .caption = "Compare EPS", .place = {-1, "fraDeveloper", 0, 5},
     .program = "KIVCMPPS.EXE", .token = EpsTool, .steps = kB},
    {.name = "cmdCount", .caption = "Count LoC", .place = {-1, "fraDeveloper", 0, 6}, .action = Developer,
     .toolTip = "Select source files and count Lines of Code."},
});
// clang-format on

constexpr auto kFrames = std::to_array<LauncherFrame>({
    {"fraMusInput", "Require Score MUS file input", 1, 420, 2340},
    {"fraOther", "Other", 1, 2820, 1140},
    {"fraEpsInput", "Require Score EPS file input", 1, 4020, 780},
    {"fraAccs", "ACCS, LJ and BEAM", 3, 420, 780},
    {"fraLascor", "LASCOR", 3, 1260, 1020, "Button will be enable if utility is linked to KIV."},
    {"fraMidiScor", "MidiScor", 3, 2340, 1020, "Button will be enabled if utility is linked to KIV."},
    {"fraSeps4id", "seps4id", 3, 3420, 1020, "Button will be enable if utility is linked to KIV."},
});

}  // namespace

// The span views the constexpr table itself, so nothing is copied and the order is that of the
// rows above. designStates walks it to give each button its starting state.
std::span<const LauncherButton> launcherButtons() { return kButtons; }

// Compares names exactly, including case, from the top of the table, so the first of two equal
// names would win. Names must be used as they are spelled in the table: cmsKivStack is found only
// with that prefix, and its enabling rule uses the same spelling. The pointer leads into the table
// and must not be freed.
const LauncherButton* findButton(std::string_view name) {
    // The loop variable has to stay a reference: its address is returned, and the address of a
    // copy would dangle once the function ends.
    for (const LauncherButton& b : kButtons)
        if (b.name == name) return &b;
    // No row has an empty name, so the empty button of a Notice rule also ends up here.
    return nullptr;
}

// A row belongs to a frame when its place names the frame. The fraDeveloper rows sit outside the
// tabs and have no entry here, so code that joins rows to frames must cope with a name it does not
// find. Tops and heights depend on each other: on each tab the next frame starts 60 twips below
// the end of the last, as 420 + 2340 + 60 = 2820 for fraOther. Changing one height means moving
// the frames below it.
std::span<const LauncherFrame> launcherFrames() { return kFrames; }

std::string_view tokenText(TokenFamily family) {
    // There is no default branch, so a compiler that checks switches over enums can warn when a
    // new family has no case.
    switch (family) {
        case Tool: return tokens::kToolCaller;
        case EpsTool: return tokens::kEpsToolCaller;
        // cmdFontConv and cmdKivPlay follow this token with a comma from their arguments, while
        // cmdKivSystemRip sends the token alone.
        case SystemMover: return tokens::kSystemMoverCaller;
        case SystemNormaliser: return tokens::kSystemNormaliserCaller;
        case None: break;
    }
    // None arrives here through its break, and so would a value outside the enumerators. The empty
    // view lets argumentText join without a special case.
    return {};
}

// Joins the two texts with nothing between them, so any separator must be part of the token or of
// the row's arguments. cmdFontConv shows this: its arguments are just a comma, which lands
// directly behind the token. A row without a token, such as cmdKivtext, yields its arguments
// unchanged, and a row with neither yields an empty string.
std::string argumentText(const LauncherButton& button) {
    // Both views are made into strings first because the + operator does not join two string
    // views.
    return std::string(tokenText(button.token)) + std::string(button.arguments);
}

// With the start folder C:\KIV, the cmdKivtext row gives C:\KIV\KIVTEXT.EXE TEST DRAVNIK. The
// function neither checks that the program exists nor looks at the row's fallback; a caller that
// wants the fallback passes it as program. A setting name such as %LascorPath is not resolved
// either and would be joined to the folder as it stands.
std::string commandLine(const LauncherButton& button, std::string_view startFolder, std::string_view program) {
    // An empty program counts as not given, so the row's own program is used. A given one replaces
    // only the file name; the folder and the row's arguments stay the same.
    std::string line = inFolder(startFolder, program.empty() ? button.program : program);
    std::string arguments = argumentText(button);
    // The blank depends on the joined text, so a row with only a token or only arguments still
    // gets exactly one. A row with neither, such as cmdKivCut, ends at the program name without a
    // trailing blank.
    if (!arguments.empty()) line += " " + arguments;
    return line;
}

}  // namespace kiv::shell
