/*
 * Carries a form through load, show, hide and unload, and runs its handlers on the way. Property
 * access and control lookup through the operators go through load() first, so the first use builds
 * the controls and fires Load. Handlers belong to the form and outlast an unload; controls and
 * state are rebuilt from the definition. The application object keeps track of shown and modal
 * forms, and its back end is told of each step and change.
 */
#include "platform/forms/form.h"

#include "platform/forms/application.h"

#include <algorithm>
#include <stdexcept>

namespace kiv::forms {
namespace {

// The definition gives the client size, the state the outer one: a sizable form of 9000 by 6000
// without a menu becomes 9120 by 6405 (6000 + 120 + 285).
FormState designState(const FormDef& def) {
    FormState s;
    s.caption = def.caption;
    s.left = def.left;
    s.top = def.top;
    s.width = def.clientWidth + frameWidth(def);
    s.height = def.clientHeight + frameHeight(def);
    return s;
}

}  // namespace

// state_ is computed from def_, not from the moved-from parameter; this relies on def_ being
// declared before state_ in the class.
Form::Form(FormDef def) : def_(std::move(def)), state_(designState(def_)) { app().added(*this); }

Form::~Form() {
    if (app().hasBackend()) app().backend().formDestroyed(*this);
    app().removed(*this);
}

// The comparison, event first and then control, must be the order in which setHandler inserts, or
// the binary search misses entries.
std::vector<std::uint32_t>::const_iterator Form::keyAt(std::string_view control, Event e) const {
    return std::partition_point(byKey_.begin(), byKey_.end(), [&](std::uint32_t at) {
        const HandlerEntry& entry = handlers_[at];
        return entry.event != e ? entry.event < e : std::string_view(entry.control) < control;
    });
}

const Handler* Form::handlerFor(std::string_view control, Event e) const {
    auto it = keyAt(control, e);
    if (it == byKey_.end()) return nullptr;
    const HandlerEntry& entry = handlers_[*it];
    // keyAt also returns a place when there is no such entry, so both parts of the key are
    // compared. The pointer is good until handlers_ next grows.
    return entry.event == e && entry.control == control ? &entry.handler : nullptr;
}

void Form::setHandler(std::string_view control, Event e, Handler h) {
    auto it = keyAt(control, e);
    if (it != byKey_.end() && handlers_[*it].event == e && handlers_[*it].control == control) {
        handlers_[*it].handler = std::move(h);
        return;
    }
    handlers_.push_back({std::string(control), e, std::move(h)});
    // `it` points into byKey_, which the push_back to handlers_ leaves alone. Giving Click for "b"
    // and then for "a" leaves handlers_ as b, a and byKey_ as 1, 0.
    byKey_.insert(it, static_cast<std::uint32_t>(handlers_.size() - 1));
}

bool Form::handles(std::string_view control, Event e) const { return handlerFor(control, e) != nullptr; }

// args is the caller's own object, so what a handler sets, such as cancel, can be read after the
// call; without a handler it stays as passed.
void Form::fire(std::string_view control, EventArgs& args) {
    const Handler* found = handlerFor(control, args.event);
    if (!found) return;
    Handler handler = *found;  // a handler may replace handlers while it runs
    handler(args);
}

void Form::load() {
    if (loaded_) return;
    // Set before anything else runs, so a Load handler that reads a property or control does not
    // load the form again.
    loaded_ = true;
    state_ = designState(def_);
    controls_.clear();
    byName_.clear();
    controls_.reserve(def_.controls.size());
    byName_.reserve(def_.controls.size());
    for (const ControlDef& def : def_.controls) addControl(std::make_unique<Control>(*this, def));
    Backend& backend = app().backend();
    // A second pass, so that the back end first hears of a control when all of them exist and can
    // be found.
    for (auto& c : controls_) backend.controlAdded(*c);
    EventArgs args;
    args.event = Event::Load;
    fire({}, args);
}

void Form::show(bool modal) {
    load();
    if (!shown_) {
        // Set before Resize fires: a handler that calls show() again then does not repeat this
        // block, and one that hides the form can be noticed below.
        shown_ = true;
        EventArgs args;
        args.event = Event::Resize;
        fire({}, args);
        if (!shown_ || !loaded_) return;  // the Resize handler hid or unloaded it
        app().shown(*this);
        app().backend().formShown(*this);
    }
    // A modal show of a form that is already modal returns at once instead of waiting a second
    // time.
    if (!modal || modal_) return;
    modal_ = true;
    app().modalBegins(*this);
    // A destructor ends the modal state, so this also happens when waiting throws.
    struct EndModal {
        Form& form;
        ~EndModal() {
            form.modal_ = false;
            app().modalEnds(form);
        }
    } endModal{*this};
    app().backend().waitForUser([this] { return !shown_; });
}

void Form::hide() {
    if (!shown_) return;
    shown_ = false;
    app().hidden(*this);
    app().backend().formHidden(*this);
}

bool Form::unload(int unloadMode) {
    if (!loaded_) return true;
    EventArgs query;
    query.event = Event::QueryUnload;
    query.unloadMode = unloadMode;
    fire({}, query);
    // A cancel returns false. If a handler has already unloaded the form, the answer is true and
    // the teardown below must not run twice.
    if (query.cancel || !loaded_) return !loaded_;
    EventArgs unloading;
    unloading.event = Event::Unload;
    fire({}, unloading);
    if (unloading.cancel || !loaded_) return !loaded_;
    Backend& backend = app().backend();
    if (shown_) {
        shown_ = false;
        app().hidden(*this);
        backend.formHidden(*this);
    }
    backend.formUnloaded(*this);
    // The back end is told while the controls still exist. loaded_ is still true here, so a
    // property read during these calls does not load the form anew.
    for (auto& c : controls_) backend.controlRemoved(*c);
    // The keys view names owned by the controls, so the map is emptied first.
    byName_.clear();
    controls_.clear();
    loaded_ = false;
    return true;
}

void Form::addControl(ControlDef def) { addControl(std::make_unique<Control>(*this, std::move(def))); }

void Form::addControl(std::unique_ptr<Control> control) {
    // The vector owns pointers, so a Control keeps its address when the vector grows and the
    // pointers in byName_ stay good.
    controls_.push_back(std::move(control));
    const Control& added = *controls_.back();
    // The first of a name and index is the one found, as a search in order finds it.
    byName_.try_emplace(ControlKey{added.name(), added.index()}, controls_.back().get());
}

Control* Form::find(std::string_view name, int index) const {
    auto it = byName_.find(ControlKey{name, index});
    return it == byName_.end() ? nullptr : it->second;
}

Control& Form::operator[](std::string_view name) {
    load();
    if (Control* c = find(name)) return *c;
    throw std::logic_error("form " + def_.name + " has no control " + std::string(name));
}

Control& Form::operator()(std::string_view name, int index) {
    load();
    if (Control* c = find(name, index)) return *c;
    throw std::logic_error("form " + def_.name + " has no control " + std::string(name) + "(" + std::to_string(index) +
                           ")");
}

std::vector<Control*> Form::elements(std::string_view name) {
    load();
    std::vector<Control*> result;
    for (const auto& c : controls_)
        if (c->name() == name && c->index() >= 0) result.push_back(c.get());
    // Sorted by index and not by order of creation; loadElement relies on this to copy the lowest
    // element.
    std::sort(result.begin(), result.end(), [](Control* a, Control* b) { return a->index() < b->index(); });
    return result;
}

Control& Form::loadElement(std::string_view name, int index) {
    load();
    if (index < 0) throw PropertyError("Invalid property value");
    if (find(name, index)) throw PropertyError("Object already loaded");
    std::vector<Control*> array = elements(name);
    if (array.empty()) throw std::logic_error("form " + def_.name + " has no control array " + std::string(name));
    ControlDef def = array.front()->properties();
    def.index = index;
    def.visible = false;
    addControl(std::move(def));
    Control& added = *controls_.back();
    app().backend().controlAdded(added);
    return added;
}

void Form::unloadElement(std::string_view name, int index) {
    load();
    // Asked of the definition, not of the loaded controls, since a copy made by loadElement
    // appears just in the latter.
    bool designed = std::any_of(def_.controls.begin(), def_.controls.end(),
                                [&](const ControlDef& d) { return d.name == name && d.index == index; });
    if (designed) throw PropertyError("Can't unload controls created at design time");
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [&](const auto& c) { return c->name() == name && c->index() == index; });
    if (it == controls_.end()) throw PropertyError("Control array element doesn't exist");
    app().backend().controlRemoved(**it);
    // The stored key views the control's name, so it goes before the control is destroyed.
    byName_.erase(ControlKey{(*it)->name(), index});
    controls_.erase(it);
}

