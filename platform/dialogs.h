// Modal services: message boxes, input boxes, the open-file and folder dialogs.
// The answer comes from the back end in use (a session script, or real windows).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiv::platform {

enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string prompt;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    int defaultButton = 1;  // 1..3
    std::string title;      // empty: the program's title
};

// Message box styles as the programs write them: buttons + icon + default button.
inline constexpr int kOKOnly = 0, kOKCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4, kRetryCancel = 5;
inline constexpr int kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64;
inline constexpr int kDefaultButton2 = 256, kDefaultButton3 = 512;

// A style number as the programs write it (buttons + icon + 256/512 for the default button).
MessageBoxRequest messageBoxFromStyle(std::string prompt, int style, std::string title = {});

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

struct OpenFileRequest {
    std::string title;
    std::string filter;   // "Music files (*.MUS)|*.MUS|..."
    int filterIndex = 1;  // the filter entry shown first, from 1
    std::string initialFolder;
    bool multiSelect = false;
};

struct OpenFileAnswer {
    bool cancelled = true;
    std::vector<std::string> files;  // full Windows paths
};

// What a back end provides. Tests may install their own.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual Answer messageBox(const MessageBoxRequest& request) = 0;
    // nullopt: Cancel (told apart from an empty answer).
    virtual std::optional<std::string> inputBox(const InputBoxRequest& request) = 0;
    virtual OpenFileAnswer openFile(const OpenFileRequest& request) = 0;
    // nullopt: Cancel.
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) = 0;
};

void setDialogHandler(std::unique_ptr<DialogHandler> handler);
DialogHandler& dialogHandler();

// The title of boxes that give none: the program's title (by default its file
// name without extension); a program may set its own.
const std::string& applicationTitle();
void setApplicationTitle(std::string title);

// Convenience forms of the calls above.
Answer msgBox(const std::string& prompt, int style = 0, const std::string& title = {});
Answer msgBox(const std::string& prompt, Icon icon, Buttons buttons = Buttons::OK, const std::string& title = {});
std::optional<std::string> inputBox(const std::string& prompt, const std::string& title = {},
                                    const std::string& defaultText = {});
OpenFileAnswer openFileDialog(const OpenFileRequest& request);
std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial = {});

// An information box with OK.
void inform(const std::string& text, const std::string& title = {});
// A box with OK in the style given, then the program ends (program_end.h: after
// a critical box it ends with status 1).
[[noreturn]] void fatal(const std::string& text, int style = kCritical, const std::string& title = {});

}  // namespace kiv::platform
