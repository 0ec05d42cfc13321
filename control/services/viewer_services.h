// The switchboard's built-in text viewer without its form: what the viewer
// shows for a file, and the settings taken up again after the user edited a
// file through the viewer's Editor menu.
#pragma once

#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::services {

inline constexpr std::string_view kViewerCaption = "KIV file viewer";

struct ViewerPage {
    std::string caption;  // the viewer's caption + " - file " + path
    std::string path;
    std::vector<std::string> lines;  // one list entry a line, unchanged
};

// ViewInViewer's content: a missing file gives "View via KIV viewer of
// non-existing file: " + path and nothing to show; a file that exists but
// cannot be read gives nothing to show, silently.
std::optional<ViewerPage> viewerPage(std::string_view path, std::string_view currentCaption = kViewerCaption);

// The switchboard's settings as the viewer's Editor menu re-reads them.
struct EditedSettings {
    settings::ControlSettings& control;
    settings::ProjectOptionValues& project;
    std::string_view startFolder;
    settings::StartRecord start;
};

// After an edit: KIVCNTRL.INI read again (not rewritten), the library tool
// tip, the project options and the library test, in that order, so that the
// changes take effect at once. Gives the new tool tip of the library button.
std::string reloadEditedSettings(const EditedSettings& edited);

}  // namespace kiv::services
