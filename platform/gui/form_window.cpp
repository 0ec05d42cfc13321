/*
 * Keeps one real window in step with one form of the model, in both directions. Changes in the
 * model only set marks; flush then applies them in order: menus, the form itself, tab pages,
 * controls. What the user does goes the other way: event handlers post actions through act and
 * actOnForm, which find their target again by number when they run and skip one that is gone. A
 * refused action marks its target, so the next flush puts back what the model holds. The size and
 * move handlers ignore events while applying_ is set, so the window's own updates are not taken
 * for the user's.
 */
#include "platform/gui/form_window.h"

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/user_actions.h"
#include "platform/gui/control_widgets.h"
#include "platform/gui/file_drop.h"
#include "platform/gui/gui_backend.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/layout_report.h"
#include "platform/gui/room.h"
#include "platform/gui/surface.h"
#include "platform/gui/wx_text.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include <algorithm>

namespace kiv::gui {
namespace {

using forms::Border;
using forms::Event;
using forms::Kind;

constexpr int kDesignedTabStrip = 24;  // pixels: the tab strip of the desktop the forms were designed on

long frameStyle(const forms::FormDef& d) {
    long style = 0;
    switch (d.border) {
        case Border::None: style = wxBORDER_NONE; break;
        case Border::Fixed: style = wxCAPTION | wxMINIMIZE_BOX; break;
        case Border::Sizable: style = wxCAPTION | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER; break;
        case Border::FixedDialog: style = wxCAPTION; break;
        case Border::ToolWindow: style = wxCAPTION | wxFRAME_TOOL_WINDOW; break;
    }
    // Without a control box the minimize and maximize buttons go too: a Sizable form then keeps
    // its caption and its resizing border.
    if (d.controlBox && d.border != Border::None)
        style |= wxSYSTEM_MENU | wxCLOSE_BOX;
    else
        style &= ~(wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
    return style;
}

// The kinds whose widget may be the parent window of others; parentFor puts the children of the
// remaining kinds on the form's client area.
bool holdsControls(Kind k) { return k == Kind::Frame || k == Kind::Picture || k == Kind::Image || k == Kind::Tabs; }

// What an action needs of a mouse event, copied out because the toolkit's event does not outlive
// its handler. Positions are in twips.
struct MouseData {
    int button = 0, shift = 0;
    double x = 0, y = 0;
};

// The offset is where a tab page begins in its tab control, since the model counts from the
// control's corner: with an offset of 24, a press 10 pixels down the page is 34 pixels down for
// the model.
MouseData mouseData(const wxMouseEvent& e, int button, wxPoint offset) {
    MouseData m;
    m.button = button;
    if (e.ShiftDown()) m.shift |= forms::kShiftKey;
    if (e.ControlDown()) m.shift |= forms::kCtrlKey;
    if (e.AltDown()) m.shift |= forms::kAltKey;
    m.x = twips(e.GetX() + offset.x);
    m.y = twips(e.GetY() + offset.y);
    return m;
}

// For moves the button value is a mask of those held, 0 when there are none, where presses and
// releases name the one button concerned.
int buttonsHeld(const wxMouseEvent& e) {
    return (e.LeftIsDown() ? forms::kLeftButton : 0) | (e.RightIsDown() ? forms::kRightButton : 0) |
           (e.MiddleIsDown() ? forms::kMiddleButton : 0);
}

// The entries of a list that show, found where the toolkit says each one is.
void describeEntries(std::string& out, const forms::Control& c, wxListBox& list) {
    std::string name = c.form().name() + "." + c.displayName();
    int start = -1, entry = wxNOT_FOUND, height = list.GetClientSize().y;
    // Walks down the list pixel by pixel and takes each run of equal hits as one entry. The extra
    // step at y == height hits nothing, which closes the last run: with a height of 40 and rows of
    // 20, entry 0 is written at y 20 and entry 1 at y 40.
    for (int y = 0; y <= height; ++y) {
        int hit = y < height ? list.HitTest(wxPoint(4, y)) : wxNOT_FOUND;
        if (hit == entry) continue;
        if (entry != wxNOT_FOUND) {
            std::string text = fromWx(list.GetString(static_cast<unsigned>(entry)));
            // A text of blanks alone becomes empty: the search then gives npos, and erase takes
            // everything.
            text.erase(0, text.find_first_not_of(' '));
            wxRect row(list.ClientToScreen(wxPoint(0, start)), wxSize(list.GetClientSize().x, y - start));
            out += layoutLine("entry", name + " " + std::to_string(entry), row, text);
        }
        entry = hit;
        start = y;
    }
}

// The right button's presses and releases, queued as mouse events.
template <class Queue>
void bindRightButton(wxWindow& window, Queue queue) {
    window.Bind(wxEVT_RIGHT_DOWN, [queue](wxMouseEvent& e) {
        // Skip lets the widget's own handling go on after this handler; without it the binding
        // would swallow the press.
        e.Skip();
        queue(Event::MouseDown, e, forms::kRightButton);
    });
    window.Bind(wxEVT_RIGHT_UP, [queue](wxMouseEvent& e) {
        e.Skip();
        queue(Event::MouseUp, e, forms::kRightButton);
    });
}

// The client area, grown to show whole the form's own controls that its edge cuts by a few pixels.
wxSize roomFor(const forms::Form& form, wxSize client) {
    wxSize room = client;
    for (const auto& c : form.controls()) {
        const forms::ControlDef& p = c->properties();
        Kind k = c->kind();
        // Only what lies directly on the form and takes room counts. A line is placed by its end
        // points, not by left and width, so it is left out.
        if (!p.container.empty() || !c->visible() || k == Kind::Menu || k == Kind::Timer || k == Kind::Line) continue;
        int right = pixels(p.left) + pixelSpan(p.left, p.width);
        int bottom = pixels(p.top) + pixelSpan(p.top, p.height);
        // Measured against the original client size, not the grown one, so that several controls
        // cannot push the edge further than the slack. If the slack were 3 and the client 300
        // wide, a right edge at 302 would widen it to 302 and one at 310 would change nothing.
        if (right > room.x && right <= client.x + kEdgeSlack) room.x = right;
        if (bottom > room.y && bottom <= client.y + kEdgeSlack) room.y = bottom;
    }
    return room;
}

}  // namespace

// Climbs from the control through its holders. One hidden holder hides it, and so does a tab
// control showing another page than that of the child on this path: for a label in a frame on a
// tab, the frame's page decides. The limit of 32 steps ends the climb if holders name each other
// in a circle.
bool showsOnForm(const forms::Control& c) {
    const forms::Control* at = &c;
    for (int depth = 0; at && depth < 32; ++depth) {
        if (!at->visible()) return false;
        const std::string& holder = at->properties().container;
        const forms::Control* next = holder.empty() ? nullptr : c.form().find(holder);
        if (next && next->kind() == Kind::Tabs && next->tab() != at->properties().page) return false;
        at = next;
    }
    return true;
}

// The window enrols without a control and gets a number of its own, by which actOnForm finds it.
// Actions posted with act ignore such a slot.
FormWindow::FormWindow(GraphicalBackend& backend, forms::Form& form)
    : wxFrame(nullptr, wxID_ANY, toWx(form.state().caption), wxDefaultPosition, wxDefaultSize,
              frameStyle(form.definition())),
      backend_(backend),
      form_(&form),
      serial_(backend.enrol(*this, nullptr)) {
    // Widgets belong to their parent window, as the toolkit has it.
    client_ = new Surface(this, *this, "", 0, 0);
    bindFormMouse(*client_);
    // The empty name stands for the form itself. Without a handler there is no drop target; with
    // one, the client window owns it.
    if (form.handles({}, Event::OLEDragDrop)) client_->SetDropTarget(new FileDrop(*this, 0));
    // The window is not destroyed here: the request is vetoed where the toolkit allows it and goes
    // to the model as a close action, which may refuse.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto()) e.Veto();
        actOnForm([](forms::Form& f) { return forms::user::close(f); });
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (applying_ || !form_ || !IsShown()) return;
        wxSize c = GetClientSize();
        // Reaching the requested size is what settles the window. Sizes reported before that are
        // steps on the way there and must not reach the model as the user's resizing.
        if (c == requestedClient_) {
            sizeSettled_ = true;
            return;
        }
        if (!sizeSettled_ || form_->definition().border != Border::Sizable) return;
        // Recorded before the model answers: if it refuses, applyForm finds its own size different
        // from this one and sets the window back.
        requestedClient_ = c;
        int width = twips(c.x) + forms::frameWidth(form_->definition());
        int height = twips(c.y) + forms::frameHeight(form_->definition());
        actOnForm([width, height](forms::Form& f) { return forms::user::resize(f, width, height); });
    });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
        e.Skip();
        // Moves count only after the size has settled, so the desktop's first placing of the
        // window is not reported before then.
        if (applying_ || !form_ || !IsShown() || !sizeSettled_) return;
        wxPoint p = GetPosition();
        if (p == requestedPosition_) return;
        requestedPosition_ = p;
        int left = twips(p.x), top = twips(p.y);
        // Where the user (or the desktop) put the window is where the form is.
        actOnForm([left, top](forms::Form& f) -> forms::user::Refusal {
            // The size is read when the action runs, not when the window moved, so a resize
            // carried out in between is kept.
            f.move(left, top, f.state().width, f.state().height);
            return std::nullopt;
        });
    });
    Bind(wxEVT_MENU_OPEN, &FormWindow::menuOpened, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { menuChosen(e.GetId()); });
}

