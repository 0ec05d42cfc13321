/*
 * Checks the conversion between Windows-form paths and host paths on real files. Each test gets a
 * program folder from the fixture, writes files under host names, and then asks for them by
 * Windows names, or the other way round. The current folder and the drive map belong to the
 * process, so the order of steps inside a test matters. Non-ASCII names are written as byte
 * escapes: two UTF-8 bytes on the host side, one 1252 byte on the Windows side.
 */
#include "platform/win_path.h"

#include "platform/drive_map.h"
#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

// Google Test builds a new fixture object for each test, so each one starts with its own
// ProgramFolder. Host paths below c() correspond to Windows paths below "C:\".
class WinPath : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    fs::path c() const { return folder.driveC(); }
};

TEST_F(WinPath, TheProgramFolderIsCurrentInWindowsForm) {
    EXPECT_EQ(currentFolder(), "C:\\KIV");
    folder.write("MUS/A.MUS", "x");
    EXPECT_TRUE(setCurrentFolder("c:\\mus"));
    // The answer has the host's spelling "MUS", not the "mus" that was asked for.
    EXPECT_EQ(currentFolder(), "C:\\MUS");
    EXPECT_FALSE(setCurrentFolder("C:\\NOWHERE"));
    // An existing file is refused as well, and neither refusal moves the current folder.
    EXPECT_FALSE(setCurrentFolder("C:\\MUS\\A.MUS"));
    EXPECT_EQ(currentFolder(), "C:\\MUS");
}

// A host folder outside every mapped drive, as it is named on Z:.
std::string outsideEveryDrive(const fs::path& host) {
    // A host folder /tmp/x becomes "Z:\tmp\x": the leading slash turns into the backslash behind
    // the drive.
    std::string win = "Z:" + host.generic_string();
    std::replace(win.begin(), win.end(), '/', '\\');
    return win;
}

// The rows build on each other: a drive map set by one row stays for the rows after it. In the row
// that gives "E:\KIV" the host folder is the same as before and just the map differs, so an answer
// kept from the previous row would fail. In the last row the map text names C: alone, which leaves
// the folder outside it and puts it on Z:.
TEST_F(WinPath, TheCurrentFolderFollowsEveryChangeOfFolderAndOfTheDriveMap) {
    folder.write("MUS/Sub/A.MUS", "x");
    folder.write("Pr\xC3\xA9lude/A.MUS", "x");
    const fs::path d = folder.addDrive('D');
    fs::create_directories(d / "WORK");
    const std::string c = folder.driveC().string(), other = (folder.root() / "other").string();
    fs::create_directories(folder.root() / "other" / "KIV");
    struct Case {
        fs::path host;       // made current
        std::string drives;  // the drive map then; empty: as it stands
        std::string windows;
    } cases[] = {
        {folder.driveC() / "KIV", "", "C:\\KIV"},
        {folder.driveC() / "KIV", "", "C:\\KIV"},  // the same again
        {folder.driveC() / "MUS" / "Sub", "", "C:\\MUS\\Sub"},
        {folder.driveC() / "Pr\xC3\xA9lude", "", "C:\\Pr\xE9lude"},
        {d / "WORK", "", "D:\\WORK"},
        {folder.driveC(), "", "C:\\"},
        {folder.driveC() / "KIV", "", "C:\\KIV"},
        {folder.driveC() / "KIV", "C=" + other + ";E=" + c, "E:\\KIV"},  // same folder, another map
        {folder.root() / "other" / "KIV", "", "C:\\KIV"},
        {folder.root() / "other" / "KIV", "C=" + c, outsideEveryDrive(folder.root() / "other" / "KIV")},
    };
    for (const Case& k : cases) {
        if (!k.drives.empty()) platform::setDriveMap(platform::DriveMap::parse(k.drives));
        fs::current_path(k.host);
        EXPECT_EQ(currentFolder(), k.windows) << k.host;
        // The general conversion must agree with currentFolder() for the same host folder.
        EXPECT_EQ(currentFolder(), toWindows(fs::current_path())) << k.host;
    }
}

// "C:A.MUS" continues from the current folder because that folder is on C:, while "D:A.MUS" starts
// at the root of D:, there being one current folder and not one for each drive.
TEST_F(WinPath, AbsoluteFormsAgainstTheCurrentFolder) {
    struct Case {
        const char* given;
        const char* absolute;
    } cases[] = {
        {"A.MUS", "C:\\KIV\\A.MUS"},    {"SUB\\A.MUS", "C:\\KIV\\SUB\\A.MUS"},
        {"\\X\\A.MUS", "C:\\X\\A.MUS"}, {"C:A.MUS", "C:\\KIV\\A.MUS"},
        {"D:A.MUS", "D:\\A.MUS"},       {"D:\\Y", "D:\\Y"},
        {"C:\\\\MUS", "C:\\\\MUS"},  // not normalised
    };
    for (const auto& k : cases) EXPECT_EQ(absoluteWindowsPath(k.given), k.absolute) << k.given;
}

