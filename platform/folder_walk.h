// The names in one folder for a walk over a drive: its real subfolders and its
// files, without symbolic links (a walk never follows one) and without the
// folders of other file systems mounted below it (a walk stays on its drive).
// Nothing but the folder itself is read, so a walk over a big tree costs about
// what listing it does.
#pragma once

#include "platform/files.h"
#include "platform/host_name_table.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kiv::platform {

struct FolderNames {
    std::vector<std::string> folders;  // Windows (1252) spelling, sorted ignoring case
    std::vector<std::string> files;
};

// nullopt when the folder cannot be read. `device` (from folderDevice) keeps the
// walk on one file system: subfolders on another are left out. Without
// `withFiles` the files are not listed (a walk that needs only the folders).
std::optional<FolderNames> listFolderNames(std::string_view winPath, std::optional<std::uint64_t> device = {},
                                           bool withFiles = true);

// The files of one folder, listed as listFolderNames lists them, for a search
// that looks at some of them: each look gives what fileFacts(folder + name)
// gives, for one system call, without the folder's path being resolved again.
class FolderFiles {
public:
    // listFolderNames's order, or the order the folder gives its entries in
    // (for a caller to whom the order of files of different names decides
    // nothing) where every host name is ASCII, so that no two files share a
    // Windows name; listFolderNames's order where one is not.
    enum class Order { Listed, AsRead };
    // nullopt when the folder cannot be read; `winPath` ends in "\". With
    // `wanted`, only the files whose Windows name it takes, in the same order.
    static std::optional<FolderFiles> list(std::string_view winPath,
                                           const std::function<bool(std::string_view)>& wanted = {},
                                           Order order = Order::Listed);
    FolderFiles(FolderFiles&& other) noexcept;
    FolderFiles& operator=(FolderFiles&&) = delete;
    FolderFiles(const FolderFiles&) = delete;
    ~FolderFiles();

    std::size_t size() const { return files_.size(); }
    // The file's Windows name.
    std::string_view name(std::size_t file) const {
        return {bytes_.data() + files_[file].windows, files_[file].windowsSize};
    }
    std::vector<std::string> names() const;  // every file's, in order
    std::optional<FileFacts> facts(std::size_t file) const;

private:
    FolderFiles() = default;
    // Spans of bytes_: the host name, ended by a zero, and the Windows name
    // (the host name itself where that is ASCII).
    struct File {
        std::size_t host, windows, windowsSize;
        // Whether the path of folder and name resolves to that host name without
        // a lookup; where not, the path is resolved.
        bool direct;
    };
    std::string folder_;
    int fd_ = -1;
    std::string bytes_;
    std::vector<File> files_;
};
// One folder resolved and opened once, for many looks at names in it: each look
// gives what the same look through the path of folder and name gives when it
// is made. A name whose path would reach another host name than its own, or
// that the open folder does not hold, is looked at through its path.
class OpenFolder {
public:
    explicit OpenFolder(std::string_view winPath);  // ends in "\"
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&&) = delete;
    OpenFolder(const OpenFolder&) = delete;
    ~OpenFolder();

    const std::filesystem::path& host() const { return host_; }
    // fileFacts(folder + name).
    std::optional<FileFacts> facts(std::string_view windowsName) const;
    // fileFacts(folder + name) and readFileStart(folder + name, maxBytes), for
    // one open of the file.
    struct FileStart {
        std::optional<FileFacts> facts;
        std::optional<std::string> bytes;
    };
    FileStart readStart(std::string_view windowsName, std::size_t maxBytes) const;
    // The host name stored for one component: its UTF-8 form when the folder
    // holds that, else caseInsensitiveMatch's; nullopt when none. The folder's
    // names are read once, at the first call.
    std::optional<std::string> storedName(std::string_view windowsName);
    // fileReadable(folder + name): a regular file that opens for reading now.
    bool readable(std::string_view windowsName);
    // The facts that readable's look at this file saw, when it found it readable
    // in this folder, without another look; else facts(name). For a caller that
    // tests a list of names and then takes their facts in one step.
    std::optional<FileFacts> lookedFacts(std::string_view windowsName) const;

private:
    void readNames();  // once; listed_ where the folder could be read
    // From the names read: `spelt` where held, else the smallest of its fold.
    std::optional<std::string_view> listedName(std::string_view windowsName, std::string_view spelt);

    std::string folder_;
    std::filesystem::path host_;
    int fd_ = -1;
    bool read_ = false;
    bool listed_ = false;
    HostNameTable names_;
    std::string key_;  // the folded name of the last look, or of the last name read
    // readable's finds: the host name looked at and what the look saw.
    std::unordered_map<std::string, FileFacts> looked_;
    bool readableHere(const char* hostName);
};

// Files named by their paths and read one after another: the folder of files
// that follow one another in it is resolved and opened once. Each read gives
// what fileFacts and readFileStart of the path give.
class PathReads {
public:
    OpenFolder::FileStart readStart(const std::string& winPath, std::size_t maxBytes);

private:
    std::string folder_;
    std::optional<OpenFolder> open_;
};

// windowsNameOf(host), without the conversion for a name of ASCII bytes (its own Windows name).
std::string windowsNameOfHost(std::string_view host);

// The file system a folder lies on.
std::optional<std::uint64_t> folderDevice(std::string_view winPath);

}  // namespace kiv::platform
