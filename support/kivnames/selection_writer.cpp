#include "selection_writer.h"

#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/names/names_file.h"
#include "common/names/names_writer.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"

#include <algorithm>

namespace kivnames {

namespace platform = kiv::platform;
namespace launch = kiv::launch;

namespace {

// KivNames' view of a names file: Notepad with the short path, through its silent ExecCmd.
constexpr std::string_view kNotepad = "NOTEPAD.EXE";
constexpr launch::ViewFileOptions kNotepadView{
    .shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdSilent};

bool takesShortForm(std::string_view namesFileName) {
    return namesFileName == kiv::names::kNamesFile || namesFileName == kiv::names::kNames2File;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string path;
    for (size_t i = 0; i < parts.size(); ++i) path += (i ? "\\" : "") + parts[i];
    return path;
}

}  // namespace

void sortSelection(std::vector<SelectedFile>& selection) {
    std::stable_sort(selection.begin(), selection.end(),
                     [](const SelectedFile& a, const SelectedFile& b) { return a.fileName < b.fileName; });
}

std::vector<std::string> namesLines(const std::vector<SelectedFile>& selection, std::string_view namesFileName) {
    std::vector<std::string> lines;
    for (const SelectedFile& f : selection) {
        std::string path = takesShortForm(namesFileName) ? kiv::upperCase(f.shortName)
                                                         : LongPath(kiv::justPath(f.shortName) + f.fileName);
        lines.push_back(kiv::names::selectedLine(path));
    }
    return lines;
}

std::string LongPath(std::string_view path) {
    std::vector<std::string> parts = kiv::splitOn(path, '\\');
    if (parts.size() < 2) return {};
    for (size_t k = 1; k < parts.size(); ++k) {
        if (parts[k].find('~') == std::string::npos) continue;
        std::string folder;
        for (size_t i = 0; i < k; ++i) folder += parts[i] + "\\";
        for (const platform::FolderEntry& e : platform::listFolder(folder)) {
            if (e.name.empty() || e.name[0] == '.') continue;  // hidden entries are not listed
            if (kiv::upperCase(kiv::withoutPath(kiv::ShortPath(folder + e.name))) == parts[k]) {
                parts[k] = e.name;
                break;
            }
        }
    }
    return joined(parts);
}

void writeNamesFile(const SelectorSettings& settings, std::vector<SelectedFile>& selection) {
    sortSelection(selection);
    const std::string& path = settings.namesFilePath;
    if (!kiv::names::writeNamesLines(path, namesLines(selection, settings.namesFileName))) {
        platform::removeFile(path);  // no old names file may stand for this selection
        platform::fatal(path + " could not be opened for output. Hit OK to abort.", platform::kCritical,
                        settings.title());
    }

    if (selection.empty()) {
        platform::msgBox("No files were selected. The Names file is empty.", platform::Icon::Information,
                         platform::Buttons::OK, settings.title());
    } else if (settings.debug && kiv::FileExists(path)) {
        launch::ViewFile(path, kNotepad, settings.osCode, kNotepadView);
    }

    for (const SelectedFile& f : selection) {
        if (!platform::isReadOnly(f.shortName)) continue;
        auto answer = platform::msgBox(kiv::names::readOnlyWarning(static_cast<int>(selection.size()), f.shortName),
                                       platform::Icon::Exclamation, platform::Buttons::OKCancel, settings.title());
        if (answer == platform::Answer::Cancel) platform::removeFile(path);
        break;
    }
}

}  // namespace kivnames
