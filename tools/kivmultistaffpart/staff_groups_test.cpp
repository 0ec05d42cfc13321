/*
 * Checks the command text parser and the part lookup on fixed strings. The helper passes in a file
 * check that knows one path, so no test depends on the disk. The refusal cases stand in the order
 * in which the parser makes its checks, which shows how far each command got before it was
 * refused.
 */
#include "staff_groups.h"

#include <gtest/gtest.h>

namespace kivmsp {
namespace {

const std::string kToken = "CALLER=KIVSCORE2XML,";

CommandCheck parse(const std::string& command) {
    return parseCommandText(command, [](std::string_view p) { return p == "C:\\XML\\SCORE.XML"; });
}

TEST(ParseCommandText, ReadsTheFileAndEveryGroup) {
    CommandCheck c =
        parse(kToken + "FILE=C:\\XML\\SCORE.XML/STAVESUP=2,PART=5,INSTR=,3,4,5,/STAVESUP=1,PART=07,INSTR=,6,7,/");
    // Has to be an ASSERT, since the lines below dereference the request.
    ASSERT_TRUE(c.request) << c.refusal;
    EXPECT_EQ(c.request->inputPath, "C:\\XML\\SCORE.XML");
    ASSERT_EQ(c.request->groups.size(), 2u);
    EXPECT_EQ(c.request->groups[0].stavesUp, 2);
    EXPECT_EQ(c.request->groups[0].bottomPart, 5);
    EXPECT_EQ(c.request->groups[0].members, ",3,4,5,");
    // PART=07 is stored as the number 7, whereas a member list would keep such a zero in its text.
    EXPECT_EQ(c.request->groups[1].bottomPart, 7);
    // A command that ends right after the path's slash is accepted with no groups.
    EXPECT_TRUE(parse(kToken + "FILE=C:\\XML\\SCORE.XML/").request->groups.empty());
}

// Some cases pass one check to reach the next: 40000 is all digits but above 32767, and the "x"
// after a complete group is read as the start of a second group, hence detail 1.
TEST(ParseCommandText, RefusesEveryMalformedPiece) {
    const std::string file = "FILE=C:\\XML\\SCORE.XML/";
    struct Case {
        std::string command;
        std::string message;
    } cases[] = {
        {"FILE=C:\\XML\\SCORE.XML/", "This program can only be called by KivScore2XML."},
        {kToken + "file=C:\\XML\\SCORE.XML/", "Invalid calling sequence. FILE= missing. "},
        {kToken + "FILE=C:\\XML\\SCORE.XML", "Invalid calling sequence. / missing. "},
        {kToken + "FILE=C:\\XML\\OTHER.XML/", "Invalid calling sequence. Unknown file. "},
        {kToken + file + "STAVESUP=1,PART=2,INSTR=,1,2,/x", "Invalid calling sequence. Detail incorrect (1). "},
        {kToken + file + "STAVESUP=1/", "Invalid calling sequence. Detail incorrect (2). "},
        {kToken + file + "STAVESUP=,PART=2,INSTR=,1,2,/", "Invalid calling sequence. Detail incorrect (3). "},
        {kToken + file + "STAVESUP=40000,PART=2,INSTR=,1,2,/", "Invalid calling sequence. Detail incorrect (3). "},
        {kToken + file + "STAVESUP=1,PRT=2,INSTR=,1,2,/", "Invalid calling sequence. Detail incorrect (4). "},
        {kToken + file + "STAVESUP=1,PART=2/", "Invalid calling sequence. Detail incorrect (5). "},
        {kToken + file + "STAVESUP=1,PART=x,INSTR=,1,2,/", "Invalid calling sequence. Detail incorrect (6). "},
        {kToken + file + "STAVESUP=1,PART=2,INST=,1,2,/", "Invalid calling sequence. Detail incorrect (7). "},
        {kToken + file + "STAVESUP=1,PART=2,INSTR=,1,2,", "Invalid calling sequence. Detail incorrect (8). "},
        {kToken + file + "STAVESUP=1,PART=2,INSTR=,..\\x,2,/", "Invalid calling sequence. Detail incorrect (9). "},
    };
    for (const Case& c : cases) {
        CommandCheck check = parse(c.command);
        EXPECT_FALSE(check.request) << c.command;
        std::string expected = c.message;
        // The caller refusal starts with "T" and comes back bare; the others start with "Invalid"
        // and carry the command after a CR LF.
        if (c.message[0] == 'I') expected += "\r\n" + c.command;  // the command text follows
        EXPECT_EQ(check.refusal, expected);
    }
}

TEST(GroupOf, FindsOnlyWholeNumbersBetweenCommas) {
    std::vector<StaffGroup> groups{{1, 5, ",3,5,"}, {1, 7, "6,7,"}, {1, 9, ",03,9,"}};
    // Comparing addresses proves that the result points into the vector passed in and is not a
    // copy.
    EXPECT_EQ(groupOf(groups, "3"), &groups[0]);
    EXPECT_EQ(groupOf(groups, "5"), &groups[0]);
    EXPECT_EQ(groupOf(groups, "6"), nullptr) << "without its leading comma the first member is not found";
    // The lookup compares text: "03" finds the third group, while "3" above found the first.
    EXPECT_EQ(groupOf(groups, "03"), &groups[2]);
    EXPECT_EQ(groupOf(groups, ""), nullptr);
    EXPECT_EQ(partNumberValue("007"), 7);
}

}  // namespace
}  // namespace kivmsp
