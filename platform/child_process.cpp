#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <limits>
#include <thread>
#include <vector>

extern char** environ;

namespace kiv::platform::detail {
namespace {

// The input in an unnamed file, read from its start: the child reads it at its
// own pace and no pipe can block the caller or break on a child that stops reading.
int inputDescriptor(const std::string& input) {
    int fd = ::memfd_create("kiv-input", MFD_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t done = 0;
    while (done < input.size()) {
        ssize_t n = ::write(fd, input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Until the child has ended or the time is up, whichever comes first: the
// child's process descriptor is ready at its end, so its status is taken at once.
void awaitEndOrTime(int pidFd, std::chrono::steady_clock::duration left) {
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    if (pidFd < 0) {  // a kernel without process descriptors: look again shortly
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(ms, 10)));
        return;
    }
    struct pollfd ready {
        pidFd, POLLIN, 0
    };
    ::poll(&ready, 1, static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max())));
}

// Waits for the child's end; with a limit, a child still running when it has
// passed is killed (and reaped). False when no status of its own came back.
bool waitForChild(pid_t pid, int timeLimitSeconds, int& status) {
    if (timeLimitSeconds <= 0) {
        while (::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return false;
        return true;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));  // the C library's declaration is C++-unsafe
    bool ended = false, lost = false;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            ended = true;
            break;
        }
        if (done < 0 && errno != EINTR) {
            lost = true;
            break;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        awaitEndOrTime(pidFd, deadline - now);
    }
    if (pidFd >= 0) ::close(pidFd);
    if (ended || lost) return ended;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    return false;
}

}  // namespace

pid_t spawnChild(const ChildStart& s) {
    int outFd = -1;
    if (!s.output.empty()) {
        int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (s.appendOutput ? O_APPEND : O_TRUNC);
        outFd = ::open(s.output.c_str(), flags, 0666);
        if (outFd < 0) return -1;
    }
    int inFd = -1;
    if (!s.input.empty()) {
        inFd = inputDescriptor(s.input);
        if (inFd < 0) {
            if (outFd >= 0) ::close(outFd);
            return -1;
        }
    }
    // posix_spawn starts the child without copying the caller's page tables (a
    // big program pays for that at every fork); the actions run in the child
    // before the program: its input and output, only standard input, output and
    // error kept, its working folder. A failing action or exec is reported here.
    std::string executable = s.executable.string(), folder = s.folder.string();
    std::vector<char*> argv{const_cast<char*>(s.argv0.c_str()), const_cast<char*>(s.commandText.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    pid_t pid = -1;
    int failed = ::posix_spawn_file_actions_init(&actions);
    if (failed == 0) {
        if (outFd >= 0) failed = ::posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
        if (failed == 0 && inFd >= 0) failed = ::posix_spawn_file_actions_adddup2(&actions, inFd, STDIN_FILENO);
        if (failed == 0) failed = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        if (failed == 0 && !folder.empty()) failed = ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (failed == 0) failed = ::posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
    }
    if (outFd >= 0) ::close(outFd);
    if (inFd >= 0) ::close(inFd);
    return failed == 0 ? pid : -1;
}

int waitForStatus(pid_t pid, int timeLimitSeconds) {
    if (pid < 0) return -1;
    int status = 0;
    if (!waitForChild(pid, timeLimitSeconds, status)) return -1;
    if (!WIFEXITED(status)) return -1;
    int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}

int spawnAndWait(const ChildStart& s) { return waitForStatus(spawnChild(s), s.timeLimitSeconds); }

}  // namespace kiv::platform::detail
