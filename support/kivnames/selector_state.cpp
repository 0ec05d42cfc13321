#include "selector_state.h"

#include "selection_writer.h"

#include "common/file_paths.h"
#include "common/placement/win_ini_keys.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kivnames {

namespace placement = kiv::placement;

bool profileSetting(std::string_view key) { return placement::profileValue(kProfileSection, key) == "ON"; }

void storeProfileSetting(std::string_view key, bool on) {
    placement::profileWrite(kProfileSection, key, on ? "ON" : "OFF");
}

void addFile(Selector& selector, std::string_view fullPath, std::string_view listedName) {
    selector.selection.push_back({kiv::ShortPath(fullPath), std::string(listedName)});
}

void finishSelection(Selector& selector, const std::function<void()>& unloadPanel) {
    kiv::platform::setCurrentFolder(selector.settings.answerFolder);
    writeNamesFile(selector.settings, selector.selection);
    if (unloadPanel) unloadPanel();
    kiv::forms::showPointer(kiv::forms::kPointerDefault);
    kiv::platform::endProgram();
}

}  // namespace kivnames
