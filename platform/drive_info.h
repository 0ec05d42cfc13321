// What the system knows of a drive letter: its type, whether a medium is in it
// and its volume label. A drive exists when the drive map has it; its type and
// label come from the [Drives] section of the platform settings
// ("D=CD-ROM,MUSIC": a type, then an optional label), a fixed drive without a
// label by default. A drive is ready when its host folder is there.
#pragma once

#include <optional>
#include <string>

namespace kiv::platform {

// The codes of the file-system object's DriveType.
enum class DriveType { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CDROM = 4, RAMDisk = 5 };

struct DriveInfo {
    DriveType type = DriveType::Fixed;
    bool ready = false;
    std::string label;
};

// nullopt: the system does not know the drive.
std::optional<DriveInfo> driveInfo(char letter);

}  // namespace kiv::platform
