#include "folder_catalogue.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/file_lists.h"
#include "platform/program_end.h"
#include "platform/regional.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace kivfind {
namespace platform = kiv::platform;

namespace {

using kiv::platform::fatal;

std::string withBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// The next entry of the Look-in text: a drive root "C:\," or the rest as one folder.
std::string nextEntry(std::string& dirList) {
    if (dirList.size() >= 4 && std::isalpha(static_cast<unsigned char>(dirList[0])) &&
        dirList.compare(1, 3, ":\\,") == 0) {
        std::string entry = dirList.substr(0, 3);
        dirList.erase(0, 4);
        return entry;
    }
    return std::exchange(dirList, std::string());
}

bool stopped(const CatalogueHooks& hooks) { return hooks.stopRequested && hooks.stopRequested(); }

constexpr int kFoldersBetweenEvents = 32;

// Every few folders: the window events; true when they brought a stop request.
bool eventsStop(int& folders, const CatalogueHooks& hooks) {
    if (++folders % kFoldersBetweenEvents != 0 || !hooks.events) return false;
    hooks.events();
    return stopped(hooks);
}

// A file of a folder that a mask could take: no folder, hidden file or link, and
// a name a Windows path can hold (nothing else is a file the suite could open or
// list in a names file).
bool candidate(const platform::FolderEntry& e) {
    return !e.isFolder && !e.hidden && !e.link && kiv::HoldsWindowsName(e.name);
}

// The files of each listed folder that one of the masks takes, in the folder's
// order, keyed by the folder's line: a folder is read once for the run, and only
// the names a mask takes are held.
using KeptFiles = std::unordered_map<std::string, std::vector<platform::FolderEntry>>;

void keepFiles(const std::string& folder, std::vector<platform::FolderEntry>& entries,
               const std::vector<std::string>& masks, KeptFiles& kept) {
    std::vector<platform::FolderEntry>& files = kept[folder];
    for (platform::FolderEntry& e : entries)
        if (candidate(e) && std::any_of(masks.begin(), masks.end(), [&e](const std::string& mask) {
                return kiv::forms::matchesPattern(e.name, mask);
            }))
            files.push_back(std::move(e));
}

// ListSubDirs: the lines of the subfolders of `root`'s tree, depth first: each
// subfolder's line, then its own tree, then its next sibling. Folders reached
// through a link are left out, so the walk stays inside the tree and ends, and
// so are folders whose names no Windows path can hold. A stop request seen on
// the way ends the walk there. The files each folder holds for the masks are kept.
void listSubDirs(const std::string& root, std::vector<std::string>& lines, const std::vector<std::string>& masks,
                 KeptFiles& kept, const CatalogueHooks& hooks) {
    std::vector<std::string> pending{root};
    bool first = true;
    int folders = 0;
    while (!pending.empty() && !eventsStop(folders, hooks)) {
        std::string folder = pending.back();
        pending.pop_back();
        if (!first) lines.push_back(folder);
        first = false;
        platform::FolderListing listing = platform::readFolder(withBackslash(folder));
        if (!listing.readable) {
            if (hooks.unreadable) hooks.unreadable(folder);
            continue;
        }
        for (auto it = listing.entries.rbegin(); it != listing.entries.rend(); ++it)
            if (it->isFolder && !it->link && kiv::HoldsWindowsName(it->name))
                pending.push_back(withBackslash(folder) + it->name);
        keepFiles(folder, listing.entries, masks, kept);
    }
}

// A file time's texts and whether the date filter takes it; files copied
// together share their time, so the last one is kept.
struct FileDate {
    std::int64_t modified = 0;
    bool made = false;
    std::string dateTime;  // as the system renders it
    std::string key;       // absDateTime of it
    bool within = false;
};

struct FileDates {
    FileDate last;
    const FileDate& of(std::int64_t modified, const platform::RegionalFormat& format, const CatalogueContext& c) {
        if (last.made && last.modified == modified) return last;
        last.made = true;
        last.modified = modified;
        last.dateTime = platform::regionalDateTimeText(platform::localDateTime(modified), format);
        std::string datePart = last.dateTime.substr(0, last.dateTime.find(' '));
        last.within = withinDateRange(formatDate(datePart, c.dates).substr(0, 12), c.filter, c.today);
        last.key = last.within ? absDateTime(last.dateTime, c.dates) : std::string();
        return last;
    }
};

// One mask over the folders of the work file; false when the run was stopped.
bool catalogueMask(const std::vector<std::string>& folders, const std::string& mask, const KeptFiles& kept,
                   const CatalogueContext& c, ResultTable& rows, const CatalogueHooks& hooks) {
    const platform::RegionalFormat format = platform::regionalFormat();
    FileDates dates;
    int count = 0;
    for (const std::string& line : folders) {
        if (eventsStop(count, hooks)) return false;
        if (!line.empty() && line[0] != '*') {
            std::string folder = withBackslash(line);
            // A line the walk did not list (none, as the work file is this run's) is read now.
            auto listed = kept.find(line);
            const std::vector<platform::FolderEntry> read =
                listed == kept.end() ? platform::readFolder(folder).entries : std::vector<platform::FolderEntry>();
            for (const platform::FolderEntry& e : listed == kept.end() ? read : listed->second) {
                if (!candidate(e) || !kiv::forms::matchesPattern(e.name, mask)) continue;
                const FileDate& date = dates.of(e.modified, format, c);
                if (!date.within) continue;
                rows.push_back({folder + e.name, 0, "", e.size, date.dateTime, date.key, 0});
            }
        }
        if (stopped(hooks)) return false;
    }
    return true;
}

}  // namespace

void makeDirectory(std::string& dirList, const CatalogueContext& c, ResultTable& rows, const CatalogueHooks& hooks) {
    std::string work = kiv::inFolder(c.startFolder, "KIVWORK.TXT");
    while (!kiv::trimBlanks(dirList).empty()) {
        std::string entry = nextEntry(dirList);
        if (kiv::FileExists(work) && !platform::removeFile(work))
            platform::msgBox("Some problem...  75", platform::Icon::Information);
        std::vector<std::string> lines{entry};
        KeptFiles kept;
        listSubDirs(entry, lines, c.masks, kept, hooks);
        if (!platform::writeLines(work, lines)) fatal("Failed to create KIVWORK.TXT. Call Support");
        for (const std::string& mask : c.masks) {
            if (hooks.progress) hooks.progress("Scanning catalog for " + entry + " (" + mask + ")");
            auto folders = platform::readLines(work);
            if (!folders) fatal("Failed to open KIVWORK.TXT for input. Call Support");
            if (!catalogueMask(*folders, mask, kept, c, rows, hooks)) {
                platform::removeFile(work);
                return;
            }
        }
    }
    platform::removeFile(work);
}

}  // namespace kivfind
