/*
 * Plays a session without windows: it follows a parsed script step by step and writes what a user
 * would have seen to the transcript. next_ is the position in the script; peek() looks at that
 * step and take() moves past it. Programs of one session share the position through a small state
 * file, written before a child runs and when a program ends, and read when a child starts or has
 * ended. Failures compose a FAILED line and leave through endFailed(), which throws ProgramEnd.
 * Changes to forms are only flagged when they happen; sync() compares and tells them before the
 * next line that goes through write().
 */
#include "platform/forms/headless.h"

#include "platform/forms/application.h"
#include "platform/forms/headless_detail.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kiv::forms {
using headless_detail::sameIgnoringCase;

namespace {

std::string geometry(const FormState& s) {
    return "at " + std::to_string(s.left) + "," + std::to_string(s.top) + " size " + std::to_string(s.width) + "x" +
           std::to_string(s.height);
}

std::string windowStateName(int state) {
    switch (state) {
        case kWindowNormal: return "normal";
        case kWindowMinimized: return "minimized";
        case kWindowMaximized: return "maximized";
        default: return std::to_string(state);
    }
}

std::string pointerName(int pointer) {
    switch (pointer) {
        case kPointerDefault: return "default";
        case kPointerArrow: return "arrow";
        case kPointerHourglass: return "hourglass";
        default: return std::to_string(pointer);
    }
}

}  // namespace

