#include "clean_common.h"
#include "clean_program.h"
#include "duplicate_search.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace kivclean {
namespace {
namespace fs = std::filesystem;

class Cleaner : public ::testing::Test {
protected:
    // A file below C: with a given modification time.
    void file(const std::string& relative, const std::string& bytes, std::int64_t modified = 1700000000) {
        folder.write(relative, bytes);
        kiv::platform::setModifiedTime("C:\\" + winName(relative), modified);
    }
    static std::string winName(std::string relative) {
        for (char& c : relative)
            if (c == '/') c = '\\';
        return relative;
    }
    kiv::testkit::ProgramFolder folder;
};

TEST_F(Cleaner, TheWalkListsEachFolderAfterItsSubtreeAndFollowsNoLink) {
    fs::create_directories(folder.driveC() / "A" / "B");
    fs::create_directories(folder.driveC() / "C" / ".hidden");
    fs::create_directory_symlink(folder.driveC() / "A", folder.driveC() / "C" / "loop");
    fs::remove_all(folder.driveC() / "KIV");
    fs::remove_all(folder.driveC() / "WINDOWS");
    Walk walk = findSubDirs("C:\\", [](std::int64_t) { return true; });
    EXPECT_EQ(walk.folders, (std::vector<std::string>{"C:\\", "C:\\A\\B", "C:\\A", "C:\\C\\.hidden", "C:\\C"}));
    EXPECT_FALSE(walk.cancelled);
}

TEST_F(Cleaner, AnUnreadableFolderIsSkippedAndCounted) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    fs::create_directories(folder.driveC() / "A" / "B");
    fs::permissions(folder.driveC() / "A", fs::perms::none);
    Walk walk = findSubDirs("C:\\", [](std::int64_t) { return true; });
    fs::permissions(folder.driveC() / "A", fs::perms::owner_all);
    EXPECT_EQ(walk.unreadable, 1);
}

TEST_F(Cleaner, CopiesAlikeByNameStampAndLengthAreFoundTheListedFileFirst) {
    file("A/X.MUS", "12345");
    file("B/X.MUS", "12345");
    file("C/X.MUS", "12345");
    file("D/X.MUS", "123456");                // another length
    file("E/X.MUS", "12345", 1700000100);     // another stamp
    file("F/x.mus", "12345");                 // another name
    std::vector<ListedFile> names{listedFile("C:\\A\\X.MUS")};
    std::vector<Found> found;
    for (const char* f : {"C:\\C\\", "C:\\A\\", "C:\\B\\", "C:\\D\\", "C:\\E\\", "C:\\F\\"})
        compareFolderItems(f, names, found);
    sortDeleteTable(found);
    std::int64_t total = 0;
    EXPECT_EQ(controlLines(found, total),
              (std::vector<std::string>{"1,X.MUS,C:\\A\\", "0,X.MUS,C:\\B\\", "0,X.MUS,C:\\C\\",
                                        "*Total space which can be saved by deleting these duplicates: 10"}));
    EXPECT_EQ(deleteList(controlLines(found, total), names[0]),
              (std::vector<std::string>{"C:\\B\\X.MUS", "C:\\C\\X.MUS"}));
    EXPECT_EQ(deleteList({}, names[0]), std::vector<std::string>{std::string(kNoDuplicates)});
}

TEST_F(Cleaner, OnlyAnUnchangedCopyIsDeletedAndNeverAListedFile) {
    file("A/X.MUS", "12345");
    file("B/X.MUS", "12345");
    file("C/X.MUS", "12345");
    std::vector<ListedFile> names{listedFile("C:\\A\\X.MUS")};
    file("C/X.MUS", "12399", 1700000050);  // changed after the search
    Removal changed = removeDuplicate("C:\\C\\X.MUS", names[0], names);
    EXPECT_EQ(changed.freed, 0);
    EXPECT_NE(changed.failure.find("It has changed since it was found."), std::string::npos);
    EXPECT_TRUE(folder.exists("C/X.MUS"));
    Removal listed = removeDuplicate("C:\\a\\x.mus", names[0], names);
    EXPECT_NE(listed.failure.find("It is one of the listed files."), std::string::npos);
    EXPECT_TRUE(folder.exists("A/X.MUS"));
    EXPECT_EQ(removeDuplicate(std::string(kNoDuplicates), names[0], names).failure,
              std::string(kNoDuplicates) + "\r\nFailed to remove this file.");
    Removal copy = removeDuplicate("C:\\B\\X.MUS", names[0], names);
    EXPECT_EQ(copy.freed, 5);
    EXPECT_FALSE(folder.exists("B/X.MUS"));
}

TEST_F(Cleaner, PathsStampsAndNumbers) {
    file("Music/Score.Mus", "x");
    EXPECT_EQ(ExactCasePath("C:\\MUSIC\\SCORE.MUS"), "C:\\Music\\Score.Mus");
    EXPECT_EQ(ExactCasePath("c:\\music\\score.mus"), "c:\\Music\\Score.Mus");
    EXPECT_EQ(ExactCasePath("C:\\NONE\\SCORE.MUS"), "");
    EXPECT_EQ(justName("C:\\A\\B.MUS"), "B.MUS");
    EXPECT_EQ(justName("B.MUS"), "B.MUS");
    EXPECT_EQ(justDrive("C:\\A\\B.MUS"), "C:");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    file("T/NEW.MUS", "x", 3600 * 13 + 45 * 60);  // 1 January 1970, 13:45
    EXPECT_EQ(fileStamp("C:\\T\\NEW.MUS"), 0);
    file("T/NEXT.MUS", "x", 86400 + 60);
    EXPECT_EQ(fileStamp("C:\\T\\NEXT.MUS"), 86400 + 60);
    EXPECT_EQ(withGroups(1234567), "1,234,567");
    EXPECT_EQ(withGroups(2000), "2,000");
    EXPECT_EQ(withGroups(0), "0");
}

}  // namespace
}  // namespace kivclean
