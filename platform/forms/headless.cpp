#include "platform/forms/headless.h"

#include "platform/forms/application.h"
#include "platform/forms/properties.h"
#include "platform/forms/user_actions.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <unistd.h>

namespace kiv::forms {
namespace {

std::string lower(std::string_view s) {
    std::string l(s);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

std::string geometry(const FormState& s) {
    return "at " + std::to_string(s.left) + "," + std::to_string(s.top) + " size " + std::to_string(s.width) + "x" +
           std::to_string(s.height);
}

std::string pointerName(int pointer) {
    switch (pointer) {
        case kPointerDefault: return "default";
        case kPointerArrow: return "arrow";
        case kPointerHourglass: return "hourglass";
        default: return std::to_string(pointer);
    }
}

const char* iconName(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Critical: return "Critical";
        case platform::Icon::Question: return "Question";
        case platform::Icon::Exclamation: return "Exclamation";
        case platform::Icon::Information: return "Information";
        default: return "NoIcon";
    }
}

struct ButtonSet {
    const char* name;
    std::vector<platform::Answer> answers;
};

ButtonSet buttonSet(platform::Buttons b) {
    using A = platform::Answer;
    switch (b) {
        case platform::Buttons::OKCancel: return {"OKCancel", {A::OK, A::Cancel}};
        case platform::Buttons::AbortRetryIgnore: return {"AbortRetryIgnore", {A::Abort, A::Retry, A::Ignore}};
        case platform::Buttons::YesNoCancel: return {"YesNoCancel", {A::Yes, A::No, A::Cancel}};
        case platform::Buttons::YesNo: return {"YesNo", {A::Yes, A::No}};
        case platform::Buttons::RetryCancel: return {"RetryCancel", {A::Retry, A::Cancel}};
        default: return {"OK", {A::OK}};
    }
}

const char* answerName(platform::Answer a) {
    switch (a) {
        case platform::Answer::OK: return "OK";
        case platform::Answer::Cancel: return "Cancel";
        case platform::Answer::Abort: return "Abort";
        case platform::Answer::Retry: return "Retry";
        case platform::Answer::Ignore: return "Ignore";
        case platform::Answer::Yes: return "Yes";
        case platform::Answer::No: return "No";
    }
    return "?";
}

std::optional<platform::Answer> answerNamed(std::string_view name) {
    for (auto a : {platform::Answer::OK, platform::Answer::Cancel, platform::Answer::Abort, platform::Answer::Retry,
                   platform::Answer::Ignore, platform::Answer::Yes, platform::Answer::No})
        if (sameIgnoringCase(name, answerName(a))) return a;
    return std::nullopt;
}

// "frmX.cmdUp(3)": the form (may be empty), the control, its index (-1: none).
struct TargetName {
    std::string form;
    std::string control;
    int index = -1;
};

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
        std::string digits = text.substr(open + 1, text.size() - open - 2);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        t.index = std::stoi(digits);
        text = text.substr(0, open);
    }
    if (text.empty()) return std::nullopt;
    t.control = text;
    return t;
}

Control* findControl(const Form& f, const TargetName& t) {
    if (!f.isLoaded()) return nullptr;
    for (const auto& c : f.controls())
        if (c->index() == t.index && sameIgnoringCase(c->name(), t.control)) return c.get();
    return nullptr;
}

