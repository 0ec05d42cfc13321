#include "platform/win_path.h"

#include "platform/ascii_text.h"

#include "platform/cp1252.h"
#include "platform/drive_map.h"
#include "platform/folder_names.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDrive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

// The bytes no Windows name holds: controls and <>:"|?*.
constexpr std::array<bool, 256> kNotInNames = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 32; ++c) table[static_cast<std::size_t>(c)] = true;
    for (char c : std::string_view("<>:\"|?*")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool validComponent(std::string_view part) {
    return std::none_of(part.begin(), part.end(), [](char c) { return kNotInNames[static_cast<unsigned char>(c)]; });
}

// "A.MUS. " is the file "A.MUS" on Windows.
std::string withoutTrailingDots(std::string part) {
    if (part == "." || part == "..") return part;
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    return part;
}

std::vector<std::string> components(std::string_view rest) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : rest) {
        if (isSeparator(c)) {
            if (!cur.empty()) parts.push_back(withoutTrailingDots(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(withoutTrailingDots(cur));
    return parts;
}

// The folder above a host path built by toHost (absolute, no doubled or
// trailing separator but the root's own), as its parent_path.
std::string parentOf(const std::string& host) {
    auto slash = host.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    return host.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::string hostNameOf(std::string_view windowsName) { return cp1252ToUtf8(windowsName); }

std::string windowsNameOf(std::string_view hostName) {
    return fitsCp1252(hostName) ? utf8ToCp1252(hostName) : std::string(hostName);
}

bool reachesListedName(std::string_view windowsName, std::string_view hostName) {
    if (windowsName.empty() || windowsName == "." || windowsName == "..") return false;
    if (windowsName.back() == '.' || windowsName.back() == ' ') return false;
    // One component of valid bytes, looked at once.
    bool ascii = true;
    for (char c : windowsName) {
        if (kNotInNames[static_cast<unsigned char>(c)] || isSeparator(c)) return false;
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    // ASCII is its own UTF-8 form.
    return ascii ? windowsName == hostName : hostNameOf(windowsName) == hostName;
}

namespace {

// The Windows form of the last current folder asked for on this thread, with the
// drive map it was formed through: the form depends on nothing else, so the same
// host folder under the same map is answered without forming it again.
struct FormedFolder {
    std::string host;
    std::vector<std::pair<char, std::string>> roots;
    std::string windows;

    bool formedUnder(const DriveMap& map) const {
        const auto& now = map.roots();
        return std::equal(roots.begin(), roots.end(), now.begin(), now.end(), [](const auto& kept, const auto& root) {
            return kept.first == root.first && kept.second == root.second.native();
        });
    }
};

}  // namespace

std::string currentFolder() {
    // The host folder's text from the system, made a path only when it is formed anew.
    std::array<char, 4096> buffer;
    std::string host;
    if (::getcwd(buffer.data(), buffer.size())) {
        host = buffer.data();
    } else {
        std::error_code ec;
        fs::path current = fs::current_path(ec);  // longer than the buffer, or none
        if (ec) return toWindows(current);
        host = current.native();
    }
    thread_local FormedFolder last;
    const DriveMap& map = driveMap();
    if (!last.windows.empty() && host == last.host && last.formedUnder(map)) return last.windows;
    std::string windows = toWindows(fs::path(host));
    last.host = std::move(host);
    last.roots.clear();
    for (const auto& [drive, root] : map.roots()) last.roots.emplace_back(drive, root.native());
    last.windows = windows;
    return windows;
}

bool setCurrentFolder(std::string_view winPath) {
    fs::path host = toHost(winPath);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec)) return false;
    fs::current_path(host, ec);
    return !ec;
}

std::string absoluteWindowsPath(std::string_view p) {
    if (hasDrive(p) && p.size() >= 3 && isSeparator(p[2])) return std::string(p);
    std::string cur = currentFolder();
    if (!cur.empty() && cur.back() != '\\') cur += '\\';
    if (hasDrive(p)) {
        // "C:NAME" is relative to the current folder when that lies on C:, else to C:'s root.
        bool sameDrive = !cur.empty() && asciiUpperOf(p[0]) == asciiUpperOf(cur[0]);
        return (sameDrive ? cur : std::string(p.substr(0, 2)) + "\\") + std::string(p.substr(2));
    }
    if (!p.empty() && isSeparator(p[0])) return cur.substr(0, std::min<std::size_t>(2, cur.size())) + std::string(p);
    return cur + std::string(p);
}

std::string toHostText(std::string_view winPath) {
    if (winPath.empty()) return std::string();
    if (winPath.size() >= 2 && isSeparator(winPath[0]) && isSeparator(winPath[1])) return std::string();
    std::string abs = absoluteWindowsPath(winPath);
    if (!hasDrive(abs)) return std::string();
    const auto& roots = driveMap().roots();
    auto root = roots.find(asciiUpperOf(abs[0]));
    if (root == roots.end()) return std::string();
    // The path is built as text and made a path once: as the root's path with
    // each name appended (a separator before it unless the text ends in one).
    const std::string& top = root->second.native();
    std::string host = top;
    OneLookAtChanges oneLook;
    bool inFolder = true;  // components are looked up while the path so far is a folder
    for (const std::string& part : components(std::string_view(abs).substr(2))) {
        if (!validComponent(part)) return std::string();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (host != top) host = parentOf(host);
            inFolder = true;
            continue;
        }
        bool held = true;
        auto found = inFolder ? componentIn(host, part, held) : std::nullopt;
        // A name its folder is known not to hold has nothing below it to look for.
        inFolder = found.has_value() && held;
        if (!host.empty() && host.back() != '/') host += '/';
        host += found ? *found : hostNameOf(part);
    }
    return host;
}

fs::path toHost(std::string_view winPath) { return fs::path(toHostText(winPath)); }

std::string toWindows(const fs::path& host) {
    std::error_code ec;
    fs::path abs = fs::absolute(host, ec);
    std::string win;
    if (auto mapped = driveMap().toWindows(ec ? host : abs)) {
        win = *mapped;
    } else {
        // Outside every mapped drive: still a name on the host root drive.
        win = "Z:" + (ec ? host : abs).lexically_normal().generic_string();
        std::replace(win.begin(), win.end(), '/', '\\');
    }
    // Each component after "X:\" to its Windows spelling.
    std::string out = win.substr(0, 3);
    std::size_t start = 3;
    while (start <= win.size()) {
        auto end = win.find('\\', start);
        if (end == std::string::npos) end = win.size();
        out += windowsNameOf(std::string_view(win).substr(start, end - start));
        if (end < win.size()) out += '\\';
        start = end + 1;
    }
    return out;
}

}  // namespace kiv::platform