// Once the numbers are released, actions still waiting for this window or its controls find no
// slot and do nothing.
FormWindow::~FormWindow() {
    for (const auto& [id, w] : widgets_) backend_.release(id);
    backend_.release(serial_);
    backend_.windowGone(*this);
}

// Cuts the window loose from its form while the window itself lives on, hidden. Its surfaces
// outlast the entries in widgets_, so they must let go of their drawings first. Afterwards form_
// is null, which flush, describe and the event handlers test before they use it.
void FormWindow::forget() {
    for (auto& [id, w] : widgets_) {
        backend_.release(id);
        if (auto* s = dynamic_cast<Surface*>(w.window)) s->setDrawing(nullptr);
    }
    widgets_.clear();
    ids_.clear();
    dirty_.clear();
    form_ = nullptr;
    Hide();
}

ControlWidget* FormWindow::widget(int id) {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : &it->second;
}

ControlWidget* FormWindow::widgetOf(const forms::Control& control) {
    auto it = ids_.find(&control);
    return it == ids_.end() ? nullptr : widget(it->second);
}

bool FormWindow::handles(const forms::Control& control, Event event) const {
    return form_ && form_->handles(control.name(), event);
}

// Controls.

void FormWindow::addControl(forms::Control& control) {
    int id = backend_.enrol(*this, &control);
    ControlWidget& w = widgets_[id];
    w.id = id;
    w.control = &control;
    ids_[&control] = id;
    // A menu entry has no widget of its own to update; the whole menu is rebuilt at the next
    // flush.
    if (control.kind() == Kind::Menu) menusDirty_ = true;
    // Events that the toolkit sends while the widget is being made are not the user's.
    Applying guard(applying_);
    // The holder must have been added before its children: parentFor falls back to the client area
    // when the holder has no widget yet. The entry is already in both maps here, so lookups by
    // number or by control succeed.
    w.window = createWidget(*this, w, parentFor(control));
    dirty_.insert(id);
}

