// What KivDecom reads before a run: the SCORE folder from KIVCNTRL.INI, the
// left barline and the multiple-barline option from KIVSPLIT.PRO, and the
// files to repack from the work file $IV$PLIT.WRK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivdecom {

inline constexpr std::string_view kWorkFile = "$IV$PLIT.WRK";

// The SCORE program path (SCOREPATH of KIVCNTRL.INI); empty when the file has none.
std::string scoreProgramPath(const std::vector<std::string>& controlLines);
// A path cut back to its last "\" (kept with it); a path without "\" stays whole.
std::string folderOf(const std::string& path);

struct DecomProfile {
    std::string leftBarline;  // upper case; "NO" is held as "NONE"; empty when not given
    bool multipleBarline = false;
};
DecomProfile readDecomProfile(const std::vector<std::string>& profileLines);

struct WorkList {
    std::vector<std::string> files;  // distinct paths (exact comparison), in the order of their first record
    int staffCount = 0;              // the largest field 3 over all records
};
// The records of six fields of the work file.
WorkList readWorkList(std::string_view text);

}  // namespace kivdecom
