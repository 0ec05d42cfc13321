/*
 * Runs Ghostscript as a child process and hands back whether it succeeded, with its messages or
 * with the bytes an output device wrote. The calls meet in runGhostscript, which joins both output
 * streams in one pipe and waits for gs to end. The text and pixel calls add a temporary output
 * file that is read back and removed, and the byte call first puts its input into a temporary
 * file. The calls share no state of their own.
 */
#include "tests/testkit/postscript.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace kiv::testkit {
namespace fs = std::filesystem;

namespace {

// Reads all of a pipe's end.
std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        // A read broken off by a signal is tried again; another error ends the loop, and the text
        // so far is kept.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

}  // namespace

namespace {

// Runs gs with the arguments (the file named as one argument, no shell); what it
// wrote to its output and error streams.
Rendering runGhostscript(std::vector<std::string> args) {
    Rendering r;
    int out[2];
    if (::pipe(out) != 0) return {false, "no pipe"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"});
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = ::posix_spawnp(&pid, "gs", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {false, "Ghostscript (gs) did not start: install it (scripts/install-deps.sh)"};
    }
    // The parent closed its write end above, or this read would never see the end of the pipe.
    // Reading comes before waitpid because gs would block on a full pipe while the parent waited
    // for it.
    r.output = drain(out[0]);
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.output.find("Error:") == std::string::npos;
    return r;
}

// What a device of gs wrote for the file into an output file; empty when gs failed.
std::string deviceOutput(const fs::path& file, const std::string& device, std::vector<std::string> options = {}) {
    std::string templ = (fs::temp_directory_path() / "kivgs-XXXXXX").string();
    int fd = ::mkstemp(templ.data());
    if (fd < 0) return {};
    ::close(fd);
    // The file goes last, since gs applies switches in order: for pgmraw the arguments are device,
    // output file, -r36, then the file.
    options.insert(options.begin(), {"-sDEVICE=" + device, "-sOutputFile=" + templ});
    options.push_back(file.string());
    Rendering r = runGhostscript(std::move(options));
    std::ifstream in(templ, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove(templ, ec);
    return r.ok ? bytes : std::string();
}

}  // namespace

Rendering renderPostScript(const fs::path& file) { return runGhostscript({"-sDEVICE=nullpage", file.string()}); }

std::string printedText(const fs::path& file) { return deviceOutput(file, "txtwrite"); }

std::string printedPixels(const fs::path& file) { return deviceOutput(file, "pgmraw", {"-r36"}); }

Rendering renderPostScriptBytes(const std::string& bytes) {
    std::string templ = (fs::temp_directory_path() / "kivps-XXXXXX").string();
    int fd = ::mkstemp(templ.data());
    if (fd < 0) return {false, "no temporary file"};
    ::close(fd);
    std::ofstream(templ, std::ios::binary) << bytes;
    Rendering r = renderPostScript(templ);
    std::error_code ec;
    fs::remove(templ, ec);
    return r;
}

}  // namespace kiv::testkit