void FormWindow::removeControl(const forms::Control& control) {
    auto it = ids_.find(&control);
    if (it == ids_.end()) return;
    int id = it->second;
    ids_.erase(it);
    dirty_.erase(id);
    // Released first, so that an action already posted for this control finds nothing to act on.
    backend_.release(id);
    ControlWidget& w = widgets_[id];
    if (control.kind() == Kind::Menu) menusDirty_ = true;
    // Refresh only asks for a later repaint. By then the entry is gone from widgets_, so a removed
    // line or shape is no longer painted.
    refreshHolder(control);
    if (w.window) {
        if (auto* s = dynamic_cast<Surface*>(w.window)) s->setDrawing(nullptr);
        w.window->Hide();
        // Deleted once the toolkit is idle: the program may remove it from inside its own event.
        wxTheApp->ScheduleForDestruction(w.window);
    }
    widgets_.erase(id);
}

// The toolkit measures a text in the font it is drawn in only once the window is
// on the screen: what was fitted to its texts before is fitted again.
void FormWindow::drawn() {
    drawn_ = true;
    // The refitting is done once; later calls stop here. The widgets are only marked, and the next
    // flush fits them.
    if (measured_) return;
    measured_ = true;
    for (auto& [id, w] : widgets_) {
        if (!w.window || w.shownText.empty()) continue;
        w.shownText = "\x01";  // no caption: it is put again
        dirty_.insert(id);
    }
}

