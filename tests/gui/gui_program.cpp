/*
 * Starts one program in a child process and learns what it shows by polling a layout file that the
 * program writes. The constructor prepares environment and arguments, then forks; the program name
 * and the layout folder are all that later calls need to find a report. Each query reads the file
 * afresh and parses it line by line, so nothing is cached except the exit status. That status and
 * the process id together decide whether the destructor still has something to kill.
 */
#include "tests/gui/gui_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kiv::guitest {
namespace fs = std::filesystem;

namespace {

// An ampersand marks the next character and is dropped, a doubled one stands for itself, and a
// lone one at the end vanishes: "E&xit" gives "Exit", "A && B" gives "A & B".
std::string withoutAccessKeys(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

// A line such as control frmA.cmdOK Button 10 20 80 25 "OK" is split at its first quote. The last
// four words before it are the rectangle, the first is the entry's word, and what remains is the
// name, with the kind last for controls. Anything malformed gives nullopt.
std::optional<Shown> parseLine(const std::string& line) {
    size_t quote = line.find('"');
    // The search comes first, so back() is not reached on an empty line. The size check refuses a
    // line whose only quote is both opening and closing.
    if (quote == std::string::npos || line.back() != '"' || line.size() < quote + 2) return std::nullopt;
    std::istringstream in(line.substr(0, quote));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // One word and four numbers are the least; dialogs have no name in between.
    if (words.size() < 5) return std::nullopt;
    Shown s;
    s.word = words[0];
    size_t n = words.size();
    try {
        s.x = std::stoi(words[n - 4]);
        s.y = std::stoi(words[n - 3]);
        s.width = std::stoi(words[n - 2]);
        s.height = std::stoi(words[n - 1]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<std::string> middle(words.begin() + 1, words.end() - 4);
    if (s.word == "control" && !middle.empty()) {
        s.kind = middle.back();
        middle.pop_back();
    }
    // A tab's name holds a space, as in "frmX.tabs 2", so the words are joined again.
    for (const std::string& m : middle) s.name += (s.name.empty() ? "" : " ") + m;
    std::string inner = line.substr(quote + 1, line.size() - quote - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        s.caption += inner[i];
        // Quotes inside a caption are doubled in the report; skipping the second restores one.
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return s;
}

}  // namespace

std::vector<Shown> readLayout(const fs::path& folder, const std::string& program) {
    std::vector<Shown> layout;
    std::ifstream in(folder / (program + ".layout"), std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (auto s = parseLine(line)) layout.push_back(*s);
    return layout;
}

std::optional<Shown> findShown(const std::vector<Shown>& layout, const std::string& word, const std::string& caption) {
    for (const Shown& s : layout)
        if (s.word == word && withoutAccessKeys(s.caption) == caption) return s;
    return std::nullopt;
}

GuiProgram::GuiProgram(const XSession& x, testkit::SessionRunner& runner, const std::string& program,
                       const std::string& commandText, const fs::path& errors)
    : program_(program), layoutFolder_(runner.folder().root() / "layout") {
    fs::create_directories(layoutFolder_);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        static const char* replaced[] = {
            "DISPLAY=", "KIV_SESSION=", "KIV_TRANSCRIPT=", "KIV_SESSION_STATE=", "KIV_GUI_LAYOUT="};
        bool skip = false;
        // Each prefix ends in "=", so "KIV_SESSION=" does not match KIV_SESSION_STATE. Other
        // variables, KIV_GUI_FIT among them, pass through to the program.
        for (const char* r : replaced) skip = skip || std::strncmp(*e, r, std::strlen(r)) == 0;
        if (!skip) env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + x.display());
    env.push_back("KIV_GUI_LAYOUT=" + layoutFolder_.string());
    std::string exe = (runner.folder().programFolder() / program).string();
    std::string folder = runner.folder().programFolder().string();
    std::string argument = commandText;
    std::string errorFile = errors.string();
    std::vector<char*> envp;
    // These pointers lead into env, which must not change from here until execve.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setpgid(0, 0);  // the program and its children: killed together if the test fails
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        if (!errorFile.empty()) {
            int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The chdir has already happened, so a relative error path is taken from the program
            // folder.
            if (fd < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
            ::close(fd);
        }
        char* argv[] = {exe.data(), argument.data(), nullptr};
        ::execve(exe.c_str(), argv, envp.data());
        ::_exit(127);
    }
}

GuiProgram::~GuiProgram() {
    // A failed fork leaves -1, and kill with -1 would signal every process it may reach. A known
    // status means the child is already reaped and its number may belong to another process.
    if (pid_ <= 0 || status_) return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::optional<int> GuiProgram::exitStatus(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so the stored status answers later calls.
    if (status_ || pid_ <= 0) return status_;
    eventually(
        [&] {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
            // A program ended by a signal reports -1, which no normal exit status equals; a
            // timeout leaves the result empty.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        },
        timeout);
    return status_;
}

std::optional<Shown> GuiProgram::waitFor(const std::string& word, const std::string& caption,
                                         const std::string& name) const {
    std::optional<Shown> found;
    eventually([&] {
        found = findShown(layout(name.empty() ? program_ : name), word, caption);
        return found.has_value();
    });
    return found;
}

}  // namespace kiv::guitest

namespace kiv::guitest {

std::optional<Shown> GuiProgram::waitForForm(const std::string& name) const {
    std::optional<Shown> found;
    eventually([&] {
        for (const Shown& s : layout(name.empty() ? program_ : name))
            if (s.word == "form") found = s;
        return found.has_value();
    });
    return found;
}

}  // namespace kiv::guitest
