/*
 * Takes the selected files one by one through loading, stem adjustment, backup and rewriting, and
 * sums up the run in a message. The run method fixes the backup names and decides on refusals;
 * processFile does the work on one file and calls back for the backup just before it writes. One
 * reader and one table serve all the files, so each file is written before the next is loaded.
 */
#include "stem_run.h"

#include "kivad_rows.h"
#include "stem_length.h"

#include "common/file_paths.h"
#include "common/music/music_writer.h"
#include "platform/files.h"
#include "platform/run_inputs.h"

namespace kivad {
namespace {

// Expects a failure: an outcome other than BackupFailed and TooBig, even Rewritten, would be
// worded as a failed read.
std::string reason(const std::string& path, Outcome outcome) {
    if (outcome == Outcome::BackupFailed) return "its backup " + kadBackupPath(path) + " could not be made";
    if (outcome == Outcome::TooBig) return "it has more items than the tool can take";
    return "it could not be read whole";
}

// Why a file keeps its bytes when its backup may not be written.
std::string refusalReason(const std::string& path, const kiv::platform::RunBackups::Refusal& refusal) {
    std::string backup = kadBackupPath(path);
    if (refusal.madeInThisRun)
        return "its backup " + backup + " holds the backup of " + refusal.replaced + " made in this run";
    // A file named *.KAD would be its own backup.
    if (refusal.replaced == path) return reason(path, Outcome::BackupFailed);
    return "its backup " + backup + " would replace the selected file " + refusal.replaced;
}

}  // namespace

std::string kadBackupPath(std::string_view path) {
    // Only the file name is cut: a "." in a folder's name leaves the folder as it is.
    std::string name = kiv::withoutPath(path);
    // Without a "." find gives npos and substr keeps the whole name; SONG.V2.MUS is cut at the
    // first "." and gives SONG.KAD.
    return kiv::justPath(path) + name.substr(0, name.find('.')) + std::string(kBackupSuffix);
}

// The table gets the reader's own item limit, so that the two agree on when a file is too big.
StemRun::StemRun() : reader_(kivAdMusic().reader), table_(kivAdMusic().reader.itemLimit) {}

Outcome StemRun::processFile(const std::string& path, const RunSettings& settings, const RunHooks& hooks,
                             const std::function<bool()>& takeBackup) {
    switch (kiv::music::loadMusFile(reader_, path, table_)) {
        case kiv::music::ReadStatus::End: break;
        case kiv::music::ReadStatus::TableFull: return Outcome::TooBig;
        default: return Outcome::LoadFailed;
    }
    stemLength(table_);
    std::string output = settings.developerResult;
    kiv::music::MusicVariant row = kivAdMusic();
    // Erasing is left to the writer, because the passes still need the marks: pass 2 skips the
    // notes that pass 1 marked. The row is a local copy, so the setting does not carry over to the
    // next file.
    row.writer.encode.clearNotePar19 = settings.erasePar19;
    if (output.empty()) {
        output = path;
        if (hooks.showFile) hooks.showFile(path);
        // Returning here, before the write, is what leaves the file with its bytes.
        if (!takeBackup()) return Outcome::BackupFailed;
    } else {
        row.writer.atLink = kiv::platform::AtLink::Replace;  // RESULT.MUS is the program's own name
    }
    kiv::music::writeFile(output, table_, reader_.trailer(), row);
    return Outcome::Rewritten;
}

std::string StemRun::run(const std::vector<std::string>& names, const RunSettings& settings, const RunHooks& hooks) {
    // A result path that would overwrite a selected file ends the run here, before a file is
    // loaded.
    if (!settings.developerResult.empty())
        if (auto refusal = kiv::platform::outputsOverInputs(names, {settings.developerResult})) return *refusal;
    std::vector<std::string> backups;
    if (settings.developerResult.empty())
        for (const std::string& path : names) backups.push_back(kadBackupPath(path));
    kiv::platform::RunBackups runBackups(names, backups);
    // Ties each step to its entry in backups, so runFiles has to call step once for each name, in
    // order. In developer mode backups is empty, but takeBackup is then not called.
    std::size_t i = 0;
    auto step = [&](const std::string& path) -> std::optional<std::string> {
        std::size_t file = i++;
        std::optional<kiv::platform::RunBackups::Refusal> refused;
        // The backup is a name of the program's own: a link there gives way.
        auto takeBackup = [&] {
            if ((refused = runBackups.refusal(file))) return false;
            if (!kiv::platform::copyFile(path, backups[file], kiv::platform::AtLink::Replace)) return false;
            // Recorded only after the copy succeeded, so that a later file with the same backup
            // name is refused.
            runBackups.made(file);
            return true;
        };
        Outcome outcome = processFile(path, settings, hooks, takeBackup);
        if (outcome == Outcome::Rewritten) return std::nullopt;
        // processFile returns BackupFailed for a refusal as well, so the stored refusal is tested
        // first to give the more exact reason.
        if (refused) return refusalReason(path, *refused);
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