void FormWindow::markChanged(const forms::Control& control) {
    auto it = ids_.find(&control);
    if (it == ids_.end()) return;
    dirty_.insert(it->second);
    if (control.kind() == Kind::Menu) menusDirty_ = true;
}

// A holder that is unknown, cannot hold controls or has no window or pages yet leaves the control
// on the client area, so the result is never null once client_ exists.
wxWindow* FormWindow::parentFor(const forms::Control& control) {
    const std::string& holder = control.properties().container;
    const forms::Control* c = holder.empty() || !form_ ? nullptr : form_->find(holder);
    ControlWidget* w = c && holdsControls(c->kind()) ? widgetOf(*c) : nullptr;
    if (!w || !w->window) return client_;
    if (c->kind() != Kind::Tabs) return w->window;
    if (w->pages.empty()) return client_;
    // A page number out of range goes to the nearest page: with 3 pages, 7 gives index 2 and -1
    // gives index 0.
    int page = std::clamp(control.properties().page, 0, static_cast<int>(w->pages.size()) - 1);
    return w->pages[static_cast<size_t>(page)];
}

// The model counts from the tab control's corner, the widget from its page's: at 40 pixels down
// with a page origin of 24, it goes to 16. When the origin changes, pageResized marks these
// controls to be placed again.
wxRect FormWindow::placeOf(const forms::Control& c) {
    wxRect r(pixels(c.left()), pixels(c.top()), pixelSpan(c.left(), c.width()), pixelSpan(c.top(), c.height()));
    const std::string& holder = c.properties().container;
    const forms::Control* tabs = holder.empty() || !form_ ? nullptr : form_->find(holder);
    if (tabs && tabs->kind() == Kind::Tabs)
        if (ControlWidget* w = widgetOf(*tabs)) r.Offset(-w->pageOrigin.x, -w->pageOrigin.y);
    return r;
}

// The room a control has in its holder, taken from the model's sizes and not from the window's
// present ones; only borders and the page origin come from the toolkit. For a control without a
// holder, form_ must be set.
wxRect FormWindow::innerOf(const forms::Control& c) {
    const std::string& holder = c.properties().container;
    const forms::Control* h = holder.empty() || !form_ ? nullptr : form_->find(holder);
    if (!h) {
        const forms::FormState& s = form_->state();
        const forms::FormDef& d = form_->definition();
        return {0, 0, pixels(s.width - forms::frameWidth(d)), pixels(s.height - forms::frameHeight(d))};
    }
    wxSize size(pixelSpan(h->left(), h->width()), pixelSpan(h->top(), h->height()));
    ControlWidget* w = widgetOf(*h);
    if (h->kind() == Kind::Tabs) {
        wxPoint origin = w ? w->pageOrigin : wxPoint();
        // The left margin is taken to be the right and bottom one too: 200 by 150 with an origin
        // of 2, 24 leaves 196 by 124. Before the origin is known the whole size counts.
        return {0, 0, size.x - 2 * origin.x, size.y - origin.y - origin.x};
    }
    if (!w || !w->window) return {{0, 0}, size};
    if (h->kind() != Kind::Frame) {  // a picture's children lie inside its border
        wxSize border = w->window->GetSize() - w->window->GetClientSize();
        return {{0, 0}, size - border};
    }
    BoxBorders b = boxBorders(*w->window);
    return {b.other, b.top, size.x - 2 * b.other, size.y - b.top - b.other};
}

// Repaints whatever paints the control's surroundings, which is how lines and shapes, having no
// window, get to the screen. For a tab control that means its pages, not the control itself.
void FormWindow::refreshHolder(const forms::Control& control) {
    const std::string& holder = control.properties().container;
    const forms::Control* c = holder.empty() || !form_ ? nullptr : form_->find(holder);
    ControlWidget* w = c ? widgetOf(*c) : nullptr;
    if (!w) {
        client_->Refresh();
    } else if (c->kind() == Kind::Tabs) {
        for (Surface* page : w->pages) page->Refresh();
    } else if (w->window) {
        w->window->Refresh();
    }
}

// Bringing the window up to date.

