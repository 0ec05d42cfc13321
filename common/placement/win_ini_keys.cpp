/*
 * Reads and writes WIN.INI keys through the platform's profile calls and holds no state of its
 * own. The [KIV] functions only fix the section name and pass on to the general pair or straight
 * to the platform layer.
 */
#include "common/placement/win_ini_keys.h"

#include "platform/profile.h"

namespace kiv::placement {

void profileWrite(std::string_view section, std::string_view key, std::string_view value) {
    platform::writeProfileString(section, key, value);
}

// Values come back whole: a 31-character cut would hand the utilities a
// truncated InitialFolder.
std::string profileValue(std::string_view section, std::string_view key) {
    // The empty default gives a missing key the same result as a key without a value.
    return platform::getProfileString(section, key, "");
}

void WinIniWrite(std::string_view key, std::string_view value) { profileWrite(kKivSection, key, value); }

void WinIniWrite(std::initializer_list<platform::ProfileEntry> entries) {
    platform::writeProfileStrings(kKivSection, entries);
}

std::string getRegistry(std::string_view key) { return profileValue(kKivSection, key); }

platform::ProfileSection registrySection() { return platform::ProfileSection(kKivSection); }

platform::ProfileSection registrySection(const platform::ProfileReading& winIni) {
    return platform::ProfileSection(winIni, kKivSection);
}

}  // namespace kiv::placement
