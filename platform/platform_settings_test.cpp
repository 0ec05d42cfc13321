/*
 * Checks the parser on a text that mixes comments, line endings, quotes and a line without a key,
 * then the reading of the file named in the environment, with a readable file, a missing one and a
 * folder.
 */
#include "platform/platform_settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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
    // A line without = is dropped rather than kept as a key with no value.
    EXPECT_FALSE(s.get("Version", "junk line"));
    EXPECT_FALSE(s.get("Nothing", "Build"));
    auto programs = s.section("programs");
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs.begin()->first, "NOTEPAD.EXE");
}

TEST(PlatformSettings, TheNamedFileIsReadWholeAndWhatCannotBeReadGivesEmptySettings) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("kiv-platform-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Binary mode keeps CR LF as written, and the temporary stream closes at the end of the
    // statement, before the file is read.
    std::ofstream(dir / "platform.ini", std::ios::binary) << "[Version]\r\nBuild=950\r\n";
    const struct {
        std::filesystem::path file;
        std::optional<std::string> build;
    } cases[] = {
        {dir / "platform.ini", "950"},
        {"/nonexistent/kiv-platform.ini", std::nullopt},
        {dir, std::nullopt},  // a folder
    };
    for (const auto& c : cases) {
        ::setenv("KIV_PLATFORM", c.file.c_str(), 1);
        // Called directly because platformSettings reads the environment once and would repeat its
        // first answer.
        auto s = PlatformSettings::fromEnvironment();
        EXPECT_EQ(s.get("Version", "Build"), c.build) << c.file;
    }
    ::unsetenv("KIV_PLATFORM");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kiv::platform
