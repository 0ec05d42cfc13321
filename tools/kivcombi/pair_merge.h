// The merge of two selections pair by pair: the k-th file of the primary group
// gives the lower staves, the k-th of the secondary group is put on top of
// them, renumbered above the primary's highest staff, and the pair is written
// as SCORE folder + "COM" + k in five digits + ".MUS". The checks of the two
// lists run before any file is read.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivcombi {

inline constexpr std::string_view kFirstResult = "COM00001.MUS";

// SCORE folder + "COM" + the pair's position in five digits + ".MUS".
std::string resultName(std::string_view scoreFolder, int pair);
// A result file of the SCORE folder: "COM", five digits and ".MUS" right in it.
// Windows names are compared without regard to case.
bool isResultFile(std::string_view name, std::string_view scoreFolder);
// The run of digits at the end of the base name (after the last "\", before its first ".").
std::string numericPart(std::string_view path);

struct MergeSettings {
    bool normalize = true;  // "Normalize vertical distance": staff items' Par4 0, d, 2d, ...
    std::string distance = "0";
    bool verifyBarlines = true;  // "Verify barlines": staff 1 of a pair must have as many barlines
};

struct Groups {
    std::vector<std::string> primary;
    std::vector<std::string> secondary;
};

// The checks before any file is read: false when the run stops (the message
// has been shown). A result file used as input ends the program.
bool checkGroups(const Groups& groups, std::string_view scoreFolder, const MergeSettings& settings);

// The panel's part: the start of the merging (after the checks), and the file
// being processed of each group.
struct MergeHooks {
    std::function<void()> started;
    std::function<void(const std::string& path)> showPrimary;
    std::function<void(const std::string& path)> showSecondary;
};

class PairMerge {
public:
    PairMerge();
    // Checks, then merges every pair; a failure of a pair ends the program
    // (the results of the pairs before it stay). False when the checks stop the run.
    bool run(const Groups& groups, std::string_view scoreFolder, const MergeSettings& settings,
             const MergeHooks& hooks = {});

private:
    // The staves of both files, and the barline question; gives the primary's highest staff.
    float qualifyFiles(const std::string& primary, const std::string& secondary, const MergeSettings& settings);
    // A page not read whole has been named by its message; the program ends, and nothing is written from it.
    void loadWhole(const std::string& path);
    void mergePair(const std::string& primary, const std::string& secondary, const std::string& result,
                   const MergeSettings& settings, const MergeHooks& hooks);

    kiv::music::MusicReader reader_;
    kiv::music::ItemTable table_;
};

}  // namespace kivcombi
