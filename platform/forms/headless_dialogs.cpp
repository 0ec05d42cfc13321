// The headless back end's message boxes, input boxes and dialogs: answered by the script.
#include "platform/forms/headless.h"
#include "platform/forms/headless_detail.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

#include <algorithm>
#include <span>

namespace kiv::forms {
using headless_detail::lower;
using headless_detail::sameIgnoringCase;

namespace {

const char* iconName(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Critical: return "Critical";
        case platform::Icon::Question: return "Question";
        case platform::Icon::Exclamation: return "Exclamation";
        case platform::Icon::Information: return "Information";
        // A request with none of the four icons still gets a word, so the transcript line keeps
        // the same order of parts.
        default: return "NoIcon";
    }
}

// Nothing to destroy: a message box's frame holds no cleanup when a session ends from it.
struct ButtonSet {
    const char* name;
    // Points into the static arrays of buttonSet and owns nothing.
    std::span<const platform::Answer> answers;
};

// Pairs a button combination with its transcript name and the answers it allows. messageBox
// refuses an answer outside the list: for YesNo, "answer Cancel" fails because the list holds Yes
// and No.
ButtonSet buttonSet(platform::Buttons b) {
    using A = platform::Answer;
    // These must be static: the returned span refers to them after the function has ended.
    static constexpr A kOK[] = {A::OK}, kOKCancel[] = {A::OK, A::Cancel},
                       kAbortRetryIgnore[] = {A::Abort, A::Retry, A::Ignore},
                       kYesNoCancel[] = {A::Yes, A::No, A::Cancel}, kYesNo[] = {A::Yes, A::No},
                       kRetryCancel[] = {A::Retry, A::Cancel};
    switch (b) {
        case platform::Buttons::OKCancel: return {"OKCancel", kOKCancel};
        case platform::Buttons::AbortRetryIgnore: return {"AbortRetryIgnore", kAbortRetryIgnore};
        case platform::Buttons::YesNoCancel: return {"YesNoCancel", kYesNoCancel};
        case platform::Buttons::YesNo: return {"YesNo", kYesNo};
        case platform::Buttons::RetryCancel: return {"RetryCancel", kRetryCancel};
        // The plain OK box lands here, and so does a value that matches none of the cases.
        default: return {"OK", kOK};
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

// Compares against answerName, so the script and the transcript share one spelling of each button.
// "yes" gives Answer::Yes; a word that is no button gives nullopt.
std::optional<platform::Answer> answerNamed(std::string_view name) {
    for (auto a : {platform::Answer::OK, platform::Answer::Cancel, platform::Answer::Abort, platform::Answer::Retry,
                   platform::Answer::Ignore, platform::Answer::Yes, platform::Answer::No})
        if (sameIgnoringCase(name, answerName(a))) return a;
    return std::nullopt;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    bool absolute = (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '\\');
    // The empty folder has to leave here, because back() on an empty string is undefined.
    if (absolute || folder.empty()) return name;
    return folder + (folder.back() == '\\' ? "" : "\\") + name;
}

// The body of a quoted transcript text, to match an expectation against.
std::string inner(std::string_view text) {
    std::string q = quote(text);
    return q.substr(1, q.size() - 2);
}

}  // namespace

// Consumes steps while a box is open, until one answers it. Matching box expectations and ordinary
// checks are taken on the way; the first Answer step is returned, and the caller decides whether
// it suits the box. kind is the word a script uses after expect, box is the wording for failures,
// and text is what the box reads.
const Step& HeadlessBackend::answerStep(const char* kind, const char* box, const std::string& text) {
    while (true) {
        const Step* s = peek();
        // Must not return, since s is dereferenced on the next line.
        if (!s) runOutShowing(box, text);
        // Steps marked during are taken by doEvents, so an open box cannot use one.
        if (s->duringRun) fail(s, program() + " shows " + showing(box, text) + ", and no run looks at the input");
        // A quoted first word is not a box kind; such a step goes on to the ordinary checks below.
        if (s->verb == "expect" && !s->args[0].quoted) {
            std::string what = lower(s->args[0].text);
            if (what == "msgbox" || what == "inputbox" || what == "dialog") {
                // The open-file and folder dialogs both pass "dialog" as their kind, so this test
                // does not tell them apart.
                if (what != kind) fail(s, program() + " shows " + showing(box, text));
                if (s->args.size() != 2) fail(s, "expect " + what + " takes one quoted text");
                take();
                // A part of the text is enough: "not found" matches a box reading "File not
                // found". Both sides go through inner, so they are compared in the same quoted
                // spelling.
                if (inner(text).find(inner(s->args[1].text)) == std::string::npos)
                    fail(s, "the " + std::string(kind) + " reads " + quote(text));
                // The box is still open, so several expectations can test it before the answer.
                continue;
            }
        }
        // Other checks look at the forms while the box waits.
        if (stepKind(*s) == StepKind::Check) {
            check(take());
            continue;
        }
        if (stepKind(*s) != StepKind::Answer)
            fail(s, program() + " shows " + showing(box, text) + ": the script must answer it");
        return take();
    }
}

// Builds the transcript line, has answerStep find the answer, and accepts it only if the box has
// that button. The line is written once the answer is known, ending for example in "-> Yes".
platform::Answer HeadlessBackend::messageBox(const platform::MessageBoxRequest& r) {
    ButtonSet set = buttonSet(r.buttons);
    sync();
    // The line is made in pending_ itself: no string of this frame is alive while the box waits.
    pending_ = std::string("msgbox ") + iconName(r.icon) + " " + set.name;
    // Button 1 is the usual default and goes unmentioned; a request with 2 adds " default 2".
    if (r.defaultButton != 1) pending_ += " default " + std::to_string(r.defaultButton);
    pending_ += " title " + quote(r.title.empty() ? platform::applicationTitle() : r.title) + " " + quote(r.prompt);
    const Step& s = answerStep("msgbox", "the message box", r.prompt);
    // parseScript guarantees at least one argument for both answer and choose, so args[0] exists
    // here. A quoted word counts as typed text, not as a button.
    if (s.verb != "answer" || s.args[0].quoted)
        fail(&s, "a message box takes a button: answer " + std::string(set.name));
    auto answer = answerNamed(s.args[0].text);
    // A known button can still be wrong for this box: Retry is a valid name, but not in an
    // OKCancel set.
    if (!answer || std::find(set.answers.begin(), set.answers.end(), *answer) == set.answers.end())
        fail(&s, "the message box has the buttons " + std::string(set.name));
    transcript_.write(pending_ + " -> " + answerName(*answer));
    // Cleared after the write, because the line exists nowhere but in pending_.
    pending_.clear();
    return *answer;
}

// Quoted text becomes the result, OK accepts the default text, and Cancel gives nullopt. The
// quotes decide: answer "Cancel" types that word, answer Cancel dismisses the box.
std::optional<std::string> HeadlessBackend::inputBox(const platform::InputBoxRequest& r) {
    std::string title = r.title.empty() ? platform::applicationTitle() : r.title;
    std::string line = "inputbox title " + quote(title) + " " + quote(r.prompt) + " default " + quote(r.defaultText);
    sync();
    pending_ = line;
    const Step& s = answerStep("inputbox", "the input box", r.prompt);
    // choose is an Answer step too, so answerStep lets it through and it has to be refused here.
    if (s.verb != "answer") fail(&s, "an input box takes: answer \"text\", answer OK or answer Cancel");
    std::optional<std::string> result;
    if (s.args[0].quoted)
        result = s.args[0].text;
    else if (sameIgnoringCase(s.args[0].text, "OK"))
        result = r.defaultText;
    else if (!sameIgnoringCase(s.args[0].text, "Cancel"))
        fail(&s, "an input box takes: answer \"text\", answer OK or answer Cancel");
    pending_.clear();
    transcript_.write(line + " -> " + (result ? quote(*result) : std::string("Cancel")));
    return result;
}

platform::OpenFileAnswer HeadlessBackend::openFile(const platform::OpenFileRequest& r) {
    std::string folder = r.initialFolder.empty() ? platform::currentFolder() : r.initialFolder;
    // The entry number appears only when it differs from 1, and "multiple" only when several files
    // may be chosen.
    std::string line = "openfile title " + quote(r.title) + " filter " + quote(r.filter) +
                       (r.filterIndex != 1 ? " entry " + std::to_string(r.filterIndex) : "") + " in " + word(folder) +
                       (r.multiSelect ? " multiple" : "");
    sync();
    pending_ = line;
    const Step& s = answerStep("dialog", "the open-file dialog", r.title);
    platform::OpenFileAnswer answer;
    if (s.verb == "answer" && !s.args[0].quoted && sameIgnoringCase(s.args[0].text, "Cancel")) {
        pending_.clear();
        transcript_.write(line + " -> Cancel");
        return answer;
    }
    std::string how = s.args.empty() ? "" : lower(s.args[0].text);
    if (s.verb != "choose" || (how != "file" && how != "files"))
        fail(&s, "an open-file dialog takes: choose file PATH, choose files PATH ..., or answer Cancel");
    // args[0] is the word file or files, so three arguments mean two paths. The count decides, not
    // the word: "choose files a.txt" suits a single-file dialog.
    if (s.args.size() > 2 && !r.multiSelect) fail(&s, "the dialog takes one file");
    // Relative names are taken from the folder the dialog opened in.
    for (size_t i = 1; i < s.args.size(); ++i) answer.files.push_back(joinPath(folder, s.args[i].text));
    // The Cancel path returns the answer as constructed, so a choice has to clear this flag.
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
    const Step& s = answerStep("dialog", "the folder dialog", title);
    if (s.verb == "answer" && !s.args[0].quoted && sameIgnoringCase(s.args[0].text, "Cancel")) {
        pending_.clear();
        transcript_.write(line + " -> Cancel");
        return std::nullopt;
    }
    // The verb is tested first: choose has at least two arguments by the parser's table, while
    // answer has one.
    if (s.verb != "choose" || lower(s.args[0].text) != "folder" || s.args.size() != 2)
        fail(&s, "a folder dialog takes: choose folder PATH, or answer Cancel");
    std::string chosen = joinPath(folder, s.args[1].text);
    pending_.clear();
    transcript_.write(line + " -> " + word(chosen));
    return chosen;
}

}  // namespace kiv::forms
