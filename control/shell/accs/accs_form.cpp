// The layout of frmAccs: the ACCS folder, the selection, the run and the
// preparation, each in its frame.
#include "accs_form.h"
#include "platform/forms/palette.h"

namespace kiv::shell {
namespace {

using forms::ControlDef;
using forms::Kind;

using kiv::forms::kLightYellow;

// Puts a control into the frame of the given name. Its left and top then count from that frame:
// cmdAccsRun has top 300 in fraAccsRun at 2400, so it lies near 2700 on the form.
ControlDef in(ControlDef c, const char* container) {
    c.container = container;
    return c;
}

// A text box that only displays a value: it is locked against typing, and the panel's code fills
// it by name.
ControlDef shown(const char* name, int left, int top, int width, const char* tip = "") {
    // clang-format off
    ControlDef c{.kind = Kind::TextBox, .name = name, .left = left, .top = top, .width = width, .height = 285,
                 .toolTip = tip};
    // clang-format on
    c.locked = true;
    // The suite's colour for a field whose value is changed in another panel.
    c.backColor = kLightYellow;
    return c;
}

}  // namespace

// The panel's code finds the controls by these names, so a name changed here must change there as
// well. cmdAccsRun and cmdViewAccsINI start disabled, and the panel enables them when it finds
// ACCS.BIN and ACCS.INI. The frames are stacked with gaps of 140: the first ends at 120 + 700 =
// 820 and the next begins at 960. A frame that grows therefore pushes down those below it.
forms::FormDef accsForm() {
    // Shared by the frame and its field, so the tip is the same over both.
    const char* pathTip = "The path is (to be) defined as a global option.";
    // clang-format off
    std::vector<ControlDef> c{
        {.kind = Kind::Frame, .name = "fraAccsPath", .caption = "Path to ACCS", .left = 120, .top = 120,
         .width = 6000, .height = 700, .toolTip = pathTip},
        in(shown("txtAccsPath", 120, 280, 5760, pathTip), "fraAccsPath"),
        {.kind = Kind::Button, .name = "cmdAccsHelpUser", .caption = "Help", .left = 6240, .top = 300, .width = 1000,
         .height = 375},
        {.kind = Kind::Frame, .name = "fraAccsSelection", .caption = "First file of file selection", .left = 120,
         .top = 960, .width = 7120, .height = 1300},
        in(shown("txtAccsFileName", 120, 280, 6880), "fraAccsSelection"),
        in({.kind = Kind::Button, .name = "cmdAccsView", .caption = "View names", .left = 120, .top = 720,
            .width = 1800, .height = 375},
           "fraAccsSelection"),
        in({.kind = Kind::Button, .name = "cmdAccsSelectFiles", .caption = "Select file(s)", .left = 2040, .top = 720,
            .width = 1800, .height = 375,
            .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
           "fraAccsSelection"),
        {.kind = Kind::Frame, .name = "fraAccsRun", .caption = "Run ACCS", .left = 120, .top = 2400, .width = 7120,
         .height = 1300},
        in({.kind = Kind::Button, .name = "cmdAccsRun", .caption = "Run ACCS", .left = 120, .top = 300,
            .width = 1800, .height = 375, .enabled = false},
           "fraAccsRun"),
        in({.kind = Kind::Button, .name = "cmdViewAccsINI", .caption = "View ACCS.INI", .left = 2040, .top = 300,
            .width = 1800, .height = 375,
            .toolTip = "When ACCS.INI is updated, a Return to the main program is forced.", .enabled = false},
           "fraAccsRun"),
        in({.kind = Kind::CheckBox, .name = "chkAccsShowFirst", .caption = "Show first result file", .left = 120,
            .top = 840, .width = 3600, .height = 255,
            .toolTip = "When set, Score will show the first conversion result file.", .value = 1},
           "fraAccsRun"),
        {.kind = Kind::Frame, .name = "fraAccsPreparation", .caption = "Preparation", .left = 120, .top = 3840,
         .width = 7120, .height = 800},
        in({.kind = Kind::Button, .name = "cmdAccsPrepare", .caption = "Prepare ACCS for first use", .left = 120,
            .top = 300, .width = 3000, .height = 375},
           "fraAccsPreparation"),
        {.kind = Kind::Button, .name = "cmdAccsReturn", .caption = "Return", .left = 6040, .top = 5700,
         .width = 1200, .height = 375},
    };
    // The right edges meet at 7240 (120 + 7120 for the frames, 6040 + 1200 for Return), which
    // leaves a margin of 120 in the width of 7360. The client height is set afterwards because
    // frameHeight needs the definition; subtracting it makes the whole window kAccsHeight high.
    forms::FormDef def{.name = "frmAccs", .caption = "KivAccs - front end of ACCS, the accidental alignment tool",
                       .clientWidth = 7360, .border = forms::Border::Fixed, .controls = std::move(c)};
    // clang-format on
    def.clientHeight = kAccsHeight - forms::frameHeight(def);
    return def;
}

}  // namespace kiv::shell
