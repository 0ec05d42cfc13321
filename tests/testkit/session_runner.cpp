/*
 * Runs a program from a temporary program folder as a child process, with an optional session
 * script, and gathers its exit status, peak memory and transcript. The constructor links the
 * regular files of the distribution folder into the program folder, where install and remove can
 * then swap single names. A run prepares its files and environment, forks, and polls until the
 * child ends or the deadline passes; the result is then judged by its transcript.
 */
#include "tests/testkit/session_runner.h"
#include "tests/testkit/fixtures.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace kiv::testkit {
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const fs::path& path) { return hostBytes(path); }

// The host path of a Windows path below C: of the program folder.
fs::path hostOf(const ProgramFolder& folder, const std::string& winPath) {
    // Drops the first three characters, the drive and its backslash, without checking the letter:
    // "C:\MUS\A.MUS" becomes MUS/A.MUS below the host folder of C:, and "C:\" that folder itself.
    std::string rest = winPath.size() > 3 ? winPath.substr(3) : std::string{};
    for (char& c : rest)
        if (c == '\\') c = '/';
    return folder.driveC() / rest;
}

// The test's environment (KIV_DRIVES, KIV_PLATFORM and KIV_CLOCK among it) without
// the session's own variables, and then these.
std::vector<std::string> childEnvironment(const std::vector<std::string>& set) {
    // The "=" belongs to each prefix, so that KIV_SESSION does not also match longer names.
    // Without this filter, a run with no script would inherit a script set outside.
    static const char* own[] = {"KIV_SESSION=", "KIV_TRANSCRIPT=", "KIV_SESSION_STATE="};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool skip = false;
        for (const char* o : own) skip = skip || std::strncmp(*e, o, std::strlen(o)) == 0;
        if (!skip) env.emplace_back(*e);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

}  // namespace

// The exit status takes no part in this; a test that cares about it checks status as well.
bool SessionResult::passed() const { return !timedOut && failure().empty(); }

std::string SessionResult::failure() const {
    for (const std::string& line : lines())
        if (line.rfind("FAILED", 0) == 0) return line;
    return {};
}

std::vector<std::string> SessionResult::lines() const {
    std::vector<std::string> result;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

fs::path testProgramsDir() { return KIV_TEST_PROGRAMS_DIR; }

SessionRunner::SessionRunner() : files_(folder_.root() / "session") {
    fs::create_directories(files_);
    for (const auto& entry : fs::directory_iterator(KIV_DIST_DIR)) {
        if (!entry.is_regular_file()) continue;
        // A relative target would be looked up from the link's own folder, hence the absolute
        // path.
        fs::create_symlink(fs::absolute(entry.path()), folder_.programFolder() / entry.path().filename());
    }
}

void SessionRunner::install(const fs::path& executable, const std::string& name) {
    // The constructor may have linked this name already, and create_symlink throws on an existing
    // one.
    remove(name);
    fs::create_symlink(fs::absolute(executable), folder_.programFolder() / name);
}

void SessionRunner::remove(const std::string& name) {
    std::error_code ec;
    fs::remove(folder_.programFolder() / name, ec);
}

void SessionRunner::setPlatformSettings(const std::string& text) { folder_.usePlatform(text); }

SessionResult SessionRunner::run(const std::string& program, const std::string& commandText,
                                 const std::optional<std::string>& script, const std::string& folder) {
    fs::path scriptFile = files_ / "script.txt", transcriptFile = files_ / "transcript.txt";
    // Emptied first, so that a program that writes nothing is not judged by the transcript of an
    // earlier run.
    writeFile(transcriptFile, "");
    std::vector<std::string> set = {"KIV_TRANSCRIPT=" + transcriptFile.string()};
    if (script) {
        writeFile(scriptFile, *script);
        set.push_back("KIV_SESSION=" + scriptFile.string());
    }
    // The strings and pointer lists that need memory are built before the fork. In the child,
    // allocating could hang if another thread held the heap's lock at that moment. The strings
    // must outlive envp, which points into them.
    std::vector<std::string> env = childEnvironment(set);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = (folder_.programFolder() / program).string();
    std::string argument = commandText;
    std::string workDir = hostOf(folder_, folder).string();

    SessionResult result;
    pid_t pid = ::fork();
    if (pid < 0) {
        result.status = -1;
        return result;
    }
    if (pid == 0) {
        ::setpgid(0, 0);  // the session's programs form one group, killed together on a timeout
        // A child that cannot enter its folder ends with 126, and one whose program cannot be
        // executed with 127; both reach the caller as ordinary exit statuses.
        if (::chdir(workDir.c_str()) != 0) ::_exit(126);
        // The command text is one argument, never split at spaces, and is passed even when empty.
        char* argv[] = {exe.data(), argument.data(), nullptr};
        ::execve(exe.c_str(), argv, envp.data());
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    rusage usage{};
    while (true) {
        // WNOHANG returns at once while the child still runs, which leaves room for the deadline
        // check; the sleep below keeps the loop from using a whole processor.
        pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        // The negative number reaches the whole group. The second kill covers a child that has not
        // yet formed its group, and the blocking wait then collects it so that no zombie stays
        // behind.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A timeout or an end by a signal gives -1, as a failed fork does.
    result.status = !result.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakMemoryKb = usage.ru_maxrss;
    result.transcript = readFile(transcriptFile);
    return result;
}

}  // namespace kiv::testkit
