// The platform settings file named by KIV_PLATFORM: the emulated host identity
// and the program map. An INI text: [Section] lines and key=value lines,
// sections and keys compared ignoring case.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::platform {

class PlatformSettings {
public:
    static PlatformSettings parse(std::string_view text);
    // The file named by KIV_PLATFORM (a host path); empty settings when unset or unreadable.
    static PlatformSettings fromEnvironment();

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    std::map<std::string, std::string> section(std::string_view section) const;  // keys upper-cased

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;  // upper-cased names
};

const PlatformSettings& platformSettings();

}  // namespace kiv::platform
