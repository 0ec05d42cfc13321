/*
 * Holds the process-wide state of the form runtime and routes dialogs, process notices and waiting
 * to the back end. Forms enter through added and leave through removed, which keep forms_ and
 * order_ parallel: the same index in both is the same form. findForm may run a stored maker, whose
 * forms come back in through added and take order numbers just after the maker's place. The
 * virtual clock moves only in advance, which raises the timers of loaded forms.
 */
#include "platform/forms/application.h"

#include "platform/ascii_text.h"

#include "platform/forms/form.h"
#include "platform/process.h"

#include <algorithm>
#include <cctype>

namespace kiv::forms {
namespace {

// The modal services of platform/dialogs.h answered by the back end in use.
class BackendDialogs final : public platform::DialogHandler {
public:
    // The back end is looked up at each call, so the handler holds no pointer to one that
    // setBackend has since replaced.
    platform::Answer messageBox(const platform::MessageBoxRequest& r) override { return app().backend().messageBox(r); }
    std::optional<std::string> inputBox(const platform::InputBoxRequest& r) override {
        return app().backend().inputBox(r);
    }
    platform::OpenFileAnswer openFile(const platform::OpenFileRequest& r) override {
        return app().backend().openFile(r);
    }
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) override {
        return app().backend().chooseFolder(title, initial);
    }
};

// The sizes are compared first, so std::equal cannot read past the end of b.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return platform::asciiUpperOf(static_cast<char>(x)) == platform::asciiUpperOf(static_cast<char>(y));
           });
}

// The order numbers of the places are far apart, so that the forms one maker
// makes fit between its place and the next.
constexpr std::uint64_t kPlaceSpan = std::uint64_t{1} << 20;

// A form that is not in the list leaves it unchanged; removed relies on this for forms that were
// never shown or modal.
void erase(std::vector<Form*>& list, Form* form) {
    list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

}  // namespace

Screen screenFromHost(const platform::HostIdentity& host) {
    Screen s;
    s.twipsPerPixel = host.twipsPerPixel;
    // Without a monitor the size stays 0 by 0 and the work area nullopt.
    if (!host.monitors.empty()) {
        const platform::Monitor& m = host.primary();
        s.width = m.area.right - m.area.left;
        s.height = m.area.bottom - m.area.top;
        s.workArea = m.workArea;
    }
    return s;
}

Application::Application() = default;

Application::~Application() = default;

Application& app() {
    static Application application;
    return application;
}

Backend& Application::chosenBackend() {
    // Going through setBackend installs the dialog handler and the process hooks together with the
    // back end.
    setBackend(chooseBackend());
    return *backend_;
}

void Application::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
    // With no back end the handler and hooks are taken away too; left in place, their next call
    // would go through backend() and choose a new one.
    if (!backend_) {
        platform::setDialogHandler(nullptr);
        platform::setProcessHooks({});
        return;
    }
    platform::setDialogHandler(std::make_unique<BackendDialogs>());
    platform::ProcessHooks hooks;
    hooks.started = [](const std::string& program, const std::string& commandText, const std::string& folder,
                       int windowStyle) { app().backend().childStarted(program, commandText, folder, windowStyle); };
    hooks.ended = [](const std::string& program, int status) { app().backend().childEnded(program, status); };
    platform::setProcessHooks(std::move(hooks));
}

Form* Application::findForm(std::string_view name) {
    for (Form* f : forms_)
        if (sameIgnoringCase(f->name(), name)) return f;
    auto maker = std::find_if(makers_.begin(), makers_.end(), [name](const Maker& m) {
        return std::any_of(m.names.begin(), m.names.end(),
                           [name](const std::string& n) { return sameIgnoringCase(n, name); });
    });
    if (maker == makers_.end()) return nullptr;
    // The maker is moved out and erased before it runs: a findForm of the same name inside make
    // cannot run it again, and make may itself change makers_, which would invalidate the
    // iterator.
    Maker m = std::move(*maker);
    makers_.erase(maker);
    // The forms it makes take its place; a maker that runs inside it, its own.
    struct Making {
        std::uint64_t& making;
        std::uint64_t before;
        // Restoring in the destructor also covers a make that throws, so later forms do not get
        // numbers from this place.
        ~Making() { making = before; }
    } making{making_, std::exchange(making_, m.place)};
    m.make();
    for (Form* f : forms_)
        if (sameIgnoringCase(f->name(), name)) return f;
    return nullptr;
}

FormMaker Application::makeOnFirstUse(std::vector<std::string> names, std::function<void()> make) {
    // Ids start at 1, which leaves 0 for an empty handle. The place is reserved now: the third one
    // given is 3 * 1048576 = 3145728, and the first form its maker makes gets 3145729.
    makers_.push_back({++makerIds_, ++places_ * kPlaceSpan, std::move(names), std::move(make)});
    return FormMaker(makerIds_);
}

