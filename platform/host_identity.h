// The identity of the emulated Windows host: version record, processor, name,
// screen and monitors. Read from the platform settings file (platform_settings.h,
// named by KIV_PLATFORM); every value left out keeps its default.
//
//   [Version]                    the record the version service gives
//   Available=yes                no: the version service fails
//   ExtendedAvailable=yes        no: only the short record can be read
//   PlatformId=2                 0 Win32s, 1 Windows 95/98/ME, 2 NT
//   Major=5
//   Minor=1
//   Build=2600
//   ServicePack="Service Pack 3" the service-pack text; quotes keep blanks (" B")
//   ServicePackMajor=3
//   ServicePackMinor=0
//   SuiteMask=0x100              numbers in decimal or 0x hexadecimal
//   ProductType=1                1 workstation, 2 domain controller, 3 server
//
//   [System]
//   ProductOptions=WinNT         the registry's ProductOptions value ProductType;
//                                empty: the registry holds none (registry.h)
//   ProcessorArchitecture=0      native: 0 x86, 6 Itanium, 9 x64
//   ComputerName=STUDIO          default: the host's name in upper case, at most 15 characters
//   TwipsPerPixel=15
//
//   [Monitors]
//   Monitor1=0,0,1920,1080       left,top,right,bottom in pixels; Monitor1 is the primary,
//   WorkArea1=0,0,1920,1040      further ones follow as Monitor2, WorkArea2, ... without gaps;
//                                a monitor without a work area uses its whole area
//
// Defaults: Windows XP Professional SP3 (NT 5.1 build 2600, suite mask 0x100,
// workstation), 32-bit, one monitor of 1920 x 1080 pixels with a work area of
// 1920 x 1040, 15 twips per pixel, the host's name as computer name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kiv::platform {

class PlatformSettings;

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
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct Monitor {
    Rect area;
    Rect workArea;
    bool primary = false;
};

// Twips a screen pixel at the usual 96 dots per inch: the default of the
// identity, and the fixed scale of the panels that are sized from the work area
// or checked against a monitor's edge whatever the screen's resolution.
inline constexpr int kTwipsPerPixel = 15;

struct HostIdentity {
    VersionRecord version;
    std::string productOptions;     // registry ProductType value; empty when unreadable
    int processorArchitecture = 0;  // native: 0 x86, 6 Itanium, 9 x64
    std::string computerName;
    int twipsPerPixel = kTwipsPerPixel;
    std::vector<Monitor> monitors;  // the first is the primary
    const Monitor& primary() const { return monitors.front(); }
};

// Windows XP Professional SP3, 32-bit, one 1920 x 1080 monitor, the host's name.
HostIdentity defaultHostIdentity();
// The defaults overridden by `settings`. Values that cannot be read keep their
// default and are named in `problems` when given.
HostIdentity hostIdentityFrom(const PlatformSettings& settings, std::vector<std::string>* problems = nullptr);
// The identity of this process, from the platform settings (problems reported on
// standard error once).
const HostIdentity& hostIdentity();
// Replaces it (tests).
void setHostIdentity(HostIdentity identity);

// The identity for questions about the screen and its monitors. Where a program
// may show real windows, the first call has the graphical back end measure the
// real monitors before it answers; elsewhere it is hostIdentity().
const HostIdentity& screenIdentity();
// What screenIdentity runs once before its first answer (set by the back end).
void setScreenMeasure(std::function<void()> measure);

}  // namespace kiv::platform
