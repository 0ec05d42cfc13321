/*
 * Finds a desktop editor, starts it on a host file and blocks until it ends. openInEditor and
 * openHelp differ only in how they get the file from the command text; both end in openHostFile,
 * which searches the given path variable and spawns what it finds. An empty path is passed on as
 * "no file", and the editor then starts without one.
 */
#include "platform/host_editor/host_editor.h"

#include "platform/ascii_text.h"

#include "platform/win_path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kiv::platform::hosteditor {
namespace {

bool isExecutable(const std::filesystem::path& file) {
    struct stat st {};
    // stat follows links, so a link to an editor counts; a folder, which may also have the execute
    // bit, does not.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

const std::vector<Editor>& knownEditors() {
    // clang-format off
    static const std::vector<Editor> editors = {
        {"gedit", {"--wait"}},
        {"gnome-text-editor", {"--standalone"}},
        {"mousepad", {"--disable-server"}},
        {"pluma", {}},
        {"xed", {}},
        {"kate", {"--block"}},
        {"kwrite", {}},
        {"featherpad", {"--standalone"}},
        {"leafpad", {}},
        {"xedit", {}},
    };
    // clang-format on
    return editors;
}

std::optional<FoundEditor> findEditor(std::string_view pathVariable) {
    // Editors outside, folders inside: an editor early in the list wins even from the last folder.
    for (const Editor& editor : knownEditors()) {
        for (size_t at = 0; at <= pathVariable.size();) {
            // The last folder has no ':' after it, so the end is held to the text's size; the next
            // start then lies past it and ends the loop.
            size_t end = std::min(pathVariable.find(':', at), pathVariable.size());
            std::string_view folder = pathVariable.substr(at, end - at);
            at = end + 1;
            if (folder.empty()) continue;
            std::filesystem::path candidate = std::filesystem::path(folder) / editor.program;
            // The pointer stays valid because the list is static.
            if (isExecutable(candidate)) return FoundEditor{candidate, &editor};
        }
    }
    return std::nullopt;
}

std::string fileOfCommandText(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    // Quotes go only as a pair around the whole text; the size test keeps a lone quote from
    // counting as both.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

int openInEditor(std::string_view commandText, std::string_view pathVariable) {
    std::string file = fileOfCommandText(commandText);
    return openHostFile(file.empty() ? std::filesystem::path() : toHost(file), pathVariable);
}

int openHostFile(const std::filesystem::path& file, std::string_view pathVariable) {
    std::optional<FoundEditor> found = findEditor(pathVariable);
    if (!found) return -1;
    std::vector<std::string> arguments{found->editor->program};
    for (const std::string& a : found->editor->waitArguments) arguments.push_back(a);
    if (!file.empty()) arguments.push_back(file.string());
    // The pointers lead into the strings of `arguments`, so that vector must be complete first:
    // growing it later could move them.
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno. The program runs with this
    // process's environment.
    if (::posix_spawn(&pid, found->executable.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the editor is still open, so only other errors
        // give up.
        if (errno != EINTR) return -1;
    }
    // An editor ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// A help file we can show as it is: plain text, not a Windows help file ("?_").
bool textHelpFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(2, '\0');
    in.read(head.data(), 2);
    // Fewer than two bytes cannot hold the mark, so an empty help file counts as text.
    return in.gcount() < 2 || head != "?_";
}

bool endsWithHlp(std::string_view word) {
    if (word.size() < 4) return false;
    std::string tail(word.substr(word.size() - 4));
    for (char& c : tail) c = platform::asciiUpperOf(c);
    return tail == ".HLP";
}

}  // namespace

std::filesystem::path helpFileOf(std::string_view commandText, const std::filesystem::path& folder) {
    // The last word, or the last text in double quotes.
    std::string text = fileOfCommandText(commandText), word;
    // For -k Keyword "C:\My Help\Sheet.hlp" the search back from the closing quote finds the
    // opening one, and the blank in the folder name survives. Without an opening quote the word
    // starts at the beginning.
    if (!text.empty() && text.back() == '"') {
        size_t open = text.size() >= 2 ? text.rfind('"', text.size() - 2) : std::string::npos;
        size_t from = open == std::string::npos ? 0 : open + 1;
        word = text.substr(from, text.size() - 1 - from);
    } else {
        size_t blank = text.find_last_of(' ');
        word = blank == std::string::npos ? text : text.substr(blank + 1);
    }
    if (endsWithHlp(word)) {
        // A colon or backslash marks a Windows path, which goes through the drive map; a bare name
        // is looked up in `folder`.
        std::filesystem::path named = word.find_first_of(":\\") != std::string::npos ? toHost(word) : folder / word;
        std::error_code ec;
        // With the error code given, a path that cannot be examined counts as no file instead of
        // throwing.
        if (std::filesystem::is_regular_file(named, ec) && textHelpFile(named)) return named;
    }
    std::filesystem::path suite = folder / "KIVCNTRL.HLP";
    std::error_code ec;
    return std::filesystem::is_regular_file(suite, ec) ? suite : std::filesystem::path();
}

int openHelp(std::string_view commandText, const std::filesystem::path& folder, std::string_view pathVariable) {
    return openHostFile(helpFileOf(commandText, folder), pathVariable);
}

}  // namespace kiv::platform::hosteditor
