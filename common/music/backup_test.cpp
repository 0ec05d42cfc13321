/*
 * Checks the naming of backups, the wording of failures and the whole of TakeBackup against real
 * files in a test folder. The first tests call the pure helpers directly. The fixture tests
 * prepare files under C:\MUS, take a backup and compare file contents and recorded boxes. Where
 * the program would end, platform::ProgramEnd is thrown, and the tests expect that exception.
 */
#include "common/music/backup.h"

#include "common/music/music_messages.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "tests/testkit/file_size_limit.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::music {
namespace {

TEST(BackupStem, FolderAsGivenBaseUpToTheFirstPoint) {
    struct Case {
        const char* path;
        const char* folder;
        const char* base;
    };
    // The cases cover a second point in the name, a point in a folder name, a name with no point
    // and a path with no folder. The folder keeps its case while the base is put in capitals.
    for (Case c : {Case{"C:\\Mus\\Work\\song.mus", "C:\\Mus\\Work\\", "SONG"},
                   Case{"C:\\MUS\\Song.Part2.MUS", "C:\\MUS\\", "SONG"}, Case{"C:\\MY.DIR\\a.pag", "C:\\MY.DIR\\", "A"},
                   Case{"C:\\MUS\\NOPOINT", "C:\\MUS\\", "NOPOINT"}, Case{"plain.mus", "", "PLAIN"}}) {
        BackupStem stem = backupStem(c.path);
        EXPECT_EQ(stem.folder, c.folder) << c.path;
        EXPECT_EQ(stem.base, c.base) << c.path;
    }
}

TEST(BackupSuffix, AnyCaseOfTheSix) {
    EXPECT_TRUE(hasBackupSuffix("C:\\MUS\\A.bkx"));
    EXPECT_TRUE(hasBackupSuffix("A.BKU"));
    EXPECT_FALSE(hasBackupSuffix("A.MUS"));
    // Three characters are too few for a suffix with its point, so this takes the early exit for
    // short paths.
    EXPECT_FALSE(hasBackupSuffix("BKU"));
}

TEST(BackupFailureText, BothForms) {
    // The 61 must not show up in the text, because the full-disk form leaves the error code out.
    EXPECT_EQ(backupFailureText("C:\\A.MUS", CopyFailure::DiskFull, 61),
              "Failed to take backup copy of file C:\\A.MUS. Drive full.");
    EXPECT_EQ(backupFailureText("C:\\A.MUS", CopyFailure::Other, 75),
              "Failed to take backup copy of file C:\\A.MUS Error code = 75");
}

class TakeBackupTest : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes dialogs;
};

TEST_F(TakeBackupTest, TakesTheFirstFreeGeneration) {
    folder.write("MUS/song.mus", "music");
    folder.write("MUS/SONG.BKU", "u");
    folder.write("MUS/SONG.BKV", "v");
    EXPECT_TRUE(TakeBackup("C:\\MUS\\song.mus"));
    // .BKU and .BKV are taken, so the copy lands in .BKW.
    EXPECT_EQ(folder.read("MUS/SONG.BKW"), "music");
    // Opens a gap at the start of the series; the next copy must fill it rather than go on to
    // .BKX.
    platform::removeFile("C:\\MUS\\SONG.BKU");
    EXPECT_TRUE(TakeBackup("C:\\MUS\\song.mus"));
    EXPECT_EQ(folder.read("MUS/SONG.BKU"), "music");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TakeBackupTest, MusAndPagOfOneBaseShareTheSeries) {
    folder.write("MUS/A.MUS", "mus");
    folder.write("MUS/A.PAG", "pag");
    TakeBackup("C:\\MUS\\A.MUS");
    // The base drops the extension, so A.PAG also becomes "A", finds .BKU taken by the copy of
    // A.MUS and moves on to .BKV.
    TakeBackup("C:\\MUS\\A.PAG");
    EXPECT_EQ(folder.read("MUS/A.BKU"), "mus");
    EXPECT_EQ(folder.read("MUS/A.BKV"), "pag");
}

TEST_F(TakeBackupTest, ASeventhGenerationEndsTheProgram) {
    folder.write("MUS/A.MUS", "music");
    // Fills all six suffixes, so the search finds no free name.
    for (std::string_view suffix : kBackupSuffixes) folder.write("MUS/A" + std::string(suffix), "old");
    EXPECT_THROW(TakeBackup("C:\\MUS\\A.MUS"), platform::ProgramEnd);
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"The maximum number of backups exists. Use Explore to remove old generations."});
    EXPECT_EQ(dialogs.boxes[0].style, kCritical);
    EXPECT_EQ(folder.read("MUS/A.MUS"), "music");
}

TEST_F(TakeBackupTest, ABackupAsInputEndsTheProgram) {
    // The suffix is in lower case, which shows that the check made on the input ignores case.
    folder.write("MUS/A.bkx", "music");
    EXPECT_THROW(TakeBackup("C:\\MUS\\A.bkx"), platform::ProgramEnd);
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{"Invalid suffix in filename [C:\\MUS\\A.bkx].\r\n"
                                                          "Backup files may not be used as input when editing with "
                                                          "the backup feature."});
    // The refusal comes before the copy, so not even the first generation may appear.
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
}

TEST_F(TakeBackupTest, AFailedCopyIsReportedAndTheCallerGoesOn) {
    // The source does not exist, which gives code 53 rather than 75.
    EXPECT_FALSE(TakeBackup("C:\\MUS\\MISSING.MUS"));
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"Failed to take backup copy of file C:\\MUS\\MISSING.MUS Error code = 53"});
    EXPECT_EQ(dialogs.boxes[0].style, kInformation);
    folder.write("MUS/A.MUS", "music");
    // The source is there but its folder takes no new file, so the copy fails with code 75.
    platform::setReadOnly("C:\\MUS", true);
    EXPECT_FALSE(TakeBackup("C:\\MUS\\A.MUS"));
    // Lifted before the checks, so the folder is writable again whatever they find.
    platform::setReadOnly("C:\\MUS", false);
    EXPECT_EQ(dialogs.prompts().back(), "Failed to take backup copy of file C:\\MUS\\A.MUS Error code = 75");
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
}

TEST_F(TakeBackupTest, AFullDiskSaysSo) {
    folder.write("MUS/A.MUS", std::string(4096, 'm'));
    {
        // A limit of 1024 bytes against a file of 4096 makes the copy break off part way. The
        // inner block ends the limit before the results are checked.
        kiv::testkit::FileSizeLimit limit(1024);
        EXPECT_FALSE(TakeBackup("C:\\MUS\\A.MUS"));
    }
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"Failed to take backup copy of file C:\\MUS\\A.MUS. Drive full."});
    EXPECT_EQ(dialogs.boxes[0].style, kInformation);
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
    // The one entry left is A.MUS itself; this would also catch a leftover under a name other than
    // A.BKU.
    EXPECT_EQ(platform::listFolder("C:\\MUS").size(), 1u) << "no partial copy is left";
}

}  // namespace
}  // namespace kiv::music
