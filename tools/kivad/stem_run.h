// The run of the stem-length tool over the selection: each file is read into
// the item table, its stems adjusted, copied to its .KAD backup and rewritten
// in place (or, in developer mode, written to RESULT.MUS without a backup).
// A file whose load stopped early, or whose backup could not be made, is left
// as it was; the run goes on and its final message names such files.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"
#include "common/tools/tool_run.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivad {

inline constexpr std::string_view kBackupSuffix = ".KAD";
inline constexpr std::string_view kDeveloperResult = "RESULT.MUS";

// The backup of a music file: its folder, its name up to the first ".", ".KAD".
std::string kadBackupPath(std::string_view path);

struct RunSettings {
    // Developer mode: every file is written here (the program folder's RESULT.MUS),
    // without a backup. Empty: each file is rewritten in place.
    std::string developerResult;
    bool erasePar19 = false;  // "Erase Code1Par19 in result"
};

enum class Outcome {
    Rewritten,     // or written to RESULT.MUS; an empty table writes nothing
    LoadFailed,    // a structural error (or no file to read): not rewritten
    TooBig,        // more items than the table holds: not rewritten
    BackupFailed,  // not rewritten
};

struct LeftAlone {
    std::string path;
    Outcome outcome;
};

// The panel's part in a run: the file being processed (not in developer mode), and the progress.
using RunHooks = kiv::tools::RunProgress;

class StemRun {
public:
    StemRun();

    // Processes one file, `takeBackup` making its backup before a rewrite in place;
    // a fatal message of the reader or the writer ends the program.
    Outcome processFile(const std::string& path, const RunSettings& settings, const RunHooks& hooks,
                        const std::function<bool()>& takeBackup);
    // Every name in order; gives the final message. No backup replaces a file of
    // the selection or a backup made earlier in the run: that file keeps its bytes.
    std::string run(const std::vector<std::string>& names, const RunSettings& settings, const RunHooks& hooks);

    const kiv::music::ItemTable& table() const { return table_; }

private:
    kiv::music::MusicReader reader_;
    kiv::music::ItemTable table_;
};

// The run's final message (kiv::tools::finalMessage), each file left alone with its reason.
std::string finalMessage(const std::vector<std::string>& names, const std::vector<LeftAlone>& left);

}  // namespace kivad
