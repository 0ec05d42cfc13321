#include "platform/files.h"

#include "platform/cp1252.h"
#include "platform/folder_entries.h"
#include "platform/host_files.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

// The entries by name ignoring case, as an NTFS volume lists them: by the code
// points of the upper-cased 1252 names (a name that begins another comes
// first), names equal but for case in a fixed order all the same. Each name is
// folded once.
void sortByFoldedName(std::vector<FolderEntry>& entries) {
    std::vector<std::u32string> keys;
    keys.reserve(entries.size());
    for (const FolderEntry& e : entries) {
        std::u32string& key = keys.emplace_back();
        key.reserve(e.name.size());
        for (char c : e.name) key.push_back(cp1252CodePoint(cp1252Upper(c)));
    }
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : entries[a].name < entries[b].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

}  // namespace

// Each name as the folder gives it, its status looked up in the open folder
// (links followed; a name whose status cannot be had is left out): no path is
// built for an entry.
FolderListing readFolder(std::string_view p) {
    FolderListing listing;
    std::vector<FolderEntry>& entries = listing.entries;
    std::string host = toHostText(p);
    if (host.empty()) return listing;
    const int at = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) return listing;
    listing.readable = eachFolderEntry(at, [&](std::string_view name, unsigned char type) {
        if (isTemporary(name)) return;
        struct stat st {};
        if (::fstatat(at, name.data(), &st, 0) != 0) return;
        bool link = type == DT_LNK;
        if (type == DT_UNKNOWN) {
            struct stat own {};
            link = ::fstatat(at, name.data(), &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
        }
        entries.push_back({windowsNameOf(name), S_ISDIR(st.st_mode) != 0, !writable(st),
                           S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0,
                           static_cast<std::int64_t>(st.st_mtime), name[0] == '.', link});
    });
    ::close(at);
    if (!listing.readable) entries.clear();
    sortByFoldedName(entries);
    return listing;
}

std::vector<FolderEntry> listFolder(std::string_view p) { return readFolder(p).entries; }

}  // namespace kiv::platform