std::optional<int> number(const Token& t) {
    if (t.quoted || t.text.empty()) return std::nullopt;
    size_t start = t.text[0] == '-' ? 1 : 0;
    if (start == t.text.size() ||
        !std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(start), t.text.end(),
                     [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(t.text);
}

std::optional<int> keyCode(const Token& t) {
    static const std::map<std::string, int> names = {
        {"enter", 13}, {"return", 13}, {"escape", 27}, {"esc", 27}, {"tab", 9}, {"backspace", 8}, {"space", 32}};
    if (!t.quoted) {
        auto it = names.find(lower(t.text));
        if (it != names.end()) return it->second;
    }
    if (t.text.size() == 1) return static_cast<unsigned char>(t.text[0]);
    return std::nullopt;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    bool absolute = (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '\\');
    if (absolute || folder.empty()) return name;
    return folder + (folder.back() == '\\' ? "" : "\\") + name;
}

std::vector<std::string> texts(const std::vector<Token>& tokens, size_t from) {
    std::vector<std::string> list;
    for (size_t i = from; i < tokens.size(); ++i) list.push_back(tokens[i].text);
    return list;
}

bool sameValues(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        bool boolean = actual[i] == "True" || actual[i] == "False";
        if (boolean ? !sameIgnoringCase(actual[i], expected[i]) : actual[i] != expected[i]) return false;
    }
    return true;
}

// The body of a quoted transcript text, to match an expectation against.
std::string inner(std::string_view text) {
    std::string q = quote(text);
    return q.substr(1, q.size() - 2);
}

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(std::move(options)),
      transcript_(options_.transcriptFile ? Transcript(*options_.transcriptFile) : Transcript()) {
    if (options_.scriptUnreadable) {
        scriptError_ = ScriptError(0, "the session script " + options_.scriptName + " cannot be read");
        return;
    }
    try {
        steps_ = parseScript(options_.scriptText);
    } catch (const ScriptError& e) {
        scriptError_ = e;
    }
}

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<HeadlessBackend> HeadlessBackend::fromEnvironment() {
    HeadlessOptions o;
    const char* script = std::getenv("KIV_SESSION");
    if (script && *script) {
        o.scriptName = script;
        std::ifstream in(script, std::ios::binary);
        if (in) o.scriptText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else o.scriptUnreadable = true;
        const char* state = std::getenv("KIV_SESSION_STATE");
        if (state && *state) {
            o.stateFile = state;
            o.top = false;
        } else {
            std::error_code ec;
            std::string templ = (std::filesystem::temp_directory_path(ec) / "kiv-session-XXXXXX").string();
            int fd = ::mkstemp(templ.data());
            if (fd >= 0) {
                ::close(fd);
                o.stateFile = templ;
                o.ownsStateFile = true;
                ::setenv("KIV_SESSION_STATE", templ.c_str(), 1);
            }
        }
    }
    const char* transcript = std::getenv("KIV_TRANSCRIPT");
    if (transcript && *transcript) o.transcriptFile = transcript;
    return std::make_unique<HeadlessBackend>(std::move(o));
}

std::string HeadlessBackend::program() const {
    const std::string& name = platform::programName();
    return name.empty() ? std::string("the program") : name;
}

const Step* HeadlessBackend::peek() const { return next_ < steps_.size() ? &steps_[next_] : nullptr; }

const Step& HeadlessBackend::take() { return steps_[next_++]; }

void HeadlessBackend::fail(const Step* step, const std::string& why) {
    std::string where;
    if (step) where = "at line " + std::to_string(step->line) + " (" + step->source + ")";
    else if (next_ > 0) where = "after line " + std::to_string(steps_[next_ - 1].line);
    else where = "at the start";
    failWhere(where, why);
}

void HeadlessBackend::failWhere(const std::string& where, const std::string& why) {
    if (!pending_.empty()) {
        transcript_.write(pending_ + " -> (no answer)");
        pending_.clear();
    }
    std::string line = "FAILED " + where + ": " + why;
    transcript_.write(line);
    std::cerr << program() << ": session " << line << '\n';
    failed_ = true;
    writeState();
    throw platform::ProgramEnd{kSessionFailed};
}

void HeadlessBackend::runOut(const std::string& where) {
    if (options_.scriptName.empty())
        fail(nullptr, program() + " needs a user (" + where +
                          "), but no session script is named: set KIV_SESSION to a session script");
    fail(nullptr, "the script has run out: " + where);
}

std::string HeadlessBackend::waiting() const {
    std::string shown;
    for (Form* f : app().shownForms()) shown += (shown.empty() ? "" : ", ") + f->name();
    return program() + " waits for the user (" + (shown.empty() ? "no form is shown" : "shown: " + shown) + ")";
}

void HeadlessBackend::write(const std::string& line) {
    sync();
    transcript_.write(line);
}

// What changed on shown forms since the transcript last told: the user sees it
// when the program next waits or shows something.
void HeadlessBackend::sync() {
    for (Form* f : app().forms()) {
        auto it = seen_.find(f);
        if (!f->isShown() || it == seen_.end()) continue;
        const FormState& now = f->state();
        FormState& seen = it->second;
        if (now.caption != seen.caption) transcript_.write("caption " + f->name() + " " + quote(now.caption));
        if (geometry(now) != geometry(seen)) transcript_.write("move " + f->name() + " " + geometry(now));
        seen = now;
    }
    if (app().mousePointer() != seenPointer_) {
        seenPointer_ = app().mousePointer();
        transcript_.write("pointer " + pointerName(seenPointer_));
    }
}

void HeadlessBackend::writeState() {
    if (!options_.stateFile) return;
    std::ofstream out(*options_.stateFile, std::ios::binary | std::ios::trunc);
    if (failed_) out << "failed\n";
    else out << "next " << next_ << '\n';
}

std::optional<size_t> HeadlessBackend::readState() const {
    if (!options_.stateFile) return next_;
    std::ifstream in(*options_.stateFile, std::ios::binary);
    std::string word;
    size_t at = next_;
    if (!(in >> word)) return next_;
    if (word == "failed") return std::nullopt;
    if (word == "next" && (in >> at)) return std::min(at, steps_.size());
    return next_;
}

// Program start and end, children.

void HeadlessBackend::programStarted() {
    if (!options_.top) {
        auto at = readState();
        if (!at) {
            failed_ = true;
            throw platform::ProgramEnd{kSessionFailed};
        }
        next_ = *at;
    }
    write("start " + program() + " " + quote(platform::commandText()) + " in " + word(platform::startFolder()));
    if (scriptError_)
        failWhere(scriptError_->line > 0 ? "at line " + std::to_string(scriptError_->line) : "at the start",
                  scriptError_->reason);
    const Step* s = peek();
    if (s && s->verb == "start" && sameIgnoringCase(s->args[0].text, program())) {
        take();
        if (s->args.size() > 1 && s->args[1].text != platform::commandText())
            fail(s, program() + " started with the command text " + quote(platform::commandText()));
    }
}

int HeadlessBackend::programEnded(int status) {
    pending_.clear();
    const Step* s = peek();
    if (!failed_ && s && s->verb == "end" && sameIgnoringCase(s->args[0].text, program())) take();
    transcript_.write("end " + program() + " status " + std::to_string(status));
    if (options_.top && !failed_ && peek()) {
        const Step* left = peek();
        std::string line = "FAILED at line " + std::to_string(left->line) + " (" + left->source +
                           "): the session ended before this step";
        transcript_.write(line);
        std::cerr << program() << ": session " << line << '\n';
        failed_ = true;
        status = kSessionFailed;
    }
    writeState();
    if (options_.ownsStateFile) {
        std::error_code ec;
        std::filesystem::remove(*options_.stateFile, ec);
    }
    return status;
}

void HeadlessBackend::programError(const std::string& what) { write("error " + quote(what)); }

void HeadlessBackend::childStarted(const std::string& program, const std::string& commandText,
                                   const std::string& folder, int windowStyle) {
    std::string line = "run " + word(program) + " " + quote(commandText) + " in " +
                       word(folder.empty() ? platform::currentFolder() : folder);
    if (windowStyle != 1) line += " style " + std::to_string(windowStyle);
    write(line);
    writeState();
}

void HeadlessBackend::childEnded(const std::string& program, int status) {
    auto at = readState();
    transcript_.write("done " + word(program) + " status " + std::to_string(status));
    if (!at) {
        failed_ = true;
        throw platform::ProgramEnd{kSessionFailed};
    }
    next_ = *at;
}

// Forms.

void HeadlessBackend::formShown(Form& f) {
    write("show " + f.name() + " " + quote(f.state().caption) + " " + geometry(f.state()));
    seen_[&f] = f.state();
}

void HeadlessBackend::formHidden(Form& f) {
    seen_.erase(&f);
    write("hide " + f.name() + " " + quote(f.state().caption));
}

void HeadlessBackend::formUnloaded(Form& f) { seen_.erase(&f); }

void HeadlessBackend::formDestroyed(Form& f) { seen_.erase(&f); }

void HeadlessBackend::doEvents() { sync(); }

// The user's turn.

void HeadlessBackend::waitForUser(const std::function<bool()>& done) {
    while (!done()) {
        sync();
        const Step* s = peek();
        if (!s) runOut(waiting());
        switch (stepKind(*s)) {
            case StepKind::Check:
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
            case StepKind::Answer: fail(s, "nothing is asked: " + waiting());
            case StepKind::Start: fail(s, s->args[0].text + " has not started: " + waiting());
            case StepKind::End: fail(s, program() + " has not ended: " + waiting());
        }
    }
}

HeadlessBackend::Target HeadlessBackend::target(const Step& step, const std::string& name) {
    auto t = parseTarget(name);
    if (!t) fail(&step, "\"" + name + "\" names no form or control");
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
        if (Form* m = app().modalForm()) order.push_back(m);
        for (Form* f : app().shownForms()) order.push_back(f);
        for (Form* f : app().forms()) order.push_back(f);
    }
    for (Form* f : order)
        if (Control* c = findControl(*f, *t)) return {nullptr, c};
    fail(&step, "there is no control " + name + " on a loaded form");
}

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

