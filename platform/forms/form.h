// A form: its definition, its handlers, and while it is loaded its controls.
// A form that is not loaded has no controls; reading one of its controls (or
// one of its properties) loads it without showing it and runs its Load handler,
// as the programs rely on. Unload throws the controls away; the next read loads
// the form anew from its definition.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/events.h"
#include "platform/forms/form_def.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kiv::forms {

// What a form shows besides its controls; reset from the definition at each load.
struct FormState {
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;  // twips, outer size
    bool enabled = true;
    int mousePointer = 0;
    std::string tag;
    int windowState = 0;  // kWindowNormal, kWindowMinimized, kWindowMaximized
};

// WindowState values.
inline constexpr int kWindowNormal = 0, kWindowMinimized = 1, kWindowMaximized = 2;

class Form {
public:
    explicit Form(FormDef def);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return def_.name; }
    const FormDef& definition() const { return def_; }

    // Handlers, given once (before the form is used). `control` empty: the form's own
    // events (Load, Unload, QueryUnload, Resize, Click, DblClick, mouse, OLEDragDrop).
    // One handler serves every element of a control array; EventArgs::index tells which.
    // A handler takes EventArgs& or nothing.
    template <class F>
    Form& on(std::string_view control, Event e, F&& f) {
        if constexpr (std::is_invocable_v<F&, EventArgs&>) {
            setHandler(control, e, Handler(std::forward<F>(f)));
        } else {
            setHandler(control, e, [g = std::forward<F>(f)](EventArgs&) mutable { g(); });
        }
        return *this;
    }
    template <class F>
    Form& on(Event e, F&& f) {
        return on(std::string_view{}, e, std::forward<F>(f));
    }
    bool handles(std::string_view control, Event e) const;

    // Life cycle.
    bool isLoaded() const { return loaded_; }
    bool isShown() const { return shown_; }
    bool isModal() const { return modal_; }
    void load();                    // creates the controls and runs Load; nothing when loaded
    void show(bool modal = false);  // loads when needed; modal: returns once it is hidden or unloaded
    void hide();
    // QueryUnload and Unload (either may cancel: false), then the controls go.
    bool unload(int unloadMode = kUnloadByCode);

    // Controls (loading the form when it is not loaded). A name that the form
    // does not have is a program fault: std::logic_error.
    Control& operator[](std::string_view name);
    Control& operator()(std::string_view name, int index);
    std::vector<Control*> elements(std::string_view name);  // a control array, by index
    // Load name(index) at run time: a copy of the array's lowest element, not visible.
    Control& loadElement(std::string_view name, int index);
    void unloadElement(std::string_view name, int index);

    // The form's properties (loading it when needed).
    const std::string& caption();
    void setCaption(std::string caption);
    int left();
    int top();
    int width();
    int height();
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);   // Resize when it changes
    void setHeight(int v);  // Resize when it changes
    void move(int left, int top, int width, int height);
    int scaleWidth();  // the client area
    int scaleHeight();
    bool enabled();
    void setEnabled(bool on);
    int mousePointer();
    void setMousePointer(int pointer);
    int windowState();
    void setWindowState(int state);

    // For back ends and checks: nothing here loads the form.
    const FormState& state() const { return state_; }
    Control* find(std::string_view name, int index = -1) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Runs the handler of a control (empty: the form) for this event, if there is one.
    void fire(std::string_view control, EventArgs& args);

private:
    void setHandler(std::string_view control, Event e, Handler h);
    void resized(int oldWidth, int oldHeight);
    void changed();

    void addControl(ControlDef def);
    void addControl(std::unique_ptr<Control> control);

    // Controls by name and index, for the lookups of every form["name"].
    struct ControlKey {
        std::string_view name;
        int index;
        bool operator==(const ControlKey&) const = default;
    };
    struct ControlKeyHash {
        std::size_t operator()(const ControlKey& k) const noexcept {
            return std::hash<std::string_view>{}(k.name) ^ (static_cast<std::size_t>(k.index) * 0x9E3779B97F4A7C15u);
        }
    };

    // Handlers in the order given, found through their places ordered by event and
    // control: a binary search, and no node on the heap for each. One given again for
    // the same control and event takes the place of the first.
    struct HandlerEntry {
        std::string control;
        Event event;
        Handler handler;
    };
    // The first of byKey_ not ordered before this control and event.
    std::vector<std::uint32_t>::const_iterator keyAt(std::string_view control, Event e) const;
    // The handler of this control and event; nullptr: none.
    const Handler* handlerFor(std::string_view control, Event e) const;

    FormDef def_;
    std::vector<HandlerEntry> handlers_;
    std::vector<std::uint32_t> byKey_;  // places in handlers_, by event, then control
    std::vector<std::unique_ptr<Control>> controls_;
    std::unordered_map<ControlKey, Control*, ControlKeyHash> byName_;  // keys view the controls' own names
    FormState state_;
    bool loaded_ = false;
    bool shown_ = false;
    bool modal_ = false;
};

}  // namespace kiv::forms