// While a.mus stands alone, either spelling reaches it. Once A.MUS exists beside it, each spelling
// must reach its own file, so the second file is written after the first lookups.
TEST_F(WinPath, LookupIgnoresCaseAndPrefersTheExactSpelling) {
    folder.write("Mus/a.mus", "lower");
    EXPECT_EQ(toHost("C:\\MUS\\A.MUS"), c() / "Mus" / "a.mus");
    EXPECT_EQ(toHost("c:\\mus\\a.MUS"), c() / "Mus" / "a.mus");
    folder.write("Mus/A.MUS", "upper");
    EXPECT_EQ(toHost("C:\\MUS\\A.MUS"), c() / "Mus" / "A.MUS");
    EXPECT_EQ(toHost("C:\\MUS\\a.mus"), c() / "Mus" / "a.mus");
    EXPECT_EQ(*readFile("C:\\mus\\A.MUS"), "upper");
}

// The existing folder is found as "KIV" though asked for as "kiv"; from the first missing
// component on, the given spelling stays.
TEST_F(WinPath, NewNamesKeepTheirSpelling) {
    EXPECT_EQ(toHost("C:\\KIV\\New.Txt"), c() / "KIV" / "New.Txt");
    EXPECT_EQ(toHost("C:\\kiv\\NEWDIR\\X"), c() / "KIV" / "NEWDIR" / "X");
}

TEST_F(WinPath, ARewriteKeepsTheHostName) {
    folder.write("KIV/a.mus", "old");
    ASSERT_TRUE(replaceFile("C:\\KIV\\A.MUS", "new"));
    EXPECT_EQ(folder.read("KIV/a.mus"), "new");
    // A second file under the requested spelling would make two entries that Windows names cannot
    // tell apart, hence the count of one.
    EXPECT_FALSE(fs::exists(c() / "KIV" / "A.MUS"));
    EXPECT_EQ(listFolder("C:\\KIV").size(), 1u);
}

// ".." at the root of a drive stays there, so "C:\..\..\KIV" is still C:\KIV. Forward and doubled
// slashes separate like a single backslash.
TEST_F(WinPath, DotsSeparatorsAndTrailingDotsAsWindowsReadsThem) {
    folder.write("KIV/A.MUS", "x");
    EXPECT_EQ(toHost("C:\\KIV\\..\\KIV\\.\\A.MUS"), c() / "KIV" / "A.MUS");
    EXPECT_EQ(toHost("C:\\..\\..\\KIV"), c() / "KIV");
    EXPECT_EQ(toHost("C:/KIV//A.MUS"), c() / "KIV" / "A.MUS");
    EXPECT_EQ(toHost("C:\\KIV\\A.MUS. "), c() / "KIV" / "A.MUS");
    EXPECT_EQ(toHost("C:\\"), c());
}

// The network form is refused with either slash, and a colon is refused anywhere behind the
// drive's own, as in "A:B".
TEST_F(WinPath, NamesWindowsRefusesGiveNoHostPath) {
    for (const char* bad : {"", "\\\\SERVER\\SHARE\\A.MUS", "//SERVER/X", "Q:\\A.MUS", "C:\\KIV\\*.MUS",
                            "C:\\KIV\\A?.MUS", "C:\\KIV\\A:B", "C:\\KIV\\A|B", "C:\\KIV\\A\"B", "C:\\KIV\\A\tB"})
        EXPECT_TRUE(toHost(bad).empty()) << bad;
}

// The 1252 byte E4 is the small letter and C4 its capital, so the lookup must fold case beyond
// ASCII. In these literals a hex escape ends at the first character that is no hex digit, here
// "n", "N" or "l"; a following a to f would be swallowed.
TEST_F(WinPath, AccentedNamesAre1252OnOurSideAndUtf8OnTheHost) {
    folder.write("KIV/St\xC3\xA4ndchen.mus", "x");  // UTF-8 host name
    EXPECT_EQ(listFolder("C:\\KIV").at(0).name, "St\xE4ndchen.mus");
    EXPECT_TRUE(fileExists("C:\\KIV\\ST\xC4NDCHEN.MUS"));  // 1252 capital Ä
    ASSERT_TRUE(replaceFile("C:\\KIV\\Pr\xE9lude.mus", "y"));
    EXPECT_TRUE(fs::exists(c() / "KIV" / "Pr\xC3\xA9lude.mus"));
    EXPECT_EQ(toWindows(c() / "KIV" / "Pr\xC3\xA9lude.mus"), "C:\\KIV\\Pr\xE9lude.mus");
}

// The three UTF-8 bytes come back unchanged as the Windows name, and that name must lead back to
// the same file.
TEST_F(WinPath, HostNamesThat1252CannotHoldKeepTheirBytes) {
    std::string name = "\xE6\x97\xA5.mus";  // a CJK character
    folder.write("KIV/" + name, "x");
    std::string windows = listFolder("C:\\KIV").at(0).name;
    EXPECT_EQ(windows, name);
    EXPECT_TRUE(fileExists("C:\\KIV\\" + windows));
}

TEST_F(WinPath, HostPathsOutsideTheMappedDrivesAreNamedOnZ) {
    EXPECT_EQ(toWindows("/usr/bin"), "Z:\\usr\\bin");
    EXPECT_EQ(toHost("Z:\\usr\\bin"), fs::path("/usr/bin"));
    // ".." is resolved in the result: the path comes back as "/usr", without the dots.
    EXPECT_EQ(toHost("Z:\\usr\\..\\usr\\bin\\.."), fs::path("/usr"));
    EXPECT_EQ(toHost("Z:\\..\\usr"), fs::path("/usr"));
    EXPECT_EQ(toHost("Z:\\"), fs::path("/"));
}

}  // namespace
}  // namespace kiv::platform
