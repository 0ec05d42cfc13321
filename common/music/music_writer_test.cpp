/*
 * Checks the bytes writeFile leaves under C:\MUS and the message boxes it shows. A test puts a
 * file and loads it, or appends rows by hand, then writes and compares the result with bytes from
 * MusicFileBuilder. Reader and table are shared through the fixture, so a test that expects
 * creator or units from a file must load it before it writes. The failure cases run from one list
 * and expect ProgramEnd, a single box and an unchanged target.
 */
#include "common/music/music_writer.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "tests/testkit/file_size_limit.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::music {
namespace {

// GoogleTest builds a new fixture for each test, so the table, the reader and the recorded boxes
// do not carry over from one test to the next.
class Writer : public ::testing::Test {
protected:
    // The name as the program sees it; read and put reach the same file through the folder's own
    // "MUS/" path.
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    std::string read(const std::string& name) const { return folder.read("MUS/" + name); }
    void put(const std::string& name, const std::string& bytes) { folder.write("MUS/" + name, bytes); }

    // A failed ASSERT leaves only this helper, and the calling test goes on with whatever the
    // table then holds.
    void load(const std::string& name) { ASSERT_EQ(loadMusFile(reader, path(name), table), ReadStatus::End) << name; }
    // The trailer comes from the last load whatever row is passed, so a test can read by one row
    // and write by another.
    WriteOutcome write(const std::string& name, const MusicVariant& row = switchboardMusic()) {
        return writeFile(path(name), table, reader.trailer(), row);
    }

    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes dialogs;
    MusicReader reader{switchboardMusic().reader};
    ItemTable table{2000};
};

TEST_F(Writer, RewritesAMetricFileWithItsCreatorAndUnits) {
    // Par12 of the text item is already 5, the length of "dolce", so setting it on writing leaves
    // it as it was.
    std::string original = MusicFileBuilder()
                               .item({1, 1, 10, 5, 20, 0, 0})
                               .textItem({16, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 5, 9.5f}, "dolce")
                               .trailer(4009999, 1.0f)
                               .bytes();
    put("A.MUS", original);
    load("A.MUS");
    WriteOutcome out = write("A.MUS");
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.itemsWritten, 2);
    // Trailing zero parameters and word 13 of the text are not written back.
    EXPECT_EQ(read("A.MUS"), MusicFileBuilder()
                                 .item({1, 1, 10, 5, 20})
                                 .textItem({16, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "dolce")
                                 .trailer(4009999, 1.0f)
                                 .bytes());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Writer, KeepsTheHostNameOfTheFile) {
    put("a.mus", MusicFileBuilder().item({1, 1}).trailer().bytes());
    // The file is stored as a.mus but opened as A.MUS; the replacement has to land on the stored
    // name and not create a second file beside it.
    load("A.MUS");
    write("A.MUS");
    EXPECT_TRUE(folder.exists("MUS/a.mus"));
    EXPECT_FALSE(folder.exists("MUS/A.MUS"));
}

TEST_F(Writer, AnEmptyTableWritesNothing) {
    put("A.MUS", "old");
    // No load comes first, so the table has no rows and writeFile returns before it encodes or
    // opens anything.
    EXPECT_FALSE(write("A.MUS").written);
    EXPECT_EQ(read("A.MUS"), "old");
}

TEST_F(Writer, TrailerPolicyOfARowThatWritesCreatorZeroAndInches) {
    put("A.MUS", MusicFileBuilder().item({1, 1}).trailer(77, 1.0f).bytes());
    load("A.MUS");
    MusicVariant row = switchboardMusic();
    // With both flags off, creator 77 and the metric mark 1.0 of the input must come out as 0 and
    // 0.
    row.writer.trailer = {.keepCreator = false, .keepUnits = false};
    write("B.MUS", row);
    EXPECT_EQ(read("B.MUS"), MusicFileBuilder().item({1, 1}).trailer(0, 0).bytes());
}

TEST_F(Writer, FilesTmpIsWrittenAsItIsRead) {
    // The row's reader and writer both use FilesTmpRule::ExactCase, so this upper-case name
    // selects the headerless form on each side.
    put("FILES.TMP", MusicFileBuilder().item({1, 1, 4}).trailer().headerless());
    load("FILES.TMP");
    write("FILES.TMP");
    EXPECT_EQ(read("FILES.TMP"), MusicFileBuilder().item({1, 1, 4}).trailer().headerless());
}

// Which items carry text is the rule the row's reader reads them by.
TEST_F(Writer, WritesTextItemsByTheRuleOfTheRowsReader) {
    const std::string eps = "ORNAMENT-FERMATA-ABC.EPS";  // 24 characters: no padding
    MusicFileBuilder text16 = std::move(MusicFileBuilder().textItem({16.5f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "dolce"));
    struct Case {
        TextRule rule;
        std::string bytes;
    };
    // The code 16.5 has the whole part 16, so it carries "dolce" under the first and third rule;
    // under the second it is not 16 and is written as a plain item without its text. Code 15 keeps
    // its text only where code15IsText is set.
    const Case cases[] = {
        {{.byWholePart = true, .code15IsText = true},
         MusicFileBuilder(text16).textItem({15, 1}, eps).trailer().bytes()},
        {{.byWholePart = false, .code15IsText = true},
         MusicFileBuilder().item({16.5f, 1}).textItem({15, 1}, eps).trailer().bytes()},
        {{.byWholePart = true, .code15IsText = false}, MusicFileBuilder(text16).item({15, 1}).trailer().bytes()},
    };
    put("A.MUS", "old");
    for (const Case& c : cases) {
        MusicVariant row = switchboardMusic();
        row.reader.walk.text = c.rule;
        // Without this the rows of the previous case would stay, and the second case would write
        // four items instead of two.
        table.clear();
        table.append(itemOf({16.5f, 1}, "dolce"));
        table.append(itemOf({15, 1}, eps));
        write("A.MUS", row);
        EXPECT_EQ(read("A.MUS"), c.bytes) << c.rule.byWholePart << c.rule.code15IsText;
    }
}

// The name is the test's suffix and also a switch: the test body compares it with
// "ReadOnlyWithoutItsOwnMessage", so renaming that case means changing both places. The read-only
// cases leave the table alone and mark the target instead.
struct Failure {
    const char* name;
    std::function<void(ItemTable&)> arrange;  // adds to the table written
    std::string message;
};

class WriterFailure : public Writer, public ::testing::WithParamInterface<Failure> {};

TEST_P(WriterFailure, ShowsItsMessageEndsAndLeavesTheFileWhole) {
    put("A.MUS", "old bytes");
    // A valid first row keeps the table from being empty, which would return without a message,
    // and makes the row a case appends number 2, as the expected texts say.
    table.append(itemOf({1, 1}));
    GetParam().arrange(table);
    MusicVariant row = switchboardMusic();
    if (std::string(GetParam().name) == "ReadOnlyWithoutItsOwnMessage") row.writer.readOnly = {};
    EXPECT_THROW(write("A.MUS", row), platform::ProgramEnd);
    // Comparing the whole list also proves that no second box followed.
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(dialogs.boxes[0].style, kCritical);
    EXPECT_EQ(read("A.MUS"), "old bytes");
}

// The refused codes are 0 and 19.5, the latter above the limit of 18. In the last case the text
// alone fills 32760 words at four characters each, just under 32767; the parameters of the two
// items take the total over.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterFailure,
    ::testing::Values(
        Failure{"ReadOnly", [](ItemTable&) { platform::setReadOnly("C:\\MUS\\A.MUS", true); },
                "Attempt to rewrite Read-only file\r\nC:\\MUS\\A.MUS\r\nRun canceled"},
        Failure{"ReadOnlyWithoutItsOwnMessage", [](ItemTable&) { platform::setReadOnly("C:\\MUS\\A.MUS", true); },
                "Open of output MUS file failed. Hit OK to terminate"},
        Failure{"ZeroCode",
                [](ItemTable& t) {
                    t.append(itemOf({0, 1}));
                },
                "Item 2 has no item code (Par1 is 0). The MUS file is not rewritten:\r\nC:\\MUS\\A.MUS\r\n"
                "Hit OK to terminate."},
        Failure{"InvalidCode",
                [](ItemTable& t) {
                    t.append(itemOf({19.5f, 1}));
                },
                "Item 2 has the invalid item code 19.5. The MUS file is not rewritten:\r\nC:\\MUS\\A.MUS\r\n"
                "Hit OK to terminate."},
        Failure{"TooManyWords",
                [](ItemTable& t) {
                    t.append(itemOf({16, 1}, std::string(4 * 32760, 'x')));
                },
                "MUS file too big to be written: it would need more than 32767 words. The MUS file is not "
                "rewritten:\r\nC:\\MUS\\A.MUS\r\nHit OK to terminate."}),
    [](const auto& info) { return info.param.name; });

TEST_F(Writer, AFullDiskLeavesTheOldFileWhole) {
    std::string original = MusicFileBuilder().item({1, 1}).trailer().bytes();
    put("A.MUS", original);
    load("A.MUS");
    // Twenty more rows make the new file far longer than the 64 bytes allowed below, so the write
    // fails partway.
    for (int i = 0; i < 20; ++i) table.append(itemOf({1, 1}));
    {
        // The inner block ends the limit before the checks that follow.
        kiv::testkit::FileSizeLimit limit(64);
        EXPECT_THROW(write("A.MUS"), platform::ProgramEnd);
    }
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{"Open of output MUS file failed. Hit OK to terminate"});
    EXPECT_EQ(read("A.MUS"), original);
    EXPECT_EQ(platform::listFolder("C:\\MUS").size(), 1u) << "no temporary file is left";
}

TEST_F(Writer, AFolderThatIsNotThereFailsToOpen) {
    table.append(itemOf({1, 1}));
    // There is no target here, so the read-only test is passed over and it is replaceFile that
    // fails.
    EXPECT_THROW(writeFile("C:\\NOWHERE\\A.MUS", table, {}, switchboardMusic()), platform::ProgramEnd);
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{"Open of output MUS file failed. Hit OK to terminate"});
}

}  // namespace
}  // namespace kiv::music
