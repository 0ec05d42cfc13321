// The identity of the emulated Windows host: version record, processor, name,
// screen and monitors. Read from the platform settings file; defaults serve.
#pragma once

#include <string>
#include <vector>

namespace kiv::platform {

struct VersionRecord {
    bool available = true;          // the short record can be read
    bool extendedAvailable = true;  // the extended record can be read (NT)
    int platformId = 2;             // 0 Win32s, 1 Windows, 2 NT
    int major = 5;
    int minor = 1;
    int build = 2600;
    std::string servicePack = "Service Pack 3";
    int servicePackMajor = 3;
    int servicePackMinor = 0;
    int suiteMask = 0x100;
    int productType = 1;  // 1 workstation, 2 domain controller, 3 server
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // pixels
};

struct Monitor {
    Rect area;
    Rect workArea;
    bool primary = false;
};

struct HostIdentity {
    VersionRecord version;
    std::string productOptions;  // registry ProductType value; empty when unreadable
    int processorArchitecture = 0;  // native: 0 x86, 6 Itanium, 9 x64
    std::string computerName;
    int twipsPerPixel = 15;
    std::vector<Monitor> monitors;  // the first is the primary
    const Monitor& primary() const { return monitors.front(); }
};

// Windows XP Professional SP3, 32-bit, one 1920 x 1080 monitor, the host's name.
HostIdentity defaultHostIdentity();
// The identity of this process: the defaults overridden by the platform settings.
const HostIdentity& hostIdentity();

}  // namespace kiv::platform
