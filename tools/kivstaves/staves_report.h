// The staves report of one music file (KivStaves.txt): how many staff items
// it has, how its staves group into systems, whether all systems have the same
// number of staves, the missing and doubled staff numbers, the staves marked
// Par15 = -1 and an error code. The report's lines are a fixed format: the LJ
// front end reads them.
#pragma once

#include "common/music/item_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivstaves {

inline constexpr std::string_view kDefaultReport = "KivStaves.txt";
inline constexpr int kMostStaffItems = 256;
inline constexpr int kMostBarlines = 1000;
// The highest staff number a file may hold; a higher one, or one that is not a
// number, makes the file invalid (kStructuralError with the start values).
inline constexpr int kHighestStaffNumber = 255;

// The command text split: the music file up to the first ",", the report after
// it (both upper-cased); without a comma the report is KivStaves.txt.
struct StavesCommand {
    std::string musicFile;
    std::string reportFile;
};
StavesCommand parseStavesCommand(std::string_view commandText);

enum StavesError {
    kNoError = 0,
    kMissingFile = 1,
    kTooManyStaves = 2,
    kTooManyBarlines = 3,
    kStructuralError = 4,
    kNoStaves = 5,
};

struct StavesValues {
    int staffItems = 0;
    std::vector<std::string> systems;  // descriptors, bottom system first: "1-3", "4"
    std::string format = "REGULAR";
    std::string staves, igg, holes, duplicates;
    int highestStaff = 0;
    int error = kNoError;
};

// The analysis of the staff (code 8) and barline (code 14) items of a file, in file order.
StavesValues analyseStaves(const kiv::music::ItemTable& items);

// The report's fourteen lines; `header` is line 1.
std::vector<std::string> reportLines(std::string_view header, std::string_view musicFile, const StavesValues& values);
// "* KivStaves - version <version> - <mm-dd-yyyy> - <hh:mm:ss>" of now.
std::string headerLine();

}  // namespace kivstaves
