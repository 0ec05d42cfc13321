// RunPageOnNames: SCORE's page program (PagePath of KIVCNTRL.INI) run over a
// list of music files. The page program works on the files of its current
// folder: it runs in the music folder when that lies on the page program's
// drive, otherwise the files are copied into the SCORE folder, the program
// runs there and every new file is moved back. The file the run wrote (never
// PAGE.PIF) is the result: for the whole-rest panel to report, for KivSkore to
// open in SCORE. SCORE's own files of the same names as the inputs are set
// aside during a run in the SCORE folder and come back afterwards.
#pragma once

#include <string>
#include <vector>

namespace kiv::launch {

struct PageRun {
    std::string namesFilePath;       // the names file: start folder + "\NAMES.KIV"
    std::string musicFolder;         // the initial music folder (MusDirectory)
    std::string pagePath;            // PagePath: the page program, with its folder
    std::string scorePath;           // ScorePath: the SCORE folder is its text up to its last "\"
    std::vector<std::string> files;  // full paths of the files to page
};

// Where the switchboard's and KivSkore's runs differ.
struct PageRunOptions {
    // A file that cannot be copied into the SCORE folder: "... Process terminated"
    // and nothing runs; else the run goes on with the files copied so far.
    bool stopOnCopyFailure = false;
};
inline constexpr PageRunOptions kSwitchboardPage{};

// Gives the result file (a full path), or empty when the run wrote none or
// stopped. The page program always runs from PagePath, never a file of that
// name that lies in a music folder. Ends the program only when the names file
// cannot be copied beside the page program.
std::string RunPageOnNames(const PageRun& run, const PageRunOptions& options = kSwitchboardPage);

}  // namespace kiv::launch
