#include "clean_common.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/settings/project_options.h"
#include "common/tools/platform_probe.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/folder_walk.h"

namespace kivclean {
namespace platform = kiv::platform;

std::optional<Stamp> fileStamp(std::string_view path) {
    auto modified = platform::modifiedTime(path);
    if (!modified) return std::nullopt;
    platform::LocalDateTime t = platform::localDateTime(*modified);
    if (t.year == 1970 && t.month == 1 && t.day == 1) return 0;
    return *modified;
}

std::string stampText(Stamp stamp) {
    if (stamp == 0) return "00:00:00";
    platform::LocalDateTime t = platform::localDateTime(stamp);
    return kiv::dateText(t) + " " + kiv::timeText(t);
}

std::string justName(std::string_view path) {
    auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string justDrive(std::string_view path) { return std::string(path.substr(0, 2)); }

std::string ExactCasePath(std::string_view path) {
    if (path.size() < 3) return {};
    std::string result = std::string(path.substr(0, 2));
    std::string folder = result + "\\";
    std::size_t at = 3;
    while (at <= path.size()) {
        auto slash = path.find('\\', at);
        std::string part(path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
        if (part.empty()) break;
        auto names = platform::listFolderNames(folder);
        if (!names) return {};
        std::string found;
        for (const auto* list : {&names->folders, &names->files})
            for (const std::string& n : *list)
                if (found.empty() && (n == part || kiv::equalsIgnoreCase(n, part))) found = n;
        if (found.empty()) return {};
        result += "\\" + found;
        folder = result + "\\";
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return result;
}

ListedFile listedFile(std::string_view path) {
    ListedFile f;
    f.path = ExactCasePath(path);
    if (f.path.empty()) f.path = std::string(path);
    f.stamp = fileStamp(f.path).value_or(0);
    f.length = platform::fileSize(f.path).value_or(0);
    return f;
}

std::string inStart(const CleanState& state, std::string_view name) { return kiv::inFolder(state.startFolder, name); }

void removeWorkFiles(const CleanState& state) {
    platform::removeFile(inStart(state, kFolderList));
    platform::removeFile(inStart(state, kControlFile));
}

void getMasterProfile(CleanState& state) {
    kiv::settings::ProjectOptionsReading reading = kiv::settings::kMasterProfileReading;
    reading.openFailure = {"Failed reading KIV project profile:\r\n", "", true, 16, true};
    kiv::settings::ProjectOptionValues values;
    kiv::settings::readProjectOptionValues(inStart(state, "KIVPROJ.PRO"), values, reading);
    state.musicFolder = values.musicFolder;
    state.suffix = values.preferredSuffix;
}

void GetOs(CleanState& state) {
    static constexpr kiv::tools::GetOsOptions kOptions{kiv::launch::viaShell(kiv::launch::kSwitchboardShell),
                                                       "Module KIVGETOS.EXE not properly installed",
                                                       "Open error in GetOs"};
    kiv::tools::ProbeAnswer answer = kiv::tools::GetOs(state.osCode, kOptions);
    state.osCode = answer.osCode;
    state.bits = answer.bits.substr(0, 2);
    if (state.bits != "32" && state.bits != "64") {
        platform::msgBox("Processor type could not be established. Assumed 32-bits.", platform::Icon::Information);
        state.bits = "32";
    }
}

}  // namespace kivclean
