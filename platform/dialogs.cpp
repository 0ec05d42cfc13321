/*
 * Routes modal requests to one handler that the whole process shares. Until a back end is
 * installed, that handler reports the unanswered request and ends the program. Message boxes pass
 * through shownBox, which notes them for the program's end; the other dialogs go straight to the
 * handler. The file also keeps the application title, taken from the program's name unless one was
 * set.
 */
#include "platform/dialogs.h"

#include "platform/program_end.h"
#include "platform/program_start.h"

#include <cstdio>

namespace kiv::platform {
namespace {

// With no back end installed nobody can answer: say so and end, never wait.
class NoUserHandler final : public DialogHandler {
public:
    Answer messageBox(const MessageBoxRequest& r) override { fail("message box", r.prompt); }
    std::optional<std::string> inputBox(const InputBoxRequest& r) override { fail("input box", r.prompt); }
    OpenFileAnswer openFile(const OpenFileRequest& r) override { fail("open-file dialog", r.title); }
    std::optional<std::string> chooseFolder(const std::string& title, const std::string&) override {
        fail("folder dialog", title);
    }

private:
    // Being noreturn is what lets the overrides above do without a return value, so endProgram
    // must not return either.
    [[noreturn]] static void fail(const char* what, const std::string& text) {
        std::fprintf(stderr, "%s: no user to answer the %s: %s\n", programName().c_str(), what, text.c_str());
        endProgram(1);
    }
};

// Built at first use, so a handler is there even for a call made before any back end is installed.
std::unique_ptr<DialogHandler>& current() {
    static std::unique_ptr<DialogHandler> handler = std::make_unique<NoUserHandler>();
    return handler;
}

}  // namespace

MessageBoxRequest messageBoxFromStyle(std::string prompt, int style, std::string title) {
    MessageBoxRequest r;
    r.prompt = std::move(prompt);
    r.title = std::move(title);
    // Each part of a style has its own bits: 308 = 4 + 48 + 256 gives YesNo, Exclamation and,
    // since 308 >> 8 is 1, default button 2.
    r.buttons = static_cast<Buttons>(style & 7);
    r.icon = static_cast<Icon>(style & 0x70);
    r.defaultButton = 1 + ((style >> 8) & 3);
    return r;
}

void setDialogHandler(std::unique_ptr<DialogHandler> handler) {
    // A null handler brings back the one that ends the program, so current() is never left null.
    // The previous handler is destroyed here, and references taken from dialogHandler() end with
    // it.
    current() = handler ? std::move(handler) : std::make_unique<NoUserHandler>();
}

DialogHandler& dialogHandler() { return *current(); }

namespace {

std::optional<std::string>& titleOverride() {
    static std::optional<std::string> title;
    return title;
}

}  // namespace

const std::string& applicationTitle() {
    if (!titleOverride()) {
        static std::string fromName;
        // Built afresh on each call while no title is set. The static keeps the returned reference
        // valid after the return; a name without a dot is kept whole, as rfind then gives npos.
        fromName = programName().substr(0, programName().rfind('.'));
        return fromName;
    }
    return *titleOverride();
}

void setApplicationTitle(std::string title) { titleOverride() = std::move(title); }

namespace {

// A box is noted once answered: a program that ends next ends through it.
Answer shownBox(const MessageBoxRequest& r) {
    // The note must follow the answer: a handler that ends the program instead of answering leaves
    // no box noted.
    Answer answer = dialogHandler().messageBox(r);
    noteMessageBox(r.icon == Icon::Critical);
    return answer;
}

}  // namespace

// Sets no default button, so the first one stays; the style form below can choose another.
Answer msgBox(const std::string& prompt, Icon icon, Buttons buttons, const std::string& title) {
    MessageBoxRequest r;
    r.prompt = prompt;
    r.icon = icon;
    r.buttons = buttons;
    r.title = title;
    return shownBox(r);
}

OpenFileAnswer openFileDialog(const OpenFileRequest& request) { return dialogHandler().openFile(request); }

std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) {
    return dialogHandler().chooseFolder(title, initial);
}

Answer msgBox(const std::string& prompt, int style, const std::string& title) {
    return shownBox(messageBoxFromStyle(prompt, style, title));
}

std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText) {
    return dialogHandler().inputBox({prompt, title, defaultText});
}

void inform(const std::string& text, const std::string& title) { msgBox(text, Icon::Information, Buttons::OK, title); }

void fatal(const std::string& text, int style, const std::string& title) {
    msgBox(text, style, title);
    // No status is passed: it follows from the box that shownBox has just noted, 1 after a
    // critical one and 0 after the others.
    endProgram();
}

}  // namespace kiv::platform