void FormMaker::drop() {
    if (id_ == 0) return;
    auto& makers = app().makers_;
    // A maker that has already run is no longer in the list, so nothing is erased then.
    std::erase_if(makers, [this](const Application::Maker& m) { return m.id == id_; });
    id_ = 0;
}

std::vector<Form*> Application::shownForms() const { return {shownOrder_.rbegin(), shownOrder_.rend()}; }

Form* Application::modalForm() const { return modal_.empty() ? nullptr : modal_.back(); }

bool Application::anyLoaded() const {
    return std::any_of(forms_.begin(), forms_.end(), [](Form* f) { return f->isLoaded(); });
}

Screen Application::screen() const { return screen_ ? *screen_ : screenFromHost(platform::screenIdentity()); }

void Application::setScreen(std::optional<Screen> screen) { screen_ = std::move(screen); }

int Application::screenWidth() const {
    Screen s = screen();
    return s.width * s.twipsPerPixel;
}

int Application::screenHeight() const {
    Screen s = screen();
    return s.height * s.twipsPerPixel;
}

int Application::fullScreenClientWidth() const {
    Screen s = screen();
    return s.workArea ? s.workArea->width() : s.width;
}

int Application::fullScreenClientHeight() const {
    Screen s = screen();
    // A sizable form without a menu bar: its frame height less its borders is the caption bar.
    FormDef plain;
    // The difference is in twips, hence the division; the divisor is kept at 1 or more against a
    // division by zero.
    int captionPixels = (frameHeight(plain) - frameWidth(plain)) / std::max(1, s.twipsPerPixel);
    return (s.workArea ? s.workArea->height() : s.height) - captionPixels;
}

void Application::setMousePointer(int pointer) {
    if (pointer == mousePointer_) return;
    mousePointer_ = pointer;
    backend().pointerChanged();
}

void Application::advance(std::int64_t ms) {
    std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    while (true) {
        Control* due = nullptr;
        // The search starts afresh after each tick, because a handler may load forms, remove them
        // or change timers. On equal times the earlier form, then the earlier control, ticks
        // first.
        for (Form* f : forms_) {
            if (!f->isLoaded()) continue;
            for (const auto& c : f->controls()) {
                if (c->kind() != Kind::Timer || !c->enabled() || c->interval() <= 0 || c->nextTick_ > target) continue;
                if (!due || c->nextTick_ < due->nextTick_) due = c.get();
            }
        }
        if (!due) break;
        now_ = std::max(now_, due->nextTick_);
        // Set before the event is raised, so the handler can change it and due is not touched
        // afterwards. From 0 with an interval of 30 and a first tick at 30, advance(100) ticks at
        // 30, 60 and 90 and ends at 100.
        due->nextTick_ = now_ + due->interval();
        due->raise(Event::Timer);
    }
    now_ = target;
}

void Application::run() {
    backend().waitForUser([this] { return !anyLoaded(); });
}

void Application::waitUntil(const std::function<bool()>& done) { backend().waitForUser(done); }

void Application::added(Form& form) {
    // A form made outside a maker opens a new place at the end. With a maker at 1048576 and a form
    // at 2097152, a form the maker makes later gets 1048577 and is inserted before that form.
    std::uint64_t order = making_ != 0 ? ++making_ : ++places_ * kPlaceSpan;
    auto at = std::upper_bound(order_.begin(), order_.end(), order);
    forms_.insert(forms_.begin() + (at - order_.begin()), &form);
    order_.insert(at, order);
}

void Application::removed(Form& form) {
    auto at = std::find(forms_.begin(), forms_.end(), &form);
    if (at != forms_.end()) {
        // order_ goes first, while the iterator into forms_ that gives the index is still valid.
        order_.erase(order_.begin() + (at - forms_.begin()));
        forms_.erase(at);
    }
    erase(shownOrder_, &form);
    erase(modal_, &form);
}

void Application::shown(Form& form) {
    // Erasing first moves a form shown again to the end and keeps it from being listed twice.
    erase(shownOrder_, &form);
    shownOrder_.push_back(&form);
}

void Application::hidden(Form& form) { erase(shownOrder_, &form); }

void Application::modalBegins(Form& form) { modal_.push_back(&form); }

void Application::modalEnds(Form& form) {
    // The search runs from the innermost modal form outwards, so one entry goes, the latest;
    // std::next(it).base() is the forward iterator to the element that it refers to.
    auto it = std::find(modal_.rbegin(), modal_.rend(), &form);
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

}  // namespace kiv::forms
