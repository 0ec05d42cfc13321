#include "stem_run.h"

#include "kivad_rows.h"
#include "stem_length.h"

#include "common/file_paths.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "platform/files.h"
#include "platform/run_inputs.h"

namespace kivad {
namespace {

// A backup that would be the file itself (a file named *.KAD) is no backup.
bool takeBackup(const std::string& path, const std::string& backup) {
    if (kiv::equalsIgnoreCase(path, backup)) return false;
    return kiv::platform::copyFile(path, backup);
}

std::string reason(const std::string& path, Outcome outcome) {
    if (outcome == Outcome::BackupFailed) return "its backup " + kadBackupPath(path) + " could not be made";
    if (outcome == Outcome::TooBig) return "it has more items than the tool can take";
    return "it could not be read whole";
}

}  // namespace

std::string kadBackupPath(std::string_view path) {
    // Only the file name is cut: a "." in a folder's name leaves the folder as it is.
    std::string name = kiv::withoutPath(path);
    return kiv::justPath(path) + name.substr(0, name.find('.')) + std::string(kBackupSuffix);
}

StemRun::StemRun() : reader_(kivAdMusic().reader), table_(kivAdMusic().reader.itemLimit) {}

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
    kiv::music::MusicVariant row = kivAdMusic();
    row.writer.encode.clearNotePar19 = settings.erasePar19;
    kiv::music::writeFile(output, table_, reader_.trailer(), row);
    return Outcome::Rewritten;
}

std::string StemRun::run(const std::vector<std::string>& names, const RunSettings& settings, const RunHooks& hooks) {
    if (!settings.developerResult.empty())
        if (auto refusal = kiv::platform::outputsOverInputs(names, {settings.developerResult})) return *refusal;
    auto step = [&](const std::string& path) -> std::optional<std::string> {
        Outcome outcome = processFile(path, settings, hooks);
        if (outcome == Outcome::Rewritten) return std::nullopt;
        return reason(path, outcome);
    };
    return kiv::tools::finalMessage(names, kiv::tools::runFiles(names, step, hooks.progress));
}

std::string finalMessage(const std::vector<std::string>& names, const std::vector<LeftAlone>& left) {
    std::vector<kiv::tools::LeftAlone> reasons;
    for (const LeftAlone& file : left) reasons.push_back({file.path, reason(file.path, file.outcome)});
    return kiv::tools::finalMessage(names, reasons);
}

}  // namespace kivad
