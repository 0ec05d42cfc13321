// The headless back end: a session script plays the user and a transcript
// records what the user would have seen.
//
// The script is the file named by KIV_SESSION, the transcript the file named by
// KIV_TRANSCRIPT (both host paths). One script drives every program of a session:
// the first program creates a small position file (its path goes to the children
// in KIV_SESSION_STATE), a program writes its position there before it runs a
// child, the child reads on from there, and the parent reads the position back
// when the child has ended. A step that does not fit what the program does, or
// a script that has run out where the program needs the user, fails the session
// at once: the transcript and standard error name the line, the position file
// says "failed", and every program of the session ends with kSessionFailed.
#pragma once

#include "platform/forms/backend.h"
#include "platform/forms/form.h"
#include "platform/forms/script.h"
#include "platform/forms/transcript.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {

inline constexpr int kSessionFailed = 97;  // exit status of every program of a failed session

struct HeadlessOptions {
    std::string scriptText;
    std::string scriptName;  // the script file, for messages; empty: no script is named
    bool scriptUnreadable = false;
    std::optional<std::filesystem::path> transcriptFile;  // else the transcript stays in memory
    std::optional<std::filesystem::path> stateFile;       // the session's position file
    bool top = true;                                      // the first program of the session
    bool ownsStateFile = false;                           // removes it at its end
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options);
    ~HeadlessBackend() override;
    // From KIV_SESSION, KIV_TRANSCRIPT and KIV_SESSION_STATE.
    static std::unique_ptr<HeadlessBackend> fromEnvironment();

    const std::string& transcript() const { return transcript_.text(); }  // what this process wrote
    bool failed() const { return failed_; }

    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    std::optional<std::string> inputBox(const platform::InputBoxRequest& request) override;
    platform::OpenFileAnswer openFile(const platform::OpenFileRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) override;

    void formShown(Form& form) override;
    void formHidden(Form& form) override;
    void formUnloaded(Form& form) override;
    void formChanged(Form&) override { changed_ = true; }
    void formDestroyed(Form& form) override;
    void controlAdded(Control&) override {}
    void controlRemoved(Control&) override {}
    void controlChanged(Control&) override {}
    void pointerChanged() override { changed_ = true; }

    void waitForUser(const std::function<bool()>& done) override;
    // The run looks at the user's input: the steps written for it are taken.
    void doEvents() override;

    void programStarted() override;
    int programEnded(int status) override;
    void programError(const std::string& what) override;
    void childStarted(const std::string& program, const std::string& commandText, const std::string& folder,
                      int windowStyle) override;
    void childEnded(const std::string& program, int status) override;

private:
    const Step* peek() const;
    const Step& take();
    [[noreturn]] void fail(const Step* step, const std::string& why);
    [[noreturn]] void failWhere(const std::string& where, const std::string& why);
    [[noreturn]] void endFailed();  // with the line in failure_
    std::string failurePlace(const Step* step) const;
    void composeRunOut(const std::string& where);
    // The script has no step left: the program waits for the user, or shows a box.
    [[noreturn]] void runOutWaiting();
    [[noreturn]] void runOutShowing(const char* box, const std::string& text);
    static std::string showing(const char* box, const std::string& text);  // "the message box \"...\""
    void write(const std::string& line);                                   // after bringing the transcript up to date
    void sync();
    void writeState();
    std::optional<size_t> readState() const;

    void perform(const Step& step);
    void check(const Step& step);
    void look(const Step& step);
    // The next answer of a modal box: checks and expectations first. `kind` is
    // "msgbox", "inputbox" or "dialog"; `box` names it ("the message box"); `text`
    // is what an expectation is matched against and what the box is told by.
    const Step& answerStep(const char* kind, const char* box, const std::string& text);

    struct Target {
        Form* form = nullptr;
        Control* control = nullptr;
    };
    Target target(const Step& step, const std::string& name);
    Control& control(const Step& step, const std::string& name);
    Form& form(const Step& step, const std::string& name);
    std::string waiting() const;
    std::string program() const;

    std::vector<Step> steps_;
    std::optional<ScriptError> scriptError_;
    size_t next_ = 0;
    HeadlessOptions options_;
    Transcript transcript_;
    bool failed_ = false;
    std::string pending_;  // a modal box written once it has its answer
    std::string failure_;  // the FAILED line of a session that ends
    std::map<const Form*, FormState> seen_;
    int seenPointer_ = 0;
    bool changed_ = true;  // a form's state or the pointer changed since the last sync
};

// Runs `body` as a program under a headless session with this script, in this
// process, transcript in memory (tests of the form model and of programs' forms).
struct InProcessSession {
    int status = 0;
    std::string transcript;
};
InProcessSession runInProcess(std::string_view script, const std::function<void()>& body);

}  // namespace kiv::forms
