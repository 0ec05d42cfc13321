/*
 * Turns the system's answers about drive letters into the Look-in text and the drive buttons, and
 * works out the new text after a mouse-up on such a button. Each entry of the drive list ends in a
 * comma, and driveButtonClick relies on that mark. No function here keeps state; the caller passes
 * the current text in.
 */
#include "drive_choice.h"

#include "platform/forms/events.h"

namespace kivfind {
namespace forms = kiv::forms;
using kiv::platform::DriveType;

DriveState driveState(const std::optional<kiv::platform::DriveInfo>& info) {
    if (!info) return {};
    switch (info->type) {
        case DriveType::Unknown: return {false, "Unknown"};
        case DriveType::Removable: return {info->ready, "Removable"};
        case DriveType::Fixed: return {info->ready, "Fixed"};
        case DriveType::Network: return {info->ready, "Network"};
        case DriveType::CDROM: return {info->ready, "CD-ROM"};
        case DriveType::RAMDisk: return {false, "RAM Disk"};
    }
    return {};
}

OnlineDrives onlineDrives(const DriveLookup& lookup) {
    OnlineDrives drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        auto info = lookup(letter);
        DriveState state = driveState(info);
        if (!state.online) continue;
        std::string root = std::string(1, letter) + ":\\";
        drives.lookIn += root + ",";
        // The limit holds for buttons only; a tenth drive has already gone into lookIn.
        if (drives.buttons.size() < 9) drives.buttons.push_back({root, state.typeText + ", vol=" + info->label});
    }
    return drives;
}

DriveClick driveButtonClick(const std::string& lookIn, const std::string& caption, int button, int shift) {
    if (button == forms::kLeftButton && shift == 0) return {caption + ",", ""};
    if (button == forms::kLeftButton && shift == forms::kShiftKey) {
        bool list = !lookIn.empty() && lookIn.back() == ',';
        if (list && lookIn.find(caption) == std::string::npos) return {lookIn + caption + ",", ""};
        return {lookIn, ""};
    }
    return {lookIn, "Invalid key/mouse click combination"};
}

}  // namespace kivfind
