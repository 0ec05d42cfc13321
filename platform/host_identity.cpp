/*
 * Lays the platform settings over built-in defaults and keeps the result as the one identity of
 * the process. Each setting's text passes through a converter that gives a value or nothing;
 * nothing leaves the default in place and can add a line to a list of problems. The process
 * identity is built at its first use, and a replacement overwrites that same object, so references
 * handed out earlier show the new values. Screen questions first run a one-time measuring hook,
 * when one is set.
 */
#include "platform/host_identity.h"

#include "platform/ascii_text.h"
#include "platform/platform_settings.h"

#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

namespace kiv::platform {
namespace {

// The sign comes off before the prefix, so "-0x10" gives -16.
std::optional<int> numberOf(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    // from_chars knows no 0x prefix, so it is cut off here. A bare "0x" is too short for this
    // branch and fails below at its "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number must fill the whole text: "12x" stops at the "x" and is refused. The limit
    // applies before the sign is put back, so -2147483648 is refused too.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || value > 0x7FFFFFFFLL)
        return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

std::optional<bool> flagOf(std::string_view text) {
    std::string t = asciiUpper(text);
    if (t == "YES" || t == "TRUE" || t == "1") return true;
    if (t == "NO" || t == "FALSE" || t == "0") return false;
    return std::nullopt;
}

std::optional<Rect> rectOf(std::string_view text) {
    int v[4];
    for (int i = 0; i < 4; ++i) {
        auto comma = text.find(',');
        // A comma must follow the first three numbers and not the fourth. "0,0,100" fails at its
        // third number, and a list of five fails at its fourth.
        if ((i < 3) != (comma != std::string_view::npos)) return std::nullopt;
        auto n = numberOf(trimmed(text.substr(0, comma)));
        if (!n) return std::nullopt;
        v[i] = *n;
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    if (v[2] <= v[0] || v[3] <= v[1]) return std::nullopt;
    return Rect{v[0], v[1], v[2], v[3]};
}

// Reads one setting into `target` through `convert`, or names the problem.
class Reader {
public:
    Reader(const PlatformSettings& s, std::vector<std::string>* problems) : s_(s), problems_(problems) {}

    // A missing key leaves both the target and the problems alone; only text that does not convert
    // is reported.
    template <typename T, typename Convert>
    void read(const char* section, const char* key, T& target, Convert convert) {
        auto text = s_.get(section, key);
        if (!text) return;
        if (auto value = convert(*text)) {
            target = *value;
        } else if (problems_) {
            problems_->push_back(std::string("[") + section + "] " + key + ": cannot read \"" + *text + "\"");
        }
    }
    void number(const char* section, const char* key, int& target) { read(section, key, target, numberOf); }
    void flag(const char* section, const char* key, bool& target) { read(section, key, target, flagOf); }
    void text(const char* section, const char* key, std::string& target) {
        read(section, key, target, [](const std::string& t) { return std::optional<std::string>(t); });
    }
    // Fills a list of its own and hands it over at the end, so one unreadable area leaves the
    // whole default list. The numbering stops at the first gap: Monitor3 without Monitor2 is not
    // looked up.
    void monitors(std::vector<Monitor>& target) {
        std::vector<Monitor> found;
        for (int i = 1;; ++i) {
            std::string key = "Monitor" + std::to_string(i), work = "WorkArea" + std::to_string(i);
            auto area = s_.get("Monitors", key);
            if (!area) break;
            Monitor m;
            m.primary = i == 1;
            // read() returns nothing, so the converter notes here whether the area could be read.
            bool readable = false;
            read("Monitors", key.c_str(), m.area, [&](const std::string& t) {
                auto r = rectOf(t);
                readable = r.has_value();
                return r;
            });
            if (!readable) return;  // the defaults stay
            // Set before the read, so a missing or unreadable WorkArea keeps the monitor's whole
            // area.
            m.workArea = m.area;
            read("Monitors", work.c_str(), m.workArea, rectOf);
            found.push_back(m);
        }
        if (!found.empty()) target = std::move(found);
    }

private:
    const PlatformSettings& s_;
    std::vector<std::string>* problems_;
};

HostIdentity& processIdentity() {
    static HostIdentity id = [] {
        std::vector<std::string> problems;
        HostIdentity h = hostIdentityFrom(platformSettings(), &problems);
        for (const auto& p : problems) std::fprintf(stderr, "KIV_PLATFORM: %s\n", p.c_str());
        return h;
    }();
    return id;
}

}  // namespace

HostIdentity defaultHostIdentity() {
    HostIdentity id;
    // Zero-filled and passed one byte short, so a cut-off name still ends in a zero.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0) id.computerName = asciiUpper(name).substr(0, 15);
    Monitor m;
    m.area = {0, 0, 1920, 1080};
    m.workArea = {0, 0, 1920, 1040};
    m.primary = true;
    id.monitors.push_back(m);
    id.productOptions = "WinNT";
    return id;
}

HostIdentity hostIdentityFrom(const PlatformSettings& settings, std::vector<std::string>* problems) {
    HostIdentity id = defaultHostIdentity();
    Reader r(settings, problems);
    VersionRecord& v = id.version;
    r.flag("Version", "Available", v.available);
    r.flag("Version", "ExtendedAvailable", v.extendedAvailable);
    r.number("Version", "PlatformId", v.platformId);
    r.number("Version", "Major", v.major);
    r.number("Version", "Minor", v.minor);
    r.number("Version", "Build", v.build);
    r.text("Version", "ServicePack", v.servicePack);
    r.number("Version", "ServicePackMajor", v.servicePackMajor);
    r.number("Version", "ServicePackMinor", v.servicePackMinor);
    r.number("Version", "SuiteMask", v.suiteMask);
    r.number("Version", "ProductType", v.productType);
    r.text("System", "ProductOptions", id.productOptions);
    r.number("System", "ProcessorArchitecture", id.processorArchitecture);
    r.text("System", "ComputerName", id.computerName);
    r.number("System", "TwipsPerPixel", id.twipsPerPixel);
    // Zero and negative numbers convert without a problem, so the range needs its own test.
    if (id.twipsPerPixel <= 0) {
        if (problems) problems->push_back("[System] TwipsPerPixel: must be above 0");
        id.twipsPerPixel = kTwipsPerPixel;
    }
    r.monitors(id.monitors);
    return id;
}

const HostIdentity& hostIdentity() { return processIdentity(); }

namespace {
std::function<void()>& screenMeasure() {
    static std::function<void()> measure;
    return measure;
}
}  // namespace

const HostIdentity& screenIdentity() {
    // The hook is taken out before it runs, so a measure that asks for the screen identity itself
    // does not start again.
    if (auto measure = std::exchange(screenMeasure(), nullptr)) measure();
    return hostIdentity();
}

void setScreenMeasure(std::function<void()> measure) { screenMeasure() = std::move(measure); }
void setHostIdentity(HostIdentity identity) { processIdentity() = std::move(identity); }

}  // namespace kiv::platform
