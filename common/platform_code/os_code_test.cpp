/*
 * Checks the platform texts and bits that probeOs builds from emulated identities, which are given
 * as settings text and parsed into a host identity. One test walks the identity files of the
 * source tree, one sets the two rule sets side by side, and one covers servers and versions
 * without a name. The calls pass an empty product-type reader, so an edition here comes from the
 * extended record alone.
 */
#include "common/platform_code/os_code.h"

#include "platform/platform_settings.h"

#include <gtest/gtest.h>
#include "tests/testkit/fixtures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace kiv::oscode {
namespace {

// Keys that a settings text leaves out are filled in by the parser: the XP cases below name
// neither service pack nor build, yet expect Service Pack 3 and 2600.
platform::HostIdentity identity(const std::string& settings) {
    return platform::hostIdentityFrom(platform::PlatformSettings::parse(settings));
}

std::string readText(const std::filesystem::path& p) { return testkit::hostBytes(p); }

// The switchboard's code and bits for every emulated identity of the tests.
TEST(OsCode, TheSwitchboardsCodeOfEveryTestIdentity) {
    // Three rows show the less obvious steps: ME has its whole line replaced, the 2008 R2 server
    // gets SE in front of W7, and Windows 2000 has bits "00" because it is older than NT 5.1.
    const std::map<std::string, std::pair<std::string, std::string>> expected{
        {"me.ini", {"98 Simulated ME", "00"}},
        {"server-2008r2-64.ini",
         {"SEW7 Microsoft Windows 7 Advanced Server (Version Service Pack 1 Build 7601)", "64"}},
        {"w2000.ini", {"2K Microsoft Windows 2000 Professional (Version Service Pack 4 Build 2195)", "00"}},
        {"w7-64.ini", {"W7 Microsoft Windows 7 Professional (Build 7600)", "64"}},
        {"w95-osr2.ini", {"95 Microsoft Windows 95 OSR 2", "00"}},
        {"xp-sp3-32.ini", {"XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)", "32"}},
    };
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KIV_SOURCE_DIR) / "tests/identities")) {
        std::string name = entry.path().filename().string();
        auto it = expected.find(name);
        // A new identity file needs a row above. The test must stop here without one, since
        // it->second below would read past the end of the map.
        ASSERT_NE(it, expected.end()) << "an identity without its expected code: " << name;
        OsAnswer a = probeOs(identity(readText(entry.path())), {}, kSwitchboardOsRules);
        EXPECT_EQ(a.platform, it->second.first) << name;
        EXPECT_EQ(a.bits, it->second.second) << name;
        ++seen;
    }
    // Catches the reverse case, a row whose identity file is gone. File names are unique within a
    // folder, so equal counts mean that each row was met.
    EXPECT_EQ(seen, static_cast<int>(expected.size()));
}

TEST(OsCode, WhereTheSwitchboardAndTheProbeDiffer) {
    // Mask 0x001 meets the probe's 0x203 but not the switchboard's 0x200, so only the probe says
    // Personal; 0x300 contains 0x200 and satisfies both. The text " A " has its A in second place
    // and counts for both, while "A" has no second character and counts only where the beginning
    // is tested.
    struct Case {
        std::string settings;
        std::string switchboard, probe;
    } cases[] = {
        {"[Version]\nPlatformId=2\nMajor=5\nMinor=1\nProductType=1\nSuiteMask=0x001\n",
         "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)",
         "XP Microsoft Windows XP Personal (Version Service Pack 3 Build 2600)"},
        {"[Version]\nPlatformId=2\nMajor=5\nMinor=1\nProductType=1\nSuiteMask=0x300\n",
         "XP Microsoft Windows XP Personal (Version Service Pack 3 Build 2600)",
         "XP Microsoft Windows XP Personal (Version Service Pack 3 Build 2600)"},
        {"[Version]\nPlatformId=1\nMajor=4\nMinor=10\nServicePack=\" A \"\n", "98 Microsoft Windows 98 SE",
         "98 Microsoft Windows 98 SE"},
        {"[Version]\nPlatformId=1\nMajor=4\nMinor=10\nServicePack=\"A\"\n", "98 Microsoft Windows 98",
         "98 Microsoft Windows 98 SE"},
        {"[Version]\nAvailable=no\n", "00", "00 OS version could not be established"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probeOs(identity(c.settings), {}, kSwitchboardOsRules).platform, c.switchboard) << c.settings;
        EXPECT_EQ(probeOs(identity(c.settings), {}, kProbeOsRules).platform, c.probe) << c.settings;
    }
    EXPECT_EQ(probeOs(identity("[Version]\nAvailable=no\n"), {}, kSwitchboardOsRules).bits, "00");
    // No value at all is expected here, which differs from the text "00".
    EXPECT_FALSE(probeOs(identity("[Version]\nAvailable=no\n"), {}, kProbeOsRules).bits);
}

TEST(OsCode, UnnamedVersionsAndServers) {
    // Platform 0 gets its name before major and minor are looked at. In the last case product type
    // 3 with mask 0x2 gives Advanced Server, and the word Server then puts SE in front of 2K.
    struct Case {
        std::string settings, platform;
    } cases[] = {
        {"[Version]\nPlatformId=0\nMajor=3\nMinor=11\n", "32 Microsoft Win32s"},
        {"[Version]\nPlatformId=2\nMajor=6\nMinor=2\nBuild=9200\nServicePack=\"\"\n",
         "Wx Microsoft Windows 10 Professional (Build 9200)"},
        // 5.2 workstation: no code of its own.
        {"[Version]\nPlatformId=2\nMajor=5\nMinor=2\nBuild=3790\nServicePack=\"Service Pack 2\"\n",
         " Professional (Version Service Pack 2 Build 3790)"},
        {"[Version]\nPlatformId=2\nMajor=5\nMinor=0\nBuild=2195\nServicePack=\"Service Pack 4\"\nProductType=3\n"
         "SuiteMask=0x2\n",
         "SE2K Microsoft Windows 2000 Advanced Server (Version Service Pack 4 Build 2195)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(probeOs(identity(c.settings), {}, kSwitchboardOsRules).platform, c.platform) << c.settings;
}

}  // namespace
}  // namespace kiv::oscode
