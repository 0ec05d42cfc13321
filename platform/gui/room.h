// Making room where the toolkit's text takes more than the design gives: a
// control keeps its designed place and reaches into the free room to its right,
// and a label's text after a blank run moves past the field the design lays in
// that run. Nothing the design keeps apart is made to meet.
#pragma once

#include <wx/gdicmn.h>

#include <string>
#include <vector>

class wxWindow;

namespace kiv::forms {
class Control;
}

namespace kiv::gui {

// The x (pixels, where `place` is) up to which `c` may reach to its right: the
// nearest sibling beside it that the design keeps apart from it, else the right
// edge of `inner`, the area of what holds it.
int roomRight(const forms::Control& c, const wxRect& place, const wxRect& inner);
// The y up to which it may reach down, likewise.
int roomBelow(const forms::Control& c, const wxRect& place, const wxRect& inner);

// A label's text, one line, with its blank runs widened so that the text after
// each run starts clear of the sibling the design lays in the run (`place`: the
// label's; `label`: its widget, whose font measures the text).
std::string clearOfFields(const forms::Control& c, const wxRect& place, const wxWindow& label, std::string text);

// Where the text a label shows now lies on its widget: one rectangle for each
// run of characters between blanks, in the widget's coordinates.
std::vector<wxRect> inkOf(const wxWindow& label, int alignment);

// The size of one line of a label's text as the label draws it (with the
// font its device context takes, as the toolkit's wrapping measures it too).
wxSize labelTextSize(const wxWindow& label, const wxString& line);

// The room a frame's box takes from its inside: its caption line above, its
// border on the other sides (all 0 for a window that is not a frame).
struct BoxBorders {
    int top = 0, other = 0;
};
BoxBorders boxBorders(const wxWindow& frame);

}  // namespace kiv::gui
