// Verify: every file of the primary selection compared with the file at the
// same place of the secondary one, into the report KIVPROOF.TXT.
#pragma once

#include "pair_comparison.h"

#include "platform/replacing_file.h"

#include <string>
#include <vector>

namespace kivproof {

inline constexpr std::string_view kReportName = "KIVPROOF.TXT";

struct Selections {
    std::vector<std::string> primary, secondary;
    std::string longestPrimary, longestSecondary;  // the longest names seen since the program started
};

// The file as the comparison reads it (a structural error is shown and the
// items read so far are compared).
ProofFile readProofFile(const std::string& path);
// The same into `table`, whose rows the file takes (and leaves it the file's old ones).
ProofFile readProofFile(const std::string& path, kiv::music::ItemTable& table);

// Writes the whole report of a run to `report` as it goes, its lines each ended
// by CR LF; false (after its message, nothing written) when a pair names the
// same file twice.
bool verifyReport(const Selections& selections, const ProofSettings& settings, std::string_view versionText,
                  kiv::platform::ReplacingFile& report);

}  // namespace kivproof
