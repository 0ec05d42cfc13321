/*
 * Turns a MonitorReport into the text lines of the report without touching the disk or the screen.
 * A heading and twelve single values come first, then seven lines for each handle, so one monitor
 * gives 20 lines and an empty handle list gives 13.
 */
#include "monitor_report.h"

#include "common/date_time_text.h"
#include "common/print_line.h"

namespace kivmonit {
namespace {

// The number brings its own sign position and closing blank: 1040 gives "workAreaHeight= 1040 "
// and -1280 gives "virtualLeft=-1280 ".
std::string valueLine(std::string_view key, std::int32_t value) {
    return kiv::PrintLine().text(key).text("=").number(value).str();
}

// The index goes in as text to avoid the blanks of print form: index 1 and value 65537 give
// "handle=1, 65537 ".
std::string indexedLine(std::string_view key, std::size_t index, std::int32_t value) {
    return kiv::PrintLine().text(key).text("=").text(std::to_string(index)).text(",").number(value).str();
}

}  // namespace

std::vector<std::string> reportLines(const MonitorReport& r, std::string_view version,
                                     const kiv::platform::LocalDateTime& moment) {
    std::vector<std::string> lines{
        "* Current monitor status on " + kiv::dateText(moment) + " at " + kiv::timeText(moment) + " by KivMonit " +
            std::string(version),
        valueLine("workAreaHeight", r.workAreaHeight),
        valueLine("numberOfMonitors", r.numberOfMonitors),
        valueLine("currentMonitorLeft", r.current.left),
        valueLine("currentMonitorTop", r.current.top),
        valueLine("currentMonitorRight", r.current.right),
        valueLine("currentMonitorBottom", r.current.bottom),
        valueLine("currentMonitorWidth", r.current.width),
        valueLine("currentMonitorHeight", r.current.height),
        valueLine("virtualLeft", r.virtualLeft),
        valueLine("virtualTop", r.virtualTop),
        valueLine("virtualWidth", r.virtualWidth),
        valueLine("virtualHeight", r.virtualHeight),
    };
    for (std::size_t i = 0; i < r.handles.size(); ++i) {
        // A handle without matching edges is reported with zeros. The conditional yields a
        // temporary copy, which the reference keeps alive for this pass.
        const MonitorEdges& m = i < r.monitors.size() ? r.monitors[i] : MonitorEdges{};
        std::size_t n = i + 1;
        lines.push_back(indexedLine("handle", n, r.handles[i]));
        lines.push_back(indexedLine("handleLeft", n, m.left));
        lines.push_back(indexedLine("handleTop", n, m.top));
        lines.push_back(indexedLine("handleRight", n, m.right));
        lines.push_back(indexedLine("handleBottom", n, m.bottom));
        lines.push_back(indexedLine("handleWidth", n, m.width));
        lines.push_back(indexedLine("handleHeight", n, m.height));
    }
    return lines;
}

}  // namespace kivmonit
