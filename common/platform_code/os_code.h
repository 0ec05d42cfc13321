// The platform code of the host: the OS code ("XP Microsoft Windows XP
// Professional (Version Service Pack 3 Build 2600)") and the processor bits,
// from the version records, the registry and the native processor. The
// operating-system probe and the switchboard build it alike; where they differ
// is a row.
#pragma once

#include "platform/host_identity.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::oscode {

struct OsAnswer {
    // Code + " " + platform name + edition + version suffix, or the row's text
    // for a version that cannot be read.
    std::string platform;
    // "64", "32" or "00"; none when the version cannot be read and the row gives none.
    std::optional<std::string> bits;
};

// How a program builds the code.
struct OsCodeRules {
    int personalSuiteBits = 0x200;                // suite-mask bits that make a workstation " Personal"
    bool windows98SeWhenTextBeginsWithA = false;  // besides " A": the second character "A"
    std::string_view unestablished = "00";        // the whole text when the version cannot be read
    std::optional<std::string_view> unestablishedBits = "00";
};

// The switchboard's getOS: the personal suite bit 0x200, " SE" when the second
// character is "A", "00" and "00" when the version cannot be read.
inline constexpr OsCodeRules kSwitchboardOsRules{};
// KIVGETOS.EXE: suite bits 0 or 1 (and the personal bit Windows sets) make
// " Personal"; a service-pack text that begins with "A" also counts as 98 SE;
// "00 OS version could not be established" and no bits.
inline constexpr OsCodeRules kProbeOsRules{.personalSuiteBits = 0x203,
                                           .windows98SeWhenTextBeginsWithA = true,
                                           .unestablished = "00 OS version could not be established",
                                           .unestablishedBits = std::nullopt};

// The registry value ProductOptions\ProductType, asked only when the extended
// version record cannot be read.
using ProductTypeReader = std::function<std::optional<std::string>()>;
// The value from the emulated registry (platform/registry.h).
std::optional<std::string> registryProductType();

OsAnswer probeOs(const platform::HostIdentity& host, const ProductTypeReader& readProductType,
                 const OsCodeRules& rules);
// IsWinXP: true from NT 5.1 on, where the native processor can be asked.
bool IsWinXP(const platform::VersionRecord& version);

}  // namespace kiv::oscode
