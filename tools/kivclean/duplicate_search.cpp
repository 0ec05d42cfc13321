/*
 * Finds the copies of the listed files, turns them into control file text and delete lists, and
 * removes one copy at a time. Each step feeds the next: findSubDirs gives the folders,
 * compareFolderItems adds the matches of one folder to a shared FoundTable, sortDeleteTable orders
 * it, controlText writes it out and deleteList picks the copies for one listed file from those
 * lines. removeDuplicate does not rely on the table alone but reads the disk again before it
 * deletes.
 */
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

// Keeps a reference to the callback, so it must not outlive the findSubDirs call that made it.
struct Walker {
    std::optional<std::uint64_t> device;
    const std::function<bool(std::int64_t)>& eachFolder;
    Walk walk;

    // `path` ends in "\".
    bool walkBelow(const std::string& path) {
        auto names = platform::listFolderNames(path, device, false);
        // True means go on, not success: a folder that cannot be listed is counted and its
        // siblings are still walked. Only the callback stops the walk.
        if (!names) {
            ++walk.unreadable;
            return true;
        }
        for (const std::string& sub : names->folders) {
            // Recursing before the push puts a folder after its subtree: A with a child B gives
            // C:\A\B, then C:\A. A false passes straight up through the levels, so the parents of
            // the folder where the walk stopped are not added.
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
    // The root keeps its closing backslash while the folders below it are stored without one, so a
    // caller that joins file names must add it where it is missing.
    walker.walk.folders.push_back(root);
    if (!eachFolder(1)) {
        walker.walk.cancelled = true;
        return walker.walk;
    }
    walker.walkBelow(root);
    return walker.walk;
}

// Groups the entries in two passes: the first counts the entries of each name, the second lays out
// their indexes group after group. Names X, Y, X give counts 2 and 1, begins 0 and 2, and entries_
// 0, 2, 1. The group names are views into the paths, which is why the list must stay unchanged.
ListedNames::ListedNames(const std::vector<ListedFile>& names) : names_(names) {
    byName_.reset(names.size());
    auto name = [this](std::uint32_t group) { return groupName(group); };
    std::vector<std::uint32_t> groupOf(names.size());
    for (std::size_t j = 0; j < names.size(); ++j) {
        std::string_view path = names[j].path;
        auto slash = path.rfind('\\');
        std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
        // A slot holds the group's position plus 1, so that 0 can mean a new name; groupOf takes
        // the 1 off again.
        std::uint32_t& slot = byName_.slot(file, name);
        if (slot == 0) {
            groups_.push_back({file});
            slot = static_cast<std::uint32_t>(groups_.size());
        }
        groupOf[j] = slot - 1;
        ++groups_[groupOf[j]].count;
    }
    std::size_t begin = 0;
    for (Group& g : groups_) {
        g.begin = begin;
        begin += g.count;
        // From here count serves as the fill position; the second pass brings it back to its old
        // value, and going through j upwards keeps table order within a group.
        g.count = 0;
    }
    entries_.resize(names.size());
    for (std::size_t j = 0; j < names.size(); ++j) {
        Group& g = groups_[groupOf[j]];
        entries_[g.begin + g.count++] = j;
    }
}

std::span<const std::size_t> ListedNames::withName(std::string_view name) const {
    auto group = byName_.find(name, [this](std::uint32_t at) { return groupName(at); });
    if (!group) return {};
    const Group& g = groups_[*group];
    return {entries_.data() + g.begin, g.count};
}

void compareFolderItems(const std::string& folder, const ListedNames& listed, FoundTable& found) {
    // Only the files whose name is listed can be copies.
    auto wanted = [&](std::string_view name) { return !listed.withName(name).empty(); };
    // Once the table is sorted, the order in which one folder's files were found
    // decides nothing: they differ by name. Only where the table fills up in
    // this folder does the listing's order decide which files it keeps.
    // A full table takes no more rows.
    auto limit = static_cast<std::size_t>(kMostNames);
    if (found.size() >= limit) return;
    auto listing = [&] {
        using platform::FolderFiles;
        // A file adds at most one row, so the unsorted listing will do while the table cannot fill
        // up here. With room for 10 rows, 9 wanted files use it and 10 call for the second
        // listing.
        auto asRead = FolderFiles::list(folder, wanted, FolderFiles::Order::AsRead);
        if (!asRead || found.size() + asRead->size() < limit) return asRead;
        return FolderFiles::list(folder, wanted);
    }();
    if (!listing) return;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        std::string_view file = listing->name(i);
        std::span<const std::size_t> entries = listed.withName(file);
        if (entries.empty()) continue;
        auto facts = listing->facts(i);
        if (!facts) continue;
        Stamp stamp = stampOf(facts->modified);
        for (std::size_t j : entries) {
            const ListedFile& entry = listed.names()[j];
            if (stamp != entry.stamp || facts->size != entry.length) continue;
            bool itself = entry.identity ? facts->identity == *entry.identity
                                         : entry.path.size() == folder.size() + file.size() &&
                                               entry.path.starts_with(folder) && entry.path.ends_with(file);
            found.add({file, folder, itself, facts->identity, facts->size});
            if (found.size() >= limit) return;
            break;
        }
    }
}

// Compares case by case, and a row that has no identity gives nullopt too; removeDuplicate refuses
// both.
std::optional<platform::FileIdentity> foundAs(const FoundTable& found, std::string_view path) {
    for (std::size_t i = 0; i < found.size(); ++i) {
        FoundTable::Row f = found[i];
        if (path.size() == f.folder.size() + f.name.size() && path.starts_with(f.folder) && path.ends_with(f.name))
            return f.identity;
    }
    return std::nullopt;
}

void sortDeleteTable(FoundTable& found) { found.sort(); }

namespace {

// The lengths of the copies, as the search found them.
std::int64_t copiesLength(const FoundTable& found) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (!found[i].listed) total += found[i].size;
    return total;
}

}  // namespace

