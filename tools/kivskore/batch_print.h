// Printing the selection with SCORLAS, to a printer or to EPS files: the group
// print (one names file for the whole batch, several files per print page,
// long paths through the work space, the EPS files found afterwards counted
// and renamed after the music files), the developer's print of one file at a
// time, and the files per print page.
#pragma once

#include "skore_state.h"

#include <functional>
#include <string>
#include <vector>

namespace kivskore {

inline constexpr std::size_t kLongestDirectName = 22;

// The names file of a print of k files per page: the first name of each group, a blank and k.
std::vector<std::string> groupLines(const std::vector<std::string>& names, int k);
// The EPS file deleted before a print: while one of the last four characters is a point, one drops off.
std::string epsBeforePrint(const std::string& name);
// The EPS file a group is expected to give: the name without what follows its last point in the file name.
std::string expectedEps(const std::string& name);

// One file of a folder as the print compares it: folder, name, "-" and its date and time.
struct SnapshotEntry {
    std::string text;
    std::string path;
    bool created = false;  // created or rewritten by the run
};
std::vector<SnapshotEntry> folderSnapshot(const std::string& folder);

// What the rescan found among the entries that are not in the snapshot.
struct NewFiles {
    std::vector<SnapshotEntry> eps;  // in folder order
    std::string foreign;             // the entry text of a new file that is not an EPS file; empty when none
};
NewFiles newFiles(const std::vector<SnapshotEntry>& before, const std::vector<SnapshotEntry>& after);

// The created EPS files sorted by their entry text (the g-th is the g-th group's).
std::vector<std::string> createdInOrder(std::vector<SnapshotEntry> eps);

struct PrintHooks {
    std::function<bool()> automaticEPS;  // the "Keyboard simulation" box is checked
    std::function<void()> yield;         // lets pending window events run
};

// cmdScorePrint.
void groupPrint(SkoreState& state, const PrintHooks& hooks);
// cmdScorlasIndividual.
void individualPrint(SkoreState& state);
// txtFilesPerPrintPage: asks for k (1..99); anything else is 1.
void askFilesPerPrintPage(SkoreState& state);

}  // namespace kivskore
