#include "common/launch/page_run.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/process.h"
#include "platform/program_end.h"

#include <cstdint>
#include <map>

namespace kiv::launch {
namespace {

using kiv::platform::kCritical;
using kiv::platform::kInformation;

// The files of a folder (folder + "\" + name) with their modification times.
using Snapshot = std::map<std::string, std::int64_t>;

Snapshot snapshot(const std::string& folder) {
    Snapshot files;
    for (const platform::FolderEntry& e : platform::listFolder(folder))
        if (!e.isFolder) files[inFolder(folder, e.name)] = e.modified;
    return files;
}

// A file the run wrote: new since just before the run, or changed since (never PAGE.PIF).
bool writtenByRun(const Snapshot& before, const std::string& path, std::int64_t modified) {
    if (upperCase(path).ends_with("\\PAGE.PIF")) return false;
    auto at = before.find(path);
    return at == before.end() || at->second != modified;
}

// Runs the configured page program with `folder` as its current folder.
void runPage(const std::string& pagePath, const std::string& folder) {
    std::string current = folder.size() > 3 && folder.ends_with('\\') ? folder.substr(0, folder.size() - 1) : folder;
    if (platform::runAndWait(pagePath, "", {.folder = current}) != -1 || !platform::resolveProgram(pagePath).empty())
        return;
    std::string text =
        "Call to " + withoutPath(pagePath) + " causes error: " + kiv::vbStrWhole(launch::kShellFileNotFound);
    for (std::string_view line : launch::kSwitchboardRunErrorLines) text += kCrLf + std::string(line);
    platform::msgBox(text, kInformation);
}

std::string RunPageInMusicFolder(const PageRun& run, const std::string& folder) {
    forms::BusyPointer busy;
    Snapshot before = snapshot(folder);
    runPage(run.pagePath, folder);
    platform::removeFile(inFolder(folder, "BARS.TMP"));
    std::string result;
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        std::string path = inFolder(folder, e.name);
        if (!e.isFolder && writtenByRun(before, path, e.modified)) {
            result = path;
            break;
        }
    }
    busy.done();
    return result;
}

// Asks before the SCORE folder's files of the same names are overwritten. A
// name that differs only in case is the same file there: it would be
// overwritten and then deleted, so it counts as well.
bool clashesAccepted(const PageRun& run, const Snapshot& scoreFiles) {
    int count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < run.files.size(); ++i) {
        std::string name = withoutPath(run.files[i]);
        for (const auto& [path, modified] : scoreFiles) {
            if (!equalsIgnoreCase(withoutPath(path), name)) continue;
            if (count++ == 0) first = i;
        }
    }
    forms::showPointer(forms::kPointerDefault);
    if (count == 0) return true;
    std::string text =
        count > 1 ? "There are" + kiv::vbStrWhole(count) +
                        " equal names between the user directory and the SCORE directory," + kCrLf +
                        "the first being " + run.files[first] + ". Overwrite these files in the SCORE directory?"
                  : "There is one equal name between the user directory and the SCORE directory: " + run.files[first] +
                        kCrLf + "Overwrite this file in the SCORE directory?";
    return platform::msgBox(text, platform::Icon::Exclamation, platform::Buttons::OKCancel) == platform::Answer::OK;
}

// SCORE's own files that an input of the same name replaces for the run.
class SetAside {
public:
    SetAside(std::string folder, const Snapshot& files) : folder_(std::move(folder)), files_(files) {}
    // Moves the folder's file of this name aside; false when it is there and cannot be moved.
    // The file keeps its own spelling, so that it comes back as the same file.
    bool make(const std::string& input) {
        std::string name;
        for (const auto& [path, modified] : files_)
            if (equalsIgnoreCase(withoutPath(path), input)) name = withoutPath(path);
        if (name.empty()) return true;
        std::string path = folder_ + name;
        std::string aside = path + kAsideSuffix;
        if (!platform::renameFile(path, aside)) return false;
        moved_.push_back(name);
        return true;
    }
    // Puts every file back; a copy of the run still in its place is removed first.
    void restore() {
        for (const std::string& name : moved_) {
            platform::removeFile(folder_ + name);
            if (!platform::renameFile(folder_ + name + kAsideSuffix, folder_ + name))
                platform::msgBox(
                    "File " + folder_ + name + " could not be restored. It is kept as " + folder_ + name + kAsideSuffix,
                    kInformation);
        }
        moved_.clear();
    }

private:
    static constexpr const char* kAsideSuffix = ".$IVPAGE";
    std::string folder_;
    const Snapshot& files_;
    std::vector<std::string> moved_;
};

