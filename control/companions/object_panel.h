// frmObject, "KivInput - define object staves": edits how many object staves
// the note input has, the size and clef of each, which input voices map to
// which object staff and their stem directions, in the note-input panel's
// InputProfile. Return settles the bar-line stacking, writes the profile and
// shows the note-input panel again.
#pragma once

#include "control/companions/input_profile.h"
#include "control/services/options/shell_values.h"

#include "platform/forms/form.h"

#include <functional>
#include <string>

namespace kiv::companions {

struct ObjectLinks {
    services::ShellValues shell;
    InputProfile& profile;
    services::LauncherLink opener;  // the note-input panel
    // Selects the note-input panel's stacking option of a code, as a click does.
    std::function<void(const std::string&)> selectStack;
    // Writes the profile with the choices the note-input panel handed over.
    std::function<void()> writeProfile;
    std::function<void()> diagnostics;
};

forms::FormDef objectForm();

class ObjectPanel {
public:
    explicit ObjectPanel(ObjectLinks links);
    forms::Form& form() { return form_; }

private:
    void load();
    void redraw();
    void askStaffSize(int k);
    void settle();
    void leave();

    ObjectLinks links_;
    forms::Form form_;
    int staves_ = 0;  // the object staves in use at the last redraw
};

}  // namespace kiv::companions
