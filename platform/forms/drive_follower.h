// A folder list that follows its drive list. A drive that cannot be read puts
// the drive list back on the folder list's drive, and the change event that
// this raises again is passed over.
#pragma once

#include "platform/forms/control.h"

namespace kiv::forms {

class DriveFollower {
public:
    // The drive list's change: true when the folder list now shows the new drive.
    bool follow(Control& drives, Control& folders);

private:
    bool restoring_ = false;
};

}  // namespace kiv::forms
