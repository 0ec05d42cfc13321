// Whether a form window's controls fit, measured with the toolkit's own sizes:
// each widget has a size and lies inside what holds it (a frame: below its
// caption, inside its border), hides nothing of a sibling (of a label only its
// text counts, of a frame its box and contents), and each caption fits its
// widget in the font the widget shows it in.
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/gui/fit_report.h"
#include "platform/gui/form_window.h"
#include "platform/gui/gtk_extras.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/room.h"
#include "platform/gui/stock_pictures.h"
#include "platform/gui/wx_text.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/statbox.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace kiv::gui {
namespace {

using forms::Kind;

constexpr int kSlack = 1;  // pixels: the rounding of twips to pixels

std::string sizeText(wxSize s) { return std::to_string(s.x) + " " + std::to_string(s.y); }

std::string captionText(std::string_view text) {
    std::string out = " \"";
    for (char c : text) {
        out += c == '\n' || c == '\r' ? ' ' : c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The size a label's caption takes, wrapped as the widget wraps it.
wxSize labelNeeds(const wxWindow& label) {
    wxSize needs(0, 0);
    wxString text = label.GetLabel();
    if (text.empty()) return needs;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        wxSize extent = labelTextSize(label, line.empty() ? wxString(" ") : line);
        needs.x = std::max(needs.x, extent.x);
        needs.y += extent.y;
    }
    return needs;
}

// A frame's caption: the width its box needs to show it whole, as the toolkit lays the box out.
wxSize frameNeeds(const wxWindow& frame) {
    for (const wxWindow* child : frame.GetChildren())
        if (auto* box = dynamic_cast<const wxStaticBox*>(child); box && !box->GetLabel().empty())
            return {box->GetBestSize().x, 0};
    return {0, 0};
}

// What a control's caption (or, for one-line fields, its text line) needs; 0 where nothing is asked.
wxSize needs(const forms::Control& c, const wxWindow& w) {
    switch (c.kind()) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::Option: return c.caption().empty() ? wxSize(0, 0) : w.GetBestSize();
        case Kind::Label: return labelNeeds(w);
        case Kind::Frame: return frameNeeds(w);
        case Kind::ComboBox:
        case Kind::DriveList: return {0, w.GetBestSize().y};
        default: return {0, 0};
    }
}

// The design itself puts the control inside what holds it, within the slack
// (a tab page is taken as holding it).
bool designedInside(const forms::Control& c) {
    const forms::ControlDef& p = c.properties();
    int width = 0, height = 0;
    if (p.container.empty()) {
        const forms::FormState& s = c.form().state();
        width = s.width - forms::frameWidth(c.form().definition());
        height = s.height - forms::frameHeight(c.form().definition());
    } else if (const forms::Control* holder = c.form().find(p.container); holder && holder->kind() != Kind::Tabs) {
        width = holder->width();
        height = holder->height();
    } else {
        return true;
    }
    int slack = twips(kEdgeSlack);
    return p.left >= 0 && p.top >= 0 && p.left + p.width <= width + slack && p.top + p.height <= height + slack;
}

wxRect designedRect(const forms::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// The design puts the control wholly outside what holds it, out of sight
// (a tab page is taken as holding it).
bool designedOutOfSight(const forms::Control& c) {
    const forms::ControlDef& p = c.properties();
    wxSize room;
    if (p.container.empty()) {
        const forms::FormState& s = c.form().state();
        room = {s.width - forms::frameWidth(c.form().definition()),
                s.height - forms::frameHeight(c.form().definition())};
    } else if (const forms::Control* holder = c.form().find(p.container); holder && holder->kind() != Kind::Tabs) {
        room = {holder->width(), holder->height()};
    } else {
        return false;
    }
    // In whole pixels: what shows less than one shows nothing.
    wxRect shown(pixels(c.left()), pixels(c.top()), pixelSpan(c.left(), c.width()), pixelSpan(c.top(), c.height()));
    return !wxRect(0, 0, pixels(room.x), pixels(room.y)).Intersects(shown);
}

// Where a frame's children may lie: inside its box, below its caption.
std::optional<wxRect> innerArea(const wxWindow& frame) {
    BoxBorders b = boxBorders(frame);
    wxSize size = frame.GetClientSize();
    return wxRect(b.other, b.top, size.x - 2 * b.other, size.y - b.top - b.other);
}

// Two rectangles share pixels beyond the slack.
bool overlap(const wxRect& a, const wxRect& b, int slack) {
    return a.x + slack < b.GetRight() + 1 && b.x + slack < a.GetRight() + 1 && a.y + slack < b.GetBottom() + 1 &&
           b.y + slack < a.GetBottom() + 1;
}

// Whether the control `above` (drawn over `below`) hides any of it: a label
// shows only its text, a frame only its box and what it holds.
bool hides(const ControlWidget& above, const ControlWidget& below) {
    wxRect over = above.window->GetRect();
    if (!overlap(over, below.window->GetRect(), kSlack)) return false;
    wxPoint at = below.window->GetPosition();
    auto covers = [&](const wxRect& r) { return overlap(over, wxRect(r.GetPosition() + at, r.GetSize()), kSlack); };
    switch (below.control->kind()) {
        case Kind::Label: {
            std::vector<wxRect> ink = inkOf(*below.window, below.control->properties().alignment);
            return std::any_of(ink.begin(), ink.end(), covers);
        }
        case Kind::Frame: {
            wxRect inner = *innerArea(*below.window);
            if (!wxRect(inner.GetPosition() + at, inner.GetSize()).Inflate(kSlack).Contains(over)) return true;
            for (const wxWindow* child : below.window->GetChildren())
                if (!dynamic_cast<const wxStaticBox*>(child) && child->IsShown() && covers(child->GetRect()))
                    return true;
            return false;
        }
        default: return true;
    }
}

// A button or picture box that shows the user nothing: no caption, no icon, no
// drawing and no controls of its own.
bool blank(const forms::Control& c, const wxWindow& w) {
    if (c.kind() == Kind::Button) {
        return w.GetLabel().empty() && !gtk::hasImage(w.GetHandle());
    }
    if (c.kind() != Kind::Picture || !c.drawing().ops().empty() || stockPictureOf(c.form().name(), c.name()))
        return false;
    for (const auto& o : c.form().controls())
        if (o->properties().container == c.name()) return false;
    return true;
}

}  // namespace

std::string FormWindow::tabState() const {
    std::string state;
    for (const auto& c : form_->controls()) {
        if (c->kind() != Kind::Tabs) continue;
        if (!state.empty()) state += ',';
        state += std::to_string(c->tab());
    }
    return state.empty() ? "-" : state;
}

// Every tab page that shows has been drawn: the toolkit has laid it out.
bool FormWindow::tabsDrawn() const {
    for (const auto& c : form_->controls())
        if (c->kind() == Kind::Tabs && showsOnForm(*c) &&
            !pagesDrawn_.count(c->name() + " " + std::to_string(c->tab())))
            return false;
    return true;
}

void FormWindow::checkFit(const FitReport& report) {
    if (!form_ || !IsShown() || !drawn_ || !dirty_.empty()) return;
    std::string state = tabState();
    if (state == checkedState_ || !tabsDrawn()) return;
    checkedState_ = state;
    std::string out;
    misfits(out);
    report.append(out + "checked " + form_->name() + " " + state + "\n");
}

void FormWindow::misfits(std::string& out) const {
    std::vector<const ControlWidget*> shown;
    for (const auto& [id, w] : widgets_) {
        const forms::Control& c = *w.control;
        if (!w.window || !showsOnForm(c)) continue;
        std::string head = "misfit " + form_->name() + "." + c.displayName() + " " + forms::kindName(c.kind());
        wxRect place(w.window->GetPosition(), w.window->GetSize());
        if (place.width <= 0 || place.height <= 0) {
            out += head + " size " + sizeText(place.GetSize()) + "\n";
            continue;
        }
        wxSize room = w.window->GetParent()->GetClientSize();
        // Out of sight where the design puts it: the user sees none of it, as designed.
        if (!wxRect(room).Intersects(place) && designedOutOfSight(c)) continue;
        bool outside = place.x < 0 || place.y < 0 || place.GetRight() + 1 > room.x + kSlack ||
                       place.GetBottom() + 1 > room.y + kSlack;
        if (outside)
            out += head + (designedInside(c) ? " outside " : " designed-outside ") + std::to_string(place.x) + " " +
                   std::to_string(place.y) + " " + sizeText(place.GetSize()) + " in " + sizeText(room) + "\n";
        wxSize need = needs(c, *w.window);
        if (need.x > place.width + kSlack || need.y > place.height + kSlack)
            out += head + " caption " + sizeText(place.GetSize()) + " needs " + sizeText(need) +
                   captionText(c.caption()) + "\n";
        const forms::Control* holder =
            c.properties().container.empty() ? nullptr : form_->find(c.properties().container);
        std::optional<wxRect> inner =
            holder && holder->kind() == Kind::Frame ? innerArea(*w.window->GetParent()) : std::nullopt;
        if (!outside && inner && !inner->Inflate(kSlack).Contains(place))
            out += head + " frame " + std::to_string(place.x) + " " + std::to_string(place.y) + " " +
                   sizeText(place.GetSize()) + " in " + std::to_string(inner->x) + " " + std::to_string(inner->y) +
                   " " + sizeText(inner->GetSize()) + "\n";
        if (blank(c, *w.window)) out += head + " blank\n";
        if (auto* list = dynamic_cast<const wxListBox*>(w.window)) {
            int row = gtk::rowHeight(list->m_treeview), rows = gtk::visibleHeight(list->m_treeview);
            if (row > 0 && rows > 0 && rows % row != 0)
                out += head + " rows " + std::to_string(rows) + " by " + std::to_string(row) + "\n";
        }
        shown.push_back(&w);
    }
    // Siblings that cover one another on the screen: "over" where the design
    // keeps them apart, "designed-over" where the design itself lays one over the other.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ControlWidget &a = *shown[i], &b = *shown[j];
            if (a.window->GetParent() != b.window->GetParent()) continue;
            if (!hides(b, a)) continue;  // b, made after a, is drawn over it
            bool designed = overlap(designedRect(*a.control), designedRect(*b.control), 0);
            out += "misfit " + form_->name() + "." + a.control->displayName() + " " +
                   forms::kindName(a.control->kind()) + (designed ? " designed-over " : " over ") +
                   b.control->displayName() + "\n";
        }
}

}  // namespace kiv::gui