void HeadlessBackend::perform(const Step& s) {
    const std::string& v = s.verb;
    const std::string& name = s.args[0].text;
    user::Refusal no;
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
        for (size_t i = 1; i < s.args.size(); ++i) {
            std::string w = lower(s.args[i].text);
            if (w == "shift") shift |= kShiftKey;
            else if (w == "ctrl") shift |= kCtrlKey;
            else if (w == "alt") shift |= kAltKey;
            else if (w == "left" && v.starts_with("mouse")) button = kLeftButton;
            else if (w == "right" && v.starts_with("mouse")) button = kRightButton;
            else if (w == "middle" && v.starts_with("mouse")) button = kMiddleButton;
            else if (auto n = number(s.args[i]); n && v.starts_with("mouse")) xy.push_back(*n);
            else fail(&s, "\"" + s.args[i].text + "\" is not a mouse button, shift key or position");
        }
        if (!xy.empty() && xy.size() != 2) fail(&s, "a position is X and Y in twips");
        double x = xy.empty() ? 0 : xy[0], y = xy.empty() ? 0 : xy[1];
        Target t = target(s, name);
        Event e = v == "mousedown" ? Event::MouseDown : v == "mouseup" ? Event::MouseUp : Event::MouseMove;
        if (v == "mousemove") button = 0;
        if (t.form) {
            if (v == "click") no = user::click(*t.form);
            else if (v == "rightclick") no = user::mouse(*t.form, Event::MouseUp, kRightButton, shift, x, y);
            else no = user::mouse(*t.form, e, button, shift, x, y);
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
    } else if (v == "check" || v == "uncheck") {
        no = user::check(control(s, name), v == "check");
    } else if (v == "tab") {
        no = user::chooseTab(control(s, name), s.args[1].text);
    } else if (v == "menu") {
        Control& c = control(s, name);
        if (c.kind() != Kind::Menu) fail(&s, c.displayName() + " is not a menu entry");
        no = user::click(c);
    } else if (v == "drop") {
        Target t = target(s, name);
        no = t.form ? user::drop(*t.form, texts(s.args, 1)) : user::drop(*t.control, texts(s.args, 1));
    }
    if (no) fail(&s, *no);
}

