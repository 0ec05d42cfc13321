/*
 * Pins down how drive specifications become a map and how host paths come back as Windows paths.
 * Most cases parse a literal specification; the last one changes the process environment, creates
 * a folder under the temporary directory, then undoes both.
 */
#include "platform/drive_map.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(DriveMap, ParsesItemsAndLeavesOutMalformedOnes) {
    // Seven items, three kept: C, D and F. The trailing slash of /data/c/ is dropped, and the
    // blank before F does no harm.
    DriveMap map = DriveMap::parse("c=/data/c/;D=/data/d;;x;E=;12=/y; F=/f");
    EXPECT_EQ(map.root('C'), std::filesystem::path("/data/c"));
    EXPECT_EQ(map.root('c'), std::filesystem::path("/data/c"));
    EXPECT_EQ(map.root('D'), std::filesystem::path("/data/d"));
    EXPECT_EQ(map.root('F'), std::filesystem::path("/f"));
    EXPECT_FALSE(map.root('E'));
    EXPECT_FALSE(map.root('X'));
    EXPECT_EQ(map.roots().size(), 3u);
}

TEST(DriveMap, RelativeRootsAreMadeAbsolute) {
    DriveMap map = DriveMap::parse("C=rel/dir");
    ASSERT_TRUE(map.root('C'));
    EXPECT_TRUE(map.root('C')->is_absolute());
}

TEST(DriveMap, HostPathsGoToTheDeepestRootThatHoldsThem) {
    DriveMap map = DriveMap::parse("Z=/;C=/data/c;D=/data/c/d");
    // Roots match by whole path components: /data/cc is not inside /data/c, so it falls to Z. The
    // ".." is resolved before the match.
    struct Case {
        const char* host;
        const char* windows;
    } cases[] = {
        {"/data/c", "C:\\"},          {"/data/c/KIV/A.MUS", "C:\\KIV\\A.MUS"}, {"/data/c/d/x", "D:\\x"},
        {"/data/cc", "Z:\\data\\cc"}, {"/data/c/KIV/../B", "C:\\B"},           {"/", "Z:\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(map.toWindows(c.host), c.windows) << c.host;
    // With no root at /, a path outside the mapped folders has no Windows form.
    EXPECT_FALSE(DriveMap::parse("C=/data/c").toWindows("/elsewhere"));
}

TEST(DriveMap, DefaultsAreTheHostRootAndTheUsersFolder) {
    const char* savedDrives = std::getenv("KIV_DRIVES");
    // Copied at once, since changing the environment may invalidate the pointer from getenv.
    std::string drives = savedDrives ? savedDrives : "";
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    std::string xdg = savedXdg ? savedXdg : "";
    auto base = std::filesystem::temp_directory_path() / ("kivxdg-" + std::to_string(::getpid()));
    ::unsetenv("KIV_DRIVES");
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    DriveMap map = DriveMap::fromEnvironment();
    EXPECT_EQ(map.root('Z'), std::filesystem::path("/"));
    EXPECT_EQ(map.root('C'), base / "kiv" / "drive_c");
    EXPECT_TRUE(std::filesystem::is_directory(base / "kiv" / "drive_c"));
    std::filesystem::remove_all(base);
    if (savedDrives) ::setenv("KIV_DRIVES", drives.c_str(), 1);
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kiv::platform
