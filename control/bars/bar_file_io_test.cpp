/*
 * Sends built and real music files through storeFile and writeFile in a test folder and compares
 * the bytes that come back. The fixture's helpers share one path and one item table: store() puts
 * the bytes on disk and reads them, and rewrite() goes on to write the table and return the new
 * file.
 */
#include "control/bars/bar_file_io.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::MusicFileBuilder;

class BarFileIo : public ::testing::Test {
protected:
    // Replaces the file before reading it, so a test can call this repeatedly with different
    // bytes.
    StoredFile store(const std::string& bytes, std::string_view backup = "OFF") {
        folder.write("MUS/A.MUS", bytes);
        return storeFile(kPath, backup, table);
    }
    std::string rewrite(const std::string& bytes) {
        StoredFile stored = store(bytes);
        EXPECT_TRUE(stored.rewritable());
        writeFile(kPath, table, stored);
        return folder.read("MUS/A.MUS");
    }

    // The same file as MUS/A.MUS in the test folder, spelt as the program sees it.
    static constexpr const char* kPath = "C:\\MUS\\A.MUS";
    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    music::ItemTable table{2000};
};

TEST_F(BarFileIo, TextItemsAreCutAndPaddedAsTheFormatSays) {
    std::string in = MusicFileBuilder()
                         .textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "ABCDEFGHIJ")
                         .textItem({11, 1, 10}, "ABCDEFG")
                         .textItem({15, 1, 10}, "PIC.EPS")
                         .trailer(0x123456, 2.5f)
                         .bytes();
    std::string expected = MusicFileBuilder()
                               .textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "ABCDEFG ")
                               .textItem({11, 1, 10}, "ABCDE   ")
                               .textItem({15, 1, 10}, "PIC.EPS                 ")
                               .trailer(0x123456, 1.0f)
                               .bytes();
    EXPECT_EQ(rewrite(in), expected);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(BarFileIo, AShortTrailerIsReadAsTheTrailer) {
    MusicFileBuilder b;
    b.item({8, 1, 0, 0, 0.75f, 200});
    int itemWords = b.words();
    // The count word is made to name five words after the items, and the last four bytes are
    // dropped to match it.
    std::string bytes = b.trailer(7).bytes(static_cast<std::int16_t>(itemWords + 5));
    bytes.resize(bytes.size() - 4);
    StoredFile stored = store(bytes);
    EXPECT_TRUE(stored.rewritable());
    EXPECT_EQ(stored.trailer.creator, 7u);
    EXPECT_EQ(table.count(), 1);
}

TEST_F(BarFileIo, OnlyDeletedItemsWriteAnEmptyFile) {
    std::string in = MusicFileBuilder().item({8, 1, 0}).trailer().bytes();
    StoredFile stored = store(in);
    // The item is marked deleted in the table after the reading, so the file on disk still holds
    // it until writeFile runs.
    table.row(1).par[1] = music::kDeletedCode;
    writeFile(kPath, table, stored);
    std::string out = folder.read("MUS/A.MUS");
    // The count word takes 2 bytes and names 6 words of 4 bytes: 2 + 6 * 4 = 26.
    EXPECT_EQ(out.size(), 26u);
    // The length 2 is given because the zero byte would otherwise end the string.
    EXPECT_EQ(out.substr(0, 2), std::string("\x06\x00", 2));
}

TEST_F(BarFileIo, APartialReadIsNotRewritable) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // In each case a good item comes first, so the reading fails partway and not at the start.
    const Case cases[] = {
        {"count word 1", MusicFileBuilder().item({8, 1}).itemWithCount(1, {8}).trailer().bytes()},
        {"code 19", MusicFileBuilder().item({8, 1}).item({19, 1}).trailer().bytes()},
        {"short code 15", MusicFileBuilder().item({8, 1}).itemWithCount(5, {15, 1, 0, 0, 0}).trailer().bytes()},
        {"more than 20 parameters",
         MusicFileBuilder().item({8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}).trailer().bytes()},
    };
    for (const Case& c : cases) {
        StoredFile stored = store(c.bytes);
        EXPECT_FALSE(stored.rewritable()) << c.what;
        EXPECT_EQ(notRewrittenText(kPath, stored),
                  "Structural error in MUS file C:\\MUS\\A.MUS. The file is not rewritten.\r\n"
                  "Try to recover with KivValid/KivRecover.")
            << c.what;
    }
    EXPECT_TRUE(boxes.boxes.empty());  // silent: the caller reports
    // storeFile is called directly, since store() would create the file first.
    StoredFile missing = storeFile("C:\\MUS\\NONE.MUS", "OFF", table);
    EXPECT_FALSE(missing.rewritable());
    EXPECT_EQ(notRewrittenText("C:\\MUS\\NONE.MUS", missing),
              "MUS file C:\\MUS\\NONE.MUS cannot be read. The file is not rewritten.");
}

// A code 16 item with five values ends the program, whereas a code 15 item of that length only
// makes the file not rewritable.
TEST_F(BarFileIo, AShortTextItemEndsTheProgram) {
    std::string bytes = MusicFileBuilder().item({8, 1}).itemWithCount(5, {16, 1, 0, 0, 0}).trailer().bytes();
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { store(bytes); }));
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Invalid MUS file. Error type 7. Hit OK to terminate"}));
}

TEST_F(BarFileIo, BackupFirstWhenTheSwitchIsOn) {
    std::string bytes = MusicFileBuilder().item({8, 1}).trailer().bytes();
    EXPECT_TRUE(store(bytes, "ON").rewritable());
    EXPECT_EQ(folder.read("MUS/A.BKU"), bytes);
    EXPECT_TRUE(store(bytes, "OFF").rewritable());
    // The second reading has the switch off, so no further backup appears beside A.BKU.
    EXPECT_FALSE(folder.exists("MUS/A.BKV"));
}

// The first rewrite may still change padding or the trailer; from then on, reading and writing
// must change nothing.
TEST_F(BarFileIo, RealFilesComeBackAsTheyWereRead) {
    for (const char* name : {"chor005.mus", "brahms-op76n7-p1.mus", "chopin2801.mus"}) {
        std::string once = rewrite(testkit::scoreFixture(name));
        // A copy is needed because the second rewrite reads into the same table.
        music::ItemTable first = table;
        EXPECT_EQ(rewrite(once), once) << name;
        EXPECT_EQ(table.rows(), first.rows()) << name;
    }
}

}  // namespace
}  // namespace kiv::bars
