// Names files: the selection of files that every program works on, one full
// path followed by " 1" a line (NAMES.KIV, NAMES2.KIV, NAMESEPS.KIV,
// NAMESXML.KIV, ...). One reader serves every program; how a program treats
// case, a line without " 1", mixed folders and missing files is its row.
#pragma once

#include "platform/folder_walk.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::names {

inline constexpr std::string_view kNamesFile = "NAMES.KIV";
inline constexpr std::string_view kNames2File = "NAMES2.KIV";
inline constexpr std::string_view kNamesEpsFile = "NAMESEPS.KIV";
inline constexpr std::string_view kNamesXmlFile = "NAMESXML.KIV";

// What a line that does not end in " 1" does.
enum class Unterminated {
    KeepWhole,    // "... Hit enter to continue (Assumed correct)." and the whole line is the name
    WarnAndSkip,  // "... Hit enter to continue." and the line selects nothing (still checked)
    CutLastTwo,   // no test: the last two characters of every line are cut
};

struct NamesReaderOptions {
    bool upperCase = true;
    Unterminated unterminated = Unterminated::KeepWhole;
    std::string_view label = "Names file";  // "Names2 file" in the second table of a pair
    // The line after "... do not all have the same path prefix."; empty: no same-folder rule.
    std::string_view sameFolderPurpose = "This is a requirement for printing with SCORLAS.";
    bool showComparedFolders = true;
    bool floppyViewAndDelete = true;  // a missing file on A: or B: also shows and deletes the names file
    bool resetLongestName = true;     // false: the longest name seen since the program started
    bool sortAfterRead = false;       // ascending by character codes
    // A names file that cannot be deleted after a missing-file fault is named in a box.
    bool reportFailedDelete = false;
    // False: a faulty names file is shown and kept (a file that a caller named
    // and that need not be a names file of the suite).
    bool deleteFaulty = true;
    // True: only the name that makes the count 1 sets the common folder, so a
    // line left out before any name is compared with an empty folder and refused.
    bool folderFromFirstNameOnly = false;
};

// The switchboard's reader (and the tools' older "rules A").
inline constexpr NamesReaderOptions kSwitchboardNames{};
// The tools' newer "rules B" (KivStack, KivCombi, KivEdit2; KivProof, KivRip and KivVert sort).
inline constexpr NamesReaderOptions kToolNames{.upperCase = false,
                                               .unterminated = Unterminated::WarnAndSkip,
                                               .sameFolderPurpose = "This is a requirement for Print.",
                                               .showComparedFolders = false,
                                               .floppyViewAndDelete = false,
                                               .resetLongestName = false};
inline constexpr NamesReaderOptions kToolNamesSorted = [] {
    NamesReaderOptions o = kToolNames;
    o.sortAfterRead = true;
    return o;
}();
// KivCombi's second table.
inline constexpr NamesReaderOptions kToolNames2 = [] {
    NamesReaderOptions o = kToolNames;
    o.label = "Names2 file";
    return o;
}();
// KivClean: rules B, the common folder taken from the first stored name only.
inline constexpr NamesReaderOptions kCleanerNames = [] {
    NamesReaderOptions o = kToolNames;
    o.folderFromFirstNameOnly = true;
    return o;
}();
// KivCut and KivLJ: no " 1" test.
inline constexpr NamesReaderOptions kCutLastTwoNames = [] {
    NamesReaderOptions o = kToolNames;
    o.unterminated = Unterminated::CutLastTwo;
    return o;
}();

// KivLJ: no " 1" test (the two characters cut are its tiling value), and a
// names file that survives its deletion is reported.
inline constexpr NamesReaderOptions kLJNames = [] {
    NamesReaderOptions o = kCutLastTwoNames;
    o.reportFailedDelete = true;
    return o;
}();

// The names state a reader fills.
struct NamesTable {
    std::vector<std::string> names;  // names[0 .. count) are the selection; a fault leaves the bad name last
    int count = 0;                   // 16-bit in the files' readers: at most 32767
    std::string commonFolder;        // folder of the first name; not reset by a read
    std::string longestName;         // the first of equal lengths
    bool valid = false;              // at least one name read and no fault found
    std::string separatorText;       // kept for the report panels; emptied by a read
    std::string lastCut;             // CutLastTwo: the two characters cut from the last kept line
};

inline constexpr int kMaxNames = 32767;
inline constexpr std::string_view kTooManyNames = "Names file holds more than 32767 names.";

// Shows a names file to the user and returns when the viewer is closed.
using ViewNamesFile = std::function<void(const std::string& path)>;

// LoadNamesTable: reads and checks the names file at `path`. A missing file is
// no selection and no message. A fault shows its message, then the names file
// (through `view`), deletes it and leaves the selection empty. After a read
// that selects names, `keptFolder` (where given) takes the folder that the
// existence checks opened last, with its names where they were read, for the
// caller's next looks at the same names.
void LoadNamesTable(NamesTable& table, std::string_view path, const NamesReaderOptions& options,
                    const ViewNamesFile& view, std::optional<platform::OpenFolder>* keptFolder = nullptr);

// The selection sorted in place, ascending by character codes.
void sortNames(NamesTable& table);

}  // namespace kiv::names
