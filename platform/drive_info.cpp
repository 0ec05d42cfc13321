/*
 * Describes a drive by joining three sources: the drive map says whether it exists, the host
 * folder whether it is ready, and the settings its type and label.
 */
#include "platform/drive_info.h"

#include "platform/ascii_text.h"
#include "platform/drive_map.h"
#include "platform/platform_settings.h"

#include <cctype>
#include <map>
#include <system_error>

namespace kiv::platform {
namespace {

std::optional<DriveType> typeNamed(const std::string& name) {
    static const std::map<std::string, DriveType> names = {
        {"UNKNOWN", DriveType::Unknown}, {"REMOVABLE", DriveType::Removable}, {"FIXED", DriveType::Fixed},
        {"NETWORK", DriveType::Network}, {"CD-ROM", DriveType::CDROM},        {"RAM DISK", DriveType::RAMDisk},
    };
    std::string key;
    // Trimmed and raised to upper case, so " cd-rom" finds "CD-ROM".
    for (char c : trimmed(name)) key += asciiUpperOf(c);
    auto it = names.find(key);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<DriveInfo> driveInfo(char letter) {
    char drive = asciiUpperOf(letter);
    auto root = driveMap().root(drive);
    if (!root) return std::nullopt;
    DriveInfo info;
    std::error_code ec;
    // The error_code form gives false for a folder that cannot be examined, where the other form
    // would throw.
    info.ready = std::filesystem::is_directory(*root, ec);
    if (auto spec = platformSettings().get("Drives", std::string(1, drive))) {
        auto comma = spec->find(',');
        // Without a comma the whole value is the type. An unknown name leaves the type Fixed, and
        // the label is still read.
        if (auto type = typeNamed(spec->substr(0, comma))) info.type = *type;
        if (comma != std::string::npos) info.label = trimmed(spec->substr(comma + 1));
    }
    return info;
}

}  // namespace kiv::platform
