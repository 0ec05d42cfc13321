// The panel behaviour of the Staff (8) and Text (16) tabs: their input boxes,
// and the frames, fields and boxes that their options show, hide and enable.
#pragma once

#include "platform/forms/form.h"

namespace kiv::editor {

// `staffRange`: the project's StaffRange, the highest staff number the Staff tab accepts.
void wireStaffAndTextTabs(forms::Form& panel, int staffRange);

}  // namespace kiv::editor
