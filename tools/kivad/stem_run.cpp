#include "stem_run.h"

#include "stem_length.h"

#include "common/file_paths.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/tools/tool_music_rows.h"
#include "platform/files.h"

#include <cmath>

namespace kivad {
namespace {

constexpr const char* kNL = "\r\n";

// A backup that would be the file itself (a file named *.KAD) is no backup.
bool takeBackup(const std::string& path, const std::string& backup) {
    if (kiv::equalsIgnoreCase(path, backup)) return false;
    return kiv::platform::copyFile(path, backup);
}

std::string reason(const LeftAlone& file) {
    if (file.outcome == Outcome::BackupFailed)
        return file.path + " (its backup " + kadBackupPath(file.path) + " could not be made)";
    if (file.outcome == Outcome::TooBig) return file.path + " (it has more items than the tool can take)";
    return file.path + " (it could not be read whole)";
}

}  // namespace

std::string kadBackupPath(std::string_view path) {
    // Only the file name is cut: a "." in a folder's name leaves the folder as it is.
    std::string name = kiv::withoutPath(path);
    return kiv::justPath(path) + name.substr(0, name.find('.')) + std::string(kBackupSuffix);
}

StemRun::StemRun()
    : reader_(kiv::tools::kivAdMusic().reader), table_(kiv::tools::kivAdMusic().reader.itemLimit) {}

Outcome StemRun::processFile(const std::string& path, const RunSettings& settings, const RunHooks& hooks) {
    switch (kiv::music::loadMusFile(reader_, path, table_)) {
        case kiv::music::ReadStatus::End: break;
        case kiv::music::ReadStatus::TableFull: return Outcome::TooBig;
        default: return Outcome::LoadFailed;
    }
    stemLength(table_);
    std::string output = settings.developerResult;
    if (output.empty()) {
        output = path;
        if (hooks.showFile) hooks.showFile(path);
        if (!takeBackup(path, kadBackupPath(path))) return Outcome::BackupFailed;
    }
    kiv::music::WriterOptions writer = kiv::tools::kivAdMusic().writer;
    writer.encode.clearNotePar19 = settings.erasePar19;
    kiv::music::writeFile(output, table_, reader_.trailer(), writer);
    return Outcome::Rewritten;
}

std::string StemRun::run(const std::vector<std::string>& names, const RunSettings& settings,
                         const RunHooks& hooks) {
    std::vector<LeftAlone> left;
    const double n = static_cast<double>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        Outcome outcome = processFile(names[i], settings, hooks);
        if (outcome != Outcome::Rewritten) left.push_back({names[i], outcome});
        if (hooks.progress) hooks.progress(static_cast<int>(std::lround(100.0 * static_cast<double>(i + 1) / n)));
    }
    return finalMessage(names, left);
}

std::string finalMessage(const std::vector<std::string>& names, const std::vector<LeftAlone>& left) {
    if (names.empty()) return {};
    std::string text = names.size() == 1 ? "Processed 1 file: " + names.front()
                                         : "Processed " + std::to_string(names.size()) + " files from " +
                                               names.front() + "  to  " + names.back();
    if (left.empty()) return text;
    text += std::string(kNL) + kNL + (left.size() == 1 ? "This file was left as it was:" : "These files were left as they were:");
    for (const LeftAlone& file : left) text += kNL + reason(file);
    return text;
}

}  // namespace kivad
