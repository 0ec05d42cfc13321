// What a back end does for the form model: it shows the user what the program
// shows, brings the user's actions back (through user_actions.h), answers the
// modal boxes and dialogs, and sees programs start and end. Two back ends exist:
// the headless one driven by a session script (headless.h) and, in builds with
// a display, the graphical one; neither holds anything program-specific.
#pragma once

#include "platform/dialogs.h"

#include <functional>
#include <memory>
#include <string>

namespace kiv::forms {

class Control;
class Form;

class Backend : public platform::DialogHandler {
public:
    // The program changed what the user sees. Called for loaded forms only.
    virtual void formShown(Form& form) = 0;
    virtual void formHidden(Form& form) = 0;            // hidden, or unloaded while shown
    virtual void formUnloaded(Form& form) = 0;          // its controls are about to go
    virtual void formChanged(Form& form) = 0;           // caption, place, size, pointer, enabled
    virtual void formDestroyed(Form& form) = 0;         // the Form object goes (the program ends)
    virtual void controlAdded(Control& control) = 0;    // at load, and run-time array elements
    virtual void controlRemoved(Control& control) = 0;  // the Control object is about to go
    virtual void controlChanged(Control& control) = 0;  // any property, entry or drawing
    virtual void pointerChanged() = 0;                  // the screen's mouse pointer

    // The program waits for the user until `done()` holds: the event loop, a modal
    // form, waitUntil. Deliver user actions and timer ticks (Application::advance).
    virtual void waitForUser(const std::function<bool()>& done) = 0;
    // DoEvents: let the user see the present state; run what is pending.
    virtual void doEvents() = 0;

    // This program's own start and end (end: gives the status to exit with).
    virtual void programStarted() = 0;
    virtual int programEnded(int status) = 0;
    // A fault the program did not handle (a property it could not set, ...); it ends next.
    virtual void programError(const std::string& what) = 0;
    // A program this one runs and waits for.
    virtual void childStarted(const std::string& program, const std::string& commandText, const std::string& folder,
                              int windowStyle) = 0;
    virtual void childEnded(const std::string& program, int status) = 0;
};

// The back end of this process, chosen at start: headless with the session script
// named by KIV_SESSION; else graphical where the build has it and a display is
// there; else headless with an empty script (a program that asks nothing runs to
// its end, one that asks fails at its first question).
std::unique_ptr<Backend> chooseBackend();

#if defined(KIV_GUI)
// Provided by the graphical back end (its module, or its library linked into a test).
std::unique_ptr<Backend> makeGraphicalBackend();
bool graphicalDisplayAvailable();
#endif

}  // namespace kiv::forms
