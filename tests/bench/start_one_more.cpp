// The floor of a start that has to run one more program and wait for it: this
// process starts, starts /bin/true, waits for its end and ends with its status.
// Linked as /bin/true is (the shared C library only, no C++ runtime), so that
// each of the two starts costs what starting any process costs on this host.
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int main() {
    char program[] = "/bin/true";
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return 127;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 127;
    return WEXITSTATUS(status);
}
