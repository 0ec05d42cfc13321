/*
 * Starts programs and batch files and reports each start and end to optional hooks shared by the
 * process. Each start goes through one preparation step, which looks the program up, checks the
 * working folder and gives either a child ready to spawn or a status already known. Waiting calls
 * spawn the child and wait at once; startProgram hands back an object that owns the child until it
 * is waited for. Commands inside a batch file come back through the same route, one level deeper.
 */
#include "platform/process.h"

#include "platform/batch_runner.h"
#include "platform/child_process.h"
#include "platform/program_lookup.h"
#include "platform/win_path.h"

#include <sys/stat.h>

#include <optional>
#include <utility>

namespace kiv::platform {
namespace {

// A batch file that runs itself, directly or not, stops here.
constexpr int kMaxBatchDepth = 16;

ProcessHooks& hooks() {
    static ProcessHooks h;
    return h;
}

bool isFolder(const std::filesystem::path& host) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as one.
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int runProgramIn(std::string_view program, std::string_view commandText, const RunOptions& options,
                 const OutputFile& output, std::string_view lookupFolder, int batchDepth);

// A start as far as its child: the child to start, or the status the start
// already has (a batch file run whole, a start that failed).
struct Prepared {
    // When empty, status is the result of the start; its -1 stands for a start that failed.
    std::optional<detail::ChildStart> child;
    int status = -1;
};

Prepared prepare(std::string_view program, std::string_view commandText, const RunOptions& options,
                 const OutputFile& output, std::string_view lookupFolder, int batchDepth) {
    auto found = detail::lookUpProgram(program, lookupFolder, !lookupFolder.empty());
    if (!found) return {};
    std::string folder = options.folder.empty() ? currentFolder() : absoluteWindowsPath(options.folder);
    std::filesystem::path hostFolder = toHost(folder);
    // Checked for batch files and programs alike, and for the current folder when the options name
    // none.
    if (!isFolder(hostFolder)) return {};
    if (found->batch) {
        // A start from outside has depth 0, so sixteen nested batch files run, at depths 0 to 15,
        // and the next one gives -1.
        if (batchDepth >= kMaxBatchDepth) return {};
        // The batch file runs to its end inside this expression, so even startProgram returns only
        // after it has finished. Its commands are split and looked up from the batch file's
        // working folder, and the callback refers to locals of this call, so it must not be kept
        // after it.
        return {.child = std::nullopt,
                .status = detail::runBatchFile(
                    toWindows(found->host), options, output, folder,
                    [&](std::string_view command, const RunOptions& o, const OutputFile& out) {
                        CommandLine line = detail::splitCommandLineIn(command, folder, true);
                        return runProgramIn(line.program, line.arguments, o, out, folder, batchDepth + 1);
                    })};
    }
    detail::ChildStart s;
    s.executable = found->host;
    s.argv0 = found->name;
    s.commandText = std::string(commandText);
    // Left empty when the options name no folder, although the current one was checked above.
    s.folder = options.folder.empty() ? std::filesystem::path{} : hostFolder;
    s.input = options.input;
    s.timeLimitSeconds = options.timeLimitSeconds;
    if (!output.path.empty()) {
        s.output = toHost(output.path);
        // An output path with no host path fails the start before a child exists.
        if (s.output.empty()) return {};
        s.appendOutput = output.append;
    }
    return {.child = std::move(s)};
}

int runProgramIn(std::string_view program, std::string_view commandText, const RunOptions& options,
                 const OutputFile& output, std::string_view lookupFolder, int batchDepth) {
    std::string prog(program), text(commandText);
    // Called before the look-up, so a program that is not found is announced as well, and its end
    // is then reported with -1.
    if (hooks().started) hooks().started(prog, text, options.folder, options.windowStyle);
    Prepared start = prepare(program, commandText, options, output, lookupFolder, batchDepth);
    int status = start.child ? detail::spawnAndWait(*start.child) : start.status;
    if (hooks().ended) hooks().ended(prog, status);
    return status;
}

}  // namespace

std::string resolveProgram(std::string_view program) {
    auto found = detail::lookUpProgram(program);
    return found ? found->host.string() : std::string{};
}

int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options) {
    return runProgramIn(program, commandText, options, OutputFile{}, {}, 0);
}

int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options,
               const OutputFile& output) {
    return runProgramIn(program, commandText, options, output, {}, 0);
}

CommandLine splitCommandLine(std::string_view commandLine) {
    return detail::splitCommandLineIn(commandLine, {}, false);
}

int runCommandLine(std::string_view commandLine, const RunOptions& options) {
    CommandLine line = splitCommandLine(commandLine);
    return runAndWait(line.program, line.arguments, options);
}

RunningProgram startProgram(std::string_view program, std::string_view commandText, const RunOptions& options) {
    std::string prog(program), text(commandText);
    if (hooks().started) hooks().started(prog, text, options.folder, options.windowStyle);
    Prepared start = prepare(program, commandText, options, OutputFile{}, {}, 0);
    // Without a child the object carries the known status, which wait then returns: that of a
    // finished batch file, or -1.
    if (!start.child) return RunningProgram(std::move(prog), -1, start.status, 0);
    return RunningProgram(std::move(prog), detail::spawnChild(*start.child), -1, start.child->timeLimitSeconds);
}

RunningProgram::RunningProgram(std::string program, pid_t pid, int status, int timeLimitSeconds)
    : program_(std::move(program)), pid_(pid), status_(status), timeLimitSeconds_(timeLimitSeconds) {}

// The source is left with no child and marked as waited for, so its destructor does nothing and
// the child is waited for by one owner only.
RunningProgram::RunningProgram(RunningProgram&& other) noexcept
    : program_(std::move(other.program_)),
      pid_(std::exchange(other.pid_, -1)),
      status_(other.status_),
      timeLimitSeconds_(other.timeLimitSeconds_),
      waited_(std::exchange(other.waited_, true)) {}

RunningProgram::~RunningProgram() {
    // A child nobody waited for is waited for here, so destroying the object can block; the ended
    // hook is not called on this path.
    if (!waited_ && pid_ >= 0) detail::waitForStatus(pid_, timeLimitSeconds_);
}

int RunningProgram::wait() {
    // A second call returns the kept status, so the child is not waited for twice and the ended
    // hook runs once.
    if (waited_) return status_;
    waited_ = true;
    if (pid_ >= 0) status_ = detail::waitForStatus(std::exchange(pid_, -1), timeLimitSeconds_);
    if (hooks().ended) hooks().ended(program_, status_);
    return status_;
}

void setProcessHooks(ProcessHooks h) { hooks() = std::move(h); }

}  // namespace kiv::platform
