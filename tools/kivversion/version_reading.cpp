/*
 * Gets a file's version as text, from a stamp, a version resource or, for files with neither, the
 * time of last change. Reading goes from the cheapest source to the dearest and stops at the first
 * that answers. The file times depend on the regional settings, so these are read first and handed
 * to each conversion. An empty text means that no version was found.
 */
#include "version_reading.h"

#include "stamp_section.h"

#include "common/pe_version.h"
#include "common/program_version.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/regional.h"

#include <cctype>

namespace kivversion {
namespace {

// Skips leading blanks and reads digits until another character comes or the number reaches 10000,
// which rules out overflow: " 09" gives 9, "123456" gives 12345. Text that does not start with a
// digit gives no value.
std::optional<int> leadingNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    int n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 10000; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

std::string stampText(const kiv::ProgramVersion& stamp) {
    return std::to_string(stamp.major) + "." + std::to_string(stamp.minor) + ".0." + std::to_string(stamp.revision);
}

}  // namespace

IntlSettings readIntlSettings() { return readIntlSettings(kiv::platform::IntlSection()); }

IntlSettings readIntlSettings(const kiv::platform::IntlSection& section) {
    IntlSettings intl{section.value("iTime"), section.value("s2359"), section.value("sTime")};
    // Without a clock flag of its own the clock is the one the time pattern writes.
    if (intl.iTime.empty()) intl.iTime = section.value("sTimeFormat").find('H') == std::string::npos ? "0" : "1";
    // Each setting is cut to its first 15 characters.
    for (auto* value : {&intl.iTime, &intl.s2359, &intl.sTime})
        if (value->size() > 15) value->resize(15);
    return intl;
}

std::string readVersionResource(std::string_view path, const VersionMessage& message) {
    return readVersionResource(path, kiv::platform::FileRanges(path), message);
}

std::string readVersionResource(std::string_view path, const kiv::platform::FileRanges& opened,
                                const VersionMessage& message) {
    // A suite program: its stamp is found where the build puts it, without reading the code.
    if (auto stamp = stampInConstantData(opened)) return stampText(*stamp);
    auto bytes = kiv::platform::readFile(path);
    if (!bytes) {
        message("Error getting version information");
        return {};
    }
    // Searched before the version resource, so a file holding both gives its stamp.
    if (auto stamp = kiv::findVersionStamp(*bytes)) return stampText(*stamp);
    kiv::PeVersion pe = kiv::readPeVersion(*bytes);
    // A file without a resource is no error and brings no message; a damaged one does. All three
    // give an empty text.
    switch (pe.status) {
        case kiv::PeVersionStatus::NoResource: return {};
        case kiv::PeVersionStatus::Unreadable: message("Error getting version information"); return {};
        case kiv::PeVersionStatus::NoFixedInfo: message("Error getting fixed file version information"); return {};
        case kiv::PeVersionStatus::Found: break;
    }
    std::string text;
    for (std::uint16_t part : pe.version) {
        if (!text.empty()) text += '.';
        text += std::to_string(part);
    }
    return text;
}

std::string dver(std::string_view dateTimeText, const IntlSettings& intl) {
    std::size_t blank = dateTimeText.find(' ');
    if (blank == std::string_view::npos || intl.sTime.empty()) return {};
    std::string_view time = dateTimeText.substr(blank + 1);
    std::size_t first = time.find(intl.sTime);
    if (first == std::string_view::npos) return {};
    std::size_t second = time.find(intl.sTime, first + intl.sTime.size());
    if (second == std::string_view::npos) return {};
    auto hour = leadingNumber(time.substr(0, first));
    auto minute = leadingNumber(time.substr(first + intl.sTime.size(), second - first - intl.sTime.size()));
    if (!hour || !minute) return {};
    if (intl.iTime == "0") {
        bool afternoon = !intl.s2359.empty() && time.find(intl.s2359) != std::string_view::npos;
        // 12 becomes 0 before the afternoon adds its 12 hours, so 12 at night gives 0 and 12 at
        // noon gives 12.
        if (*hour == 12) *hour = 0;
        if (afternoon) *hour += 12;
    }
    return "0.0." + std::to_string(*hour) + "." + std::to_string(*minute);
}

std::string fileTimeVersion(std::string_view path, const IntlSettings& intl) {
    return dver(kiv::platform::fileRegionalDateTimeText(path), intl);
}

std::string fileTimeVersion(std::string_view path, const IntlSettings& intl,
                            const kiv::platform::RegionalFormat& format) {
    return dver(kiv::platform::fileRegionalDateTimeText(path, format), intl);
}

std::string fileTimeVersion(const kiv::platform::FileRanges& opened, const IntlSettings& intl,
                            const kiv::platform::RegionalFormat& format) {
    // Takes the time from the file already open, so it need not be found again by its path.
    auto seconds = opened.modifiedTime();
    if (!seconds) return {};
    return dver(kiv::platform::regionalDateTimeText(kiv::platform::localDateTime(*seconds), format), intl);
}

}  // namespace kivversion
