/*
 * Feeds the parser hand-written lines and checks which of them survive, then checks that reading
 * tells a missing file from an empty one.
 */
#include "control/companions/work_file.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(WorkFile, RecordsAndTheExtractedFiles) {
    auto records = parseWorkFile(
        "C:\\PARTS\\A01.MUS,2,1,10.5,4,0\r\n"
        "  \"C:\\PARTS\\B,2.MUS\", 14, 2, 20, 1, 0\r\n"  // quoted with a comma; blanks before the fields
        "C:\\PARTS\\A01.MUS,14,1,30,1,1\r\n"
        "not a record\r\n"
        "C:\\PARTS\\A01.MUS,x,1,30,1,1\r\n"  // a field that is no number: skipped
        "C:\\PARTS\\C01.MUS,3,1,0,0,-1");    // the last line without CR LF
    // Six lines go in and two drop out: one has a single field, the other has x where the kind
    // belongs. records[3] is therefore the sixth line.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (WorkRecord{"C:\\PARTS\\A01.MUS", 2, 1, 10.5f, 4, 0}));
    EXPECT_EQ(records[1].path, "C:\\PARTS\\B,2.MUS");
    EXPECT_EQ(records[1].staff, 2);
    EXPECT_EQ(records[3].value, -1);
    EXPECT_EQ(extractedFiles(records),
              (std::vector<std::string>{"C:\\PARTS\\A01.MUS", "C:\\PARTS\\B,2.MUS", "C:\\PARTS\\C01.MUS"}));
    EXPECT_EQ(largestStaff(records), 2);
    EXPECT_EQ(largestStaff({}), 0);
}

TEST(WorkFile, AMissingFileIsNone) {
    testkit::ProgramFolder folder;
    // Read before the file is written, so there is no list; after the empty write there is a list
    // without records.
    EXPECT_FALSE(readWorkFile("C:\\KIV\\$IV$PLIT.WRK"));
    folder.write("KIV/$IV$PLIT.WRK", "");
    auto empty = readWorkFile("C:\\KIV\\$IV$PLIT.WRK");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace kiv::companions
