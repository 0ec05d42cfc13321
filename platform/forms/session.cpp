/*
 * Chooses the back end of a session and hands the session's start, fatal error and end to the one
 * app() holds.
 */
#include "platform/forms/session.h"

#include "platform/forms/application.h"
#include "platform/forms/graphical_loader.h"
#include "platform/forms/headless.h"

#include <cstdlib>

namespace kiv::forms {

std::unique_ptr<Backend> chooseBackend() {
#if defined(KIV_GUI)
    const char* script = std::getenv("KIV_SESSION");
    const char* display = std::getenv("DISPLAY");
    // A script in KIV_SESSION wins over a display; a variable set to nothing counts as unset.
    if ((!script || !*script) && display && *display) return graphicalOnFirstUse();
#endif
    return HeadlessBackend::fromEnvironment();
}

void startSession() { app().backend().programStarted(); }

void reportError(const std::string& what) { app().backend().programError(what); }

int endSession(int status) { return app().backend().programEnded(status); }

}  // namespace kiv::forms
