/*
 * Turns dropped files into the model's drop action: the names become Windows paths, and id 0 posts
 * them to the form, another id to that control.
 */
#include "platform/gui/file_drop.h"

#include "platform/forms/user_actions.h"
#include "platform/gui/form_window.h"
#include "platform/win_path.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiv::gui {

bool FileDrop::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) {
    std::vector<std::string> files;
    for (const wxString& name : names) files.push_back(platform::toWindows(std::filesystem::path(name.utf8_string())));
    if (id_ == 0)
        window_.actOnForm([files](forms::Form& f) { return forms::user::drop(f, files); });
    else
        window_.act(id_, [files](forms::Control& c, ControlWidget&) { return forms::user::drop(c, files); });
    // The toolkit hears success whatever the model answers.
    return true;
}

}  // namespace kiv::gui
