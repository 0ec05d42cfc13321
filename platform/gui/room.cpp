/*
 * Works out in pixels how far a control may grow, and where a label's text lies. roomRight and
 * roomBelow run through the form's controls, let siblingPlace turn each into a rectangle moved
 * along with the control, and stop short of the nearest one beyond it. clearOfFields takes the
 * same rectangles and adds blanks to the text instead. It shares its text measure, labelTextSize,
 * with inkOf, so both see the widths of the label's own font. Nothing is kept between calls.
 */
#include "platform/gui/room.h"

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/wx_text.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kiv::gui {
namespace {

using forms::Control;
using forms::Kind;

constexpr int kBeside = 2;      // pixels kept free before a sibling to the right
constexpr int kBelow = 1;       // and above one below
constexpr int kAfterField = 4;  // pixels between a field and the text that follows it

// A sibling's designed rectangle in pixels, moved as `c` is from its design to `place`.
std::optional<wxRect> siblingPlace(const Control& c, const wxRect& place, const Control& o) {
    // Visibility is not asked, so a hidden sibling still holds its place.
    if (&o == &c || o.kind() == Kind::Menu || o.kind() == Kind::Timer) return std::nullopt;
    const forms::ControlDef &p = o.properties(), &own = c.properties();
    if (p.container != own.container) return std::nullopt;
    // The page counts only when the holder is a tab control; an empty container name means the
    // form itself and leaves the holder null.
    const Control* holder = own.container.empty() ? nullptr : c.form().find(own.container);
    if (holder && holder->kind() == Kind::Tabs && p.page != own.page) return std::nullopt;
    // With the control designed at pixel 100 and now at 110, dx is 10 and its siblings move by 10
    // too, so the designed distances stay.
    int dx = place.x - pixels(c.left()), dy = place.y - pixels(c.top());
    if (o.kind() == Kind::Line) {
        // The ends of a line may come in either order, so the smaller coordinates give the corner
        // and the absolute differences the size.
        int left = std::min(p.x1, p.x2), top = std::min(p.y1, p.y2);
        return wxRect(pixels(left) + dx, pixels(top) + dy, pixelSpan(left, std::abs(p.x2 - p.x1)) + 1,
                      pixelSpan(top, std::abs(p.y2 - p.y1)) + 1);
    }
    return wxRect(pixels(o.left()) + dx, pixels(o.top()) + dy, pixelSpan(o.left(), o.width()),
                  pixelSpan(o.top(), o.height()));
}

bool laidInText(Kind k) {
    switch (k) {
        case Kind::TextBox:
        case Kind::ComboBox:
        case Kind::DriveList:
        case Kind::ListBox:
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::Option: return true;
        default: return false;
    }
}

// GetBottom and GetRight name the last pixel inside, hence <=: rows 0 to 9 and 10 to 19 do not
// overlap.
bool sideBySide(const wxRect& a, const wxRect& b) { return a.y <= b.GetBottom() && b.y <= a.GetBottom(); }
bool oneAboveTheOther(const wxRect& a, const wxRect& b) { return a.x <= b.GetRight() && b.x <= a.GetRight(); }

int widthOf(const wxWindow& w, const wxString& text) { return text.empty() ? 0 : labelTextSize(w, text).x; }

}  // namespace

int roomRight(const Control& c, const wxRect& place, const wxRect& inner) {
    // Limits are exclusive, one past the last usable pixel.
    int limit = inner.GetRight() + 1;
    for (const auto& o : c.form().controls()) {
        std::optional<wxRect> r = siblingPlace(c, place, *o);
        // Only what lies wholly to its right: what it meets in the design stays as designed.
        if (r && sideBySide(*r, place) && r->x > place.GetRight()) limit = std::min(limit, r->x - kBeside);
    }
    // The gap may not shrink the control: with its last pixel at 99 and a sibling at 100, the
    // limit would be 98, but 100 is returned.
    return std::max(limit, place.GetRight() + 1);
}

int roomBelow(const Control& c, const wxRect& place, const wxRect& inner) {
    int limit = inner.GetBottom() + 1;
    for (const auto& o : c.form().controls()) {
        std::optional<wxRect> r = siblingPlace(c, place, *o);
        if (r && oneAboveTheOther(*r, place) && r->y > place.GetBottom()) limit = std::min(limit, r->y - kBelow);
    }
    // As in roomRight, a sibling that touches the control from below leaves it its present height.
    return std::max(limit, place.GetBottom() + 1);
}

std::string clearOfFields(const Control& c, const wxRect& place, const wxWindow& label, std::string text) {
    // Only the first line's middle is worked out below, so a text of several lines is left alone.
    if (text.find('\n') != std::string::npos) return text;
    // The fields laid in the line of text: across its middle, starting inside the label.
    int middle = place.y + labelTextSize(label, "W").y / 2;
    std::vector<wxRect> fields;
    for (const auto& o : c.form().controls()) {
        std::optional<wxRect> r = siblingPlace(c, place, *o);
        if (!r || !laidInText(o->kind())) continue;
        if (r->y <= middle && r->GetBottom() >= middle && r->x > place.x && r->x <= place.GetRight())
            fields.push_back(*r);
    }
    // Left to right, because blanks put in for one field also push the text after it, and the next
    // field is measured against the widened text.
    std::sort(fields.begin(), fields.end(), [](const wxRect& a, const wxRect& b) { return a.x < b.x; });
    // A blank's width is taken as what a second one adds; at least 1, since it divides below.
    int space = std::max(1, widthOf(label, "  ") - widthOf(label, " "));
    for (const wxRect& field : fields) {
        // Both are counted from the label's left edge, as the text widths are.
        int from = field.x - place.x, to = field.GetRight() + 1 - place.x + kAfterField;
        // The first character the field reaches, when one follows a blank run the field starts in.
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            // The whole text before the character is measured, including blanks added for earlier
            // fields.
            int start = widthOf(label, toWx(text.substr(0, i)));
            int end = widthOf(label, toWx(text.substr(0, i + 1)));
            if (end <= from) continue;
            // Nothing is added when the character already starts clear of the field, or when the
            // field begins inside a word, which would be torn apart.
            if (start >= to || text[i - 1] != ' ') break;
            // Rounded up to whole blanks: with `to` 60, `start` 47 and blanks of 4 pixels, (13 +
            // 3) / 4 gives 4 blanks, and the text moves to about 63.
            text.insert(i, static_cast<size_t>((to - start + space - 1) / space), ' ');
            break;
        }
    }
    return text;
}

