/*
 * Runs an Xvfb server as a child process and drives it from outside with command-line tools. The
 * constructor learns the display number from the server through a pipe, and the tool calls then
 * receive it as DISPLAY or as an argument. Input goes through moveTo first, so the pointer is in
 * place before a button or key is sent. Only close speaks to the X server directly, over a
 * short-lived connection. The destructor ends the server and reaps it.
 */
#include "tests/gui/x_session.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace kiv::guitest {
namespace {

// The result points into the strings of `texts`, which must stay alive and unchanged until the
// spawn is done. The closing null is the end mark that argv and envp need.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        // Compares up to and including the '=': for "DISPLAY=:12" that is 8 characters, so an
        // inherited DISPLAY is dropped but a longer name starting the same way stays. Each extra
        // entry must hold a '=', or the length becomes 0 and every inherited variable matches.
        for (const std::string& x : extra) replaced = replaced || std::strncmp(*e, x.c_str(), x.find('=') + 1) == 0;
        if (!replaced) env.emplace_back(*e);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// A caption as an exact match of xdotool's regular expression.
std::string pattern(const std::string& caption, bool prefix) {
    std::string p = "^";
    for (char c : caption) {
        // "[Tablature]" becomes "\[Tablature\]", so the brackets are matched as text and not as a
        // character class.
        if (std::strchr(".[]()*+?{}|^$\\", c)) p += '\\';
        p += c;
    }
    return prefix ? p : p + "$";
}

}  // namespace

void pollPause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

std::optional<std::string> runTool(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = argv, env = environmentWith(extraEnv);
    std::vector<char*> argp = pointers(args), envp = pointers(env);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so the first argument must be a path to the tool. It
    // returns an error number, with 0 for success.
    int spawned = ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's write end is closed by now, otherwise the read below would never see the end of
    // the output. Reading comes before waitpid because a tool with more output than the pipe holds
    // would block and never exit.
    std::string text;
    char buf[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

XSession::XSession() {
    int fd[2];
    if (::pipe(fd) != 0) return;
    server_ = ::fork();
    if (server_ == 0) {
        ::close(fd[0]);
        // It tries display after display until one is free, telling of each one taken.
        int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, 2);
        std::string out = std::to_string(fd[1]);
        ::execl(KIV_XVFB, KIV_XVFB, "-displayfd", out.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fd[1]);
    // The server writes its number and a newline once it is ready, so this read also waits for the
    // start: "12\n" gives ":12". If the server ends early, the pipe closes, the number stays empty
    // and ok() is false.
    std::string number;
    char c;
    while (server_ > 0 && ::read(fd[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fd[0]);
    if (!number.empty()) display_ = ":" + number;
}

XSession::~XSession() {
    // Without a child there is nothing to stop, and kill with -1 would signal every process it may
    // reach.
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

std::vector<unsigned long> XSession::windows(const std::string& caption, bool prefix, bool any) const {
    std::vector<std::string> argv = {KIV_XDOTOOL, "search"};
    if (!any) argv.push_back("--onlyvisible");
    argv.insert(argv.end(), {"--name", pattern(caption, prefix)});
    std::vector<unsigned long> ids;
    auto out = runTool(argv, env());
    // xdotool search also fails when no window matches, so an empty list means either no match or
    // a failed call.
    if (!out) return ids;
    for (size_t at = 0; at < out->size();) {
        size_t end = out->find('\n', at);
        std::string line = out->substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty()) ids.push_back(std::stoul(line));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return ids;
}

// Moves the pointer and waits until it is there (xdotool would wait in vain for
// a move to where the pointer already is).
void XSession::moveTo(Point at) const {
    auto where = runTool({KIV_XDOTOOL, "getmouselocation", "--shell"}, env());
    // The closing newline keeps Y=40 from matching a pointer at Y=400.
    std::string here = "X=" + std::to_string(at.x) + "\nY=" + std::to_string(at.y) + "\n";
    if (where && where->rfind(here, 0) == 0) return;
    runTool({KIV_XDOTOOL, "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)}, env());
}

void XSession::click(Point at) const {
    moveTo(at);
    runTool({KIV_XDOTOOL, "click", "1"}, env());
}

void XSession::wheelDown(Point at, int notches) const {
    moveTo(at);
    // X reports a wheel notch towards the user as a click of button 5.
    runTool({KIV_XDOTOOL, "click", "--repeat", std::to_string(notches), "5"}, env());
}

void XSession::drag(Point from, Point to) const {
    moveTo(from);
    runTool({KIV_XDOTOOL, "mousedown", "1"}, env());
    // Moves in quarters so that the window sees motion while the button is held: from x 10 to 110
    // the stops are 35, 60, 85 and 110. Multiplying before dividing makes the last stop exactly
    // `to`.
    for (int step = 1; step <= 4; ++step)
        moveTo({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
    runTool({KIV_XDOTOOL, "mouseup", "1"}, env());
}

void XSession::doubleClick(Point at) const {
    moveTo(at);
    // One command sends both clicks, so the gap stays near 80 ms and does not grow by the start of
    // a second process.
    runTool({KIV_XDOTOOL, "click", "--repeat", "2", "--delay", "80", "1"}, env());
}

void XSession::typeText(Point over, const std::string& text) const {
    moveTo(over);
    runTool({KIV_XDOTOOL, "type", "--delay", "30", text}, env());
}

void XSession::key(Point over, const std::string& keys) const {
    moveTo(over);
    runTool({KIV_XDOTOOL, "key", keys}, env());
}

void XSession::close(unsigned long window) const {
    Display* x = XOpenDisplay(display_.c_str());
    if (!x) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(x, window, False, NoEventMask, &e);
    XFlush(x);
    XCloseDisplay(x);
}

std::string XSession::screenshot(const std::string& name) const {
    std::filesystem::create_directories(KIV_GUI_ARTEFACTS);
    std::string file = std::string(KIV_GUI_ARTEFACTS) + "/" + name + ".png";
    // The path is returned whether or not the capture succeeded.
    runTool({KIV_IMPORT, "-display", display_, "-window", "root", file});
    return file;
}

}  // namespace kiv::guitest
