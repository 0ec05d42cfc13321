#include "platform/folder_walk.h"

#include "platform/ascii_text.h"

#include "platform/cp1252.h"
#include "platform/folder_entries.h"
#include "platform/folder_names.h"
#include "platform/opened_file.h"
#include "platform/win_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

bool foldedLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(asciiUpperOf(x)) < static_cast<unsigned char>(asciiUpperOf(y));
    });
}

// A name of ASCII letters, digits, "-", "_" and "." that neither starts nor
// ends with a dot: Windows takes it whole and it is its own host spelling, so
// its path reaches a host name exactly when it is that name.
constexpr std::array<bool, 256> kPlainCharacters = [] {
    std::array<bool, 256> plain{};
    for (int c = 0; c < 256; ++c)
        plain[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    return plain;
}();

bool plainName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return kPlainCharacters[static_cast<unsigned char>(c)]; });
}

// reachesListedName, with plain names answered without its tests.
bool reaches(std::string_view windowsName, std::string_view hostName) {
    return plainName(windowsName) ? windowsName == hostName : reachesListedName(windowsName, hostName);
}

std::optional<std::uint64_t> deviceOf(const fs::path& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

}  // namespace

std::string windowsNameOfHost(std::string_view host) { return isAscii(host) ? std::string(host) : windowsNameOf(host); }

std::optional<std::uint64_t> folderDevice(std::string_view winPath) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    return deviceOf(host);
}

namespace {

// The entries of a host folder a walk takes: real folders and regular files, no
// symbolic link; an entry's kind comes from the listing, or from a look at it
// where the file system does not give it. `each(path, name, isFolder)`; false
// when the folder cannot be read.
template <typename Each>
bool eachEntry(const fs::path& host, Each each) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool read = eachFolderEntry(fd, [&](std::string_view name, unsigned char type) {
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd, name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            each(host, name, true);
        else if (type == DT_REG)
            each(host, name, false);
    });
    ::close(fd);
    return read;
}

}  // namespace

std::optional<FolderNames> listFolderNames(std::string_view winPath, std::optional<std::uint64_t> device,
                                           bool withFiles) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    FolderNames names;
    bool read = eachEntry(host, [&](const fs::path& in, std::string_view name, bool isFolder) {
        if (isFolder) {
            if (device && deviceOf(in / name) != device) return;
            names.folders.push_back(windowsNameOfHost(name));
        } else if (withFiles) {
            names.files.push_back(windowsNameOfHost(name));
        }
    });
    if (!read) return std::nullopt;
    std::sort(names.folders.begin(), names.folders.end(), foldedLess);
    std::sort(names.files.begin(), names.files.end(), foldedLess);
    return names;
}

namespace {

// The files of a host folder read into one buffer: each file's host name, its
// Windows name (the host name itself where that is ASCII) and its sort key
// (the Windows name with a-z folded, as foldedLess compares it) are spans of it.
struct ReadFiles {
    struct File {
        std::size_t host, hostSize, windows, windowsSize, key;  // the key has windowsSize bytes
    };
    std::string bytes;
    std::vector<File> files;
    bool allAscii = true;  // every host name

