// The regional settings as the profile calls see section [intl] of WIN.INI: a
// key that the file holds gives its value; a key it lacks gives the system's
// own, those of US English (sShortDate M/d/yyyy, sDate /, sTime :, sTimeFormat
// h:mm:ss tt, s1159 AM, s2359 PM, sDecimal .).
#pragma once

#include "platform/clock.h"
#include "platform/profile.h"

#include <string>
#include <string_view>

namespace kiv::platform {

std::string intlValue(std::string_view key);

// The patterns of a date and time text, read once for many dates.
struct RegionalFormat {
    std::string shortDate, timeFormat, am, pm;
};
RegionalFormat regionalFormat();

// Section [intl] read once for several keys: intlValue and regionalFormat of
// that one reading.
class IntlSection {
public:
    IntlSection();
    // From a reading of WIN.INI that serves other sections too.
    explicit IntlSection(const ProfileReading& winIni);
    std::string value(std::string_view key) const;
    RegionalFormat format() const;

private:
    ProfileSection section_;
};

// A date and time as the system renders a file's date under these settings:
// the date in the short-date pattern, then, unless the time is exactly
// midnight, a blank and the time in the time pattern.
std::string regionalDateTimeText(const LocalDateTime& moment, const RegionalFormat& format);
std::string regionalDateTimeText(const LocalDateTime& moment);
// The same for a file's modification time; empty when the file has none.
std::string fileRegionalDateTimeText(std::string_view winPath);
std::string fileRegionalDateTimeText(std::string_view winPath, const RegionalFormat& format);

// The patterns alone: d dd M MM MMM yy yyyy and h hh H HH m mm s ss t tt;
// every other character stands for itself.
std::string formatRegionalDate(const LocalDateTime& moment, std::string_view pattern);
std::string formatRegionalTime(const LocalDateTime& moment, std::string_view pattern, std::string_view am,
                               std::string_view pm);

}  // namespace kiv::platform
