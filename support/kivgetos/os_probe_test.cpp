/*
 * Checks how a host described as settings text becomes the answer about its operating system. The
 * helpers write a [Version] section, identity parses it into a HostIdentity, and probeOs combines
 * that with a callback that supplies a registry value to give a platform line and a bits text.
 * IsWinXP is checked on version records filled by hand, and answerLines on the answer for a host
 * whose version cannot be read. The hosts are passed as arguments, so the tests set no host for
 * the process and can run in any order.
 */
#include "os_probe.h"

#include "platform/platform_settings.h"

#include <gtest/gtest.h>

namespace kiv::getos {
namespace {

platform::HostIdentity identity(const std::string& settings) {
    return platform::hostIdentityFrom(platform::PlatformSettings::parse(settings));
}

// Type and suite are written in decimal, so a suite of 0x100 becomes SuiteMask=256. They are
// written even when extended is false, and only ExtendedAvailable then tells the probe not to rely
// on them. The text ends with a line break so that a test can append another section, such as
// [System].
std::string nt(int major, int minor, int build, const std::string& sp, int type, int suite, bool extended = true) {
    return "[Version]\nPlatformId=2\nMajor=" + std::to_string(major) + "\nMinor=" + std::to_string(minor) +
           "\nBuild=" + std::to_string(build) + "\nServicePack=\"" + sp + "\"\nProductType=" + std::to_string(type) +
           "\nSuiteMask=" + std::to_string(suite) + "\nExtendedAvailable=" + (extended ? "yes" : "no") + "\n";
}

// Major stays 4 and the minor number picks the product: 0 for the 95 rows, 10 for the 98 rows, 90
// for the ME row. The service pack is quoted because it can be empty or begin with a blank.
std::string windows(int minor, const std::string& sp) {
    return "[Version]\nPlatformId=1\nMajor=4\nMinor=" + std::to_string(minor) + "\nServicePack=\"" + sp + "\"\n";
}

// The version number appears only in the NT 4.0 row; later systems show just service pack and
// build, and an empty service pack leaves "(Build 7600)". For 6.3 the expected line has neither
// code nor name and so begins with the blank before the edition. An unknown platform id gives an
// empty line, yet still has bits.
TEST(OsProbe, EveryRowOfThePlatformTable) {
    struct Case {
        std::string settings;
        // Empty in every row, so no expected line here depends on the registry.
        std::optional<std::string> registry;
        std::string line;
        std::string bits;
    } cases[] = {
        {.settings = "[Version]\nPlatformId=0\nMajor=3\nMinor=11\n",
         .registry = {},
         .line = "32 Microsoft Win32s",
         .bits = "00"},
        {.settings = windows(0, " A"), .registry = {}, .line = "95 Microsoft Windows 95", .bits = "00"},
        {.settings = windows(0, " B"), .registry = {}, .line = "95 Microsoft Windows 95 OSR 2", .bits = "00"},
        {.settings = windows(0, " C"), .registry = {}, .line = "95 Microsoft Windows 95 OSR 2", .bits = "00"},
        {.settings = windows(10, ""), .registry = {}, .line = "98 Microsoft Windows 98", .bits = "00"},
        {.settings = windows(10, " A "), .registry = {}, .line = "98 Microsoft Windows 98 SE", .bits = "00"},
        {.settings = windows(10, "A"), .registry = {}, .line = "98 Microsoft Windows 98 SE", .bits = "00"},
        {.settings = windows(90, " "), .registry = {}, .line = "98 Simulated ME", .bits = "00"},
        {.settings = nt(4, 0, 1381, "Service Pack 6", 1, 0),
         .registry = {},
         .line = "NT Microsoft Windows NT Professional (Version 4.0 Service Pack 6 Build 1381)",
         .bits = "00"},
        {.settings = nt(5, 0, 2195, "Service Pack 4", 1, 0),
         .registry = {},
         .line = "2K Microsoft Windows 2000 Professional (Version Service Pack 4 Build 2195)",
         .bits = "00"},
        {.settings = nt(5, 1, 2600, "Service Pack 3", 1, 0x100),
         .registry = {},
         .line = "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)",
         .bits = "32"},
        {.settings = nt(6, 0, 6002, "Service Pack 2", 1, 0x100),
         .registry = {},
         .line = "VI Microsoft Windows Vista Professional (Version Service Pack 2 Build 6002)",
         .bits = "32"},
        {.settings = nt(6, 1, 7600, "", 1, 0x100),
         .registry = {},
         .line = "W7 Microsoft Windows 7 Professional (Build 7600)",
         .bits = "32"},
        {.settings = nt(6, 2, 9200, "", 1, 0x100),
         .registry = {},
         .line = "Wx Microsoft Windows 10 Professional (Build 9200)",
         .bits = "32"},
        {.settings = nt(6, 3, 9600, "", 1, 0x100), .registry = {}, .line = " Professional (Build 9600)", .bits = "32"},
        {.settings = "[Version]\nPlatformId=7\n", .registry = {}, .line = "", .bits = "00"}};
    for (const auto& c : cases) {
        OsAnswer a = probeOs(identity(c.settings), [&] { return c.registry; });
        EXPECT_EQ(a.platform, c.line) << c.settings;
        // The bits are an optional value, so an answer without bits would not equal "00" and would
        // fail here.
        EXPECT_EQ(a.bits, c.bits) << c.settings;
    }
}

// For type 1, suite bits 0x001, 0x002 and 0x200 each lead to Personal; 0x100 alone, used in the
// platform table, stays Professional. For type 3, 0x082 holds both 0x080 and 0x002 and must give
// DataCenter, so 0x080 is decided before 0x002. Type 3 also puts SE before the code, turning XP
// into SEXP, while type 2 names no edition.
TEST(OsProbe, EditionsFromTheExtendedRecord) {
    struct Case {
        int type, suite;
        const char* line;
    } cases[] = {
        {1, 0x000, "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)"},
        {1, 0x001, "XP Microsoft Windows XP Personal (Version Service Pack 3 Build 2600)"},
        {1, 0x002, "XP Microsoft Windows XP Personal (Version Service Pack 3 Build 2600)"},
        {1, 0x300, "XP Microsoft Windows XP Personal (Version Service Pack 3 Build 2600)"},  // XP Home
        {2, 0x002, "XP Microsoft Windows XP (Version Service Pack 3 Build 2600)"},
        {3, 0x000, "SEXP Microsoft Windows XP Server (Version Service Pack 3 Build 2600)"},
        {3, 0x002, "SEXP Microsoft Windows XP Advanced Server (Version Service Pack 3 Build 2600)"},
        {3, 0x082, "SEXP Microsoft Windows XP DataCenter Server (Version Service Pack 3 Build 2600)"},
    };
    for (const auto& c : cases) {
        // The registry answers nothing, so the edition can only come from type and suite.
        OsAnswer a = probeOs(identity(nt(5, 1, 2600, "Service Pack 3", c.type, c.suite)), [] { return std::nullopt; });
        EXPECT_EQ(a.platform, c.line) << c.type << " " << c.suite;
    }
}

// An unknown or absent registry value drops the edition word but keeps the rest of the line.
TEST(OsProbe, EditionsFromTheRegistryWhenTheExtendedRecordFails) {
    struct Case {
        std::optional<std::string> value;
        const char* line;
    } cases[] = {
        {"WinNT", "NT Microsoft Windows NT Professional (Version 4.0 Service Pack 3 Build 1381)"},
        {"LanmanNT", "SENT Microsoft Windows NT Server (Version 4.0 Service Pack 3 Build 1381)"},
        {"ServerNT", "SENT Microsoft Windows NT Advanced Server (Version 4.0 Service Pack 3 Build 1381)"},
        {"Other", "NT Microsoft Windows NT (Version 4.0 Service Pack 3 Build 1381)"},
        {std::nullopt, "NT Microsoft Windows NT (Version 4.0 Service Pack 3 Build 1381)"},
    };
    for (const auto& c : cases) {
        // Settings with type 1 could also lead to Professional, so in the WinNT row only this flag
        // proves that the registry was asked.
        bool asked = false;
        OsAnswer a = probeOs(identity(nt(4, 0, 1381, "Service Pack 3", 1, 0, false)), [&] {
            asked = true;
            return c.value;
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(a.platform, c.line);
    }
}

TEST(OsProbe, ServersAndProcessorBits) {
    auto server2000 = identity(nt(5, 0, 2195, "Service Pack 4", 3, 2));
    EXPECT_EQ(probeOs(server2000, {}).platform,
              "SE2K Microsoft Windows 2000 Advanced Server (Version Service Pack 4 Build 2195)");
    EXPECT_EQ(probeOs(server2000, {}).bits, "00");
    // The 5.2 row has no code or name of its own, so the line is just the SE prefix followed by
    // the edition.
    auto server2003 = identity(nt(5, 2, 3790, "Service Pack 2", 3, 0) + "[System]\nProcessorArchitecture=9\n");
    EXPECT_EQ(probeOs(server2003, {}).platform, "SE Server (Version Service Pack 2 Build 3790)");
    EXPECT_EQ(probeOs(server2003, {}).bits, "64");
    // Architectures 6 and 9 must both answer "64"; 5.0 above answers "00".
    auto itanium = identity(nt(5, 1, 2600, "", 1, 0) + "[System]\nProcessorArchitecture=6\n");
    EXPECT_EQ(probeOs(itanium, {}).bits, "64");
    auto amd64 = identity(nt(6, 1, 7601, "Service Pack 1", 1, 0) + "[System]\nProcessorArchitecture=9\n");
    EXPECT_EQ(probeOs(amd64, {}).bits, "64");
}

TEST(OsProbe, AVersionThatCannotBeReadGivesTwoLines) {
    // With no version there are no bits either, and answerLines then returns only the heading and
    // the platform line.
    OsAnswer a = probeOs(identity("[Version]\nAvailable=no\n"), {});
    EXPECT_EQ(a.platform, "00 OS version could not be established");
    EXPECT_FALSE(a.bits);
    auto lines = answerLines(a, "v1.0.0.0", {2026, 12, 21, 10, 0, 0});
    std::vector<std::string> expected{"* KIVGETOS version v1.0.0.0 at 12-21-2026 - 10:00:00",
                                      "00 OS version could not be established"};
    EXPECT_EQ(lines, expected);
}

TEST(OsProbe, IsWinXPFromNt51On) {
    auto v = [](int id, int major, int minor) {
        platform::VersionRecord r;
        r.platformId = id;
        r.major = major;
        r.minor = minor;
        return r;
    };
    EXPECT_TRUE(IsWinXP(v(2, 5, 1)));
    EXPECT_TRUE(IsWinXP(v(2, 5, 2)));
    EXPECT_TRUE(IsWinXP(v(2, 6, 0)));
    EXPECT_TRUE(IsWinXP(v(2, 10, 0)));
    EXPECT_FALSE(IsWinXP(v(2, 5, 0)));
    EXPECT_FALSE(IsWinXP(v(2, 4, 90)));
    EXPECT_FALSE(IsWinXP(v(1, 5, 1)));
}

}  // namespace
}  // namespace kiv::getos
