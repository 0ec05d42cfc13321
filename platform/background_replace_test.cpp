/*
 * Runs real replaces in a test program folder and checks contents, results and leftovers. The
 * first test collects each result through wait; the second collects none and relies on start and
 * the destructor to wait. Both count the folder's entries to catch stray temporary files.
 */
#include "platform/background_replace.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <string>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

class BackgroundReplaceTest : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    // Counts entries of any kind, so a temporary file left beside its target shows up whatever its
    // name.
    std::size_t filesInKiv() const {
        std::size_t count = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(folder.driveC() / "KIV")) ++count;
        return count;
    }
};

TEST_F(BackgroundReplaceTest, EachReplaceLandsWholeAndTellsWhetherItDid) {
    folder.write("KIV/A.TXT", "old");
    folder.write("KIV/LOCKED.TXT", "kept");
    fs::permissions(folder.driveC() / "KIV" / "LOCKED.TXT",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Taken after the two files are written: the replaces that follow must add no entry.
    const std::size_t before = filesInKiv();
    BackgroundReplace replaces;
    EXPECT_EQ(replaces.wait(), std::nullopt) << "none under way";
    replaces.start("C:\\KIV\\A.TXT", std::string(300000, 'a'));
    EXPECT_EQ(replaces.wait(), true);
    EXPECT_EQ(folder.read("KIV/A.TXT"), std::string(300000, 'a'));
    replaces.start("C:\\KIV\\LOCKED.TXT", "new");
    EXPECT_EQ(replaces.wait(), false) << "a read-only file is refused";
    EXPECT_EQ(folder.read("KIV/LOCKED.TXT"), "kept");
    replaces.start("C:\\NOWHERE\\B.TXT", "new");
    EXPECT_EQ(replaces.wait(), false) << "no such folder";
    // The failed result was collected by the wait before, so the slot is empty again.
    EXPECT_EQ(replaces.wait(), std::nullopt) << "each result is given once";
    EXPECT_EQ(filesInKiv(), before) << "no temporary file is left";
}

TEST_F(BackgroundReplaceTest, TheNextReplaceAndTheEndWaitForTheOneUnderWay) {
    const std::size_t before = filesInKiv();
    {
        BackgroundReplace replaces;
        // Each name is written several times, and the highest i for it must win: 18 % 3 is 0, 19 %
        // 3 is 1 and 17 % 3 is 2. An overtaken replace would leave a lower number behind.
        for (int i = 0; i < 20; ++i) replaces.start("C:\\KIV\\F" + std::to_string(i % 3) + ".TXT", std::to_string(i));
    }  // the last one under way when the object goes
    EXPECT_EQ(folder.read("KIV/F0.TXT"), "18");
    EXPECT_EQ(folder.read("KIV/F1.TXT"), "19");
    EXPECT_EQ(folder.read("KIV/F2.TXT"), "17");
    // Three names, however often replaced, add three entries.
    EXPECT_EQ(filesInKiv(), before + 3);
}

}  // namespace
}  // namespace kiv::platform
