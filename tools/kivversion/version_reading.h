// Reading a module's installed version: the version of a program or library,
// and the "0.0.<hour>.<minute>" version of a file by its last-write time.
#pragma once

#include "module_table.h"

#include "platform/files.h"
#include "platform/regional.h"

#include <string>
#include <string_view>

namespace kivversion {

// WIN.INI [intl]: the clock flag, the afternoon designator and the time separator.
struct IntlSettings {
    std::string iTime, s2359, sTime;
};
IntlSettings readIntlSettings();
// The same from [intl] as read already.
IntlSettings readIntlSettings(const kiv::platform::IntlSection& section);

// The file version: a suite program's embedded stamp ("major.minor.0.revision")
// or a Windows version resource; empty when the file carries none. A resource
// that cannot be read gives its message and an empty result.
std::string readVersionResource(std::string_view path, const VersionMessage& message);
// The same, the stamp searched in `opened`, the file of the path opened for its reads.
std::string readVersionResource(std::string_view path, const kiv::platform::FileRanges& opened,
                                const VersionMessage& message);

// "0.0.<hour>.<minute>" from a date-time text (date, a blank, time) in the
// locale's form; empty when the text holds no hour and minute.
std::string dver(std::string_view dateTimeText, const IntlSettings& intl);
// dver of the file's last-write time; empty when it has none.
std::string fileTimeVersion(std::string_view path, const IntlSettings& intl);
// The same, the file's time written in `format`, the regional patterns read before.
std::string fileTimeVersion(std::string_view path, const IntlSettings& intl,
                            const kiv::platform::RegionalFormat& format);
// The same of a file opened for its reads: its time as the open found it.
std::string fileTimeVersion(const kiv::platform::FileRanges& opened, const IntlSettings& intl,
                            const kiv::platform::RegionalFormat& format);

}  // namespace kivversion