void HeadlessBackend::check(const Step& s) {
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
            {"hidden", {"visible", "False"}}, {"checked", {"value", "1"}},      {"unchecked", {"value", "0"}},
            {"shown", {"shown", "True"}},     {"loaded", {"loaded", "True"}},    {"unloaded", {"loaded", "False"}},
        };
        auto it = shorthand.find(lower(s.args[1].text));
        if (it == shorthand.end()) fail(&s, "expect " + name + " " + s.args[1].text + " needs a value");
        property = it->second.first;
        expected = {it->second.second};
        if (t.form && property == "visible") property = "shown";
    } else if (s.args.size() == 2) {
        Kind k = t.control ? t.control->kind() : Kind::Label;
        property = (t.control && (k == Kind::TextBox || k == Kind::ComboBox || k == Kind::ListBox)) ? "text" : "caption";
        expected = {s.args[1].text};
    } else {
        property = s.args[1].text;
        expected = texts(s.args, 2);
    }
    auto actual = t.form ? propertyValues(*t.form, property) : propertyValues(*t.control, property);
    if (!actual) fail(&s, name + " has no property " + property + (t.form && !t.form->isLoaded() ? " (not loaded)" : ""));
    if (!sameValues(*actual, expected)) {
        std::string is;
        for (const std::string& a : *actual) is += (is.empty() ? "" : " ") + quote(a);
        fail(&s, name + " " + property + " is " + (is.empty() ? "empty" : is));
    }
}

