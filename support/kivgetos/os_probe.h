// What the operating-system probe finds out: the platform line and the
// processor bits of KIVGETOS.TXT, built by the shared OS-code module with the
// probe's row.
#pragma once

#include "common/platform_code/os_code.h"
#include "platform/clock.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::getos {

using oscode::IsWinXP;
using oscode::OsAnswer;
using oscode::ProductTypeReader;

inline OsAnswer probeOs(const platform::HostIdentity& host, const ProductTypeReader& readProductType) {
    return oscode::probeOs(host, readProductType, oscode::kProbeOsRules);
}
// The lines of KIVGETOS.TXT: the header, the platform line, the bits when known.
std::vector<std::string> answerLines(const OsAnswer& answer, std::string_view versionText,
                                     const platform::LocalDateTime& now);

}  // namespace kiv::getos
