#include "platform/win_path.h"

#include "platform/drive_map.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

bool hasDrive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

std::vector<std::string> components(std::string_view rest) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// One component of a folder, exact spelling first, then ignoring case.
std::string lookUp(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (equalsIgnoreCase(entry, name)) matches.push_back(entry);
    }
    if (matches.empty()) return name;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace

std::string currentFolder() {
    std::error_code ec;
    return toWindows(fs::current_path(ec));
}

bool setCurrentFolder(std::string_view winPath) {
    fs::path host = toHost(winPath);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec)) return false;
    fs::current_path(host, ec);
    return !ec;
}

std::string absoluteWindowsPath(std::string_view p) {
    if (hasDrive(p)) {
        if (p.size() >= 3 && (p[2] == '\\' || p[2] == '/')) return std::string(p);
        // "C:NAME": relative to that drive's root here, as there is one current folder.
        return std::string(p.substr(0, 2)) + "\\" + std::string(p.substr(2));
    }
    std::string cur = currentFolder();
    if (!p.empty() && (p[0] == '\\' || p[0] == '/')) return cur.substr(0, 2) + std::string(p);
    if (!cur.empty() && cur.back() != '\\') cur += '\\';
    return cur + std::string(p);
}

fs::path toHost(std::string_view winPath) {
    std::string abs = absoluteWindowsPath(winPath);
    if (!hasDrive(abs)) return {};
    auto root = driveMap().root(abs[0]);
    if (!root) return {};
    fs::path host = *root;
    std::error_code ec;
    for (const std::string& part : components(std::string_view(abs).substr(2))) {
        if (part == ".") continue;
        if (part == "..") {
            if (host != *root) host = host.parent_path();
            continue;
        }
        host /= fs::is_directory(host, ec) ? lookUp(host, part) : part;
    }
    return host;
}

std::string toWindows(const fs::path& host) {
    if (auto win = driveMap().toWindows(host)) return *win;
    // Outside every mapped drive: still a usable name on the host root drive.
    std::string s = host.lexically_normal().generic_string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return "Z:" + s;
}

}  // namespace kiv::platform
