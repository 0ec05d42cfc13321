// Where the finder looks: the drives on line (one button each for the first
// nine) and the Look-in text that a drive button or the folder picker sets.
#pragma once

#include "platform/drive_info.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivfind {

// IsDriveOnline: whether the drive is on line, with the type text it sets
// (empty when the system does not know the drive). An unknown drive and a RAM
// disk are never on line.
struct DriveState {
    bool online = false;
    std::string typeText;
};
DriveState driveState(const std::optional<kiv::platform::DriveInfo>& info);

struct DriveButton {
    std::string caption;  // "C:\"
    std::string toolTip;  // type text + ", vol=" + label
};
struct OnlineDrives {
    std::vector<DriveButton> buttons;  // at most nine
    std::string lookIn;                // every drive on line, "C:\,D:\,"
};
using DriveLookup = std::function<std::optional<kiv::platform::DriveInfo>(char letter)>;
OnlineDrives onlineDrives(const DriveLookup& lookup);

// A mouse-up on a drive button: the new Look-in text, or the message when the
// button and keys are no valid combination (the text is then unchanged).
struct DriveClick {
    std::string lookIn;
    std::string message;
};
DriveClick driveButtonClick(const std::string& lookIn, const std::string& caption, int button, int shift);

// The folder picker's caption.
inline constexpr const char* kBrowseRemark = "Select a folder for KivFind";

}  // namespace kivfind
