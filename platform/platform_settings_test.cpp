#include "platform/platform_settings.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(PlatformSettings, ParsesSectionsKeysAndQuotedValues) {
    auto s = PlatformSettings::parse(
        "; comment\n"
        "# comment\r\n"
        "[ Version ]\n"
        "  servicepack = \" B\"  \n"
        "Build = 950\r\n"
        "junk line\n"
        "[Programs]\n"
        "notepad.exe=/usr/bin/x=y\n");
    EXPECT_EQ(s.get("VERSION", "ServicePack"), " B");
    EXPECT_EQ(s.get("version", "BUILD"), "950");
    EXPECT_EQ(s.get("Programs", "NOTEPAD.EXE"), "/usr/bin/x=y");
    EXPECT_FALSE(s.get("Version", "junk line"));
    EXPECT_FALSE(s.get("Nothing", "Build"));
    auto programs = s.section("programs");
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs.begin()->first, "NOTEPAD.EXE");
}

TEST(PlatformSettings, AnUnreadableFileGivesEmptySettings) {
    ::setenv("KIV_PLATFORM", "/nonexistent/kiv-platform.ini", 1);
    auto s = PlatformSettings::fromEnvironment();
    ::unsetenv("KIV_PLATFORM");
    EXPECT_TRUE(s.section("Version").empty());
}

}  // namespace
}  // namespace kiv::platform
