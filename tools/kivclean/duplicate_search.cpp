#include "duplicate_search.h"

#include "clean_common.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/files.h"
#include "platform/folder_walk.h"

#include <algorithm>

namespace kivclean {
namespace platform = kiv::platform;

namespace {

struct Walker {
    std::optional<std::uint64_t> device;
    const std::function<bool(std::int64_t)>& eachFolder;
    Walk walk;

    // `path` ends in "\".
    bool walkBelow(const std::string& path) {
        auto names = platform::listFolderNames(path, device);
        if (!names) {
            ++walk.unreadable;
            return true;
        }
        for (const std::string& sub : names->folders) {
            if (!walkBelow(path + sub + "\\")) return false;
            walk.folders.push_back(path + sub);
            if (!eachFolder(static_cast<std::int64_t>(walk.folders.size()))) {
                walk.cancelled = true;
                return false;
            }
        }
        return true;
    }
};

}  // namespace

Walk findSubDirs(const std::string& root, const std::function<bool(std::int64_t count)>& eachFolder) {
    Walker walker{platform::folderDevice(root), eachFolder, {}};
    walker.walk.folders.push_back(root);
    if (!eachFolder(1)) {
        walker.walk.cancelled = true;
        return walker.walk;
    }
    walker.walkBelow(root);
    return walker.walk;
}

void compareFolderItems(const std::string& folder, const std::vector<ListedFile>& names, std::vector<Found>& found) {
    auto listing = platform::listFolderNames(folder);
    if (!listing) return;
    for (const std::string& file : listing->files) {
        for (const ListedFile& listed : names) {
            if (justName(listed.path) != file) continue;
            std::string path = folder + file;
            auto stamp = fileStamp(path);
            auto length = platform::fileSize(path);
            if (!stamp || !length || *stamp != listed.stamp || *length != listed.length) continue;
            found.push_back({file, folder, path == listed.path});
            if (static_cast<int>(found.size()) >= kMostNames) return;
            break;
        }
    }
}

void sortDeleteTable(std::vector<Found>& found) {
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.name != b.name) return a.name < b.name;
        if (a.listed != b.listed) return a.listed;
        return a.folder < b.folder;
    });
}

std::vector<std::string> controlLines(const std::vector<Found>& found, std::int64_t& total) {
    std::vector<std::string> lines;
    total = 0;
    for (const Found& f : found) {
        lines.push_back(std::string(f.listed ? "1" : "0") + "," + f.name + "," + f.folder);
        if (!f.listed) total += platform::fileSize(f.folder + f.name).value_or(0);
    }
    lines.push_back("*Total space which can be saved by deleting these duplicates: " + std::to_string(total));
    return lines;
}

std::vector<std::string> deleteList(const std::vector<std::string>& control, const ListedFile& current) {
    std::vector<std::string> list;
    std::string name = justName(current.path);
    for (const std::string& line : control) {
        if (line.starts_with("*")) continue;
        auto first = line.find(',');
        if (first == std::string::npos) continue;
        auto second = line.find(',', first + 1);
        if (second == std::string::npos) continue;
        std::string flag = line.substr(0, first);
        std::string file = line.substr(first + 1, second - first - 1);
        std::string folder = kiv::trimBlanks(line.substr(second + 1));
        if (file == name && flag == "0") list.push_back(folder + file);
    }
    if (list.empty()) list.emplace_back(kNoDuplicates);
    return list;
}

Removal removeDuplicate(const std::string& line, const ListedFile& current, const std::vector<ListedFile>& names) {
    const std::string failed = line + "\r\nFailed to remove this file.";
    if (!platform::fileExists(line)) return {0, failed};
    // Never a listed file, under whatever spelling; only a copy that is still the copy that was found.
    for (const ListedFile& listed : names)
        if (kiv::equalsIgnoreCase(listed.path, line) || kiv::equalsIgnoreCase(ExactCasePath(line), listed.path))
            return {0, failed + "\r\nIt is one of the listed files."};
    auto stamp = fileStamp(line);
    auto length = platform::fileSize(line);
    if (justName(line) != justName(current.path) || !stamp || !length || *stamp != current.stamp ||
        *length != current.length)
        return {0, failed + "\r\nIt has changed since it was found."};
    if (!platform::removeFile(line)) return {0, failed};
    return {*length, {}};
}

}  // namespace kivclean
