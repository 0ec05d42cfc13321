/*
 * Keeps the table from drive letters to host folders and turns host paths into Windows paths with
 * it. The process has one map, built from the environment at first use and replaceable as a whole.
 * Letters are raised to upper case and roots normalised as they are stored, which the lookup and
 * the comparison of paths rely on.
 */
#include "platform/drive_map.h"

#include "platform/ascii_text.h"

#include <cctype>
#include <cstdlib>

namespace kiv::platform {
namespace fs = std::filesystem;

namespace {

fs::path defaultDriveC() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset.
    fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : "/tmp") / ".local/share";
    fs::path c = base / "kiv" / "drive_c";
    std::error_code ec;
    // A failure is not reported: the path is returned whether or not the folder could be made.
    fs::create_directories(c, ec);
    return c;
}

// A root without a trailing separator (but "/" itself), absolute and lexically normal.
fs::path cleanRoot(fs::path root) {
    std::error_code ec;
    fs::path abs = fs::absolute(root, ec);
    fs::path norm = (ec ? root : abs).lexically_normal();
    // "/srv/c/" has an empty last part and becomes "/srv/c". The root "/" has no relative part and
    // stays as it is.
    if (norm.has_relative_path() && norm.filename().empty()) norm = norm.parent_path();
    return norm;
}

char driveLetter(char c) { return asciiUpperOf(c); }

// The environment is read once; a later change of KIV_DRIVES does not alter the map.
DriveMap& processMap() {
    static DriveMap map = DriveMap::fromEnvironment();
    return map;
}

}  // namespace

DriveMap DriveMap::fromEnvironment() {
    if (const char* spec = std::getenv("KIV_DRIVES"); spec && *spec) return parse(spec);
    DriveMap map;
    map.set('Z', "/");
    map.set('C', defaultDriveC());
    return map;
}

DriveMap DriveMap::parse(std::string_view spec) {
    DriveMap map;
    while (!spec.empty()) {
        auto end = spec.find(';');
        std::string_view item = spec.substr(0, end);
        // Advances before the item is checked, so the continue below cannot loop on a bad item.
        spec = end == std::string_view::npos ? std::string_view{} : spec.substr(end + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        // The shortest valid item is like "C=/"; anything malformed is skipped and the rest still
        // read.
        if (item.size() < 3 || item[1] != '=' || !std::isalpha(static_cast<unsigned char>(item[0]))) continue;
        map.set(item[0], fs::path(std::string(item.substr(2))));
    }
    return map;
}

std::optional<fs::path> DriveMap::root(char drive) const {
    auto it = roots_.find(driveLetter(drive));
    if (it == roots_.end()) return std::nullopt;
    return it->second;
}

void DriveMap::set(char drive, fs::path root) { roots_[driveLetter(drive)] = cleanRoot(std::move(root)); }

// Picks the deepest root that holds the path. With Z at "/" and C at "/srv/c", "/srv/c/A/B.TXT"
// lies under both, and C wins with "C:\A\B.TXT". nullopt when no root holds it.
std::optional<std::string> DriveMap::toWindows(const fs::path& host) const {
    fs::path norm = cleanRoot(host);
    std::optional<std::string> best;
    std::ptrdiff_t bestDepth = -1;
    for (const auto& [drive, root] : roots_) {
        fs::path rel = norm.lexically_relative(root);
        // A relative path that starts with ".." lies outside this root.
        if (rel.empty() || *rel.begin() == "..") continue;
        std::ptrdiff_t depth = std::distance(root.begin(), root.end());
        // At equal depth the drive met first is kept.
        if (depth <= bestDepth) continue;
        std::string win{drive, ':', '\\'};
        // "." is the root itself and gives just "C:\".
        if (rel != ".") {
            std::string r = rel.generic_string();
            for (char& c : r)
                if (c == '/') c = '\\';
            win += r;
        }
        best = win;
        bestDepth = depth;
    }
    return best;
}

const DriveMap& driveMap() { return processMap(); }
// Assigns into the same object, so references taken from driveMap() stay valid but show the new
// drives.
void setDriveMap(DriveMap map) { processMap() = std::move(map); }

}  // namespace kiv::platform
