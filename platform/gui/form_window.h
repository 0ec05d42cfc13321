// The window of one form: a frame with a client area, a widget for every control
// (windowless lines and shapes are painted by what holds them), and the menu bar.
// It shows the model's state (flush) and turns what the user does to its widgets
// into queued user actions on the model's forms and controls.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class wxDC;
class wxMenu;
class wxMenuEvent;
class wxMenuItem;
class wxMouseEvent;
class wxPanel;
class wxRadioButton;

namespace kiv::forms {
class Control;
class Form;
enum class Event;
}  // namespace kiv::forms

namespace kiv::gui {

class FitReport;
class GraphicalBackend;
class Surface;

// Pixels by which a form's edge may cut its own controls and the window still
// shows them whole: the frames of the desktop the forms were designed on took
// less room than the toolkit's.
inline constexpr int kEdgeSlack = 8;

// Visible on the form: itself and everything that holds it visible, on the tab shown.
bool showsOnForm(const forms::Control& c);

// A RAII mark that the window is being brought up to date: the widgets' events
// that this raises are not the user's.
struct Applying {
    explicit Applying(bool& flag) : flag_(flag), was_(flag) { flag = true; }
    ~Applying() { flag_ = was_; }
    bool& flag_;
    bool was_;
};

// What the window keeps of one control.
struct ControlWidget {
    int id = 0;
    forms::Control* control = nullptr;
    wxWindow* window = nullptr;   // null: menu entries, timers, lines and shapes
    std::vector<Surface*> pages;  // a tab control's pages, one a tab
    wxPoint pageOrigin{0, 26};    // where a tab control's pages start inside it
    int menuId = 0;               // a menu entry's command number
    bool pressed = false;         // the left button went down on it (a click when it comes up)
    bool shownPicture = false;    // a captionless button shows its stock icon
    // What was last put on the widget, so that a flush touches only what changed.
    std::string shownText, shownTip, shownFont;
    std::vector<std::string> shownItems;
    int shownWidest = 0;  // a list's widest row, in pixels
    // The widths of a long list's characters (by Windows-1252 byte), read once
    // from its font: its rows beyond the first few hundred are measured by them
    // and shaped only when they are shown.
    std::vector<int> charWidths;
    wxRect shownPlace{-1, -1, -1, -1};
    int shownFore = -2, shownBack = -2, shownPointer = -1;
};

class FormWindow : public wxFrame {
public:
    FormWindow(GraphicalBackend& backend, forms::Form& form);
    ~FormWindow() override;

    forms::Form* form() const { return form_; }
    // The form is unloaded or gone: its controls are forgotten; the window is destroyed next.
    void forget();

    void addControl(forms::Control& control);
    void removeControl(const forms::Control& control);
    void markChanged(const forms::Control& control);
    void markFormChanged() { formDirty_ = true; }
    // The model's state onto the window: the form, then every control that changed.
    // During a run (DoEvents) the tab pages keep the place the toolkit gave them:
    // asking it again costs a round trip to the display on every flush.
    void flush(bool duringRun = false);
    void setReachable(bool on);
    void describe(std::string& out) const;  // for the layout report: once it is drawn
    void drawn();
    void hidden() { drawn_ = false; }
    void pageDrawn(const std::string& tabs, int page) { pagesDrawn_.insert(tabs + " " + std::to_string(page)); }
    // For the fit report: each new state of the tab controls, once it is drawn (form_fit.cpp).
    void checkFit(const FitReport& report);

    // For the widgets of this window.
    GraphicalBackend& backend() { return backend_; }
    ControlWidget* widget(int id);
    ControlWidget* widgetOf(const forms::Control& control);
    bool handles(const forms::Control& control, forms::Event event) const;
    // Queues a user action on a control, or on the form; it runs only if the
    // control (the form) is still there then, and its widgets show the outcome.
    // An action gives why it could not be done (user_actions.h); then the widget
    // goes back to what the model holds.
    using ControlAction = std::function<std::optional<std::string>(forms::Control&, ControlWidget&)>;
    using FormAction = std::function<std::optional<std::string>(forms::Form&)>;
    void act(int id, ControlAction action);
    void actOnForm(FormAction action);
    // Mouse events of a widget, of a tab page (for its tab control: `page` gives
    // where it lies in it), or of the client area (the form).
    void bindMouse(wxWindow& window, int id, bool clicks, const Surface* page = nullptr);
    void bindFormMouse(wxWindow& window);
    // Lines and shapes held by `container` (empty: the form) on `page`, and a picture's drawing.
    void paintWindowless(wxDC& dc, const std::string& container, int page, wxPoint offset);
    wxRadioButton& noOption(wxWindow& parent);  // set when none of the parent's options is
    void pageResized(int tabsId);
    // The area inside what holds `control` (the form's client area, a frame's box,
    // a tab page), in the coordinates `control` is placed in.
    wxRect innerOf(const forms::Control& control);
    bool applying() const { return applying_; }
    // Changes the widgets without taking their events for the user's.
    template <class F>
    void quietly(F&& change) {
        Applying guard(applying_);
        change();
    }

private:
    wxWindow* parentFor(const forms::Control& control);
    wxRect placeOf(const forms::Control& control);
    void applyForm();
    void applyControl(ControlWidget& w);
    void refreshHolder(const forms::Control& control);
    // Menus.
    void rebuildMenus();
    void applyMenu(ControlWidget& w);
    void appendEntries(wxMenu& menu, const std::string& parent);
    void menuOpened(wxMenuEvent& event);
    void menuChosen(int menuId);
    bool isMenuHolder(const std::string& name) const;
    // Fitting.
    std::string tabState() const;
    bool tabsDrawn() const;
    void misfits(std::string& out) const;

    GraphicalBackend& backend_;
    forms::Form* form_;
    int serial_;
    Surface* client_;
    std::map<int, ControlWidget> widgets_;
    std::map<const forms::Control*, int> ids_;
    std::set<int> dirty_;
    std::map<wxWindow*, wxRadioButton*> noOptions_;
    std::map<wxMenu*, int> menuOf_;  // a menu and the entry that opens it
    bool formDirty_ = true;
    bool menusDirty_ = false;
    wxPoint requestedPosition_{-1, -1};
    wxSize requestedClient_{-1, -1};
    bool sizeSettled_ = false;  // the window has had the size asked for at least once
    bool applying_ = false;
    bool drawn_ = false;                // since it was last shown
    bool measured_ = false;             // the texts have been measured in the fonts the screen shows
    std::set<std::string> pagesDrawn_;  // "tabs page" of the tab pages drawn once
    std::string checkedState_;
};

}  // namespace kiv::gui