// Errors in the script are kept, not thrown, so that programStarted can write the start line first
// and then fail the session in the usual way. The transcript is made from options_, not from the
// moved-from parameter, which relies on options_ being declared before transcript_.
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
        if (in)
            o.scriptText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            o.scriptUnreadable = true;
        const char* state = std::getenv("KIV_SESSION_STATE");
        // A state file that is already named means that a parent runs this program: it reads on
        // from the parent's position and leaves the file for its owner to remove.
        if (state && *state) {
            o.stateFile = state;
            o.top = false;
        } else {
            std::error_code ec;
            std::string templ = (std::filesystem::temp_directory_path(ec) / "kiv-session-XXXXXX").string();
            // mkstemp replaces the X's in templ itself, so templ names the new file afterwards. If
            // it fails there is no state file, and writeState and readState then do without one.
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

// Only to be called when peek() is not null: the position is not checked here.
const Step& HeadlessBackend::take() { return steps_[next_++]; }

// Without a step, the place is told by the last step taken: with next_ at 3 it is the line of
// steps_[2].
std::string HeadlessBackend::failurePlace(const Step* step) const {
    if (step) return "at line " + std::to_string(step->line) + " (" + step->source + ")";
    if (next_ > 0) return "after line " + std::to_string(steps_[next_ - 1].line);
    return "at the start";
}

void HeadlessBackend::fail(const Step* step, const std::string& why) {
    failure_ = "FAILED " + failurePlace(step) + ": " + why;
    endFailed();
}

void HeadlessBackend::failWhere(const std::string& where, const std::string& why) {
    failure_ = "FAILED " + where + ": " + why;
    endFailed();
}

// The line is composed before: no frame of the back end's own holds a string
// to destroy when the session's end is thrown from here, so the unwinding
// passes them without stopping (most headless starts end here).
void HeadlessBackend::endFailed() {
    // A box that was still waiting for its answer is told first, so the transcript shows what was
    // open when the session failed.
    if (!pending_.empty()) {
        transcript_.write(pending_ + " -> (no answer)");
        pending_.clear();
    }
    transcript_.write(failure_);
    std::fprintf(stderr, "%s: session %s\n", program().c_str(), failure_.c_str());
    // Must be set before writeState, which then writes "failed" in place of a position; a waiting
    // parent finds that in childEnded and ends too.
    failed_ = true;
    writeState();
    throw platform::ProgramEnd{kSessionFailed};
}

void HeadlessBackend::composeRunOut(const std::string& where) {
    failure_ =
        "FAILED " + failurePlace(nullptr) + ": " +
        (options_.scriptName.empty() ? program() + " needs a user (" + where +
                                           "), but no session script is named: set KIV_SESSION to a session script"
                                     : "the script has run out: " + where);
}

void HeadlessBackend::runOutWaiting() {
    composeRunOut(waiting());
    endFailed();
}

void HeadlessBackend::runOutShowing(const char* box, const std::string& text) {
    composeRunOut(program() + " shows " + showing(box, text));
    endFailed();
}

std::string HeadlessBackend::showing(const char* box, const std::string& text) {
    return std::string(box) + " " + quote(text);
}

// Gives, for example, "TEST.EXE waits for the user (shown: Main, Options)".
std::string HeadlessBackend::waiting() const {
    std::string shown;
    for (Form* f : app().shownForms()) shown += (shown.empty() ? "" : ", ") + f->name();
    return program() + " waits for the user (" + (shown.empty() ? "no form is shown" : "shown: " + shown) + ")";
}

// Syncing first keeps the order true: changes made before this event appear above its line. Lines
// sent straight to transcript_ skip this step.
void HeadlessBackend::write(const std::string& line) {
    sync();
    transcript_.write(line);
}

// What changed on shown forms since the transcript last told: the user sees it
// when the program next waits or shows something. A form's state and the
// pointer change only through calls that tell the back end, so without one
// there is nothing to compare (a progress bar's steps cost no look at all).
void HeadlessBackend::sync() {
    if (!changed_) return;
    changed_ = false;
    for (Form* f : app().forms()) {
        auto it = seen_.find(f);
        // A form without an entry in seen_ has not been told as shown yet; formShown writes its
        // full state and makes the entry.
        if (!f->isShown() || it == seen_.end()) continue;
        const FormState& now = f->state();
        FormState& seen = it->second;
        bool captioned = now.caption != seen.caption;
        bool moved =
            now.left != seen.left || now.top != seen.top || now.width != seen.width || now.height != seen.height;
        bool stated = now.windowState != seen.windowState;
        // Only the net difference counts: a caption that went from "A" to "B" and back to "A"
        // between two syncs leaves no line.
        if (!captioned && !moved && !stated) continue;  // the common case: nothing to tell
        if (captioned) transcript_.write("caption " + f->name() + " " + quote(now.caption));
        if (moved) transcript_.write("move " + f->name() + " " + geometry(now));
        if (stated) transcript_.write("state " + f->name() + " " + windowStateName(now.windowState));
        // Storing the state through the reference into seen_ keeps the same change from being told
        // again.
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
    if (failed_)
        out << "failed\n";
    else
        out << "next " << next_ << '\n';
}

// An empty result means only that the session has failed. A missing, empty or malformed file
// leaves this program at its own position.
std::optional<size_t> HeadlessBackend::readState() const {
    if (!options_.stateFile) return next_;
    std::ifstream in(*options_.stateFile, std::ios::binary);
    std::string word;
    size_t at = next_;
    if (!(in >> word)) return next_;
    if (word == "failed") return std::nullopt;
    // A position past the end is cut to the number of steps: 12 with 9 steps gives 9, where peek()
    // returns null.
    if (word == "next" && (in >> at)) return std::min(at, steps_.size());
    return next_;
}

// Program start and end, children.

void HeadlessBackend::programStarted() {
    // A child takes over the position before it looks at any step. If the session has already
    // failed, it ends without even a start line.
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
    // The start step is optional: one for another program is left in place for that program. The
    // command text is compared only if the step gives one, so a step with "/a" fails a program
    // started with "/b".
    if (s && s->verb == "start" && sameIgnoringCase(s->args[0].text, program())) {
        take();
        if (s->args.size() > 1 && s->args[1].text != platform::commandText())
            fail(s, program() + " started with the command text " + quote(platform::commandText()));
    }
}

int HeadlessBackend::programEnded(int status) {
    // A box left without an answer is dropped here; endFailed has already written it if the
    // session failed.
    pending_.clear();
    const Step* s = peek();
    if (!failed_ && s && s->verb == "end" && sameIgnoringCase(s->args[0].text, program())) take();
    transcript_.write("end " + program() + " status " + std::to_string(status));
    // Only the first program can tell that steps are left over, since a child's remaining steps
    // belong to its parent. A program that ends with 0 while a step remains therefore returns 97.
    if (options_.top && !failed_ && peek()) {
        const Step* left = peek();
        std::string line = "FAILED at line " + std::to_string(left->line) + " (" + left->source +
                           "): the session ended before this step";
        transcript_.write(line);
        std::fprintf(stderr, "%s: session %s\n", program().c_str(), line.c_str());
        failed_ = true;
        status = kSessionFailed;
    }
    // Comes after the check above, so that a failure found there is recorded too, and before the
    // owner removes the file.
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
    // The child reads its position from the file when it starts, so the file must be up to date
    // before this returns.
    writeState();
}

void HeadlessBackend::childEnded(const std::string& program, int status) {
    // The child may have taken steps, so its position replaces this program's own. The done line
    // is written even if the child failed the session; setting failed_ then makes programEnded
    // pass the failure further up.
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
    // Recorded after the line is written, so that the sync inside write does not compare against
    // the state that this line is about to tell.
    seen_[&f] = f.state();
}

void HeadlessBackend::formHidden(Form& f) {
    // Erased first, so that the sync inside write tells no late changes of a form that is going
    // away.
    seen_.erase(&f);
    write("hide " + f.name() + " " + quote(f.state().caption));
}

void HeadlessBackend::formUnloaded(Form& f) { seen_.erase(&f); }

// seen_ is keyed by address: a stale entry could be compared with a new form that is created at
// the same place.
void HeadlessBackend::formDestroyed(Form& f) { seen_.erase(&f); }

// The options keep top set and name no state file, so steps left over after body fail the session
// with 97. Exceptions other than ProgramEnd and those derived from std::exception pass through to
// the caller.
InProcessSession runInProcess(std::string_view script, const std::function<void()>& body) {
    HeadlessOptions options;
    options.scriptText = std::string(script);
    options.scriptName = "(in-process script)";
    auto owned = std::make_unique<HeadlessBackend>(std::move(options));
    // The application owns the back end from the next line on; this reference is valid until
    // setBackend(nullptr), so the transcript is copied before that.
    HeadlessBackend& backend = *owned;
    app().setBackend(std::move(owned));
    InProcessSession result;
    platform::noteUserAction();  // nothing of an earlier session is what this one ends through
    try {
        // Inside the try because a script error is thrown from here as ProgramEnd and must become
        // the result's status.
        backend.programStarted();
        body();
        result.status = platform::endStatus(0);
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
