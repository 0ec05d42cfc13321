// Starts the program of the build's program folder named as this one was
// started (the file name of argv[0]) as a child of this small process, and
// appends the child's peak resident size in kilobytes (its own, or that of a
// child it waited for) as a line to the file named by KIV_PEAK_FILE.
// A process started from a big one counts the big one's peak as its own from its
// exec on (fork and vfork alike), so the benchmarks start a run's programs
// through this one to read the programs' own peaks.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int, char** argv) {
    const char* slash = std::strrchr(argv[0], '/');
    std::string program = std::string(KIV_DIST_DIR) + "/" + (slash ? slash + 1 : argv[0]);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(program.c_str(), argv);
        ::_exit(127);
    }
    int status = 0;
    rusage use{};
    if (pid < 0 || ::wait4(pid, &status, 0, &use) != pid) return 127;
    if (const char* file = std::getenv("KIV_PEAK_FILE"))
        if (std::FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "%ld\n", use.ru_maxrss);
            std::fclose(out);
        }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
