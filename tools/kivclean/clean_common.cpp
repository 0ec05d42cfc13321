#include "clean_common.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/settings/project_options.h"
#include "common/strings.h"
#include "common/tools/platform_probe.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/folder_names.h"
#include "platform/folder_walk.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <sys/stat.h>
#include <filesystem>

namespace kivclean {
namespace platform = kiv::platform;

std::optional<Stamp> fileStamp(std::string_view path) {
    auto modified = platform::modifiedTime(path);
    if (!modified) return std::nullopt;
    return stampOf(*modified);
}

Stamp stampOf(std::int64_t modified) {
    // No zone is more than a day from UTC: a moment two days from the epoch is never on its local date.
    constexpr std::int64_t kTwoDays = 2 * 86400;
    if (modified > kTwoDays || modified < -kTwoDays) return modified;
    platform::LocalDateTime t = platform::localDateTime(modified);
    if (t.year == 1970 && t.month == 1 && t.day == 1) return 0;
    return modified;
}

std::string stampText(Stamp stamp) {
    if (stamp == 0) return "00:00:00";
    platform::LocalDateTime t = platform::localDateTime(stamp);
    return kiv::dateText(t) + " " + kiv::timeText(t);
}

std::string justName(std::string_view path) {
    auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string justDrive(std::string_view path) { return std::string(path.substr(0, 2)); }

namespace {

// The host name of one component in a host folder: the exact spelling first,
// then ignoring case from the folder's kept names.
std::optional<std::string> storedName(const std::filesystem::path& folder, std::string_view part) {
    if (part == "." || part == ".." || part.find('/') != std::string_view::npos) return std::nullopt;
    std::string spelt = platform::hostNameOf(part);
    struct stat st {};
    if (::lstat((folder / spelt).c_str(), &st) == 0) return spelt;
    return platform::caseInsensitiveMatch(folder, part);
}

}  // namespace

namespace {

// The components of `path` from `at` on, each as stored in the host folder that
// the ones before it reach, appended to `host` and `result`; false when one is
// missing. An empty component ends the spelling.
bool spellFrom(std::string_view path, std::size_t at, std::filesystem::path& host, std::string& result) {
    while (at <= path.size()) {
        auto slash = path.find('\\', at);
        std::string_view part = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (part.empty()) break;
        auto name = storedName(host, part);
        if (!name) return false;
        host /= *name;
        result += '\\';
        result += platform::windowsNameOfHost(*name);
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return true;
}

struct Spelling {
    std::filesystem::path host;
    std::string windows;
};

std::optional<Spelling> spelt(std::string_view path) {
    if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return std::nullopt;
    auto root = platform::driveMap().root(path[0]);
    if (!root) return std::nullopt;
    Spelling s{*root, std::string(path.substr(0, 2))};
    if (!spellFrom(path, 3, s.host, s.windows)) return std::nullopt;
    return s;
}

ListedFile listedAs(std::string_view path, std::string spelling) {
    ListedFile f;
    f.path = std::move(spelling);
    if (f.path.empty()) f.path = std::string(path);
    // A listed file that cannot be read keeps the zero date and length 0.
    if (auto facts = platform::fileFacts(f.path)) {
        f.stamp = stampOf(facts->modified);
        f.length = facts->size;
        f.identity = facts->identity;
    }
    return f;
}

}  // namespace

std::string ExactCasePath(std::string_view path) {
    auto s = spelt(path);
    return s ? s->windows : std::string();
}

ListedFile listedFile(std::string_view path) { return listedAs(path, ExactCasePath(path)); }

namespace {

// The listed names of one spelt folder: the folder is opened and its names read
// once, and each name then costs one look at its file.
class ListedFolder {
public:
    ListedFolder(const Spelling& folder, std::optional<platform::OpenFolder>* kept)
        : folder_(folder), open_(openedOrKept(folder, kept)) {
        // The open folder answers for the paths only where the spelt path reaches it.
        direct_ = open_.host() == folder_.host;
    }
    ListedFile entry(std::string_view path, std::string_view name) {
        if (!direct_) {
            Spelling s = folder_;
            return listedAs(path, spellFrom(path, path.size() - name.size(), s.host, s.windows) ? std::move(s.windows)
                                                                                                : std::string());
        }
        if (name == "." || name == ".." || name.find('/') != std::string_view::npos) return listedAs(path, {});
        auto stored = open_.storedName(name);
        if (!stored) return listedAs(path, {});
        ListedFile f;
        std::string windows = platform::windowsNameOfHost(*stored);
        f.path = folder_.windows + "\\" + windows;
        if (auto facts = open_.lookedFacts(windows)) {
            f.stamp = stampOf(facts->modified);
            f.length = facts->size;
            f.identity = facts->identity;
        }
        return f;
    }

private:
    // A folder already open serves where it is this folder on the host.
    static platform::OpenFolder openedOrKept(const Spelling& folder, std::optional<platform::OpenFolder>* kept) {
        if (!kept || !*kept || (*kept)->host() != folder.host) return platform::OpenFolder(folder.windows + "\\");
        platform::OpenFolder open(std::move(**kept));
        kept->reset();
        return open;
    }

    const Spelling& folder_;
    platform::OpenFolder open_;
    bool direct_ = false;
};

}  // namespace

std::vector<ListedFile> listedFiles(const std::vector<std::string>& paths,
                                    std::optional<platform::OpenFolder>* keptFolder) {
    // The names of a list mostly share their folder: it is spelt and read once for all of them.
    std::string folder;
    std::optional<Spelling> folderSpelt;
    std::optional<ListedFolder> listedFolder;
    std::vector<ListedFile> files;
    files.reserve(paths.size());
    for (const std::string& path : paths) {
        auto slash = path.rfind('\\');
        // A folder of whole components ("C:\\A\\B") and a name after it; any other path is spelt whole.
        bool plain = path.size() > 3 && path[1] == ':' && path[2] == '\\' && slash != std::string::npos && slash > 3 &&
                     slash + 1 < path.size() && path.find("\\\\", 2) > slash;
        if (!plain) {
            files.push_back(listedFile(path));
            continue;
        }
        std::string_view in(path.data(), slash);
        if (in != folder) {
            folder = std::string(in);
            listedFolder.reset();
            folderSpelt = spelt(in);
            if (folderSpelt) listedFolder.emplace(*folderSpelt, keptFolder);
        }
        if (!listedFolder) {
            files.push_back(listedAs(path, {}));
            continue;
        }
        files.push_back(listedFolder->entry(path, std::string_view(path).substr(slash + 1)));
    }
    return files;
}

std::string inStart(const CleanState& state, std::string_view name) { return kiv::inFolder(state.startFolder, name); }

bool writeWorkFile(std::string_view path, const std::vector<std::string>& lines) {
    return writeWorkText(path, platform::joinLines(lines));
}

bool writeWorkText(std::string_view path, std::string_view text) { return platform::replaceFileUnsynced(path, text); }

void removeWorkFiles(const CleanState& state) {
    platform::removeFile(inStart(state, kFolderList));
    platform::removeFile(inStart(state, kControlFile));
}

void getMasterProfile(CleanState& state) {
    kiv::settings::ProjectOptionsReading reading = kiv::settings::kMasterProfileReading;
    reading.openFailure = kiv::settings::failedOpen("Failed reading KIV project profile:\r\n{path}");
    kiv::settings::ProjectOptionValues values;
    kiv::settings::readProjectOptionValues(inStart(state, "KIVPROJ.PRO"), values, reading);
    state.musicFolder = values.musicFolder;
    state.suffix = values.preferredSuffix;
}

void GetOs(CleanState& state) {
    static constexpr kiv::tools::GetOsOptions kOptions{kiv::launch::viaShell(kiv::launch::kSwitchboardShell),
                                                       "Module KIVGETOS.EXE not properly installed",
                                                       "Open error in GetOs"};
    kiv::tools::ProbeAnswer answer = kiv::tools::GetOs(state.osCode, kOptions);
    state.osCode = answer.osCode;
    state.bits = answer.bits.substr(0, 2);
    if (state.bits != "32" && state.bits != "64") {
        platform::msgBox("Processor type could not be established. Assumed 32-bits.", platform::Icon::Information);
        state.bits = "32";
    }
}

}  // namespace kivclean
