#include "tests/testkit/postscript.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

}  // namespace

Rendering renderPostScript(const fs::path& file) {
    Rendering r;
    int out[2];
    if (::pipe(out) != 0) return {false, "no pipe"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file.string()};
    std::vector<char*> argv;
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
    r.output = drain(out[0]);
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.output.find("Error:") == std::string::npos;
    return r;
}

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
