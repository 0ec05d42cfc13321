#include "platform/gui/gui_backend.h"

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/graphical_loader.h"
#include "platform/gui/fit_report.h"
#include "platform/gui/form_window.h"
#include "platform/gui/gtk_extras.h"
#include "platform/gui/gui_dialogs.h"
#include "platform/gui/layout_report.h"
#include "platform/gui/wx_text.h"
#include "platform/host_identity.h"
#include "platform/platform_settings.h"
#include "platform/program_start.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace kiv::gui {
namespace {

using forms::app;

constexpr std::int64_t kMaxCatchUp = 250;  // ms: timers do not burst after a long task
constexpr int kTimerPollMs = 10;
constexpr int kIdlePollMs = 100;

class ToolkitApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The real monitors, unless the platform settings name the emulated ones.
void useRealMonitors() {
    if (platform::platformSettings().get("Monitors", "Monitor1")) return;
    platform::HostIdentity identity = platform::hostIdentity();
    std::vector<platform::Monitor> monitors;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        wxDisplay display(i);
        wxRect a = display.GetGeometry(), w = display.GetClientArea();
        platform::Monitor m{
            {a.x, a.y, a.x + a.width, a.y + a.height}, {w.x, w.y, w.x + w.width, w.y + w.height}, display.IsPrimary()};
        monitors.insert(m.primary ? monitors.begin() : monitors.end(), m);
    }
    if (monitors.empty()) return;
    identity.monitors = std::move(monitors);
    platform::setHostIdentity(std::move(identity));
}

}  // namespace

bool startToolkit() {
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        // The toolkit's own start fails quietly where the display cannot be opened.
        // (Opening it beforehand to look, and closing it, makes that start fail now and then.)
        gtk::useX11Only();
        static std::string name = platform::programName().empty() ? "kiv" : platform::programName();
        static char* argv[] = {name.data(), nullptr};
        static int argc = 1;
        wxApp::SetInstance(new ToolkitApp);  // the toolkit deletes it when it is cleaned up
        if (!wxEntryStart(argc, argv)) return false;
        wxTheApp->SetExitOnFrameDelete(false);
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLog::SetLogLevel(wxLOG_Warning);
        gtk::quietenWarnings();
        gtk::useCompactStyle();
        gtk::useDialogFont();
        return true;
    }();
    return started;
}

GraphicalBackend::GraphicalBackend()
    : start_(std::chrono::steady_clock::now()),
      layout_(LayoutReport::fromEnvironment()),
      fit_(FitReport::fromEnvironment()) {
    useRealMonitors();
}

GraphicalBackend::~GraphicalBackend() {
    if (!ended_) closeAll();
}

// Every window goes now (the windows need the back end until they are deleted).
void GraphicalBackend::closeAll() {
    ended_ = true;
    actions_.clear();
    for (auto& [form, window] : std::map<const forms::Form*, FormWindow*>(windows_)) {
        window->forget();
        window->Destroy();
    }
    windows_.clear();
    if (busy_) wxEndBusyCursor();
    busy_ = false;
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
}

// Bookkeeping.

int GraphicalBackend::enrol(FormWindow& window, forms::Control* control) {
    int id = nextId_++;
    slots_[id] = Slot{&window, control};
    return id;
}

void GraphicalBackend::release(int id) { slots_.erase(id); }

const GraphicalBackend::Slot* GraphicalBackend::slot(int id) const {
    auto it = slots_.find(id);
    return it == slots_.end() ? nullptr : &it->second;
}

void GraphicalBackend::windowGone(const FormWindow& window) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->second != &window) continue;
        windows_.erase(it);
        return;
    }
}

FormWindow& GraphicalBackend::windowOf(forms::Form& form) {
    if (FormWindow* w = existingWindow(form)) return *w;
    // A top-level window belongs to the toolkit; it is destroyed with Destroy().
    auto* window = new FormWindow(*this, form);
    windows_[&form] = window;
    return *window;
}

