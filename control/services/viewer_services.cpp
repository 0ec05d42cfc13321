/*
 * Builds the caption and the lines a viewer shows for a file, and takes the settings up again
 * after an edit by passing the caller's own records through the readers.
 */
#include "control/services/viewer_services.h"

#include "common/file_paths.h"
#include "common/score_files/library_check.h"
#include "platform/dialogs.h"
#include "platform/text_lines.h"

namespace kiv::services {

std::optional<ViewerPage> viewerPage(std::string_view path, std::string_view currentCaption) {
    if (!FileExists(path)) {
        platform::msgBox("View via KIV viewer of non-existing file: " + std::string(path), platform::kInformation);
        return std::nullopt;
    }
    auto lines = platform::readLines(path);
    if (!lines) return std::nullopt;
    // The path is added to the caption passed in, so a viewer that hands over its present caption
    // gains one more " - file " part.
    return ViewerPage{std::string(currentCaption) + " - file " + std::string(path), std::string(path),
                      std::move(*lines)};
}

std::string reloadEditedSettings(const EditedSettings& e) {
    // The control file comes first because the later steps take libPath, preferenceFilePath and
    // bypassLibTest1 from e.control.
    settings::ReadControlIni(e.startFolder, e.control, false, e.start);
    std::string toolTip = score_files::SetAnlibToolTip(e.control.preferenceFilePath);
    settings::ReadProjectOptions(inFolder(e.startFolder, settings::kProjectOptionsName), e.control.libPath, e.project);
    score_files::LibPrefTest({e.control.libPath, e.control.preferenceFilePath, e.control.bypassLibTest1},
                             inFolder(e.startFolder, settings::kControlIniName));
    return toolTip;
}

}  // namespace kiv::services