std::vector<wxRect> inkOf(const wxWindow& label, int alignment) {
    std::vector<wxRect> ink;
    wxRect client(label.GetClientSize());
    int width = client.width, y = 0;
    // The '\0' switches off wxSplit's escape character, so a backslash before a line break stays
    // plain text.
    for (const wxString& shown : wxSplit(label.GetLabel(), '\n', '\0')) {
        wxString line = wxControl::RemoveMnemonics(shown);
        // An empty line has the height of a "W", so that the lines after it keep their place.
        int height = labelTextSize(label, line.empty() ? wxString("W") : line).y;
        int spare = width - widthOf(label, line);
        // 1 is right-aligned, 2 centred, anything else left. A line wider than the label makes
        // `spare` negative, and its start then falls left of the label, where the clipping below
        // cuts it.
        int offset = alignment == 1 ? spare : alignment == 2 ? spare / 2 : 0;
        for (size_t i = 0; i < line.size();) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < line.size() && line[j] != ' ') ++j;
            // Both ends are measured from the start of the line, so the blanks before the run are
            // counted in.
            int start = widthOf(label, line.Left(i)), end = widthOf(label, line.Left(j));
            // What falls outside the label is not drawn.
            if (wxRect run = wxRect(offset + start, y, end - start, height).Intersect(client); !run.IsEmpty())
                ink.push_back(run);
            i = j;
        }
        y += height;
    }
    return ink;
}

wxSize labelTextSize(const wxWindow& label, const wxString& line) {
    // wxClientDC wants a window it may change; here it only measures.
    wxClientDC dc(const_cast<wxWindow*>(&label));
    dc.SetFont(label.GetFont());
    return dc.GetTextExtent(wxControl::RemoveMnemonics(line));
}

BoxBorders boxBorders(const wxWindow& frame) {
    // The first static box among the children decides; later ones are not looked at.
    for (const wxWindow* child : frame.GetChildren())
        if (auto* box = dynamic_cast<const wxStaticBox*>(child)) {
            BoxBorders b;
            box->GetBordersForSizer(&b.top, &b.other);
            // A negative border counts as none.
            b.other = std::max(b.other, 0);
            if (box->GetLabel().empty()) b.top = b.other;  // no caption line
            return b;
        }
    return {};
}

}  // namespace kiv::gui