FormWindow* GraphicalBackend::existingWindow(const forms::Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

void GraphicalBackend::dropWindow(const forms::Form& form) {
    FormWindow* window = existingWindow(form);
    if (!window) return;
    windows_.erase(&form);
    window->forget();
    window->Destroy();
}

void GraphicalBackend::post(bool onControl, std::function<void()> action) {
    if (!ended_) actions_.push_back(Action{onControl, std::move(action)});
}

// The first action queued (the first on a control), taken out of the queue and
// run; false when there is none.
bool GraphicalBackend::runNextAction(bool controlsOnly) {
    auto it = controlsOnly ? std::find_if(actions_.begin(), actions_.end(), [](const Action& a) { return a.onControl; })
                           : actions_.begin();
    if (it == actions_.end()) return false;
    std::function<void()> action = std::move(it->run);
    actions_.erase(it);
    action();
    return true;
}

// The model onto the screen.

void GraphicalBackend::settle(bool duringRun) {
    if (ended_) return;
    for (auto& [form, window] : windows_) window->flush(duringRun);
    updateReachability();
    applyPointer();
    constexpr auto kRunReportInterval = std::chrono::milliseconds(100);
    if (!duringRun || std::chrono::steady_clock::now() - reported_ >= kRunReportInterval) report();
}

// Before the program waits for another program or for the user, the screen
// shows what the run left (its last file, its bar, its buttons): every change is
// applied and painted now, not at the next of the forty looks a second. Only
// painting runs here; the user's clicks wait for the program to take them.
void GraphicalBackend::drawNow() {
    if (ended_) return;
    settle();
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(wxEVT_CATEGORY_UI);
    } else {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        loop.YieldFor(wxEVT_CATEGORY_UI);
    }
    for (auto& [form, window] : windows_)
        if (window->IsShown()) window->Update();
    gtk::flushDisplay();
}

void GraphicalBackend::updateReachability() {
    forms::Form* modal = app().modalForm();
    for (auto& [form, window] : windows_) window->setReachable(form->state().enabled && (!modal || modal == form));
}

void GraphicalBackend::applyPointer() {
    int pointer = app().mousePointer();
    bool busy = pointer == forms::kPointerHourglass || pointer == 13;
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

std::string GraphicalBackend::screenText() const {
    std::string out;
    for (forms::Form* form : app().forms())
        if (FormWindow* window = existingWindow(*form)) window->describe(out);
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog_); files && files->IsShown()) {
        // The file dialog: the filter entry it shows (from 1) and the folder it is in.
        out += layoutLine("filedialog", std::to_string(files->GetFilterIndex() + 1), files->GetScreenRect(),
                          fromWx(files->GetDirectory()));
    } else if (dialog_ && dialog_->IsShown()) {
        out += layoutLine("dialog", "", dialog_->GetScreenRect(), fromWx(dialog_->GetTitle()));
        for (wxWindow* child : dialog_->GetChildren())
            if (auto* button = dynamic_cast<wxButton*>(child))
                out += layoutLine("button", "", button->GetScreenRect(), fromWx(wxStripMenuCodes(button->GetLabel())));
    }
    return out;
}

void GraphicalBackend::report() {
    if (ended_) return;
    reported_ = std::chrono::steady_clock::now();
    if (layout_) layout_->write(screenText());
    if (fit_)
        for (auto& [form, window] : windows_) window->checkFit(*fit_);
}

wxWindow* GraphicalBackend::dialogParent() const {
    if (forms::Form* modal = app().modalForm())
        if (FormWindow* w = existingWindow(*modal)) return w;
    for (forms::Form* form : app().shownForms())
        if (FormWindow* w = existingWindow(*form)) return w;
    return nullptr;
}

// Waiting for the user.

bool GraphicalBackend::timersRunning() const {
    for (forms::Form* form : app().forms()) {
        if (!form->isLoaded()) continue;
        for (const auto& c : form->controls())
            if (c->kind() == forms::Kind::Timer && c->enabled() && c->interval() > 0) return true;
    }
    return false;
}

// The virtual clock follows the real one; after a long task it skips what it
// missed beyond a moment, so that a timer ticks once or twice, not in a burst.
void GraphicalBackend::advanceClock() {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    std::int64_t gap = elapsed.count() - lostMs_ - app().now();
    if (gap <= 0) return;
    if (gap > kMaxCatchUp) {
        lostMs_ += gap - kMaxCatchUp;
        gap = kMaxCatchUp;
    }
    app().advance(gap);
}

void GraphicalBackend::waitForUser(const std::function<bool()>& done) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (true) {
        settle();
        if (done()) return;
        if (runNextAction(false)) continue;
        advanceClock();
        settle();
        if (done()) return;
        loop.DispatchTimeout(timersRunning() ? kTimerPollMs : kIdlePollMs);
    }
}

// Painting and the user's input; then what he did to the controls, each action
// seeing the model as the ones before it left it (a disabled control refuses).
void GraphicalBackend::doEvents() {
    // A run calls this for every file or line: the screen and the user's input are
    // looked at some forty times a second, each time with all that changed since.
    constexpr auto kInterval = std::chrono::milliseconds(25);
    auto now = std::chrono::steady_clock::now();
    if (now - lastEvents_ < kInterval) return;
    lastEvents_ = now;
    settle(true);
    constexpr long kCategories = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(kCategories);
    } else {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        loop.YieldFor(kCategories);
    }
    while (!ended_ && runNextAction(true)) settle(true);
    gtk::flushDisplay();
}

