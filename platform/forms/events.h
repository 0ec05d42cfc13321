// Events of forms and controls, and what a handler receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kiv::forms {

enum class Event {
    Load,
    Unload,
    QueryUnload,
    Resize,
    Click,
    DblClick,
    Change,
    KeyPress,
    MouseMove,
    MouseDown,
    MouseUp,
    OLEDragDrop,
    Timer,
    PathChange,
    PatternChange,
    Scroll,  // lists: the user moved the top row
};

const char* eventName(Event e);

// Mouse buttons and shift keys as the events report them.
inline constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
inline constexpr int kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;

// Why a form unloads (QueryUnload).
inline constexpr int kUnloadByUser = 0;  // the close box
inline constexpr int kUnloadByCode = 1;  // the program unloaded it

struct EventArgs {
    Event event = Event::Click;
    int index = -1;                  // element of a control array; -1 for a single control
    int key = 0;                     // KeyPress: the character code; a handler sets 0 to swallow it
    int button = 0;                  // mouse events: kLeftButton, ...
    int shift = 0;                   // mouse events: kShiftKey | kCtrlKey | kAltKey
    double x = 0, y = 0;             // mouse events and drops: twips inside the control
    std::vector<std::string> files;  // OLEDragDrop: the dropped paths, Windows form
    int previousTab = 0;             // Click of a tab control: the tab shown before
    int unloadMode = kUnloadByCode;  // QueryUnload
    bool cancel = false;             // QueryUnload, Unload: true keeps the form loaded
};

using Handler = std::function<void(EventArgs&)>;

}  // namespace kiv::forms
