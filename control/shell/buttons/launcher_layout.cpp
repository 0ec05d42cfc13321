/*
 * Turns the button table into the list of control definitions for the launcher form.
 * launcherControls adds the tab control first, then the frames with their notes, then each button
 * with its label, so a container comes before what it holds. The helpers compute positions from a
 * row's tab, frame, row and column, measured within the control's container.
 */
#include "control/shell/buttons/launcher_layout.h"

#include "control/shell/buttons/button_table.h"

#include <string>
#include <utility>

namespace kiv::shell {
namespace {

using forms::ControlDef;
using forms::Kind;

// A row step of 420 leaves 45 between buttons 375 high.
constexpr int kButtonWidth = 1455, kButtonHeight = 375, kRowHeight = 420;
constexpr int kTabLeft = 120, kTabTop = 120, kTabWidth = 6600, kTabHeight = 4900;
constexpr int kFirstRow = 420;  // below the tab strip
// Four frame columns fit: the last starts at 120 + 3 * 1545 = 4755 and ends at 6210, inside the
// width of 6360.
constexpr int kFrameLeft = 120, kFrameWidth = 6360, kFrameFirstRow = 270, kFrameColumn = 1545;
// The second button column ends at 3360 + 1560 + 1455 = 6375, inside the tab width of 6600.
constexpr int kLabelWidth = 3000, kLabelColumn = 3360, kSecondColumn = 1560;
constexpr int kSmall = 375, kSmallColumn = 480;
// The tab control ends at 120 + 4900 = 5020, so the developer frame starts 80 below it.
constexpr int kDeveloperTop = 5100, kDeveloperHeight = 780, kDeveloperColumn = 900, kDeveloperButton = 855;

// Buttons directly on the panel: the column right of the tab control, by row.
ControlDef sideButton(const LauncherButton& b) {
    // clang-format off
    ControlDef c{.kind = Kind::Button, .name = std::string(b.name), .caption = std::string(b.caption),
                 .left = kSideLeft, .width = kSideWidth, .height = kButtonHeight, .toolTip = std::string(b.toolTip)};
    // clang-format on
    c.top = kSideRowTops[b.place.row];
    // The column counts only for these; a captioned side button takes the full width. Column 2
    // starts 960 right of kSideLeft.
    if (b.caption.empty()) {  // the small buttons without a caption
        c.width = kSmall;
        c.left = kSideLeft + b.place.column * kSmallColumn;
    }
    if (b.place.row == 0) c.height = 495;
    return c;
}

ControlDef button(const LauncherButton& b) {
    // A negative tab alone is not enough: a button that names a frame is placed in it whatever its
    // tab.
    if (b.place.tab < 0 && b.place.frame.empty()) return sideButton(b);
    // clang-format off
    ControlDef c{.kind = Kind::Button, .name = std::string(b.name), .caption = std::string(b.caption),
                 .width = kButtonWidth, .height = kButtonHeight, .toolTip = std::string(b.toolTip)};
    // clang-format on
    if (b.place.frame == "fraDeveloper") {
        // This frame has a single line of buttons, so the row is ignored.
        c.left = kFrameLeft + b.place.column * kDeveloperColumn;
        c.top = kFrameFirstRow;
        c.width = kDeveloperButton;
        c.container = "fraDeveloper";
    } else if (!b.place.frame.empty()) {
        c.left = kFrameLeft + b.place.column * kFrameColumn;
        // Row 2 gives 270 + 2 * 420 = 1110 from the top of the frame.
        c.top = kFrameFirstRow + b.place.row * kRowHeight;
        c.container = std::string(b.place.frame);
    } else {
        c.left = kLabelColumn + b.place.column * kSecondColumn;
        c.top = kFirstRow + b.place.row * kRowHeight;
        c.container = "tabLogo";
        c.page = b.place.tab;
    }
    return c;
}

// The first three characters of the button's name are replaced, so cmdKivXref gets lblKivXref; a
// shorter name would make substr throw. The extra 60 centres a label 255 high beside a button 375
// high.
ControlDef label(const LauncherButton& b) {
    // clang-format off
    return {.kind = Kind::Label, .name = "lbl" + std::string(b.name.substr(3)), .caption = std::string(b.label),
            .left = 240, .top = kFirstRow + b.place.row * kRowHeight + 60, .width = kLabelWidth, .height = 255,
            .container = "tabLogo", .page = b.place.tab};
    // clang-format on
}

}  // namespace

std::vector<ControlDef> launcherControls() {
    std::vector<ControlDef> out;
    // The 2 stands for the tab control and the developer frame; each table frame may add a note
    // and each button a label, so this is the upper limit.
    out.reserve(2 + 2 * launcherFrames().size() + 2 * launcherButtons().size());  // made in place, never moved
    // clang-format off
    ControlDef tabs{.kind = Kind::Tabs, .name = "tabLogo", .left = kTabLeft, .top = kTabTop, .width = kTabWidth,
                    .height = kTabHeight, .toolTip = std::string(kTabToolTip)};
    // clang-format on
    for (std::string_view caption : kTabCaptions) tabs.items.emplace_back(caption);
    out.push_back(std::move(tabs));
    for (const LauncherFrame& f : launcherFrames()) {
        // clang-format off
        out.push_back({.kind = Kind::Frame, .name = std::string(f.name), .caption = std::string(f.caption),
                       .left = kFrameLeft, .top = f.top, .width = kFrameWidth, .height = f.height,
                       .container = "tabLogo", .page = f.tab});
        // The note lies inside its frame, so 720 counts from the frame's top.
        if (!f.note.empty())
            out.push_back({.kind = Kind::Label, .name = "lblNote" + std::string(f.name.substr(3)),
                           .caption = std::string(f.note), .left = kFrameLeft, .top = 720, .width = 6000,
                           .height = 255, .container = std::string(f.name)});
        // clang-format on
    }
    // clang-format off
    out.push_back({.kind = Kind::Frame, .name = "fraDeveloper", .caption = "Developer", .left = kTabLeft,
                   .top = kDeveloperTop, .width = kTabWidth, .height = kDeveloperHeight, .visible = false});
    // clang-format on
    for (const LauncherButton& b : launcherButtons()) {
        if (!b.label.empty()) out.push_back(label(b));
        out.push_back(button(b));
    }
    return out;
}

}  // namespace kiv::shell