void HeadlessBackend::look(const Step& s) {
    Target t = target(s, s.args[0].text);
    std::vector<std::string> lines = t.form ? describe(*t.form) : describe(*t.control);
    for (size_t i = 0; i < lines.size(); ++i) write(i == 0 ? "look " + lines[i] : lines[i]);
}

// Modal boxes and dialogs.

const Step& HeadlessBackend::answerStep(const char* kind, const std::string& shows, const std::string& text) {
    while (true) {
        const Step* s = peek();
        if (!s) runOut(program() + " shows " + shows);
        if (s->verb == "expect" && !s->args[0].quoted) {
            std::string what = lower(s->args[0].text);
            if (what == "msgbox" || what == "inputbox" || what == "dialog") {
                if (what != kind) fail(s, program() + " shows " + shows);
                if (s->args.size() != 2) fail(s, "expect " + what + " takes one quoted text");
                take();
                if (inner(text).find(inner(s->args[1].text)) == std::string::npos)
                    fail(s, "the " + std::string(kind) + " reads " + quote(text));
                continue;
            }
        }
        if (stepKind(*s) == StepKind::Check) {
            check(take());
            continue;
        }
        if (stepKind(*s) != StepKind::Answer) fail(s, program() + " shows " + shows + ": the script must answer it");
        return take();
    }
}

platform::Answer HeadlessBackend::messageBox(const platform::MessageBoxRequest& r) {
    ButtonSet set = buttonSet(r.buttons);
    std::string title = r.title.empty() ? platform::applicationTitle() : r.title;
    std::string line = std::string("msgbox ") + iconName(r.icon) + " " + set.name;
    if (r.defaultButton != 1) line += " default " + std::to_string(r.defaultButton);
    line += " title " + quote(title) + " " + quote(r.prompt);
    sync();
    pending_ = line;
    const Step& s = answerStep("msgbox", "the message box " + quote(r.prompt), r.prompt);
    if (s.verb != "answer" || s.args[0].quoted) fail(&s, "a message box takes a button: answer " + std::string(set.name));
    auto answer = answerNamed(s.args[0].text);
    if (!answer || std::find(set.answers.begin(), set.answers.end(), *answer) == set.answers.end())
        fail(&s, "the message box has the buttons " + std::string(set.name));
    pending_.clear();
    transcript_.write(line + " -> " + answerName(*answer));
    return *answer;
}

