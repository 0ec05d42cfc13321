#include "platform/folder_walk.h"

#include "platform/win_path.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

bool foldedLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
        return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
    });
}

std::optional<std::uint64_t> deviceOf(const fs::path& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

}  // namespace

std::optional<std::uint64_t> folderDevice(std::string_view winPath) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    return deviceOf(host);
}

std::optional<FolderNames> listFolderNames(std::string_view winPath, std::optional<std::uint64_t> device) {
    fs::path host = toHost(winPath);
    if (host.empty()) return std::nullopt;
    std::error_code ec;
    fs::directory_iterator it(host, ec);
    if (ec) return std::nullopt;
    FolderNames names;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code kind;
        if (entry.is_symlink(kind)) continue;
        std::string name = windowsNameOf(entry.path().filename().string());
        if (entry.is_directory(kind)) {
            if (device && deviceOf(entry.path()) != device) continue;
            names.folders.push_back(std::move(name));
        } else if (entry.is_regular_file(kind)) {
            names.files.push_back(std::move(name));
        }
    }
    std::sort(names.folders.begin(), names.folders.end(), foldedLess);
    std::sort(names.files.begin(), names.files.end(), foldedLess);
    return names;
}

}  // namespace kiv::platform
