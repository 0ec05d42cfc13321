/*
 * Builds the definition of the part-extraction form as one flat list of controls. splitForm passes
 * the same vector to six helpers, five for the framed groups and one for the buttons, the
 * physical-extraction frame and the menus. Nesting goes by name: a control carries the name of its
 * container and is placed relative to it, and the container is added before what it holds. The
 * names of the clickable fields are also the keys by which fieldBox and checkField find their box
 * and check, so they have to agree.
 */
#include "control/companions/split_form.h"

#include "control/services/form_parts.h"

#include <string>
#include <vector>

namespace kiv::companions {
namespace {

using forms::ControlDef;
using forms::Kind;
using namespace forms::parts;

// Distance between the tops of two check boxes in the pass frame; at a height of 255 it leaves 45
// between them.
constexpr int kRow = 300;

Place in(std::string frame) { return {std::move(frame), 0}; }
// Without a frame name, a control stands directly on the form.
const Place kPanel{};

// A menu without a container is a top-level one; an item such as mnuExit names the menu it belongs
// to.
ControlDef menu(std::string name, std::string caption, std::string container = {}) {
    // clang-format off
    return {.kind = Kind::Menu, .name = std::move(name), .caption = std::move(caption),
            .container = std::move(container)};
    // clang-format on
}

// clang-format off
void inputFrame(std::vector<ControlDef>& c) {
    // The columns of frames leave 120 between them: this one ends at 120 + 3720 = 3840 and the
    // next starts at 3960.
    c.push_back(frame("panSplitInput", "Input control", kPanel, {120, 120, 3720, 3960}));
    Place p = in("panSplitInput");
    c.push_back(button("cmdSplitSelect", "Select file(s)", p, {120, 300, 1680, 375},
                       "A fast way to create a names file is to drop a selection from Explorer to this button."));
    c.push_back(button("cmdSplitView", "View names", p, {1920, 300, 1680, 375}));
    c.push_back(frame("fraExtractBy", "Extract by", p, {120, 780, 3480, 660}));
    c.push_back(option("optSplitInstrumentId", "InstrId", in("fraExtractBy"), {120, 260, 900, 255}, true));
    c.push_back(clicked("panSplitInstrumentId", "1", in("fraExtractBy"), {1080, 240, 600, 285}));
    c.push_back(option("optSplitPart", "Part", in("fraExtractBy"), {1800, 260, 800, 255}));
    // Starts hidden, unlike the instrument id field, as extraction by InstrId is the initial
    // choice.
    c.push_back(hidden(clicked("panSplitPart", "1", in("fraExtractBy"), {2640, 240, 600, 285})));
    c.push_back(frame("Frame3", "Staves in system", p, {120, 1500, 1680, 600},
                      "Enter zero for French scoring (Extract a rests staff if the indicated instrument is not in the system)."));
    // The starting text is also the value checkField assumes for a refused answer, 3 here; the two
    // should change together.
    c.push_back(clicked("panSplitStavesInSystem", "3", in("Frame3"), {120, 240, 600, 285}));
    c.push_back(frame("Frame4", "Staves in part", p, {1920, 1500, 1680, 600}));
    c.push_back(clicked("panSplitStavesInPart", "1", in("Frame4"), {120, 240, 600, 285}));
    c.push_back(check("chkSplitDropInstrId", "Drop instr name", p, {120, 2220, 1680, 255}));
    c.push_back(check("chkSplitConsiderBar", "Consider bar marks", p, {1920, 2220, 1680, 255}));
    // Only the frame is marked hidden and not the field in it, so showing the frame is enough to
    // bring up both.
    c.push_back(hidden(frame("fraSplitSkip", "Skip", p, {120, 2580, 1680, 600})));
    c.push_back(clicked("panSplitSkip", "0", in("fraSplitSkip"), {120, 240, 600, 285}));
    c.push_back(hidden(frame("fraSplitCount", "Count", p, {1920, 2580, 1680, 600})));
    c.push_back(clicked("panSplitCount", "99", in("fraSplitCount"), {120, 240, 600, 285}));
}

void outputFrame(std::vector<ControlDef>& c) {
    c.push_back(frame("panSplitOutput", "Output control", kPanel, {3960, 120, 3480, 2460}));
    Place p = in("panSplitOutput");
    c.push_back(label("Label1", "Prefix", p, {120, 300, 1000, 255}));
    c.push_back(label("Label2", "Suffix", p, {1200, 300, 1000, 255}));
    c.push_back(label("Label3", "Sequence", p, {2280, 300, 1000, 255}));
    c.push_back(clicked("panSplitPrefix", "A", p, {120, 600, 900, 285}));
    c.push_back(clicked("panSplitSuffix", "MUS", p, {1200, 600, 900, 285}));
    // Has two digits from the start, since checkField refuses a shorter text such as 7 and assumes
    // 01.
    c.push_back(clicked("panSplitSequence", "01", p, {2280, 600, 900, 285}));
    c.push_back(checked(check("chkSplitOverwrite", "Overwrite", p, {120, 1000, 1560, 255})));
    c.push_back(checked(check("chkSplitEyecatch", "Eyecatch", p, {1800, 1000, 1560, 255})));
    c.push_back(check("chkSplitMultiBarLine", "Multiple barline", p, {120, 1300, 1800, 255}));
    c.push_back(frame("Frame8", "Left barline", p, {120, 1620, 3240, 720}));
    // Paired by index with kLeftBarLineOptions, so it needs a caption for each name there, in the
    // same order.
    const char* captions[] = {"None", "|", "[", "{", "[|", "{|"};
    // With steps of 520 and a width of 500, the sixth option starts at 2720 and ends at 3220, just
    // inside the frame's 3240.
    for (std::size_t i = 0; i < kLeftBarLineOptions.size(); ++i)
        c.push_back(option(std::string(kLeftBarLineOptions[i]), captions[i], in("Frame8"),
                           {120 + static_cast<int>(i) * 520, 300, 500, 255}));
}

void passingFrame(std::vector<ControlDef>& c) {
    c.push_back(frame("panSplitPassing", "Pass control", kPanel, {3960, 2640, 3480, 1980}));
    Place p = in("panSplitPassing");
    c.push_back(check("chkSplitPassPage", "Pass text as PAGE", p, {120, 300, 3000, 255}));
    c.push_back(check("chkSplitPassUpper", "Pass upper text", p, {120, 300 + kRow, 3000, 255}));
    c.push_back(check("chkSplitPassLower", "Pass lower text", p, {120, 300 + 2 * kRow, 3000, 255}));
    // This check box and the next are narrower because the fonts frame starts at 1800 beside them.
    c.push_back(check("chkSplitPassMiddle", "Pass middle text", p, {120, 300 + 3 * kRow, 1620, 255}));
    c.push_back(check("chkSplitPassEndings", "Pass endings", p, {120, 300 + 4 * kRow, 1600, 255}));
    c.push_back(frame("fraSplitPassFonts", "Pass delete fonts", p, {1800, 1140, 1560, 660}));
    c.push_back(clicked("panSplitPassFonts", "", in("fraSplitPassFonts"), {120, 260, 1320, 285}));
}

void voicingFrame(std::vector<ControlDef>& c) {
    c.push_back(frame("panSplitVoicing", "Voicing", kPanel, {7560, 120, 3360, 2460}));
    Place p = in("panSplitVoicing");
    c.push_back(check("chkSplitVoice", "Separation", p, {120, 300, 1500, 255}));
    c.push_back(frame("fraSplitWhichVoice", "Which voice", p, {1680, 240, 1560, 600}));
    c.push_back(option("optSplitVoiceUpper", "Up", in("fraSplitWhichVoice"), {120, 260, 600, 255}, true));
    c.push_back(option("optSplitVoiceLower", "Low", in("fraSplitWhichVoice"), {780, 260, 600, 255}));
    c.push_back(checked(check("chkSplitSingle", "Single voice instr.", p, {120, 900, 1560, 255})));
    c.push_back(check("chkSplitNormalize", "Normalize rest", p, {1680, 900, 1560, 255}));
    // Goes with kBeginLabels and kBeginFields by index; all three need the same length and order.
    const char* captions[] = {"a2", "1.", "2.", "Div", "Unis"};
    for (std::size_t i = 0; i < kBeginFields.size(); ++i) {
        // Label and field share this left edge. The fifth pair starts at 120 + 4 * 640 = 2680 and
        // ends at 3280, within the frame's 3360.
        int left = 120 + static_cast<int>(i) * 640;
        c.push_back(label(std::string(kBeginLabels[i]), captions[i], p, {left, 1300, 600, 255}));
        // checkField recognizes begin indicators by the same kBeginFields; a name added there also
        // needs a row in the table of boxes.
        c.push_back(clicked(std::string(kBeginFields[i]), "", p, {left, 1600, 600, 285}));
    }
}

void cueingFrame(std::vector<ControlDef>& c) {
    c.push_back(frame("panSplitCueing", "Cueing, instruments", kPanel, {7560, 2640, 3360, 1980}));
    Place p = in("panSplitCueing");
    c.push_back(check("chkSplitCueing", "Cueing", p, {120, 300, 1200, 255}));
    ControlDef list = placed(Kind::ListBox, "lstSplitCueNames", {}, p, {120, 600, 1800, 1200});
    c.push_back(list);
    c.push_back(button("cmdSplitAddCueName", "Add cue name", p, {1440, 240, 1800, 315}));
    const char* labels[] = {"fraSplitCueNote", "fraSplitCueRest", "fraSplitCueSlur"};
    const char* captions[] = {"Note size", "Rest size", "Slur thickness"};
    const char* fields[] = {"panSplitNoteSize", "panSplitRestSize", "panSplitSlur"};
    // Starting texts only: once an answer is checked, checkSize gives the same sizes as .70 and
    // .80.
    const char* values[] = {"0.7", "0.7", "0.8"};
    // Each label sits 200 above its field and the pairs are 420 apart, which puts the fields at
    // 800, 1220 and 1640.
    for (int i = 0; i < 3; ++i) {
        c.push_back(label(labels[i], captions[i], p, {2040, 600 + i * 420, 1200, 195}));
        c.push_back(clicked(fields[i], values[i], p, {2040, 800 + i * 420, 800, 225}));
    }
}

void commands(std::vector<ControlDef>& c) {
    c.push_back(button("cmdAnalyze", "Analyze", kPanel, {120, 4200, 1200, 375},
                       "Provides a list of which files have which instruments."));
    c.push_back(check("chkPhysicalExtraction", "Physical Extraction", kPanel, {1440, 4260, 2400, 255}));
    // Lies over the pass and cueing frames, from 3960 to 10920 across and from 2640 down, so it
    // has to stay hidden while those are in use.
    c.push_back(hidden(frame("fraPhysicalExtract", "Physical extraction", kPanel, {3960, 2640, 6960, 900})));
    Place x = in("fraPhysicalExtract");
    c.push_back(button("cmdPhysExtrInit", "Init command file", x, {120, 300, 2160, 375},
                       "This will make a clean command file with explanatory text."));
    c.push_back(button("cmdPhysExtrEdit", "Edit command file", x, {2400, 300, 2160, 375}));
    c.push_back(button("cmdPhysExtrRun", "Run", x, {4680, 300, 2160, 375}));
    c.push_back(button("cmdSplitRun", "Run", kPanel, {120, 4800, 1200, 375}));
    c.push_back(disabled(button("cmdSplitMUS", "Score [...]", kPanel, {1440, 4800, 2400, 375},
                                "Execute SCORE on this file.")));
    c.push_back(button("cmdSplitWholeRest", "Page layout", kPanel, {3960, 4800, 2400, 375},
                       "Call PAGE and generate multibar rests from consecutive whole rests."));
    c.push_back(button("cmdSplitDefault", "Defaults", kPanel, {6480, 4800, 1200, 375}));
    c.push_back(button("cmdSplitExit", "Return", kPanel, {9720, 4800, 1200, 375}));
    // The & marks the letter that serves as the access key.
    for (ControlDef m : {menu("mnuFile", "&File"), menu("mnuExit", "E&xit", "mnuFile"), menu("mnuView", "&View"),
                         menu("mnuProfile", "&Profile", "mnuView"), menu("mnuReport", "&Report", "mnuView"),
                         menu("mnuHelp", "&Help")})
        c.push_back(m);
}
// clang-format on

}  // namespace

// The order of the calls is the order of the controls in the list, since each helper only appends.
forms::FormDef splitForm() {
    std::vector<ControlDef> c;
    inputFrame(c);
    outputFrame(c);
    passingFrame(c);
    voicingFrame(c);
    cueingFrame(c);
    commands(c);
    // The width leaves a margin of 120 on the right: the last column of frames and the Return
    // button end at 10920.
    return {.name = "frmSplit",
            .caption = "KivSplit - Part extraction (DOS version - no longer maintained).",
            .clientWidth = 11040,
            .clientHeight = kSplitHeight,
            .controls = c};
}

}  // namespace kiv::companions