void FormWindow::flush(bool duringRun) {
    if (!form_) return;
    Applying guard(applying_);
    if (menusDirty_) rebuildMenus();
    bool formChanged = formDirty_;
    if (formDirty_) applyForm();
    // This must come before the loop below: a changed page origin marks the controls of that tab
    // control, and they are then placed in this same flush.
    if (!duringRun || formChanged)
        for (auto& [id, w] : widgets_)
            if (!w.pages.empty()) pageResized(id);
    while (!dirty_.empty()) {
        int id = *dirty_.begin();
        // The mark is taken off before the control is applied, so a mark set meanwhile is kept and
        // handled by a further turn of the loop. A number without a widget is passed over.
        dirty_.erase(dirty_.begin());
        if (ControlWidget* w = widget(id)) applyControl(*w);
    }
}

void FormWindow::applyForm() {
    // Cleared first, so that a change arriving while the window is being set is not lost.
    formDirty_ = false;
    const forms::FormState& s = form_->state();
    const forms::FormDef& d = form_->definition();
    wxString title = toWx(s.caption);
    if (GetTitle() != title) SetTitle(title);
    wxPoint position(pixels(s.left), pixels(s.top));
    // A form smaller than its own frame would give a negative size; it is held at 0.
    wxSize client = roomFor(*form_, wxSize(std::max(0, pixels(s.width - forms::frameWidth(d))),
                                           std::max(0, pixels(s.height - forms::frameHeight(d)))));
    // Position and size are compared with the last ones asked for or reported by the user, not
    // with what the window has now, so a new title alone neither moves nor resizes it.
    if (position != requestedPosition_) {
        requestedPosition_ = position;
        Move(position);
    }
    if (client != requestedClient_) {
        requestedClient_ = client;
        SetClientSize(client);
    }
    SetCursor(cursorFor(s.mousePointer));
}

void FormWindow::applyControl(ControlWidget& w) {
    forms::Control& c = *w.control;
    if (c.kind() == Kind::Line || c.kind() == Kind::Shape) {
        refreshHolder(c);
        return;
    }
    // Menu entries and timers stop here; changes to menus go through rebuildMenus.
    if (!w.window) return;
    applyWidget(*this, w, placeOf(c));
}

void FormWindow::setReachable(bool on) {
    if (IsEnabled() != on) Enable(on);
}

// Where the pages of a tab control begin is the toolkit's to say, once it has
// laid the control out; the controls of its tabs move with it.
void FormWindow::pageResized(int tabsId) {
    ControlWidget* w = widget(tabsId);
    // Screen positions mean nothing until the tab control is laid out and on the screen; a later
    // flush tries again.
    if (!w || w->pages.empty() || !w->window || !w->window->IsShownOnScreen()) return;
    wxPoint origin = w->pages.front()->GetScreenPosition() - w->window->GetScreenPosition();
    // Between two layouts the toolkit may tell a place that is not yet the new one.
    bool plausible = origin.x >= 0 && origin.x < 20 && origin.y > 0 && origin.y < 80;
    if (!plausible) return;
    // A control keeps its designed distance below the tab strip where the toolkit's
    // strip is taller than the one the forms were designed with.
    origin.y = std::min(origin.y, kDesignedTabStrip);
    if (origin == w->pageOrigin) return;
    w->pageOrigin = origin;
    for (Surface* page : w->pages) {
        page->setOffset(origin);
        page->Refresh();
    }
    // The origin shifts what placeOf returns, so each control placed directly on these pages needs
    // placing again.
    for (auto& [id, other] : widgets_)
        if (other.control->properties().container == w->control->name()) dirty_.insert(id);
}

// Made once for each parent and owned by it. Radio buttons made after it on that parent join its
// group, so it has to be asked for before the parent's first option is made.
wxRadioButton& FormWindow::noOption(wxWindow& parent) {
    auto it = noOptions_.find(&parent);
    if (it != noOptions_.end()) return *it->second;
    // The hidden head of the group of the parent's options: a group of radio
    // buttons always has one set, and this one is set when the program sets none.
    auto* none = new wxRadioButton(&parent, wxID_ANY, "", wxDefaultPosition, wxSize(0, 0), wxRB_GROUP);
    none->Hide();
    noOptions_[&parent] = none;
    return *none;
}

// What the user does.

