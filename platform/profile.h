// Profile files with the semantics of the Windows profile calls: sections and
// keys compared ignoring case, other lines kept, a missing file created on write.
// WIN.INI is the real file C:\WINDOWS\WIN.INI of the mapped C: drive.
#pragma once

#include <string>
#include <string_view>

namespace kiv::platform {

inline constexpr std::string_view kWinIni = "C:\\WINDOWS\\WIN.INI";

// The value of key in section, or `fallback` when either is missing.
std::string getProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                             std::string_view file = kWinIni);
// Writes key=value into section (created at the end when missing); false when the file cannot be written.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file = kWinIni);

}  // namespace kiv::platform
