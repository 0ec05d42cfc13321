// frmNotepad, the switchboard's built-in text viewer: a full-screen list of the
// file's lines. Its Editor menu opens the shown file in the user's editor and
// then takes up the edited settings; Return closes it. There is one viewer; a
// second file shown while it is open refills it.
#pragma once

#include "control/services/viewer_services.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>

namespace kiv::services {

forms::FormDef notepadForm();

// What the viewer reads of the switchboard's shared values. References, so
// that it follows the viewer program the menus choose, and re-reads into the
// settings that the rest of the switchboard uses.
struct ViewerLinks {
    const std::string& viewerProgram;  // NotepadPath or WordpadPath of KIVCNTRL.INI
    const std::string& osCode;
    const std::string& namesFilePath;  // for the diagnostics box
    EditedSettings edited;
    std::function<void(const std::string& toolTip)> setLibraryToolTip;  // the launcher's cmdAnlib
};

class TextViewer {
public:
    explicit TextViewer(ViewerLinks links);

    // Fills and shows the viewer without waiting; a missing file gives "View via
    // KIV viewer of non-existing file: " + path instead.
    void ViewInViewer(std::string_view path);

    forms::Form& form() { return form_; }

private:
    void load();
    void editShownFile();
    void closeViewer();

    ViewerLinks links_;
    forms::Form form_;
    std::string path_;  // the file shown
};

}  // namespace kiv::services
