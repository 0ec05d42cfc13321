#include "system_form.h"

namespace kivsystem {
namespace forms = kiv::forms;
using forms::ControlDef;
using forms::Kind;

namespace {

ControlDef label(const char* name, const char* caption, int left, int top, int width, int height,
                 const char* container = "") {
    return {.kind = Kind::Label,
            .name = name,
            .caption = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .container = container};
}
ControlDef button(const char* name, const char* caption, int left, int top, int width, int height) {
    return {.kind = Kind::Button,
            .name = name,
            .caption = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = height};
}
ControlDef frame(const char* name, const char* caption, int top, int height) {
    return {.kind = Kind::Frame,
            .name = name,
            .caption = caption,
            .left = 120,
            .top = top,
            .width = 8295,
            .height = height};
}
ControlDef check(const char* name, const char* caption, int left, int top, int width, int height, int value = 0) {
    return {.kind = Kind::CheckBox,
            .name = name,
            .caption = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .value = value};
}

}  // namespace

forms::FormDef kivSystemForm() {
    std::vector<ControlDef> c;
    c.push_back(button("cmdSelectFiles", "Select file(s)", 120, 120, 1335, 420));
    c.push_back(label("Label2", "Push or drop filenames on the button to select input.", 1560, 240, 6855, 195));
    c.push_back(button("cmdViewNames", "View names", 120, 600, 1335, 420));
    c.push_back(frame("Frame1", "Function", 1080, 1095));
    c.push_back(label("Label1",
                      "This program analyzes input files for an identical system structure. Each system must have an "
                      "identical instrument layout (called 'consistency').",
                      120, 240, 8055, 495, "Frame1"));
    c.push_back(label("Label4", "It also checks if there are multifile pages (one system on more than one file).", 120,
                      720, 8055, 195, "Frame1"));
    c.push_back(frame("Frame3", "Filenames", 2280, 735));
    c.push_back(label("Label5",
                      "Filename convention requires an incremental numeric portion just left of the suffix period. "
                      "Multifile pages must have a single sequence letter starting with A (top of page) between the "
                      "incremental portion and the suffix period.",
                      120, 240, 8055, 405, "Frame3"));
    c.push_back(frame("Frame2", "Result", 3120, 800));
    c.push_back(label("Label3",
                      "When there is no consistency or there were multifile pages, the 'convert' option (after "
                      "analysis) makes one file per system with identical layout. Rest staves will be inserted for "
                      "missing instruments.",
                      120, 240, 8055, 495, "Frame2"));
    ControlDef wait = label("lblWait", "Wait for ", 120, 4080, 8295, 255);
    wait.visible = false;
    wait.fontName = "Arial";
    wait.fontSize = 12;
    wait.fontBold = true;
    c.push_back(wait);
    c.push_back(label("Label7",
                      "The analyze function establishes if the iinput requires conversion. If so, the convert option "
                      "becomes enabled.",
                      120, 4440, 8295, 195));
    c.push_back(
        label("Label8", "This program is called invisibly by KivSplit and KivScore2XML.", 120, 4680, 6255, 195));
    c.push_back(label("Label6", "First conversion result file name", 120, 5040, 2055, 255));
    c.push_back({.kind = Kind::TextBox,
                 .name = "txtFirstResultFile",
                 .left = 120,
                 .top = 5280,
                 .width = 6855,
                 .height = 285,
                 .toolTip = "Click to select a different folder. The first output file is always WORK0001.MUS "});
    c.push_back(check("chkOverwrite", "Overwrite", 2160, 5640, 1815, 192, 1));
    c.push_back(check("chkShowInstrNumber", "Show instrument id.", 2160, 5880, 2055, 195, 1));
    ControlDef trace = check("chkDebug", "Trace", 4200, 5640, 855, 192);
    trace.visible = false;
    trace.toolTip = "Visible to developer only.";
    c.push_back(trace);
    c.push_back(check("chkIggZeroInstrId", "Ignore Zero Instr Id staves", 4200, 5880, 2775, 195));
    c.push_back(button("cmdRun", "Analyze", 7080, 4800, 1335, 420));
    ControlDef convert = button("cmdConvert", "Convert", 7080, 5280, 1335, 420);
    convert.enabled = false;
    c.push_back(convert);
    c.push_back(button("cmdReturn", "Return", 7080, 5760, 1335, 420));
    ControlDef sort = button("cmdSortInstrument", "Sort Instrument", 120, 5760, 1815, 375);
    sort.visible = false;
    sort.toolTip = "This function sorts the selected files per instrument - top to bottom";
    c.push_back(sort);
    forms::FormDef def{
        .name = "frmKivSystem", .caption = "KivSystem", .border = forms::Border::FixedDialog, .controls = std::move(c)};
    def.clientWidth = 8580;
    def.clientHeight = 6255;
    return def;
}

}  // namespace kivsystem
