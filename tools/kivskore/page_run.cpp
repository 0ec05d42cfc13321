/*
 * Collects the files in the initial folder that carry the preferred suffix and hands them to the
 * shared PAGE launcher. A missing suffix or an empty list ends in a message and an empty result,
 * before PAGE is started; otherwise the launcher's result is passed on as it is.
 */
#include "page_run.h"

#include "kivskore_rows.h"

#include "common/launch/page_run.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace kivskore {

std::vector<std::string> pageCandidates(const std::string& folder, const std::string& suffix) {
    // The dot is part of the comparison, so suffix MUS takes A.MUS but not a file named XMUS.
    std::string ending = "." + suffix;
    std::string prefix = folder.ends_with('\\') ? folder : folder + "\\";
    std::vector<std::string> files;
    for (const kiv::platform::FolderEntry& e : kiv::platform::listFolder(folder))
        if (!e.isFolder && e.name.ends_with(ending)) files.push_back(prefix + e.name);
    return files;
}

std::string runPageOnInitialFolder(const SkoreState& state, const std::string& initialFolder) {
    const std::string& suffix = state.settings.preferedSuffix;
    if (suffix.empty()) {
        kiv::platform::msgBox(std::string("Calling PAGE here requires the preferred suffix to be set.") + kiv::kCrLf +
                                  "Only those files can be properly handled when PAGE is called by KIV.",
                              kiv::platform::Icon::Information);
        return {};
    }
    // The inputs are the files of the folder that was listed.
    std::vector<std::string> files = pageCandidates(initialFolder, suffix);
    if (files.empty()) {
        kiv::platform::msgBox(
            std::string("No files seem to be candidate for PAGE. Make sure the suffix is set properly.") + kiv::kCrLf +
                "This suffix is defined in 'Set project options' and currently is: " + suffix + kiv::kCrLf +
                "and there are no such files in the initial folder " + initialFolder + kiv::kCrLf +
                "The initial folder is also defined in 'Set project options'.",
            kiv::platform::Icon::Information);
        return {};
    }
    // The run carries its own file list; the user's selection in state.names is not used here.
    kiv::launch::PageRun run{state.namesFilePath, state.settings.musDirectory, state.settings.pagePath,
                             state.settings.scorePath, files};
    return kiv::launch::RunPageOnNames(run, kPage);
}

}  // namespace kivskore
