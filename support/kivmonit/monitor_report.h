// KivMonit.TXT: what KivMonit measured, one value a line, each number in print
// form (a sign position, the digits, one blank):
//
//   * Current monitor status on 12-21-2026 at 10:00:00 by KivMonit v1.0.0.0
//   workAreaHeight= 1040
//   numberOfMonitors= 1
//   currentMonitorLeft= 0            (Top, Right, Bottom, Width, Height follow)
//   virtualLeft= 0                   (Top, Width, Height follow)
//   handle=1, 65537                  (then handleLeft=1, ... handleHeight=1, for every monitor)
#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kivmonit {

inline constexpr const char* kReportFile = "KivMonit.TXT";

struct MonitorEdges {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
};

struct MonitorReport {
    std::int32_t workAreaHeight = 0;
    std::int32_t numberOfMonitors = 0;
    MonitorEdges current;
    std::int32_t virtualLeft = 0, virtualTop = 0, virtualWidth = 0, virtualHeight = 0;
    std::vector<std::int32_t> handles;   // per monitor, in the collection's order
    std::vector<MonitorEdges> monitors;  // parallel to handles
};

// The lines of the file; `version` as "v1.0.0.7".
std::vector<std::string> reportLines(const MonitorReport& report, std::string_view version,
                                     const kiv::platform::LocalDateTime& moment);

}  // namespace kivmonit