    std::string_view span(std::size_t from, std::size_t size) const { return {bytes.data() + from, size}; }
    std::string_view host(const File& f) const { return span(f.host, f.hostSize); }
    std::string_view windows(const File& f) const { return span(f.windows, f.windowsSize); }
    std::string_view key(const File& f) const { return span(f.key, f.windowsSize); }
    void add(std::string_view hostName, std::string_view windowsName, bool ascii) {
        File f{bytes.size(), hostName.size(), bytes.size(), windowsName.size(), 0};
        bytes += hostName;
        bytes += '\0';  // for the look at the file
        if (!ascii) {
            f.windows = bytes.size();
            bytes += windowsName;
            allAscii = false;
        }
        files.push_back(f);
    }
    // The sort key of every file, after the names.
    void addKeys() {
        std::size_t more = 0;
        for (const File& f : files) more += f.windowsSize;
        bytes.reserve(bytes.size() + more);
        for (File& f : files) {
            f.key = bytes.size();
            for (std::size_t i = f.windows; i < f.windows + f.windowsSize; ++i) {
                char c = bytes[i];
                bytes += asciiUpperOf(c);
            }
        }
    }
};

// The files of a host folder whose Windows name `wanted` takes (all without
// it), in the order of listFolderNames: the same sort under the same order (the
// keys compare as foldedLess compares the names, and the sort makes the same
// comparisons whatever it moves). A part of the files sorts as the whole does
// where no two of the part have one key; otherwise the whole is sorted and the
// part taken from it. Unsorted, they are in the order the folder gives them,
// where every host name is ASCII (its own Windows name, so no two files share
// one); otherwise sorted.
std::optional<ReadFiles> sortedFiles(const fs::path& host, const std::function<bool(std::string_view)>& wanted,
                                     bool sorted) {
    ReadFiles read;
    bool every = !wanted;
    auto readAll = [&] {
        read.bytes.clear();
        read.files.clear();
        read.allAscii = true;
        return eachEntry(host, [&](const fs::path&, std::string_view name, bool isFolder) {
            if (isFolder) return;
            // An ASCII host name is its own Windows name: an unwanted one is passed over unconverted.
            bool ascii = isAscii(name);
            if (!every && ascii && !wanted(name)) return;
            std::string converted = ascii ? std::string() : windowsNameOf(name);
            std::string_view windows = ascii ? name : std::string_view(converted);
            if (!every && !ascii && !wanted(windows)) return;
            read.add(name, windows, ascii);
        });
    };
    auto sort = [&] {
        read.addKeys();
        std::sort(read.files.begin(), read.files.end(),
                  [&](const ReadFiles::File& a, const ReadFiles::File& b) { return read.key(a) < read.key(b); });
    };
    if (!readAll()) return std::nullopt;
    if (!sorted && read.allAscii) return read;
    sort();
    bool oneKeyTwice = std::adjacent_find(read.files.begin(), read.files.end(),
                                          [&](const ReadFiles::File& a, const ReadFiles::File& b) {
                                              return read.key(a) == read.key(b);
                                          }) != read.files.end();
    if (every || !oneKeyTwice) return read;
    every = true;
    if (!readAll()) return std::nullopt;
    sort();
    std::erase_if(read.files, [&](const ReadFiles::File& f) { return !wanted(read.windows(f)); });
    return read;
}

}  // namespace

std::optional<FolderFiles> FolderFiles::list(std::string_view winPath,
                                             const std::function<bool(std::string_view)>& wanted, Order order) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    auto read = sortedFiles(host, wanted, order == Order::Listed);
    if (!read) return std::nullopt;
    FolderFiles listing;
    listing.folder_ = std::string(winPath);
    listing.fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    listing.files_.reserve(read->files.size());
    for (const ReadFiles::File& f : read->files)
        listing.files_.push_back(
            {f.host, f.windows, f.windowsSize, listing.fd_ >= 0 && reaches(read->windows(f), read->host(f))});
    listing.bytes_ = std::move(read->bytes);
    return listing;
}

FolderFiles::FolderFiles(FolderFiles&& other) noexcept
    : folder_(std::move(other.folder_)),
      fd_(std::exchange(other.fd_, -1)),
      bytes_(std::move(other.bytes_)),
      files_(std::move(other.files_)) {}

std::vector<std::string> FolderFiles::names() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files_.size(); ++i) names.emplace_back(name(i));
    return names;
}

FolderFiles::~FolderFiles() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

FileFacts factsOf(const struct stat& st) {
    return FileFacts{{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtime)};
}

// A Windows name folded as the kept folder names fold it (ASCII folds a-z
// only), into `key`.
void foldInto(std::string_view windowsName, std::string& key) {
    key.assign(windowsName);
    cp1252UpperInPlace(key);
}

}  // namespace

