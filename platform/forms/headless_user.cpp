// The headless back end where the program waits: the script's user actions and checks.
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/forms/headless_detail.h"
#include "platform/forms/properties.h"
#include "platform/forms/user_actions.h"

#include <algorithm>
#include <map>

namespace kiv::forms {
using headless_detail::lower;
using headless_detail::sameIgnoringCase;

namespace {

// "frmX.cmdUp(3)": the form (may be empty), the control, its index (-1: none).
struct TargetName {
    std::string form;
    std::string control;
    // Compared for equality in findControl, so a name without an index does not match a control
    // that has one.
    int index = -1;
};

// Splits at the first dot, then at the first opening parenthesis. "frmX.cmdUp(3)" gives frmX,
// cmdUp and 3; "cmdUp" leaves the form empty and the index at -1. Malformed names such as
// "cmdUp(", "cmdUp(x)" and "frmX." give nullopt.
std::optional<TargetName> parseTarget(std::string text) {
    TargetName t;
    auto dot = text.find('.');
    if (dot != std::string::npos) {
        t.form = text.substr(0, dot);
        text = text.substr(dot + 1);
    }
    auto open = text.find('(');
    if (open != std::string::npos) {
        if (text.back() != ')') return std::nullopt;
        // Drops both parentheses: in "cmdUp(3)" the size is 8 and open is 5, which leaves one
        // character, "3".
        std::string digits = text.substr(open + 1, text.size() - open - 2);
        // The empty case needs its own test, because all_of accepts an empty range and stoi would
        // throw on it.
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        t.index = std::stoi(digits);
        text = text.substr(0, open);
    }
    if (text.empty()) return std::nullopt;
    t.control = text;
    return t;
}

// Returns null for an unloaded form before touching its controls, so callers may pass forms in
// either state. The pointer belongs to the form.
Control* findControl(const Form& f, const TargetName& t) {
    if (!f.isLoaded()) return nullptr;
    for (const auto& c : f.controls())
        if (c->index() == t.index && sameIgnoringCase(c->name(), t.control)) return c.get();
    return nullptr;
}

// Accepts an unquoted whole number with an optional minus: "-120" gives -120, while "12px", "+5"
// and a lone "-" give nullopt.
std::optional<int> number(const Token& t) {
    if (t.quoted || t.text.empty()) return std::nullopt;
    size_t start = t.text[0] == '-' ? 1 : 0;
    if (start == t.text.size() || !std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(start), t.text.end(),
                                               [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(t.text);
}

// Key names count only without quotes and in any case. Otherwise a single character stands for its
// own code, case kept: a gives 97 and A gives 65. A longer text that is no key name gives nullopt.
std::optional<int> keyCode(const Token& t) {
    static const std::map<std::string, int> names = {{"enter", 13}, {"return", 13},   {"escape", 27}, {"esc", 27},
                                                     {"tab", 9},    {"backspace", 8}, {"space", 32}};
    if (!t.quoted) {
        auto it = names.find(lower(t.text));
        if (it != names.end()) return it->second;
    }
    if (t.text.size() == 1) return static_cast<unsigned char>(t.text[0]);
    return std::nullopt;
}

std::vector<std::string> texts(const std::vector<Token>& tokens, size_t from) {
    std::vector<std::string> list;
    for (size_t i = from; i < tokens.size(); ++i) list.push_back(tokens[i].text);
    return list;
}

// Count and order must agree, and texts must match exactly. Only an actual value of True or False
// is compared ignoring case, so a script may write true; numbers are compared as text, so "0120"
// does not equal "120".
bool sameValues(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        bool boolean = actual[i] == "True" || actual[i] == "False";
        if (boolean ? !sameIgnoringCase(actual[i], expected[i]) : actual[i] != expected[i]) return false;
    }
    return true;
}

}  // namespace

// Runs the steps marked during, one after another, when the program looks at its input in the
// middle of a run. It stops at the first unmarked step and leaves it for a box or for waitForUser;
// running out of steps is no failure here.
void HeadlessBackend::doEvents() {
    sync();
    // Peeks afresh each time round, because an action may open a box that takes further steps
    // through answerStep.
    for (const Step* s = peek(); s && s->duringRun; s = peek()) {
        const Step& step = take();
        if (stepKind(step) == StepKind::Check) {
            check(step);
            continue;
        }
        // Written before the action, so that whatever the action causes appears beneath it in the
        // transcript.
        transcript_.write("> " + step.source);
        perform(step);
        sync();
    }
}

// Feeds the script to the waiting program until done() holds. The condition is tested before each
// step, so once it holds the next step stays in the script for whoever waits next.
void HeadlessBackend::waitForUser(const std::function<bool()>& done) {
    while (!done()) {
        sync();
        const Step* s = peek();
        // Must not return: s is null here and is dereferenced below.
        if (!s) runOutWaiting();
        // A during step still at the front has met no doEvents call that could take it.
        if (s->duringRun) fail(s, "no run looks at the user's input: " + waiting());
        switch (stepKind(*s)) {
            case StepKind::Check:
                // Caught here for a clear message; check() would look for a control called msgbox
                // instead.
                if (s->verb == "expect") {
                    std::string kind = lower(s->args[0].text);
                    if (!s->args[0].quoted && (kind == "msgbox" || kind == "inputbox" || kind == "dialog"))
                        fail(s, "no " + kind + " is shown: " + waiting());
                }
                check(take());
                break;
            case StepKind::UserAction: {
                const Step& step = take();
                transcript_.write("> " + step.source);
                perform(step);
                break;
            }
            // This case and the two below have no break and depend on fail not returning.
            case StepKind::Answer: fail(s, "nothing is asked: " + waiting());
            case StepKind::Start: fail(s, s->args[0].text + " has not started: " + waiting());
            case StepKind::End: fail(s, program() + " has not ended: " + waiting());
        }
    }
}

// Resolves a script name to a form or a control, with exactly one of the two pointers set. A bare
// name is tried as a form first, so a control sharing a form's name needs the form prefix.
HeadlessBackend::Target HeadlessBackend::target(const Step& step, const std::string& name) {
    auto t = parseTarget(name);
    if (!t) fail(&step, "\"" + name + "\" names no form or control");
    // An index rules out a form. The form found here may be unloaded, which is what lets "expect
    // frmX unloaded" work.
    if (t->form.empty() && t->index < 0) {
        if (Form* f = app().findForm(t->control)) return {f, nullptr};
    }
    std::vector<Form*> order;
    if (!t->form.empty()) {
        Form* f = app().findForm(t->form);
        if (!f) fail(&step, "there is no form " + t->form);
        if (!f->isLoaded()) fail(&step, "form " + f->name() + " is not loaded");
        order.push_back(f);
    } else {
        // The modal form comes first, then the shown forms, then the rest, so a name used on
        // several forms means the one nearest the user. A form may be listed more than once; the
        // first match ends the search.
        if (Form* m = app().modalForm()) order.push_back(m);
        for (Form* f : app().shownForms()) order.push_back(f);
        for (Form* f : app().forms()) order.push_back(f);
    }
    for (Form* f : order)
        if (Control* c = findControl(*f, *t)) return {nullptr, c};
    fail(&step, "there is no control " + name + " on a loaded form");
}

// For actions that make sense on controls alone; a form name fails the step.
Control& HeadlessBackend::control(const Step& step, const std::string& name) {
    Target t = target(step, name);
    if (!t.control) fail(&step, name + " is a form, not a control");
    return *t.control;
}

Form& HeadlessBackend::form(const Step& step, const std::string& name) {
    Target t = target(step, name);
    if (!t.form) fail(&step, name + " is a control, not a form");
    return *t.form;
}

// Carries out one user action through the user:: functions. args[0] exists for each of these verbs
// because the parser's table asks for at least one argument.
void HeadlessBackend::perform(const Step& s) {
    const std::string& v = s.verb;
    const std::string& name = s.args[0].text;
    // Stays empty unless a user:: call refuses the action; the test at the end turns a refusal
    // into a failure of this step.
    user::Refusal no;
    // Handled before the rest because its argument is a time and names no target.
    if (v == "wait") {
        auto ms = number(s.args[0]);
        if (!ms || *ms < 0) fail(&s, "wait takes milliseconds");
        app().advance(*ms);
        return;
    }
    if (v == "close") {
        no = user::close(form(s, name));
    } else if (v == "resize") {
        auto w = number(s.args[1]), h = number(s.args[2]);
        if (!w || !h) fail(&s, "resize takes a width and a height in twips");
        no = user::resize(form(s, name), *w, *h);
    } else if (v == "click" || v == "rightclick" || v == "mousedown" || v == "mouseup" || v == "mousemove") {
        int shift = 0, button = kLeftButton;
        std::vector<int> xy;
        // Words after the target may come in any order: "mousedown picA right shift 120 240" gives
        // the right button, the shift key and position 120, 240. Buttons and numbers need a verb
        // starting with mouse, so click and rightclick accept modifiers only.
        for (size_t i = 1; i < s.args.size(); ++i) {
            std::string w = lower(s.args[i].text);
            if (w == "shift")
                shift |= kShiftKey;
            else if (w == "ctrl")
                shift |= kCtrlKey;
            else if (w == "alt")
                shift |= kAltKey;
            else if (w == "left" && v.starts_with("mouse"))
                button = kLeftButton;
            else if (w == "right" && v.starts_with("mouse"))
                button = kRightButton;
            else if (w == "middle" && v.starts_with("mouse"))
                button = kMiddleButton;
            else if (auto n = number(s.args[i]); n && v.starts_with("mouse"))
                xy.push_back(*n);
            else
                fail(&s, "\"" + s.args[i].text + "\" is not a mouse button, shift key or position");
        }
        // Numbers are gathered in order, so one alone or three in a row is refused; with none, the
        // position is 0, 0.
        if (!xy.empty() && xy.size() != 2) fail(&s, "a position is X and Y in twips");
        double x = xy.empty() ? 0 : xy[0], y = xy.empty() ? 0 : xy[1];
        Target t = target(s, name);
        Event e = v == "mousedown" ? Event::MouseDown : v == "mouseup" ? Event::MouseUp : Event::MouseMove;
        // A move reports no button, whatever the step named.
        if (v == "mousemove") button = 0;
        // A form has no rightClick call here, so rightclick becomes a right-button MouseUp at 0,
        // 0.
        if (t.form) {
            if (v == "click")
                no = user::click(*t.form);
            else if (v == "rightclick")
                no = user::mouse(*t.form, Event::MouseUp, kRightButton, shift, x, y);
            else
                no = user::mouse(*t.form, e, button, shift, x, y);
        } else if (v == "click") {
            no = user::click(*t.control, shift);
        } else if (v == "rightclick") {
            no = user::rightClick(*t.control, shift);
        } else {
            no = user::mouse(*t.control, e, button, shift, x, y);
        }
    } else if (v == "dblclick") {
        Target t = target(s, name);
        no = t.form ? user::dblClick(*t.form) : user::dblClick(*t.control);
    } else if (v == "type") {
        no = user::type(control(s, name), s.args[1].text);
    } else if (v == "press") {
        auto key = keyCode(s.args[1]);
        if (!key) fail(&s, "\"" + s.args[1].text + "\" is not a key");
        no = user::press(control(s, name), *key);
    } else if (v == "select") {
        no = user::select(control(s, name), texts(s.args, 1));
    } else if (v == "open") {
        no = user::openFolder(control(s, name), s.args[1].text);
    } else if (v == "drag") {
        no = user::drag(control(s, name), s.args[1].text, s.args[2].text);
    } else if (v == "scroll") {
        no = user::scroll(control(s, name), s.args[1].text);
    } else if (v == "check" || v == "uncheck") {
        // The verbs check and uncheck are user actions on a control, unrelated to the method
        // check(), which handles expect and look.
        no = user::check(control(s, name), v == "check");
    } else if (v == "tab") {
        no = user::chooseTab(control(s, name), s.args[1].text);
    } else if (v == "menu") {
        // Ends in the same click as the click verb, but insists on a menu entry first.
        Control& c = control(s, name);
        if (c.kind() != Kind::Menu) fail(&s, c.displayName() + " is not a menu entry");
        no = user::click(c);
    } else if (v == "drop") {
        Target t = target(s, name);
        no = t.form ? user::drop(*t.form, texts(s.args, 1)) : user::drop(*t.control, texts(s.args, 1));
    }
    if (no) fail(&s, *no);
}

// Reads expect in three shapes. "expect cmdRun disabled" is shorthand for enabled being False;
// "expect lblA "Ready"" tests the main text; with three or more arguments the second is the
// property and the rest are its values.
void HeadlessBackend::check(const Step& s) {
    // look has a single argument, so it must leave before args[1] is read.
    if (s.verb == "look") {
        look(s);
        return;
    }
    const std::string& name = s.args[0].text;
    std::string property;
    std::vector<std::string> expected;
    Target t = target(s, name);
    if (s.args.size() == 2 && !s.args[1].quoted) {
        static const std::map<std::string, std::pair<const char*, const char*>> shorthand = {
            {"enabled", {"enabled", "True"}}, {"disabled", {"enabled", "False"}}, {"visible", {"visible", "True"}},
            {"hidden", {"visible", "False"}}, {"checked", {"value", "1"}},        {"unchecked", {"value", "0"}},
            {"shown", {"shown", "True"}},     {"loaded", {"loaded", "True"}},     {"unloaded", {"loaded", "False"}},
        };
        auto it = shorthand.find(lower(s.args[1].text));
        if (it == shorthand.end()) fail(&s, "expect " + name + " " + s.args[1].text + " needs a value");
        property = it->second.first;
        expected = {it->second.second};
        // A form's visible and shown both read isShown(), so this changes only the name a failure
        // message uses.
        if (t.form && property == "visible") property = "shown";
    } else if (s.args.size() == 2) {
        // A form has no kind; Label merely fills k, and the test of t.control below keeps it from
        // being used.
        Kind k = t.control ? t.control->kind() : Kind::Label;
        property =
            (t.control && (k == Kind::TextBox || k == Kind::ComboBox || k == Kind::ListBox)) ? "text" : "caption";
        expected = {s.args[1].text};
    } else {
        property = s.args[1].text;
        expected = texts(s.args, 2);
    }
    // nullopt means the target has no such property, while an empty list is a real value and goes
    // on to the comparison.
    auto actual = t.form ? propertyValues(*t.form, property) : propertyValues(*t.control, property);
    if (!actual)
        fail(&s, name + " has no property " + property + (t.form && !t.form->isLoaded() ? " (not loaded)" : ""));
    if (!sameValues(*actual, expected)) {
        std::string is;
        for (const std::string& a : *actual) {
            if (!is.empty()) is += ' ';
            is += quote(a);
        }
        fail(&s, name + " " + property + " is " + (is.empty() ? "empty" : is));
    }
}

// Only the first line is marked with "look"; the lines for a picture's drawings follow as describe
// made them.
void HeadlessBackend::look(const Step& s) {
    Target t = target(s, s.args[0].text);
    std::vector<std::string> lines = t.form ? describe(*t.form) : describe(*t.control);
    for (size_t i = 0; i < lines.size(); ++i) write(i == 0 ? "look " + lines[i] : lines[i]);
}

}  // namespace kiv::forms