// Forms and controls.

void GraphicalBackend::formShown(forms::Form& form) {
    FormWindow& window = windowOf(form);
    window.flush();
    window.Show();
    window.Raise();
    updateReachability();
}

void GraphicalBackend::formHidden(forms::Form& form) {
    if (FormWindow* window = existingWindow(form)) {
        window->Hide();
        window->hidden();
    }
}

void GraphicalBackend::formUnloaded(forms::Form& form) { dropWindow(form); }

void GraphicalBackend::formChanged(forms::Form& form) {
    if (!ended_) windowOf(form).markFormChanged();
}

void GraphicalBackend::formDestroyed(forms::Form& form) {
    if (!ended_) dropWindow(form);
}

void GraphicalBackend::controlAdded(forms::Control& control) {
    if (!ended_) windowOf(control.form()).addControl(control);
}

void GraphicalBackend::controlRemoved(forms::Control& control) {
    if (FormWindow* window = existingWindow(control.form())) window->removeControl(control);
}

void GraphicalBackend::controlChanged(forms::Control& control) {
    if (FormWindow* window = existingWindow(control.form())) window->markChanged(control);
}

// A run that sets the pointer for every file would pay a walk over every window
// each time: a change reaches the screen at once where the last one did a while
// ago, else at the next look at the screen (DoEvents, a wait, a box), which shows
// the pointer's last state.
void GraphicalBackend::pointerChanged() {
    if (ended_) return;
    constexpr auto kInterval = std::chrono::milliseconds(25);
    auto now = std::chrono::steady_clock::now();
    if (now - lastPointer_ < kInterval) return;
    lastPointer_ = now;
    applyPointer();
    gtk::flushDisplay();
}

// Boxes and dialogs.

template <class F>
auto GraphicalBackend::inDialog(F&& show) {
    drawNow();
    DialogWatch watch = [this](wxDialog* dialog) {
        dialog_ = dialog;
        report();
    };
    return show(dialogParent(), watch);
}

platform::Answer GraphicalBackend::messageBox(const platform::MessageBoxRequest& request) {
    return inDialog([&](wxWindow* parent, const DialogWatch& watch) { return showMessageBox(parent, request, watch); });
}

std::optional<std::string> GraphicalBackend::inputBox(const platform::InputBoxRequest& request) {
    return inDialog([&](wxWindow* parent, const DialogWatch& watch) { return showInputBox(parent, request, watch); });
}

platform::OpenFileAnswer GraphicalBackend::openFile(const platform::OpenFileRequest& request) {
    return inDialog([&](wxWindow* parent, const DialogWatch& watch) { return showOpenFile(parent, request, watch); });
}

std::optional<std::string> GraphicalBackend::chooseFolder(const std::string& title, const std::string& initial) {
    return inDialog([&](wxWindow* parent, const DialogWatch&) { return showFolderDialog(parent, title, initial); });
}

// The program and its children.

void GraphicalBackend::programStarted() {}

int GraphicalBackend::programEnded(int status) {
    if (ended_) return status;
    if (layout_) layout_->write("");
    closeAll();
    wxEntryCleanup();
    return status;
}

void GraphicalBackend::programError(const std::string& what) {
    if (ended_) return;
    platform::MessageBoxRequest box;
    box.prompt = what;
    box.icon = platform::Icon::Critical;
    messageBox(box);
}

// The program runs a child and waits for it without looking at its windows:
// what it hid must be gone from the screen before it blocks.
void GraphicalBackend::childStarted(const std::string&, const std::string&, const std::string&, int) { drawNow(); }

void GraphicalBackend::childEnded(const std::string&, int) {}

}  // namespace kiv::gui

namespace kiv::forms {

bool graphicalDisplayAvailable() { return gui::startToolkit(); }

std::unique_ptr<Backend> makeGraphicalBackend() { return std::make_unique<gui::GraphicalBackend>(); }

}  // namespace kiv::forms

// The entry of the module that programs load when they choose real windows.
extern "C" [[gnu::visibility("default")]] bool kivGraphicalBackend(std::unique_ptr<kiv::forms::Backend>& backend) {
    if (!kiv::forms::graphicalDisplayAvailable()) return false;
    backend = kiv::forms::makeGraphicalBackend();
    return true;
}
static_assert(std::is_same_v<decltype(&kivGraphicalBackend), kiv::forms::GraphicalEntry>);
