// A private X display for tests of the graphical back end: an Xvfb server of
// its own, real input events sent with xdotool, windows found by their caption,
// screenshots kept in the build folder (gui-artefacts/).
#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kiv::guitest {

using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds kStepTimeout = 15s;  // one step of a test at most

struct Point {
    int x = 0, y = 0;
};

// Runs a tool (no shell) and gives its standard output; nullopt when it failed.
std::optional<std::string> runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});

void pollPause();

// Polls `done` every 50 ms until it holds or `timeout` has passed.
template <class F>
bool eventually(F&& done, std::chrono::milliseconds timeout = kStepTimeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollPause();
    }
}

class XSession {
public:
    XSession();  // starts Xvfb; ok() tells whether it runs
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":12"

    // The windows whose caption matches `caption` exactly (or starts with it), visible ones only unless `any`.
    std::vector<unsigned long> windows(const std::string& caption, bool prefix = false, bool any = false) const;
    bool windowShown(const std::string& caption, bool prefix = false) const {
        return !windows(caption, prefix).empty();
    }

    void click(Point at) const;
    void doubleClick(Point at) const;
    void wheelDown(Point at, int notches) const;               // the mouse wheel turned towards the user over `at`
    void drag(Point from, Point to) const;                     // the left button pressed at `from`, released at `to`
    void typeText(Point over, const std::string& text) const;  // with the pointer over the window that takes it
    void key(Point over, const std::string& keys) const;       // "alt+c", "Return"
    // The close box, as a window manager reports it: WM_DELETE_WINDOW.
    void close(unsigned long window) const;
    // The whole screen into gui-artefacts/<name>.png; gives the file.
    std::string screenshot(const std::string& name) const;

private:
    void moveTo(Point at) const;
    std::vector<std::string> env() const { return {"DISPLAY=" + display_}; }
    pid_t server_ = -1;
    std::string display_;
};

}  // namespace kiv::guitest
