// The form runtime of one program: its forms, the screen, the mouse pointer,
// the virtual clock that drives timers, the back end, and the loops in which
// the program waits for the user.
#pragma once

#include "platform/forms/backend.h"
#include "platform/host_identity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::forms {

class Form;
class Application;

// A maker of forms made when first named, kept by the program until it goes:
// see Application::makeOnFirstUse.
class FormMaker {
public:
    FormMaker() = default;
    ~FormMaker() { drop(); }
    FormMaker(FormMaker&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    FormMaker& operator=(FormMaker&& other) noexcept {
        if (this != &other) {
            drop();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

private:
    friend class Application;
    explicit FormMaker(std::uint64_t id) : id_(id) {}
    void drop();
    std::uint64_t id_ = 0;
};

// The screen as the programs see it (from the host identity; tests set their own).
struct Screen {
    int width = 0, height = 0;  // pixels of the primary monitor
    int twipsPerPixel = platform::kTwipsPerPixel;
    std::optional<platform::Rect> workArea;  // pixels; nullopt: the request fails
};
Screen screenFromHost(const platform::HostIdentity& host);

// Mouse pointers.
inline constexpr int kPointerDefault = 0, kPointerArrow = 1, kPointerHourglass = 11;

class Application {
public:
    Application();
    ~Application();

    // Chosen on first use when none was set.
    Backend& backend() { return backend_ ? *backend_ : chosenBackend(); }
    void setBackend(std::unique_ptr<Backend> backend);
    bool hasBackend() const { return backend_ != nullptr; }

    // The program's forms (every Form object registers itself), in the order of
    // their making, a form made by a maker of makeOnFirstUse standing where the
    // maker was given.
    const std::vector<Form*>& forms() const { return forms_; }
    // The form of this name (ignoring case); a form not made yet whose maker
    // names it is made first.
    Form* findForm(std::string_view name);
    // A form made when it is first named, as a program's form that exists for it
    // from the start although its object is made on first use: the first
    // findForm of one of `names` runs `make` once, which makes the forms (the
    // named one and those made with it). Until then none of them is loaded or
    // shown; made, they stand in forms() where they would stand had `make` run
    // now. The maker is dropped with the handle, run or not.
    [[nodiscard]] FormMaker makeOnFirstUse(std::vector<std::string> names, std::function<void()> make);
    std::vector<Form*> shownForms() const;  // the most recently shown first
    Form* modalForm() const;                // the innermost modal form shown, if any
    bool anyLoaded() const;

    // The screen: the host identity's, unless set (tests). Twips where the programs use twips.
    Screen screen() const;
    void setScreen(std::optional<Screen> screen);  // nullopt: the host identity's again
    int screenWidth() const;
    int screenHeight() const;
    std::optional<platform::Rect> workArea() const { return screen().workArea; }  // pixels
    // GetSystemMetrics 16 and 17: the client area of a full-screen window on the
    // primary monitor, in pixels (the work area less a caption bar).
    int fullScreenClientWidth() const;
    int fullScreenClientHeight() const;
    int mousePointer() const { return mousePointer_; }  // Screen.MousePointer
    void setMousePointer(int pointer);

    // The virtual clock, in milliseconds since the program started.
    std::int64_t now() const { return now_; }
    // Moves the clock on, ticking every timer that falls due, in time order.
    void advance(std::int64_t ms);

    // The event loop: the user acts until no form is loaded any more.
    void run();
    // The user acts until `done()` holds: the form of a loop that processes events
    // until a flag clears ("Do While flag: DoEvents: Loop").
    void waitUntil(const std::function<bool()>& done);
    // DoEvents inside a long task: the user sees the present state, but acts only
    // where the program waits (run, a modal form, waitUntil), so that a session
    // script reads in the order the user acts.
    void doEvents() { backend().doEvents(); }

    // Bookkeeping of the model.
    void added(Form& form);
    void removed(Form& form);
    void shown(Form& form);
    void hidden(Form& form);
    void modalBegins(Form& form);
    void modalEnds(Form& form);

private:
    friend class FormMaker;
    Backend& chosenBackend();

    struct Maker {
        std::uint64_t id;
        std::uint64_t place;  // the order its forms take
        std::vector<std::string> names;
        std::function<void()> make;
    };

    std::unique_ptr<Backend> backend_;
    std::vector<Form*> forms_;
    std::vector<std::uint64_t> order_;  // of forms_, ascending
    std::uint64_t places_ = 0;          // places given so far
    std::uint64_t making_ = 0;          // while a maker runs: the last order it gave
    std::uint64_t makerIds_ = 0;
    std::vector<Maker> makers_;
    std::vector<Form*> shownOrder_;  // the most recently shown last
    std::vector<Form*> modal_;
    std::optional<Screen> screen_;
    int mousePointer_ = kPointerDefault;
    std::int64_t now_ = 0;
};

// The runtime of this process.
Application& app();

// The calls as the programs write them.
inline void run() { app().run(); }
inline void doEvents() { app().doEvents(); }
inline void waitUntil(const std::function<bool()>& done) { app().waitUntil(done); }

// The hourglass over a piece of work: set when the guard is made, the default
// pointer back at done() or when the guard goes out of scope, whichever comes
// first (so a return, an exception or the program's end never leaves it busy).
// The mouse pointer for a stretch that is not one scope (BusyPointer is for one
// that is): a run that shows the hourglass from one handler to another.
inline void showPointer(int pointer) { app().setMousePointer(pointer); }
inline void showHourglass(bool on) { showPointer(on ? kPointerHourglass : kPointerDefault); }

class BusyPointer {
public:
    BusyPointer() { app().setMousePointer(kPointerHourglass); }
    ~BusyPointer() { done(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void done() {
        if (busy_) app().setMousePointer(kPointerDefault);
        busy_ = false;
    }

private:
    bool busy_ = true;
};

}  // namespace kiv::forms
