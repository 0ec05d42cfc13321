/*
 * Moves a folder list to the chosen drive, or puts the drive back when that fails.
 */
#include "platform/forms/drive_follower.h"

namespace kiv::forms {

bool DriveFollower::follow(Control& drives, Control& folders) {
    if (restoring_) return false;
    try {
        folders.setPath(drives.drive());
        return true;
    } catch (const PropertyError&) {
        // setDrive can raise Change and lead back here; the flag ends that inner call at once.
        restoring_ = true;
        drives.setDrive(folders.path());
        restoring_ = false;
        return false;
    }
}

}  // namespace kiv::forms
