// What the operating-system probe finds out: the platform line and the
// processor bits of KIVGETOS.TXT, from the version record of the host.
#pragma once

#include "platform/clock.h"
#include "platform/host_identity.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::getos {

struct OsAnswer {
    // OS code + " " + platform name + edition + version ("XP Microsoft Windows XP
    // Professional (Version Service Pack 3 Build 2600)"), or
    // "00 OS version could not be established".
    std::string platform;
    // "64", "32" or "00"; none when the version cannot be read.
    std::optional<std::string> bits;
};

// The registry value ProductOptions\ProductType, asked only when the extended
// version record cannot be read.
using ProductTypeReader = std::function<std::optional<std::string>()>;

OsAnswer probeOs(const platform::HostIdentity& host, const ProductTypeReader& readProductType);
// True from NT 5.1 on: the native processor can be asked.
bool IsWinXP(const platform::VersionRecord& version);
// The lines of KIVGETOS.TXT: the header, the platform line, the bits when known.
std::vector<std::string> answerLines(const OsAnswer& answer, std::string_view versionText,
                                     const platform::LocalDateTime& now);

}  // namespace kiv::getos