void FormWindow::act(int id, ControlAction action) {
    GraphicalBackend& b = backend_;
    // The closure holds the backend and a number, not this window or the control, as either may be
    // gone when the action runs.
    b.post(true, [&b, id, action = std::move(action)] {
        const GraphicalBackend::Slot* s = b.slot(id);
        if (!s || !s->control) return;
        ControlWidget* w = s->window->widget(id);
        // An action returns its refusal; an empty one means it was carried out, and nothing needs
        // putting back.
        if (!w || !action(*s->control, *w)) return;
        // Refused: the widget goes back to what the model holds.
        if (const GraphicalBackend::Slot* again = b.slot(id); again && again->control)
            again->window->markChanged(*again->control);
    });
}

void FormWindow::actOnForm(FormAction action) {
    GraphicalBackend& b = backend_;
    // As in act, only the number travels with the action. A window that has forgotten its form
    // still has its slot, hence the test of form().
    b.post(false, [&b, serial = serial_, action = std::move(action)] {
        const GraphicalBackend::Slot* s = b.slot(serial);
        if (!s || !s->window->form() || !action(*s->window->form())) return;
        if (const GraphicalBackend::Slot* again = b.slot(serial)) again->window->markFormChanged();
    });
}

// With `clicks` false only presses, releases and moves are passed on from here, and no Click or
// DblClick is raised. `page` is given for a tab page, whose offset is read at each event since it
// can change.
void FormWindow::bindMouse(wxWindow& window, int id, bool clicks, const Surface* page) {
    auto queue = [this, id, page](Event event, const wxMouseEvent& e, int button) {
        MouseData m = mouseData(e, button, page ? page->offset() : wxPoint());
        act(id, [event, m](forms::Control& c, ControlWidget&) {
            return forms::user::mouse(c, event, m.button, m.shift, m.x, m.y);
        });
    };
    window.Bind(wxEVT_LEFT_DOWN, [this, id, queue](wxMouseEvent& e) {
        e.Skip();
        if (ControlWidget* w = widget(id)) w->pressed = true;
        queue(Event::MouseDown, e, forms::kLeftButton);
    });
    window.Bind(wxEVT_LEFT_UP, [this, id, clicks, queue](wxMouseEvent& e) {
        e.Skip();
        queue(Event::MouseUp, e, forms::kLeftButton);
        ControlWidget* w = widget(id);
        // A release makes a Click only if the press began on this same widget; one dragged in from
        // elsewhere gives just the MouseUp.
        if (!clicks || !w || !w->pressed) return;
        w->pressed = false;
        act(id, [](forms::Control& c, ControlWidget&) {
            // A control the user cannot reach raises nothing, and the refusal returned makes act
            // mark its widget.
            auto no = forms::user::reachable(c);
            if (!no) c.raise(Event::Click);
            return no;
        });
    });
    window.Bind(wxEVT_LEFT_DCLICK, [this, id, clicks](wxMouseEvent& e) {
        e.Skip();
        ControlWidget* w = widget(id);
        if (!clicks || !w) return;
        // The release that ends the double-click is still to come; with the flag cleared it brings
        // a MouseUp but no second Click.
        w->pressed = false;
        act(id, [](forms::Control& c, ControlWidget&) {
            auto no = forms::user::reachable(c);
            if (!no) c.raise(Event::DblClick);
            return no;
        });
    });
    bindRightButton(window, queue);
    window.Bind(wxEVT_MOTION, [this, id, queue](wxMouseEvent& e) {
        e.Skip();
        ControlWidget* w = widget(id);
        // Moves come in great numbers, so they are posted only if the program handles them.
        if (w && handles(*w->control, Event::MouseMove)) queue(Event::MouseMove, e, buttonsHeld(e));
    });
}

void FormWindow::bindFormMouse(wxWindow& window) {
    auto queue = [this](Event event, const wxMouseEvent& e, int button) {
        MouseData m = mouseData(e, button, {});
        actOnForm([event, m](forms::Form& f) { return forms::user::mouse(f, event, m.button, m.shift, m.x, m.y); });
    };
    window.Bind(wxEVT_LEFT_DOWN, [queue](wxMouseEvent& e) {
        e.Skip();
        queue(Event::MouseDown, e, forms::kLeftButton);
    });
    window.Bind(wxEVT_LEFT_UP, [this, queue](wxMouseEvent& e) {
        e.Skip();
        queue(Event::MouseUp, e, forms::kLeftButton);
        // Posted after the MouseUp, the same order as for controls.
        actOnForm([](forms::Form& f) { return forms::user::click(f); });
    });
    window.Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        e.Skip();
        actOnForm([](forms::Form& f) {
            auto no = forms::user::reachable(f);
            if (no) return no;
            forms::EventArgs args;
            args.event = Event::DblClick;
            // The empty name addresses the form's own handler.
            f.fire({}, args);
            return no;
        });
    });
    bindRightButton(window, queue);
    window.Bind(wxEVT_MOTION, [this, queue](wxMouseEvent& e) {
        e.Skip();
        if (form_ && form_->handles({}, Event::MouseMove)) queue(Event::MouseMove, e, buttonsHeld(e));
    });
}

