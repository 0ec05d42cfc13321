// What KivLJ reads and writes around a call of LJ: the keys of KivStaves'
// report, the layout value LJ gets after "/sx", the one line of LJ.BAT, the
// options of LJ.INI that KivLJ sets itself, and the errors of LJ's report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivlj {

inline constexpr std::string_view kStavesReport = "KivStaves.txt";
inline constexpr std::string_view kLJReport = "KIVLJreport.txt";
inline constexpr std::string_view kBatchFile = "LJ.BAT";
inline constexpr std::string_view kOptionsFile = "LJ.INI";

// The keys of the last KivStaves report read.
struct StavesKeys {
    std::string path{}, systems{}, format{}, staves{}, holes{}, duplicates{}, highest{}, error{};
};
// Sets the keys the report's lines hold (key=value lines, keys in exact case).
void readStavesKeys(const std::vector<std::string>& lines, StavesKeys& keys);
// One regular system: SYSTEMS=1, no "," in STAVES, FORMAT=REGULAR.
bool singleRegularSystem(const StavesKeys& keys);

// The layout value of a whole selection of single systems: "1x" + HISTAFF.
std::string selectionLayout(const StavesKeys& keys);
// Of one page: STAVES + "x" + SYSTEMS when regular; else "<n>x1" for the staff
// count of each system, bottom first, separated by one blank.
std::string pageLayout(const StavesKeys& keys);

// A path as one argument of the batch line: in double quotes when it holds a
// blank or a character the command interpreter would take as its own; nullopt
// for a path no quoting can carry (a double quote, "%", a control character).
std::optional<std::string> batchArgument(std::string_view path);
// "LJ /lj /p <pref> /i <start>\names.kiv /sx <layout> ><start>\KIVLJreport.txt"
// (nullopt when a path cannot be carried).
std::optional<std::string> selectionCall(std::string_view preference, std::string_view startFolder,
                                         std::string_view layout);
// "LJ <page> /lj /p <pref> /sx <layout> ><start>\KIVLJreport.txt".
std::optional<std::string> pageCall(std::string_view page, std::string_view preference, std::string_view startFolder,
                                    std::string_view layout);

// "/SX" or "/BAK" when a line of LJ.INI sets that option (any case); nullopt when neither.
std::optional<std::string> ownOption(const std::vector<std::string>& lines);
// A line holding "ERROR:" in any case.
bool errorInReport(const std::vector<std::string>& lines);

}  // namespace kivlj
