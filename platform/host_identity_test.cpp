/*
 * Checks how settings text turns into an identity: an empty text, one that sets the fields, one
 * with values that cannot be read, and the prepared files of the source tree. Each case parses its
 * text directly, so neither the settings of the process nor its shared identity takes part.
 */
#include "platform/host_identity.h"

#include "platform/platform_settings.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv::platform {
namespace {

HostIdentity read(const std::string& text, std::vector<std::string>* problems = nullptr) {
    return hostIdentityFrom(PlatformSettings::parse(text), problems);
}

TEST(HostIdentity, DefaultsAreXpProfessionalSp3On32BitsWithOneMonitor) {
    HostIdentity id = read("");
    EXPECT_TRUE(id.version.available);
    EXPECT_TRUE(id.version.extendedAvailable);
    EXPECT_EQ(id.version.platformId, 2);
    EXPECT_EQ(id.version.major, 5);
    EXPECT_EQ(id.version.minor, 1);
    EXPECT_EQ(id.version.build, 2600);
    EXPECT_EQ(id.version.servicePack, "Service Pack 3");
    EXPECT_EQ(id.version.productType, 1);
    EXPECT_EQ(id.processorArchitecture, 0);
    EXPECT_EQ(id.twipsPerPixel, 15);
    // ASSERT, since primary() takes the front of the list, which must not be empty.
    ASSERT_EQ(id.monitors.size(), 1u);
    EXPECT_TRUE(id.primary().primary);
    EXPECT_EQ(id.primary().area.width(), 1920);
    EXPECT_EQ(id.primary().area.height(), 1080);
    // The name comes from the machine that runs the test, so only its bounds can be checked.
    EXPECT_FALSE(id.computerName.empty());
    EXPECT_LE(id.computerName.size(), 15u);
    EXPECT_EQ(id.productOptions, "WinNT");
}

TEST(HostIdentity, ReadsEveryField) {
    // Each value differs from its default, so a field that is not read shows up. The blanks after
    // the commas in WorkArea1 must be dropped, while those inside the quoted " A " must stay.
    HostIdentity id = read(
        "[Version]\nAvailable=no\nExtendedAvailable=FALSE\nPlatformId=1\nMajor=4\nMinor=10\n"
        "Build=2222\nServicePack=\" A \"\nServicePackMajor=1\nServicePackMinor=2\n"
        "SuiteMask=0x0282\nProductType=3\n"
        "[System]\nProductOptions=LanmanNT\nProcessorArchitecture=6\nComputerName=Box\n"
        "TwipsPerPixel=12\n"
        "[Monitors]\nMonitor1=0,0,1600,1200\nWorkArea1=0, 30, 1600, 1200\nMonitor2=-1280,-24,0,1000\n");
    const VersionRecord& v = id.version;
    EXPECT_FALSE(v.available);
    EXPECT_FALSE(v.extendedAvailable);
    EXPECT_EQ(v.platformId, 1);
    EXPECT_EQ(v.major, 4);
    EXPECT_EQ(v.minor, 10);
    EXPECT_EQ(v.build, 2222);
    EXPECT_EQ(v.servicePack, " A ");
    EXPECT_EQ(v.servicePackMajor, 1);
    EXPECT_EQ(v.servicePackMinor, 2);
    EXPECT_EQ(v.suiteMask, 0x282);
    EXPECT_EQ(v.productType, 3);
    EXPECT_EQ(id.productOptions, "LanmanNT");
    EXPECT_EQ(id.processorArchitecture, 6);
    EXPECT_EQ(id.computerName, "Box");
    EXPECT_EQ(id.twipsPerPixel, 12);
    ASSERT_EQ(id.monitors.size(), 2u);
    EXPECT_EQ(id.monitors[0].workArea.top, 30);
    EXPECT_TRUE(id.monitors[0].primary);
    EXPECT_FALSE(id.monitors[1].primary);
    EXPECT_EQ(id.monitors[1].area.left, -1280);
    EXPECT_EQ(id.monitors[1].workArea.top, -24);  // no work area: the whole monitor
}

TEST(HostIdentity, ValuesThatCannotBeReadKeepTheirDefaultAndAreNamed) {
    std::vector<std::string> problems;
    HostIdentity id = read(
        "[Version]\nMajor=six\nBuild=12x\nAvailable=maybe\n[System]\nTwipsPerPixel=0\n"
        "[Monitors]\nMonitor1=0,0,100\n",
        &problems);
    EXPECT_EQ(id.version.major, 5);
    EXPECT_EQ(id.version.build, 2600);
    EXPECT_TRUE(id.version.available);
    EXPECT_EQ(id.twipsPerPixel, 15);
    // The three-number area leaves the default monitor, not an empty list.
    EXPECT_EQ(id.monitors.size(), 1u);
    EXPECT_EQ(id.primary().area.right, 1920);
    // One each for Major, Build, Available, TwipsPerPixel and Monitor1. The zero converts as a
    // number and is named by the range test instead.
    EXPECT_EQ(problems.size(), 5u);
}

TEST(HostIdentity, ThePreparedIdentitiesReadWithoutProblems) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_SOURCE_DIR "/tests/identities")) {
        std::string text = testkit::hostBytes(entry.path());
        std::vector<std::string> problems;
        HostIdentity id = read(text, &problems);
        EXPECT_TRUE(problems.empty()) << entry.path() << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_FALSE(id.monitors.empty());
        ++files;
    }
    // Without this a folder with few or no files would pass, since the loop would check little or
    // nothing.
    EXPECT_GE(files, 6);
}

}  // namespace
}  // namespace kiv::platform
