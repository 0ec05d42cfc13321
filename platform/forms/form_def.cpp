/*
 * Gives the sizes that a border, a caption and a menu bar add around a form's client area, and the
 * printable names of control kinds and events. form.cpp adds the sizes to get the outer size and
 * subtracts them to get the client area back, so both directions agree as long as they use these
 * functions.
 */
#include "platform/forms/form_def.h"
#include "platform/forms/events.h"

#include <algorithm>

namespace kiv::forms {
namespace {

// Frame metrics of the emulated desktop (classic style at 15 twips a pixel).
constexpr int kSizableBorder = 60;  // 4 pixels a side
constexpr int kFixedBorder = 45;    // 3 pixels a side
constexpr int kCaptionBar = 285;    // 19 pixels
// 16 pixels at 15 twips, 3 fewer than the normal caption bar.
constexpr int kToolCaptionBar = 240;
constexpr int kMenuBar = 285;

int border(Border b) {
    switch (b) {
        case Border::None: return 0;
        case Border::Sizable: return kSizableBorder;
        // Fixed, FixedDialog and ToolWindow share this width.
        default: return kFixedBorder;
    }
}

// An entry with a container opens from another entry and takes no room on the bar. However many
// top entries there are, the height grows by one bar, and whether they are visible is not asked.
bool hasMenuBar(const FormDef& def) {
    return std::any_of(def.controls.begin(), def.controls.end(),
                       [](const ControlDef& c) { return c.kind == Kind::Menu && c.container.empty(); });
}

}  // namespace

int frameWidth(const FormDef& def) { return 2 * border(def.border); }

// A fixed form with a menu adds 660 twips (90 + 285 + 285) and a tool window without one 330 (90 +
// 240). Without a border there is no caption either, but a menu bar still counts its 285.
int frameHeight(const FormDef& def) {
    int caption = def.border == Border::None ? 0 : def.border == Border::ToolWindow ? kToolCaptionBar : kCaptionBar;
    return 2 * border(def.border) + caption + (hasMenuBar(def) ? kMenuBar : 0);
}

const char* kindName(Kind k) {
    // With no default label, a compiler can warn when a new kind has no name here.
    switch (k) {
        case Kind::Label: return "Label";
        case Kind::TextBox: return "TextBox";
        case Kind::Button: return "Button";
        case Kind::CheckBox: return "CheckBox";
        case Kind::Option: return "Option";
        case Kind::Frame: return "Frame";
        case Kind::ListBox: return "ListBox";
        case Kind::ComboBox: return "ComboBox";
        case Kind::DriveList: return "DriveList";
        case Kind::FolderList: return "FolderList";
        case Kind::FileList: return "FileList";
        case Kind::Picture: return "Picture";
        case Kind::Image: return "Image";
        case Kind::Shape: return "Shape";
        case Kind::Line: return "Line";
        case Kind::ProgressBar: return "ProgressBar";
        case Kind::Timer: return "Timer";
        case Kind::Tabs: return "Tabs";
        case Kind::StatusBar: return "StatusBar";
        case Kind::Menu: return "Menu";
    }
    return "?";
}

const char* eventName(Event e) {
    switch (e) {
        case Event::Load: return "Load";
        case Event::Unload: return "Unload";
        case Event::QueryUnload: return "QueryUnload";
        case Event::Resize: return "Resize";
        case Event::Click: return "Click";
        case Event::DblClick: return "DblClick";
        case Event::Change: return "Change";
        case Event::KeyPress: return "KeyPress";
        case Event::MouseMove: return "MouseMove";
        case Event::MouseDown: return "MouseDown";
        case Event::MouseUp: return "MouseUp";
        case Event::OLEDragDrop: return "OLEDragDrop";
        case Event::Timer: return "Timer";
        case Event::PathChange: return "PathChange";
        case Event::PatternChange: return "PatternChange";
        case Event::Scroll: return "Scroll";
    }
    // Reached for a value outside the enumeration; callers get a printable string and never a null
    // pointer.
    return "?";
}

}  // namespace kiv::forms
