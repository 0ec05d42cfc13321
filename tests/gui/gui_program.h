// A program of the suite run on a test's X display with the graphical back end,
// in a temporary program folder, and where it reports its windows and controls
// to be (the layout report of platform/gui/layout_report.h).
#pragma once

#include "tests/gui/x_session.h"
#include "tests/testkit/session_runner.h"

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kiv::guitest {

struct Shown {
    std::string word;  // form, control, tab, dialog, button
    std::string name;  // "frmX", "frmX.cmdOK", "frmX.tabs 2"; empty for dialogs and their buttons
    std::string kind;  // controls: Button, ListBox, ...
    int x = 0, y = 0, width = 0, height = 0;
    std::string caption;
    Point center() const { return {x + width / 2, y + height / 2}; }
};

// The last layout report of `program` in `folder`.
std::vector<Shown> readLayout(const std::filesystem::path& folder, const std::string& program);
// The first entry of that word whose caption (without its access-key marks) is `caption`.
std::optional<Shown> findShown(const std::vector<Shown>& layout, const std::string& word, const std::string& caption);

class GuiProgram {
public:
    // Starts `program` of the runner's program folder (C:\KIV) with the command text.
    // `errors`: a host file that takes the program's standard error (empty: the test's own).
    GuiProgram(const XSession& x, testkit::SessionRunner& runner, const std::string& program,
               const std::string& commandText, const std::filesystem::path& errors = {});
    ~GuiProgram();  // a program still running is killed, with its children
    GuiProgram(const GuiProgram&) = delete;
    GuiProgram& operator=(const GuiProgram&) = delete;

    // Its exit status once it ended within the timeout.
    std::optional<int> exitStatus(std::chrono::milliseconds timeout = kStepTimeout);
    // What `name` (this program or a child it runs) shows now.
    std::vector<Shown> layout(const std::string& name) const { return readLayout(layoutFolder_, name); }
    std::vector<Shown> layout() const { return layout(program_); }
    // Waits until `name` shows an entry of that word and caption.
    std::optional<Shown> waitFor(const std::string& word, const std::string& caption,
                                 const std::string& name = {}) const;
    std::optional<Shown> waitForForm(const std::string& name = {}) const;  // the first form it shows

private:
    std::string program_;
    std::filesystem::path layoutFolder_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace kiv::guitest
