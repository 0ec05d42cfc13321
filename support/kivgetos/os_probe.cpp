/*
 * Turns a probe's result into lines of text; version and time are passed in, so equal input gives
 * equal lines.
 */
#include "os_probe.h"

#include "common/date_time_text.h"

namespace kiv::getos {

std::vector<std::string> answerLines(const OsAnswer& answer, std::string_view versionText,
                                     const platform::LocalDateTime& now) {
    std::vector<std::string> lines{
        "* KIVGETOS version " + std::string(versionText) + " at " + dateText(now) + " - " + timeText(now),
        answer.platform};
    // Unknown bits add no line, not an empty one, so the result has two lines or three.
    if (answer.bits) lines.push_back(*answer.bits);
    return lines;
}

}  // namespace kiv::getos
