// GetOs: the platform code from the probe KIVGETOS.EXE, which writes its answer
// KIVGETOS.TXT into the current folder: "*" comment lines, a line that begins
// with the two-letter platform code, and a line with the processor bits.
#pragma once

#include "common/launch/run_and_wait.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::tools {

inline constexpr std::string_view kProbe = "KIVGETOS.EXE";
inline constexpr std::string_view kProbeAnswer = "KIVGETOS.TXT";

struct ProbeAnswer {
    std::string osCode;        // first two characters of the platform line; empty when none
    std::string bits;          // "32", "64" or "00"; empty when the line is missing
    std::string platformText;  // the whole platform line
};

// Which line of the answer a program takes for the platform line.
enum class PlatformLine {
    FirstLine,  // the first line that does not begin with "*"; the next one gives the bits
    LastLine,   // every line that does not begin with "*" in turn, so the last one counts (no bits)
};
ProbeAnswer parseProbeAnswer(const std::vector<std::string>& lines, PlatformLine rule = PlatformLine::FirstLine);

struct GetOsOptions {
    launch::RunService run;
    std::string_view missingProbe;  // critical, then the program ends
    std::string_view openError;     // critical, then the program ends
    PlatformLine platformLine = PlatformLine::FirstLine;
    std::string_view title = {};  // of both boxes; empty: the program's title
};
// Runs the probe in the current folder, reads its answer and deletes it. An
// earlier answer is deleted first, so that it is never taken for this one.
ProbeAnswer GetOs(std::string_view osCode, const GetOsOptions& options);

}  // namespace kiv::tools
