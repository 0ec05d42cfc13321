// The suite's own section [KIV] of WIN.INI, shared by every program: the
// panel position, the platform code, the initial music folder and the
// switchboard's start time. Other sections ([KivNames], the finder's) go
// through the same two calls with their section named.
#pragma once

#include "platform/profile.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace kiv::placement {

inline constexpr std::string_view kKivSection = "KIV";
inline constexpr std::string_view kKeyTop = "TOP";
inline constexpr std::string_view kKeyLeft = "LEFT";
inline constexpr std::string_view kKeyOS = "OS";
inline constexpr std::string_view kKeyProcessorBits = "PT";
inline constexpr std::string_view kKeyInitialFolder = "InitialFolder";
inline constexpr std::string_view kKeyStartTime = "StartTime";

// Writes key=value into [KIV]; a failed write goes unnoticed.
void WinIniWrite(std::string_view key, std::string_view value);
// Writes the keys into [KIV] with one reading and one replace, the file coming
// out as the writes of one key each in a row make it; all or none are written.
void WinIniWrite(std::initializer_list<platform::ProfileEntry> entries);
// The value of key in [KIV], whole; empty when missing.
std::string getRegistry(std::string_view key);
// [KIV] read once, for keys read one after another: value(key).value_or("") is getRegistry(key).
platform::ProfileSection registrySection();
// [KIV] of a reading of WIN.INI that serves other keys or sections too.
platform::ProfileSection registrySection(const platform::ProfileReading& winIni);

// The same for a section of a program's own.
void profileWrite(std::string_view section, std::string_view key, std::string_view value);
std::string profileValue(std::string_view section, std::string_view key);

}  // namespace kiv::placement
