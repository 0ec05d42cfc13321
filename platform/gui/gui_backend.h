// The graphical back end: every form of the model as a real window with native
// widgets (wxWidgets on GTK), the user's actions brought back through
// platform/forms/user_actions.h, message boxes, input boxes and the file and
// folder dialogs as real dialogs, timers on the real clock.
//
// The windows' event handlers only queue what the user did; the queue runs in
// order outside the toolkit's callbacks, so a program's handler may show a modal
// form, run a child program or end the program from there. Where the program
// waits (waitForUser) all of it runs; in DoEvents, during a run, what the user
// did to the controls the form leaves enabled (Cancel, Stop) runs, and what he
// did to a form itself (close box, resizing) waits until the program waits.
// What the program changes reaches the windows when it waits, calls DoEvents,
// shows a box or runs a child.
#pragma once

#include "platform/forms/backend.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

class wxDialog;
class wxWindow;

namespace kiv::forms {
class Control;
class Form;
}  // namespace kiv::forms

namespace kiv::gui {

class FitReport;
class FormWindow;
class LayoutReport;

class GraphicalBackend final : public forms::Backend {
public:
    GraphicalBackend();  // the toolkit has been started (startToolkit)
    ~GraphicalBackend() override;

    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    std::optional<std::string> inputBox(const platform::InputBoxRequest& request) override;
    platform::OpenFileAnswer openFile(const platform::OpenFileRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) override;

    void formShown(forms::Form& form) override;
    void formHidden(forms::Form& form) override;
    void formUnloaded(forms::Form& form) override;
    void formChanged(forms::Form& form) override;
    void formDestroyed(forms::Form& form) override;
    void controlAdded(forms::Control& control) override;
    void controlRemoved(forms::Control& control) override;
    void controlChanged(forms::Control& control) override;
    void pointerChanged() override;

    void waitForUser(const std::function<bool()>& done) override;
    void doEvents() override;

    void programStarted() override;
    int programEnded(int status) override;
    void programError(const std::string& what) override;
    void childStarted(const std::string& program, const std::string& commandText, const std::string& folder,
                      int windowStyle) override;
    void childEnded(const std::string& program, int status) override;

    // For the windows. A user action, run in order where the program waits;
    // one on a control (`onControl`) also in DoEvents.
    void post(bool onControl, std::function<void()> action);
    // Numbers for the windows' event handlers to name a form window or a control
    // by: one that has gone since is found no more.
    struct Slot {
        FormWindow* window = nullptr;
        forms::Control* control = nullptr;  // null: the form window itself
    };
    int enrol(FormWindow& window, forms::Control* control);
    void release(int id);
    const Slot* slot(int id) const;
    void windowGone(const FormWindow& window);  // the toolkit destroyed it
    // The layout report, brought up to date (while a dialog of ours is up too).
    void report();

private:
    FormWindow& windowOf(forms::Form& form);
    FormWindow* existingWindow(const forms::Form& form) const;
    void dropWindow(const forms::Form& form);
    void closeAll();
    // The model onto the screen. During a run (DoEvents) the layout report, a
    // test's view of the screen, is brought up to date a few times a second only.
    void settle(bool duringRun = false);
    void drawNow();
    void advanceClock();
    bool timersRunning() const;
    void updateReachability();
    void applyPointer();
    wxWindow* dialogParent() const;
    template <class F>
    auto inDialog(F&& show);
    std::string screenText() const;

    std::map<const forms::Form*, FormWindow*> windows_;  // the toolkit owns the windows
    std::map<int, Slot> slots_;
    int nextId_ = 1;
    struct Action {
        bool onControl = false;
        std::function<void()> run;
    };
    bool runNextAction(bool controlsOnly);
    std::deque<Action> actions_;
    std::chrono::steady_clock::time_point start_;
    std::int64_t lostMs_ = 0;  // time the virtual clock skipped after long tasks
    bool busy_ = false;
    bool ended_ = false;
    wxDialog* dialog_ = nullptr;  // a message or input box that is up
    std::unique_ptr<LayoutReport> layout_;
    std::chrono::steady_clock::time_point reported_;     // the layout report's last update
    std::chrono::steady_clock::time_point lastEvents_;   // DoEvents' last look at the screen and the input
    std::chrono::steady_clock::time_point lastPointer_;  // the pointer's last change put on the screen at once
    std::unique_ptr<FitReport> fit_;
};

// Starts the toolkit on the display named by DISPLAY; false when there is none
// that can be opened. Once per process.
bool startToolkit();

}  // namespace kiv::gui
