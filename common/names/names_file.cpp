#include "common/names/names_file.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/ascii_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kiv::names {
namespace {

using kiv::platform::kInformation;
constexpr const char* kDeletedAfterView = "Names file will be deleted after view.";

struct Fault {
    std::string message;
    bool viewAndDelete = true;
    bool missingFile = false;
};

// The folder part of a name, its last "\\" included.
std::string_view folderOf(std::string_view name) { return name.substr(0, name.rfind('\\') + 1); }

// A box quotes at most the start of a line, however long the line is.
std::string lineStart(std::string_view text) {
    constexpr std::size_t kQuoted = 260;
    if (text.size() <= kQuoted) return std::string(text);
    return std::string(text.substr(0, kQuoted)) + "...";
}

bool onFloppy(std::string_view name) {
    std::string drive = upperCase(name.substr(0, 2));
    return drive == "A:" || drive == "B:";
}

// FileExists of the names of one read. The names mostly share a folder: it is
// resolved and opened once while they follow one another, and each name is
// then opened in it. A name of any other form is looked at through its path.
class Existence {
public:
    bool operator()(std::string_view name) {
        if (name.find("\\\\") != std::string::npos) return false;
        auto slash = name.rfind('\\');
        bool absolute =
            name.size() > 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' && name[2] == '\\';
        if (!absolute) return FileExists(name);
        std::string_view folder(name.data(), slash + 1);
        if (!open_ || folder != folder_) {
            folder_ = std::string(folder);
            open_.emplace(folder_);
        }
        return open_->readable(name.substr(slash + 1));
    }
    // The file on disk of the name just found to exist.
    std::optional<platform::FileIdentity> identity(std::string_view name) const {
        std::optional<platform::FileFacts> facts;
        auto slash = name.rfind('\\');
        if (open_ && slash != std::string_view::npos && name.substr(0, slash + 1) == folder_)
            facts = open_->lookedFacts(name.substr(slash + 1));
        else
            facts = platform::fileFacts(name);
        if (!facts) return std::nullopt;
        return facts->identity;
    }
    // After a box: the folder is resolved again at the next name.
    void forget() { open_.reset(); }
    // The folder opened last, handed over.
    void handOver(std::optional<platform::OpenFolder>& to) {
        to.reset();
        if (open_) to.emplace(std::move(*open_));
        open_.reset();
    }

private:
    std::string folder_;
    std::optional<platform::OpenFolder> open_;
};

class Reader {
public:
    Reader(NamesTable& table, const NamesReaderOptions& options) : t_(table), o_(options) {}

    // One line of the file; a fault ends the read. The line is looked at in
    // place: only the name stored is copied.
    std::optional<Fault> line(std::string_view raw) {
        std::string_view text = withoutTrailingBlanks(raw);
        if (o_.upperCase) {
            upper_.assign(text);
            for (char& c : upper_) c = platform::asciiUpperOf(c);
            text = upper_;
        }
        if (text.empty() || text.front() == ' ' || text.front() == '*') return std::nullopt;
        bool stored = true;
        std::string_view name = text;
        switch (o_.unterminated) {
            case Unterminated::CutLastTwo: {
                std::size_t cut = text.size() >= 2 ? text.size() - 2 : 0;
                t_.lastCut.assign(text.substr(cut));
                name = text.substr(0, cut);
                break;
            }
            case Unterminated::KeepWhole:
                // Taken as if it ended in " 1": the whole line is the name.
                if (text.ends_with(" 1"))
                    name = text.substr(0, text.size() - 2);
                else
                    warnUnterminated(text, " Hit enter to continue (Assumed correct).");
                break;
            case Unterminated::WarnAndSkip:
                if (text.ends_with(" 1")) {
                    name = text.substr(0, text.size() - 2);
                } else {
                    warnUnterminated(text, " Hit enter to continue.");
                    stored = false;
                }
                break;
        }
        if (stored) {
            // Every name counts, those of a file named before too.
            if (namesRead_++ >= kMaxNames) return Fault{std::string(kTooManyNames), false};
            t_.names.emplace_back(name);
            ++t_.count;
        }
        if (name.find('\\') == std::string_view::npos)
            return Fault{std::string("Invalid record format in ") + std::string(o_.label) + "." + kCrLf +
                         "Name must have a path prefix:" + kCrLf + lineStart(name) + kCrLf + kDeletedAfterView};
        if (auto f = checkFolder(folderOf(name))) return f;
        // A line left out of the selection names no file to test.
        if (!stored) return std::nullopt;
        if (!exists_(name)) return missingFile(name);
        if (isRepeat(name)) return std::nullopt;
        if (name.size() > t_.longestName.size()) t_.longestName.assign(name);
        return std::nullopt;
    }

