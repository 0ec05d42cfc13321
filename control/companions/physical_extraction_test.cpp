/*
 * Checks both results of physicalCommandTemplate: the full template for names that fit a command
 * line, and the refusal when one of them holds a comma.
 */
#include "control/companions/physical_extraction.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(PhysicalCommandFile, NineCommentsThenOneLinePerFile) {
    auto t = physicalCommandTemplate({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"}, "5", "2");
    ASSERT_FALSE(t.refusal);
    // Nine comment lines and three commands make 12; the assert stops the test before the fixed
    // indexes below could run past the end.
    ASSERT_EQ(t.lines.size(), 12u);
    EXPECT_EQ(t.lines[0], "* KivSplit - Physical Extraction command file");
    EXPECT_EQ(t.lines[8], "*");
    EXPECT_EQ(std::vector<std::string>(t.lines.begin() + 9, t.lines.end()),
              (std::vector<std::string>{"C:\\MUS\\A.MUS,5,2", "C:\\MUS\\B.MUS,5,2", "C:\\MUS\\C.MUS,5,2"}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t.lines[static_cast<std::size_t>(i)][0], '*');
}

TEST(PhysicalCommandFile, ANameWithACommaIsRefused) {
    // The good first name must not leave a line behind.
    auto t = physicalCommandTemplate({"C:\\MUS\\A.MUS", "C:\\MUS\\B,2.MUS"}, "5", "2");
    EXPECT_TRUE(t.lines.empty());
    EXPECT_EQ(t.refusal,
              "The file name C:\\MUS\\B,2.MUS holds a comma, which a command line of KIVSPLITCMD.TXT "
              "cannot carry.\r\nRename the file, then retry.");
}

}  // namespace
}  // namespace kiv::companions