// Lines and shapes have no window: what holds them paints them, in its own coordinates.
void FormWindow::paintWindowless(wxDC& dc, const std::string& container, int page, wxPoint offset) {
    for (const auto& [id, w] : widgets_) {
        const forms::Control& c = *w.control;
        if (c.kind() != Kind::Line && c.kind() != Kind::Shape) continue;
        const forms::ControlDef& p = c.properties();
        if (p.container != container || !c.visible()) continue;
        const forms::Control* holder = container.empty() ? nullptr : c.form().find(container);
        // The page counts only when the holder is a tab control; elsewhere it is ignored.
        if (holder && holder->kind() == Kind::Tabs && p.page != page) continue;
        // Red is in the high byte: 0xFF8000 gives 255, 128, 0. A default colour means a black
        // outline here, and no fill for the background below.
        int rgb = p.foreColor == forms::kDefaultColor ? 0 : p.foreColor;
        dc.SetPen(wxPen(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
        if (c.kind() == Kind::Line) {
            // The offset turns the holder's coordinates into those of the page being painted, as
            // placeOf does for widgets.
            dc.DrawLine(pixels(p.x1) - offset.x, pixels(p.y1) - offset.y, pixels(p.x2) - offset.x,
                        pixels(p.y2) - offset.y);
            continue;
        }
        int back = p.backColor;
        dc.SetBrush(back == forms::kDefaultColor
                        ? *wxTRANSPARENT_BRUSH
                        : wxBrush(wxColour((back >> 16) & 0xFF, (back >> 8) & 0xFF, back & 0xFF)));
        dc.DrawRectangle(pixels(p.left) - offset.x, pixels(p.top) - offset.y, pixelSpan(p.left, p.width),
                         pixelSpan(p.top, p.height));
    }
}

// The layout report.

void FormWindow::describe(std::string& out) const {
    // Until the first drawing the toolkit's places are not final, so nothing is reported.
    if (!form_ || !IsShown() || !drawn_) return;
    out += layoutLine("form", form_->name(), GetScreenRect(), form_->state().caption);
    for (const auto& [id, w] : widgets_) {
        const forms::Control& c = *w.control;
        if (!w.window || !w.window->IsShownOnScreen() || !showsOnForm(c)) continue;
        Kind k = c.kind();
        std::string caption = k == Kind::TextBox || k == Kind::ComboBox ? c.text() : c.caption();
        out += layoutLine("control", form_->name() + "." + c.displayName() + " " + forms::kindName(k),
                          w.window->GetScreenRect(), caption);
        if (auto* list = dynamic_cast<wxListBox*>(w.window)) describeEntries(out, c, *list);
        auto* book = dynamic_cast<wxNotebook*>(w.window);
        if (!book) continue;
        // The tab headers, found where the toolkit says each tab is.
        int y = std::max(1, w.pageOrigin.y / 2), start = -1, tab = wxNOT_FOUND;
        // The same walk as in describeEntries, from left to right; the step at the full width
        // closes the last header.
        for (int x = 0; x <= book->GetSize().x; ++x) {
            int hit = x < book->GetSize().x ? book->HitTest(wxPoint(x, y)) : wxNOT_FOUND;
            if (hit == tab) continue;
            if (tab != wxNOT_FOUND) {
                wxRect header(book->ClientToScreen(wxPoint(start, 0)), wxSize(x - start, w.pageOrigin.y));
                out += layoutLine("tab", form_->name() + "." + c.displayName() + " " + std::to_string(tab), header,
                                  c.tabCaption(tab));
            }
            tab = hit;
            start = x;
        }
    }
}

}  // namespace kiv::gui
