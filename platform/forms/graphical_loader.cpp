/*
 * Gives a program a back end that is chosen as late as possible. A proxy takes the calls first.
 * Those that need a window or the user go through real(), which loads the module with dlopen or
 * else falls back to the headless back end, and keeps the result. Notices such as hiding or
 * unloading are forwarded only once that has happened. The screen-measure hook triggers the load
 * too; it points into the proxy, so it is cleared at the first load and at the latest in the
 * destructor.
 */
#include "platform/forms/graphical_loader.h"

#include "platform/forms/headless.h"
#include "platform/host_identity.h"

#include <dlfcn.h>
#include <cstdlib>
#include <iostream>

namespace kiv::forms {
namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleName = "kivgui.so";

// Stands in for the graphical back end until the program first needs it. What
// happens before to forms that no window shows yet (hiding, unloading, changes
// of a control) needs no window: the back end builds each window from the form
// itself when it first sees the form.
class OnFirstUse final : public Backend {
public:
    OnFirstUse() {
        platform::setScreenMeasure([this] { real(); });
    }
    ~OnFirstUse() override { platform::setScreenMeasure(nullptr); }

    platform::Answer messageBox(const platform::MessageBoxRequest& r) override { return real().messageBox(r); }
    std::optional<std::string> inputBox(const platform::InputBoxRequest& r) override { return real().inputBox(r); }
    platform::OpenFileAnswer openFile(const platform::OpenFileRequest& r) override { return real().openFile(r); }
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) override {
        return real().chooseFolder(title, initial);
    }

    void formShown(Form& form) override { real().formShown(form); }
    void formHidden(Form& form) override {
        if (real_) real_->formHidden(form);
    }
    void formUnloaded(Form& form) override {
        if (real_) real_->formUnloaded(form);
    }
    void formChanged(Form& form) override { real().formChanged(form); }
    void formDestroyed(Form& form) override {
        if (real_) real_->formDestroyed(form);
    }
    void controlAdded(Control& control) override { real().controlAdded(control); }
    void controlRemoved(Control& control) override {
        if (real_) real_->controlRemoved(control);
    }
    void controlChanged(Control& control) override {
        if (real_) real_->controlChanged(control);
    }
    void pointerChanged() override {
        if (real_) real_->pointerChanged();
    }

    void waitForUser(const std::function<bool()>& done) override { real().waitForUser(done); }
    void doEvents() override {
        if (real_) real_->doEvents();
    }

    // Nothing is passed on yet: real() calls programStarted on the back end it has just made.
    void programStarted() override {}
    // With nothing loaded the status passes through unchanged, so ending a program does not cause
    // a load.
    int programEnded(int status) override { return real_ ? real_->programEnded(status) : status; }
    void programError(const std::string& what) override { real().programError(what); }
    void childStarted(const std::string& program, const std::string& commandText, const std::string& folder,
                      int windowStyle) override {
        if (real_) real_->childStarted(program, commandText, folder, windowStyle);
    }
    void childEnded(const std::string& program, int status) override {
        if (real_) real_->childEnded(program, status);
    }

private:
    // The hook is cleared before loading, so a measure asked for meanwhile does not come back in
    // here, and one that the new back end installs is not wiped. real_ is set before
    // programStarted runs: the headless back end can throw ProgramEnd there, and programEnded must
    // still reach it.
    Backend& real() {
        if (!real_) {
            platform::setScreenMeasure(nullptr);
            real_ = loadGraphicalBackend();
            if (!real_) real_ = HeadlessBackend::fromEnvironment();
            real_->programStarted();
        }
        return *real_;
    }

    std::unique_ptr<Backend> real_;
};

}  // namespace

std::unique_ptr<Backend> graphicalOnFirstUse() { return std::make_unique<OnFirstUse>(); }

fs::path graphicalModulePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read the result is ./kivgui.so; its slash makes dlopen take it as a
    // path and not search the library folders.
    return (ec ? fs::path(".") : self.parent_path()) / kModuleName;
}

std::unique_ptr<Backend> loadGraphicalBackend() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    fs::path module = graphicalModulePath();
    // The module stays loaded until the process ends: the toolkit cleans up at exit.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions at once, so a missing one shows up here as a null
    // handle and not at some later call.
    auto entry = handle ? reinterpret_cast<GraphicalEntry>(::dlsym(handle, kGraphicalEntryName)) : nullptr;
    if (!entry) {
        // Serves a failed dlopen and a failed dlsym alike; it must come before any other dl call,
        // which could replace the message.
        const char* why = ::dlerror();
        std::cerr << "The graphical back end could not be loaded (" << (why ? why : module.string())
                  << "); the program runs without windows.\n";
        return nullptr;
    }
    std::unique_ptr<Backend> backend;
    if (!entry(backend)) return nullptr;
    return backend;
}

}  // namespace kiv::forms