std::optional<FileFacts> FolderFiles::facts(std::size_t file) const {
    if (!files_[file].direct) return fileFacts(folder_ + std::string(name(file)));
    struct stat st {};
    if (::fstatat(fd_, bytes_.data() + files_[file].host, &st, 0) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return factsOf(st);
}

OpenFolder::OpenFolder(std::string_view winPath) : folder_(winPath), host_(toHost(winPath)) {
    if (!host_.empty()) fd_ = ::open(host_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : folder_(std::move(other.folder_)),
      host_(std::move(other.host_)),
      fd_(std::exchange(other.fd_, -1)),
      read_(other.read_),
      listed_(other.listed_),
      names_(std::move(other.names_)),
      looked_(std::move(other.looked_)) {}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<FileFacts> OpenFolder::facts(std::string_view windowsName) const {
    // Where the name is held as spelt, its path reaches it; any other is resolved.
    std::string host = hostNameOf(windowsName);
    struct stat st {};
    if (fd_ < 0 || !reaches(windowsName, host) || ::fstatat(fd_, host.c_str(), &st, 0) != 0)
        return fileFacts(folder_ + std::string(windowsName));
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return factsOf(st);
}

OpenFolder::FileStart OpenFolder::readStart(std::string_view windowsName, std::size_t maxBytes) const {
    // As facts: a name held as spelt is opened in the folder; any other goes through its path.
    std::string host = hostNameOf(windowsName);
    int fd = fd_ >= 0 && reachesListedName(windowsName, host)
                 ? ::openat(fd_, host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
                 : -1;
    if (fd < 0) {
        std::string path = folder_ + std::string(windowsName);
        return {fileFacts(path), readFileStart(path, maxBytes)};
    }
    FileStart start;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        start.facts = factsOf(st);
        start.bytes = readOpenedFile(fd, st, 0, maxBytes);
    }
    ::close(fd);
    return start;
}

OpenFolder::FileStart PathReads::readStart(const std::string& winPath, std::size_t maxBytes) {
    auto slash = winPath.rfind('\\');
    std::string_view name = std::string_view(winPath).substr(slash == std::string::npos ? 0 : slash + 1);
    if (slash == std::string::npos || name.find('/') != std::string_view::npos)
        return {fileFacts(winPath), readFileStart(winPath, maxBytes)};
    std::string_view folder = std::string_view(winPath).substr(0, slash + 1);
    if (!open_ || folder_ != folder) {
        open_.reset();
        folder_ = folder;
        open_.emplace(folder_);
    }
    return open_->readStart(name, maxBytes);
}

void OpenFolder::readNames() {
    if (read_) return;
    read_ = true;
    // The names answer for a look inside only where the folder can be searched.
    if (fd_ < 0 || ::faccessat(fd_, ".", X_OK, AT_EACCESS) != 0) return;
    bool read = eachFolderEntry(fd_, [&](std::string_view name, unsigned char) {
        // An ASCII host name is its own Windows name.
        foldInto(isAscii(name) ? name : std::string_view(windowsNameOf(name)), key_);
        names_.add(name, key_);
    });
    if (!read) {
        names_ = HostNameTable();
        return;
    }
    names_.finish();
    listed_ = true;
}

std::optional<std::string_view> OpenFolder::listedName(std::string_view windowsName, std::string_view spelt) {
    if (names_.holds(spelt)) return spelt;
    foldInto(windowsName, key_);
    return names_.smallestOf(key_);
}

std::optional<std::string> OpenFolder::storedName(std::string_view windowsName) {
    readNames();
    std::string spelt = hostNameOf(windowsName);
    if (!listed_) {
        if (host_.empty()) return std::nullopt;
        struct stat st {};
        if (::lstat((host_ / spelt).c_str(), &st) == 0) return spelt;
        return caseInsensitiveMatch(host_, windowsName);
    }
    auto stored = listedName(windowsName, spelt);
    if (!stored) return std::nullopt;
    return std::string(*stored);
}

bool OpenFolder::readableHere(const char* hostName) {
    struct stat st {};
    if (readableAt(fd_, hostName, st) != ReadableAt::Regular) return false;
    looked_.insert_or_assign(hostName, factsOf(st));
    return true;
}

std::optional<FileFacts> OpenFolder::lookedFacts(std::string_view windowsName) const {
    auto found = looked_.find(hostNameOf(windowsName));
    if (found != looked_.end()) return found->second;
    return facts(windowsName);
}

bool OpenFolder::readable(std::string_view windowsName) {
    // Only a yes is given here, for the host name the path reaches: the name as
    // spelt where the folder holds it, else, for an ASCII name (its own UTF-8
    // form), the folder's smallest name equal to it ignoring case. Every other
    // answer is the path's. Once the folder's names are read, they tell which
    // of the two to test.
    std::string spelt = hostNameOf(windowsName);
    if (fd_ >= 0 && reaches(windowsName, spelt)) {
        struct stat st {};
        ReadableAt asSpelt = listed_ && !names_.holds(spelt) ? ReadableAt::Missing : readableAt(fd_, spelt.c_str(), st);
        if (asSpelt == ReadableAt::Regular) {
            looked_.insert_or_assign(spelt, factsOf(st));
            return true;
        }
        if (asSpelt == ReadableAt::Missing && isAscii(windowsName)) {
            readNames();
            if (listed_) {
                // The stored name is a name of the table, ended by its own zero.
                auto stored = listedName(windowsName, spelt);
                if (stored && *stored != spelt && readableHere(stored->data())) return true;
            } else {
                auto stored = storedName(windowsName);
                if (stored && *stored != spelt && readableHere(stored->c_str())) return true;
            }
        }
    }
    return fileReadable(folder_ + std::string(windowsName));
}

}  // namespace kiv::platform
