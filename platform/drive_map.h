// The drive map: which host folder each Windows drive letter stands for.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

class DriveMap {
public:
    // KIV_DRIVES ("C=/some/dir;D=/other") when set, else Z: = "/" and C: = the
    // user's folder $XDG_DATA_HOME/kiv/drive_c (created on first use).
    static DriveMap fromEnvironment();
    // Items "L=/host/folder" separated by ";". Letters in either case; relative
    // folders are made absolute here; malformed items are left out.
    static DriveMap parse(std::string_view spec);

    std::optional<std::filesystem::path> root(char drive) const;
    void set(char drive, std::filesystem::path root);
    const std::map<char, std::filesystem::path>& roots() const { return roots_; }

    // The Windows form of a host path: the drive whose root holds it most closely.
    // Host names are given as they are spelt; win_path.h turns them into 1252 names.
    std::optional<std::string> toWindows(const std::filesystem::path& host) const;

private:
    std::map<char, std::filesystem::path> roots_;  // keys upper-case letters
};

// The map of this process, read from the environment on first use.
const DriveMap& driveMap();
// Replaces the process's map (tests).
void setDriveMap(DriveMap map);

}  // namespace kiv::platform