    // The files named twice, as a box tells them (the first few); empty when none is.
    std::string repeatsText() const {
        constexpr std::size_t kShown = 10;
        if (repeats_.empty()) return {};
        std::string m = "These files are named twice in " + std::string(o_.label) + ":";
        for (std::size_t i = 0; i < repeats_.size() && i < kShown; ++i)
            m += kCrLf + repeats_[i].first + kCrLf + "  and " + repeats_[i].second;
        if (repeats_.size() > kShown)
            m += std::string(kCrLf) + "and " + std::to_string(repeats_.size() - kShown) + " more";
        return m + kCrLf + "Each is processed once.";
    }

    void handOverFolder(std::optional<platform::OpenFolder>& to) { exists_.handOver(to); }

private:
    void warnUnterminated(std::string_view text, const char* ending) {
        exists_.forget();
        platform::inform("Filename [" + lineStart(text) + "] in " + std::string(o_.label) + " not terminated by ' 1'." +
                         ending);
    }

    std::optional<Fault> checkFolder(std::string_view folder) {
        // The first name sets the folder that every later one must share.
        if (t_.count == 1 || (t_.count == 0 && !o_.folderFromFirstNameOnly)) {
            t_.commonFolder.assign(folder);
            return std::nullopt;
        }
        // Before the first name (folderFromFirstNameOnly) there is no common folder yet.
        const std::string_view common = t_.count == 0 ? std::string_view() : std::string_view(t_.commonFolder);
        if (o_.sameFolderPurpose.empty() || folder == common) return std::nullopt;
        std::string m = "Names in " + std::string(o_.label) + " do not all have the same path prefix." + kCrLf +
                        std::string(o_.sameFolderPurpose) + kCrLf;
        if (o_.showComparedFolders)
            m += "Compared names are: " + lineStart(common) + kCrLf + "And: " + lineStart(folder) + kCrLf + kCrLf;
        return Fault{m + kDeletedAfterView};
    }

    Fault missingFile(std::string_view name) const {
        if (onFloppy(name))
            return Fault{"Name in names file [" + lineStart(name) + "] refers to non-existing or unaccessable file" +
                             kCrLf + "Define a new names file by music file selection.",
                         o_.floppyViewAndDelete, true};
        return Fault{"Name in Names file [" + lineStart(name) + "] refers to non-existing or unaccessable file" +
                         kCrLf + kDeletedAfterView,
                     true, true};
    }

    // A name of a file that an earlier name reaches (another spelling, a link)
    // leaves the selection: the file is processed once, never rewritten and then read again.
    bool isRepeat(std::string_view name) {
        auto identity = exists_.identity(name);
        if (!identity) return false;
        std::size_t index = static_cast<std::size_t>(t_.count - 1);
        auto [at, fresh] = seen_.try_emplace(*identity, index);
        if (fresh) return false;
        repeats_.emplace_back(t_.names[at->second], std::string(name));
        t_.names.pop_back();
        --t_.count;
        return true;
    }

    NamesTable& t_;
    const NamesReaderOptions& o_;
    Existence exists_;
    int namesRead_ = 0;
    std::map<platform::FileIdentity, std::size_t> seen_;
    std::vector<std::pair<std::string, std::string>> repeats_;  // the name kept, the name left out
    std::string upper_;                                         // the line in upper case, where the row asks for it
};

}  // namespace

void LoadNamesTable(NamesTable& table, std::string_view path, const NamesReaderOptions& options,
                    const ViewNamesFile& view, std::optional<platform::OpenFolder>* keptFolder) {
    table.valid = false;
    table.count = 0;
    table.names.clear();
    table.separatorText.clear();
    if (options.resetLongestName) table.longestName.clear();
    bool tooBig = false;
    auto lines = platform::readLines(path, &tooBig);
    if (tooBig)
        platform::msgBox(std::string(options.label) + " " + std::string(path) +
                             " is far larger than a names file can be: it is taken as damaged and selects nothing.",
                         kInformation);
    if (!lines) return;
    Reader reader(table, options);
    for (const std::string& line : *lines) {
        if (auto fault = reader.line(line)) {
            platform::msgBox(fault->message, kInformation);
            if (fault->viewAndDelete) {
                if (view) view(std::string(path));
                if (options.deleteFaulty && !platform::removeFile(path) && options.reportFailedDelete &&
                    fault->missingFile)
                    platform::msgBox(std::string(path) + kCrLf + "File note deleted, Error = " +
                                     (platform::fileExists(path) ? "Path/File access error" : "File not found"));
            }
            table.count = 0;
            return;
        }
    }
    table.valid = table.count > 0;
    if (std::string repeats = reader.repeatsText(); !repeats.empty()) platform::msgBox(repeats, kInformation);
    if (table.valid && keptFolder) reader.handOverFolder(*keptFolder);
    if (table.valid && options.sortAfterRead) sortNames(table);
}

void sortNames(NamesTable& table) { std::stable_sort(table.names.begin(), table.names.begin() + table.count); }

}  // namespace kiv::names