std::string RunPageInScoreFolder(const PageRun& run, const PageRunOptions& options) {
    std::string scoreFolder = justPath(run.scorePath);
    forms::showPointer(forms::kPointerHourglass);
    Snapshot before = snapshot(scoreFolder);
    if (!clashesAccepted(run, before)) return {};

    forms::BusyPointer busy;
    SetAside aside(scoreFolder, before);
    std::vector<std::string> copied;
    for (const std::string& file : run.files) {
        std::string name = withoutPath(file);
        if (!aside.make(name) || !platform::copyFile(file, scoreFolder + name)) {
            busy.done();
            if (options.stopOnCopyFailure) {
                platform::msgBox("File Copy failed: " + file + " to " + scoreFolder + name + ". Process terminated",
                                 kInformation);
                for (const std::string& done : copied) platform::removeFile(scoreFolder + done);
                aside.restore();
                return {};
            }
            platform::msgBox("File Copy failed: " + file + " to " + scoreFolder + name + "." + kCrLf +
                                 "Will continue with files in the SCORE directory (all files in this series).",
                             kInformation);
            break;
        }
        copied.push_back(name);
    }
    runPage(run.pagePath, scoreFolder);
    platform::removeFile(scoreFolder + "BARS.TMP");

    // Only the copies this run made are taken away again.
    for (const std::string& name : copied) {
        if (!platform::removeFile(scoreFolder + name)) {
            busy.done();
            platform::msgBox("File Erase failed: " + scoreFolder + name + ". Process terminated", kInformation);
            aside.restore();
            return {};
        }
    }
    // The copies are gone and SCORE's own files back before the folder is looked at again.
    aside.restore();

    std::string target = run.files.empty() ? std::string() : justPath(run.files.front());
    std::string result;
    for (const platform::FolderEntry& e : platform::listFolder(scoreFolder)) {
        if (e.isFolder) continue;
        std::string path = scoreFolder + e.name;
        bool isResult = result.empty() && writtenByRun(before, path, e.modified);
        if (isResult) result = path;
        if (before.contains(path) || target.empty()) continue;
        // A new file leaves the SCORE folder only once its copy is safe.
        if (!platform::copyFile(path, target + e.name)) {
            platform::msgBox("Failed to copy " + path + " to " + target + e.name, kInformation);
            continue;
        }
        platform::removeFile(path);
        if (isResult) result = target + e.name;
    }
    busy.done();
    return result;
}

}  // namespace

std::string RunPageOnNames(const PageRun& run, const PageRunOptions& options) {
    auto slash = run.namesFilePath.rfind('\\');
    std::string namesName = withoutPath(run.namesFilePath);
    std::string namesFolder = slash == std::string::npos ? std::string() : run.namesFilePath.substr(0, slash);
    slash = run.pagePath.rfind('\\');
    std::string pageFolder = slash == std::string::npos ? std::string() : run.pagePath.substr(0, slash);

    if (!equalsIgnoreCase(namesFolder, pageFolder) &&
        !platform::copyFile(run.namesFilePath, inFolder(pageFolder, namesName))) {
        platform::fatal("Failed to copy Names file from " + run.namesFilePath + " to" + kCrLf +
                        inFolder(pageFolder, namesName));
    }

    // Different drives (an empty folder has no drive letter) go through the SCORE folder.
    std::string music = upperCase(run.musicFolder);
    std::string page = upperCase(pageFolder);
    if (music.substr(0, 1) != page.substr(0, 1)) return RunPageInScoreFolder(run, options);
    return RunPageInMusicFolder(run, music);
}

}  // namespace kiv::launch