std::string controlText(const FoundTable& found, std::int64_t& total) {
    std::string text;
    for (std::size_t i = 0; i < found.size(); ++i) {
        FoundTable::Row f = found[i];
        text += f.listed ? "1," : "0,";
        text += f.name;
        text += ',';
        text += f.folder;
        text += "\r\n";
    }
    total = copiesLength(found);
    text += "*Total space which can be saved by deleting these duplicates: " + std::to_string(total) + "\r\n";
    return text;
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

Removal removeDuplicate(const std::string& line, const ListedFile& current, const std::vector<ListedFile>& names,
                        std::optional<platform::FileIdentity> found) {
    // Each refusal starts with this text and leaves freed at 0; an empty failure means the file is
    // gone.
    const std::string failed = line + "\r\nFailed to remove this file.";
    auto facts = platform::fileFacts(line);
    if (!facts) return {0, failed};
    // Never a listed file, under whatever spelling: the file on disk decides. A
    // listed file that was not there when it was listed is known by its name only.
    std::optional<std::string> spelt;
    for (const ListedFile& listed : names) {
        if (listed.identity) {
            if (*listed.identity == facts->identity) return {0, failed + "\r\nIt is one of the listed files."};
            continue;
        }
        // Looked up at most once, and only when a listed file has no identity.
        if (!spelt) spelt = ExactCasePath(line);
        if (kiv::equalsIgnoreCase(listed.path, line) || kiv::equalsIgnoreCase(*spelt, listed.path))
            return {0, failed + "\r\nIt is one of the listed files."};
    }
    // Only the copy that was found, still alike the listed file.
    if (!found || *found != facts->identity || justName(line) != justName(current.path) ||
        stampOf(facts->modified) != current.stamp || facts->size != current.length)
        return {0, failed + "\r\nIt has changed since it was found."};
    // Without this check a copy could be deleted after the file it duplicates had been replaced or
    // lost.
    if (!current.identity || platform::fileIdentity(current.path) != current.identity)
        return {0, failed + "\r\nThe listed file " + current.path + " is no longer the file that was listed."};
    // Name, stamp and length tell a copy only as far as the last-write second goes: the bytes decide.
    auto same = platform::sameBytes(line, current.path);
    // No value means the comparison could not be made, which is kept apart from a real difference;
    // only true leads on to the deletion.
    if (!same) return {0, failed + "\r\nIt could not be compared with " + current.path + "."};
    if (!*same) return {0, failed + "\r\nIt is not a copy of " + current.path + ": their bytes differ."};
    if (!platform::removeFile(line)) return {0, failed};
    return {facts->size, {}};
}

}  // namespace kivclean