void Form::changed() {
    if (loaded_) app().backend().formChanged(*this);
}

const std::string& Form::caption() {
    load();
    return state_.caption;
}

void Form::setCaption(std::string caption) {
    // Loading must come first: a load after the assignment would put the designed caption back.
    // The other setters follow the same order.
    load();
    state_.caption = std::move(caption);
    changed();
}

int Form::left() {
    load();
    return state_.left;
}

int Form::top() {
    load();
    return state_.top;
}

int Form::width() {
    load();
    return state_.width;
}

int Form::height() {
    load();
    return state_.height;
}

void Form::setLeft(int v) {
    load();
    state_.left = v;
    changed();
}

void Form::setTop(int v) {
    load();
    state_.top = v;
    changed();
}

void Form::setWidth(int v) { move(left(), top(), v, height()); }

void Form::setHeight(int v) { move(left(), top(), width(), v); }

void Form::move(int left, int top, int width, int height) {
    load();
    // Checked before a field is written, so a refused size leaves the form as it was.
    if (width < 0 || height < 0) throw PropertyError("Invalid property value");
    int oldWidth = state_.width, oldHeight = state_.height;
    state_.left = left;
    state_.top = top;
    state_.width = width;
    state_.height = height;
    changed();
    resized(oldWidth, oldHeight);
}

// A move that keeps the size fires nothing. This also ends the recursion when a Resize handler
// sets the size: once it sets the same size again, no further event follows.
void Form::resized(int oldWidth, int oldHeight) {
    if (state_.width == oldWidth && state_.height == oldHeight) return;
    EventArgs args;
    args.event = Event::Resize;
    fire({}, args);
}

// The inverse of designState: 9120 less 120 gives 9000 for a sizable form.
int Form::scaleWidth() { return width() - frameWidth(def_); }

int Form::scaleHeight() { return height() - frameHeight(def_); }

bool Form::enabled() {
    load();
    return state_.enabled;
}

void Form::setEnabled(bool on) {
    load();
    state_.enabled = on;
    changed();
}

int Form::mousePointer() {
    load();
    return state_.mousePointer;
}

void Form::setMousePointer(int pointer) {
    load();
    state_.mousePointer = pointer;
    changed();
}

int Form::windowState() {
    load();
    return state_.windowState;
}

void Form::setWindowState(int state) {
    load();
    state_.windowState = state;
    changed();
}

}  // namespace kiv::forms
