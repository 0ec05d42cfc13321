// Verify: every file of the primary selection compared with the file at the
// same place of the secondary one, into the report KIVPROOF.TXT.
#pragma once

#include "pair_comparison.h"

#include <optional>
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

// The whole report of a run, its lines each ended by CR LF; nullopt (after its
// message) when a pair names the same file twice.
std::optional<std::string> verifyReport(const Selections& selections, const ProofSettings& settings,
                                        std::string_view versionText);

}  // namespace kivproof
