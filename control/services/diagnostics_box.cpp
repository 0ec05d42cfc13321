/*
 * Builds and shows an information box about the running program. The text joins the current
 * folder, the initial folder and the names file with its time of change, while the title carries
 * the build date in words. Text and date are made by functions that show nothing themselves, so
 * they can be used without opening the box.
 */
#include "control/services/diagnostics_box.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/win_path.h"

#include <array>
#include <charconv>

namespace kiv::services {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// True only when the whole text is one decimal number: from_chars stops at the first character
// that does not fit, so "1-" is refused by the comparison with the end.
bool number(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::string namesFileDate(std::string_view path) {
    if (!FileExists(path)) return "(File not existing)";
    auto seconds = platform::modifiedTime(path);
    // The time can still be unavailable after the file was found, and the box then says the same
    // as for an absent file.
    if (!seconds) return "(File not existing)";
    auto moment = platform::localDateTime(*seconds);
    return dateText(moment) + " " + timeText(moment);
}

}  // namespace

std::string buildDateText(std::string_view stamp) {
    int month = 0, day = 0, year = 0;
    // The length is tested first, so that positions 2 and 5 exist when they are read. The month
    // must be 1 to 12 because it picks from kMonths.
    if (stamp.size() != 10 || stamp[2] != '-' || stamp[5] != '-' || !number(stamp.substr(0, 2), month) ||
        !number(stamp.substr(3, 2), day) || !number(stamp.substr(6), year) || month < 1 || month > 12)
        return std::string(stamp);
    // Going through numbers drops leading zeros: "01-07-2016" takes kMonths[0] and gives "January
    // 7, 2016".
    return std::string(kMonths[month - 1]) + " " + std::to_string(day) + ", " + std::to_string(year);
}

std::string diagnosticsText(std::string_view initialFolder, std::string_view namesFilePath) {
    return "Current directory = " + platform::currentFolder() + kCrLf +
           "Initial folder = " + std::string(initialFolder) + kCrLf + kCrLf + "NAMES.KIV details:" + kCrLf +
           std::string(namesFilePath) + kCrLf + namesFileDate(namesFilePath) + kCrLf + kCrLf;
}

void DiagnosticsBox(std::string_view initialFolder, std::string_view namesFilePath, const ProgramVersion& version) {
    platform::msgBox(diagnosticsText(initialFolder, namesFilePath), platform::Icon::Information, platform::Buttons::OK,
                     "KIV build date: " + buildDateText(version.buildDate));
}

}  // namespace kiv::services
