/*
 * Tests reading and writing of page files against a temporary program folder, with message boxes
 * recorded instead of shown. Input files are assembled byte by byte with MusicFileBuilder or taken
 * from fixture scores, then read into a table whose rows are checked. Written files are compared
 * as whole byte strings or read back. Faults are expected to end the program with a given message,
 * and failed or empty writes to leave the old file unchanged.
 */
#include "page_file.h"

#include "common/music/music_file_builder.h"
#include "platform/files.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;

// Each test gets its own folder, recorder and empty table; loops within one test share them.
class PageFile : public ::testing::Test {
protected:
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    ItemTable table = pageTable();
};

TEST_F(PageFile, ReadsTextsAndEndsAsTheFileSays) {
    MusicFileBuilder b;
    b.item({1, 1, 10, 2})
        .textItem({16, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "ABCDEFGHIJKL")    // Par12 7 of 12 characters
        .textItem({11, 1, 5}, "MEMBERNAME")                                 // a member keeps 5
        .textItem({15, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4.5f}, "PIC.EPS ")  // Par13 and padding kept
        .item({14.5f, 1, 3})
        .item({18, 1, 3});
    // The size of the items alone, taken before a trailer is added, so the word total can be
    // varied below.
    int items = b.words();
    // With the trailer, and with only five of its words (no trailer read).
    for (int trailerWords : {6, 5}) {
        // A copy, so that the second pass does not add a trailer behind the first one.
        MusicFileBuilder withEnd = b;
        withEnd.trailer();
        // Passes a word total of the items plus 6, then plus 5, while the builder holds the
        // complete trailer both times.
        std::string bytes = withEnd.bytes(static_cast<std::int16_t>(items + trailerWords));
        folder.write("M/P1.MUS", bytes);
        readFile("C:\\M\\P1.MUS", table);
        // Stops the test on a wrong count, before the rows below are accessed.
        ASSERT_EQ(table.count(), 6) << trailerWords;
        EXPECT_EQ(table.row(2).text, "ABCDEFG");
        EXPECT_EQ(table.row(3).text, "MEMBE");
        EXPECT_EQ(table.row(4).text, "PIC.EPS ");
        EXPECT_EQ(table.row(4).par[13], 4.5f);
        // A code with a fraction has to survive reading; it is not rounded to 14 or 15.
        EXPECT_EQ(table.row(5).par[1], 14.5f);
    }
}

TEST_F(PageFile, AStructuralErrorEndsTheProgram) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count word 1", MusicFileBuilder().itemWithCount(1, {1}).trailer().bytes()},
        {"code 19", MusicFileBuilder().item({19, 1, 3}).trailer().bytes()},
        {"code 0", MusicFileBuilder().item({0, 1, 3}).trailer().bytes()},
        {"no file", ""},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases, and exactly one box is expected for each.
        boxes.boxes.clear();
        // Empty bytes stand for a missing file. The file left by the previous case has to go, or
        // that one would be read again.
        if (c.bytes.empty())
            kiv::platform::removeFile("C:\\M\\P1.MUS");
        else
            folder.write("M/P1.MUS", c.bytes);
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { readFile("C:\\M\\P1.MUS", table); })) << c.what;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes.boxes[0].prompt, "Structural error in MUS file. Try to recover with KivValid/KivRecover.");
        EXPECT_EQ(boxes.boxes[0].style, kiv::testkit::kCritical);
    }
}

TEST_F(PageFile, TheItemAfterTheFiveThousandthEndsTheProgram) {
    // Tests both sides of the limit: 5000 items still fit, one more does not.
    for (int count : {5000, 5001}) {
        MusicFileBuilder b;
        for (int n = 0; n < count; ++n) b.item({1, 1, static_cast<float>(n)});
        folder.write("M/P1.MUS", b.trailer().bytes());
        bool ended = kiv::testkit::endsProgram([&] { readFile("C:\\M\\P1.MUS", table); });
        EXPECT_EQ(ended, count == 5001);
    }
    // Checked after both passes, so the single message also shows that the page of 5000 items
    // raised none.
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"MUS file too big for operation. Hit OK to terminate."});
}

