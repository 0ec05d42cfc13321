/*
 * Turns a host's version record into a one-line platform text and the processor bits. The line
 * grows in a fixed order: the name, then for NT hosts the edition and the version suffix, and last
 * the rewrites that look at the finished text. The rules argument carries the points in which
 * programs differ. No state is kept between calls.
 */
#include "common/platform_code/os_code.h"

#include "common/strings.h"
#include "platform/registry.h"

namespace kiv::oscode {
namespace {

using platform::VersionRecord;

constexpr int kWindows = 1;
constexpr int kNt = 2;
constexpr int kWorkstation = 1;
constexpr int kServer = 3;

// The service-pack text ends at its first NUL, as the record holds it.
std::string servicePackOf(const VersionRecord& v) { return v.servicePack.substr(0, v.servicePack.find('\0')); }

// A text shorter than two characters gives NUL, which matches none of the letters tested below.
char secondOf(const std::string& s) { return s.size() > 1 ? s[1] : '\0'; }

std::string platformName(const VersionRecord& v, const OsCodeRules& rules) {
    std::string sp = servicePackOf(v);
    if (v.platformId == 0) return "32 Microsoft Win32s";
    if (v.platformId == kWindows && v.major == 4) {
        if (v.minor == 0)
            return "95 Microsoft Windows 95" + std::string(secondOf(sp) == 'C' || secondOf(sp) == 'B' ? " OSR 2" : "");
        if (v.minor == 10) {
            // Windows 98 SE gives the text " A ".
            bool se = secondOf(sp) == 'A' || (rules.windows98SeWhenTextBeginsWithA && sp.starts_with("A"));
            return "98 Microsoft Windows 98" + std::string(se ? " SE" : "");
        }
        if (v.minor == 90) return "ME Microsoft Windows ME";
    }
    if (v.platformId == kNt) {
        // Major 4 and lower share one name. A version without a row, such as 5.2, falls through to
        // the empty string, so its line begins with the blank that the edition or the suffix
        // brings.
        if (v.major <= 4) return "NT Microsoft Windows NT";
        if (v.major == 5 && v.minor == 0) return "2K Microsoft Windows 2000";
        if (v.major == 5 && v.minor == 1) return "XP Microsoft Windows XP";
        if (v.major == 6 && v.minor == 0) return "VI Microsoft Windows Vista";
        if (v.major == 6 && v.minor == 1) return "W7 Microsoft Windows 7";
        if (v.major == 6 && v.minor == 2) return "Wx Microsoft Windows 10";
    }
    return {};
}

// Only text is put in capitals, so part must be given in capitals to match.
bool contains(const std::string& text, std::string_view part) {
    return upperCase(text).find(part) != std::string::npos;
}

std::string edition(const VersionRecord& v, const ProductTypeReader& readProductType, const OsCodeRules& rules) {
    // With the extended record present the registry is not asked, even when the product type
    // matches neither constant and no edition results.
    if (v.extendedAvailable) {
        if (v.productType == kWorkstation)
            return (v.suiteMask & rules.personalSuiteBits) ? " Personal" : " Professional";
        if (v.productType == kServer) {
            // The order decides when both bits are set: a mask of 0x82 gives DataCenter.
            if (v.suiteMask & 0x80) return " DataCenter Server";
            if (v.suiteMask & 0x02) return " Advanced Server";
            return " Server";
        }
        return {};
    }
    // An empty callback or a missing value counts as an empty type, which matches no name and
    // gives no edition.
    std::string type = readProductType ? readProductType().value_or("").substr(0, 79) : "";
    if (contains(type, "WINNT")) return " Professional";
    if (contains(type, "LANMANNT")) return " Server";
    if (contains(type, "SERVERNT")) return " Advanced Server";
    return {};
}

std::string versionSuffix(const VersionRecord& v) {
    std::string sp = servicePackOf(v), build = std::to_string(v.build);
    // Up to major 4 the suffix also carries the version number: 4.0 with "Service Pack 6" and
    // build 1381 gives " (Version 4.0 Service Pack 6 Build 1381)".
    if (v.major > 4) return sp.empty() ? " (Build " + build + ")" : " (Version " + sp + " Build " + build + ")";
    return " (Version " + std::to_string(v.major) + "." + std::to_string(v.minor) + " " + sp + " Build " + build + ")";
}

}  // namespace

std::optional<std::string> registryProductType() {
    return platform::readRegistryValue(platform::RegistryRoot::LocalMachine,
                                       "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", "ProductType");
}

bool IsWinXP(const VersionRecord& v) { return v.platformId == kNt && (v.major > 5 || (v.major == 5 && v.minor >= 1)); }

OsAnswer probeOs(const platform::HostIdentity& host, const ProductTypeReader& readProductType,
                 const OsCodeRules& rules) {
    const VersionRecord& v = host.version;
    if (!v.available) {
        OsAnswer none{std::string(rules.unestablished), std::nullopt};
        if (rules.unestablishedBits) none.bits = std::string(*rules.unestablishedBits);
        return none;
    }
    std::string line = platformName(v, rules);
    if (v.platformId == kNt) line += edition(v, readProductType, rules) + versionSuffix(v);
    // Replaces the whole line, not just the code.
    if (line.starts_with("ME")) line = "98 Simulated ME";
    // The word comes from the edition, so this test must follow the appending above: "W7 ...
    // Server" becomes "SEW7 ... Server".
    if (line.find("Server") != std::string::npos) line = "SE" + line;
    std::string bits = "00";
    // Anything older than NT 5.1 keeps "00", whatever its processor.
    if (IsWinXP(v)) bits = host.processorArchitecture == 9 || host.processorArchitecture == 6 ? "64" : "32";
    return {line, bits};
}

}  // namespace kiv::oscode
