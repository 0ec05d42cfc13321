// The platform settings file named by KIV_PLATFORM (a host path): the emulated
// host identity (host_identity.h) and the program map (process.h). An INI text:
// [Section] lines and key=value lines, sections and keys compared ignoring case,
// values trimmed; a value in double quotes keeps its inner text exactly (" B").
// Lines may end in LF or CR LF; lines starting with ";" or "#" are comments.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

class PlatformSettings {
public:
    static PlatformSettings parse(std::string_view text);
    // The file named by KIV_PLATFORM; empty settings when unset. A named file that
    // cannot be read is reported on standard error and gives empty settings.
    static PlatformSettings fromEnvironment();

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    std::map<std::string, std::string> section(std::string_view section) const;  // keys upper-cased

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;  // upper-cased names
};

// The settings of this process, read on first use.
const PlatformSettings& platformSettings();
// Replaces them (tests). The host identity is read from them once; replace it
// as well with setHostIdentity (host_identity.h).
void setPlatformSettings(PlatformSettings settings);

}  // namespace kiv::platform