TEST_F(PageFile, WritesStaffByStaffWithTheFixedTrailer) {
    // The old file has another item and the trailer values 77 and 1, so anything left over from it
    // would show in the comparison at the end.
    folder.write("M/OUT.MUS", MusicFileBuilder().item({1, 1, 1}).trailer(77, 1).bytes());
    // The rows are out of staff order on purpose, and include a staff item with a vertical offset,
    // an item of code 999 and two rows on staves 33 and 0.
    for (const Item& i : {itemOf({1, 2, 10, 5}), itemOf({8, 1, 0, 12.5f}), itemOf({1, 3, 10, 5}), itemOf({999, 1, 1}),
                          itemOf({1, 33, 1}), itemOf({1, 0, 1})})
        table.append(i);
    Item text = itemOf({16, 1, 5});
    text.text = "SEVEN.7";
    table.append(text);
    Item member = itemOf({11, 2, 5});
    member.text = "VIOLA";
    table.append(member);
    Item eps = itemOf({15, 3, 5});
    eps.text = "PICTURE1.EPS";
    table.append(eps);
    // The two rows are those on staves 33 and 0. The item of code 999 is missing from the expected
    // file too, but is not part of this count.
    EXPECT_EQ(writeFile("C:\\M\\OUT.MUS", table), 2);
    // Writing changes the caller's table: the staff item's offset of 12.5 is now 0 in memory as
    // well.
    EXPECT_EQ(table.row(2).par[4], 0);
    // Staves follow in ascending order, and rows of one staff keep their table order. The text
    // item was built without Par12 and is written with 7, the length of "SEVEN.7", while the text
    // itself is padded to 8 characters.
    std::string expected = MusicFileBuilder()
                               .item({8, 1})
                               .textItem({16, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "SEVEN.7 ", 15)
                               .item({1, 2, 10, 5})
                               .textItem({11, 2, 5}, "VIOLA   ", 15)
                               .item({1, 3, 10, 5})
                               .textItem({15, 3, 5}, "PICTURE1.EPS            ", 19)
                               .trailer(0, 0)
                               .bytes();
    EXPECT_EQ(kiv::testkit::hostBytes(folder.driveC() / "M/OUT.MUS"), expected);
}

TEST_F(PageFile, AnEmptyTableWritesNothingAndKeepsTheOldFile) {
    // The content need not be a valid page, since it is only compared as text to show that the
    // file was not touched.
    folder.write("M/OUT.MUS", "old");
    writeFile("C:\\M\\OUT.MUS", table);
    EXPECT_EQ(folder.read("M/OUT.MUS"), "old");
}

TEST_F(PageFile, FixturePagesAreReadAndWrittenBackReadable) {
    for (const char* name : {"chor005.mus", "chopin2801.mus", "brahms-op76n7-p1.mus"}) {
        folder.write("M/IN.MUS", kiv::testkit::scoreFixture(name));
        // readFile empties the table first, so one table can serve all the fixtures.
        readFile("C:\\M\\IN.MUS", table);
        ASSERT_GT(table.count(), 0) << name;
        int count = table.count();
        int offStaff = writeFile("C:\\M\\OUT.MUS", table);
        ItemTable again = pageTable();
        readFile("C:\\M\\OUT.MUS", again);
        // Rows on no written staff are lost in the output, so they are subtracted before the
        // counts are compared.
        EXPECT_EQ(again.count(), count - offStaff) << name;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace kivsystem

namespace kivsystem {
namespace {

TEST(PageFileTarget, AFileThatCannotBeWrittenEndsTheProgramAndStaysWhole) {
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    folder.write("M/OUT.MUS", "old");
    // The read-only mark makes opening the file for output fail.
    kiv::platform::setReadOnly("C:\\M\\OUT.MUS", true);
    ItemTable table = pageTable();
    // One item is needed, because an empty table is not written and the failing open would never
    // be reached.
    table.append(itemOf({1, 1, 1}));
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { writeFile("C:\\M\\OUT.MUS", table); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Open of output MUS file failed. Hit OK to terminate."});
    EXPECT_EQ(folder.read("M/OUT.MUS"), "old");
}

}  // namespace
}  // namespace kivsystem