std::optional<std::string> HeadlessBackend::inputBox(const platform::InputBoxRequest& r) {
    std::string title = r.title.empty() ? platform::applicationTitle() : r.title;
    std::string line = "inputbox title " + quote(title) + " " + quote(r.prompt) + " default " + quote(r.defaultText);
    sync();
    pending_ = line;
    const Step& s = answerStep("inputbox", "the input box " + quote(r.prompt), r.prompt);
    if (s.verb != "answer") fail(&s, "an input box takes: answer \"text\", answer OK or answer Cancel");
    std::optional<std::string> result;
    if (s.args[0].quoted) result = s.args[0].text;
    else if (sameIgnoringCase(s.args[0].text, "OK")) result = r.defaultText;
    else if (!sameIgnoringCase(s.args[0].text, "Cancel"))
        fail(&s, "an input box takes: answer \"text\", answer OK or answer Cancel");
    pending_.clear();
    transcript_.write(line + " -> " + (result ? quote(*result) : std::string("Cancel")));
    return result;
}

platform::OpenFileAnswer HeadlessBackend::openFile(const platform::OpenFileRequest& r) {
    std::string folder = r.initialFolder.empty() ? platform::currentFolder() : r.initialFolder;
    std::string line = "openfile title " + quote(r.title) + " filter " + quote(r.filter) + " in " + word(folder) +
                       (r.multiSelect ? " multiple" : "");
    sync();
    pending_ = line;
    const Step& s = answerStep("dialog", "the open-file dialog " + quote(r.title), r.title);
    platform::OpenFileAnswer answer;
    if (s.verb == "answer" && !s.args[0].quoted && sameIgnoringCase(s.args[0].text, "Cancel")) {
        pending_.clear();
        transcript_.write(line + " -> Cancel");
        return answer;
    }
    std::string how = s.args.empty() ? "" : lower(s.args[0].text);
    if (s.verb != "choose" || (how != "file" && how != "files"))
        fail(&s, "an open-file dialog takes: choose file PATH, choose files PATH ..., or answer Cancel");
    if (s.args.size() > 2 && !r.multiSelect) fail(&s, "the dialog takes one file");
    for (size_t i = 1; i < s.args.size(); ++i) answer.files.push_back(joinPath(folder, s.args[i].text));
    answer.cancelled = false;
    pending_.clear();
    transcript_.write(line + " -> " + words(answer.files));
    return answer;
}

std::optional<std::string> HeadlessBackend::chooseFolder(const std::string& title, const std::string& initial) {
    std::string folder = initial.empty() ? platform::currentFolder() : initial;
    std::string line = "folderdialog title " + quote(title) + " in " + word(folder);
    sync();
    pending_ = line;
    const Step& s = answerStep("dialog", "the folder dialog " + quote(title), title);
    if (s.verb == "answer" && !s.args[0].quoted && sameIgnoringCase(s.args[0].text, "Cancel")) {
        pending_.clear();
        transcript_.write(line + " -> Cancel");
        return std::nullopt;
    }
    if (s.verb != "choose" || lower(s.args[0].text) != "folder" || s.args.size() != 2)
        fail(&s, "a folder dialog takes: choose folder PATH, or answer Cancel");
    std::string chosen = joinPath(folder, s.args[1].text);
    pending_.clear();
    transcript_.write(line + " -> " + word(chosen));
    return chosen;
}

InProcessSession runInProcess(std::string_view script, const std::function<void()>& body) {
    HeadlessOptions options;
    options.scriptText = std::string(script);
    options.scriptName = "(in-process script)";
    auto owned = std::make_unique<HeadlessBackend>(std::move(options));
    HeadlessBackend& backend = *owned;
    app().setBackend(std::move(owned));
    InProcessSession result;
    try {
        backend.programStarted();
        body();
    } catch (const platform::ProgramEnd& end) {
        result.status = end.status;
    } catch (const std::exception& e) {
        backend.programError(e.what());
        result.status = 1;
    }
    result.status = backend.programEnded(result.status);
    result.transcript = backend.transcript();
    app().setBackend(nullptr);
    return result;
}

}  // namespace kiv::forms
