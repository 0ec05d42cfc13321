/*
 * Checks the field lookup on a literal record, and the verdict and the id count on tables written
 * into a temporary program folder. Each fixture test writes KivSystem2.TXT, runs phase5 or
 * numberOfInstruments and compares the verdict file or the count. The recorded boxes show which
 * messages the user would have seen.
 */
#include "verdict.h"

#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

TEST(GetElt, FindsTheValueUpToTheNextComma) {
    const char* rec = "SYSTEM=3,INSTRID=12,NEWSTAFF=5,STAVESUP=0,STAFF=2,FILE=C:\\M\\V0003A.MUS";
    EXPECT_EQ(getElt(rec, "SYSTEM"), "3");
    EXPECT_EQ(getElt(rec, ",STAFF"), "2");  // not the STAFF= inside NEWSTAFF=
    EXPECT_EQ(getElt(rec, ",NEWSTAFF"), "5");
    EXPECT_EQ(getElt(rec, ",FILE"), "C:\\M\\V0003A.MUS");
    // The lookup is case-sensitive, and a key that is absent gives an empty string just as an
    // empty value would.
    EXPECT_EQ(getElt(rec, "system"), "");
    EXPECT_EQ(getElt(rec, "CUE"), "");
}

class Verdict : public ::testing::Test {
protected:
    // One system line for each id of each system, from the top staff.
    void analysisTable(const std::vector<std::vector<int>>& systems) {
        // Both readers skip these heading lines because they start with "*".
        std::vector<std::string> lines{"* KivSystem - v1.0.0.1", "* ===="};
        for (std::size_t s = 0; s < systems.size(); ++s)
            for (int id : systems[s])
                lines.push_back("SYSTEM=" + std::to_string(s + 1) + ",INSTRID=" + std::to_string(id) +
                                ",NEWSTAFF=1,STAVESUP=0,STAFF=1,FILE=C:\\M\\P1.MUS");
        folder.write("KIV/KivSystem2.TXT", kiv::testkit::crlf(lines));
    }
    std::string verdict() { return folder.read("KIV/KivSystem1.TXT"); }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
};

// The second case holds the same ids in another order and the third lacks one; both break
// consistency. No systems at all counts as consistent, and a faulted run gives NO even though its
// layouts agree.
TEST_F(Verdict, ConsistentWhenEverySystemListsTheSameIdsInOrder) {
    struct Case {
        std::vector<std::vector<int>> systems;
        int multifile;
        bool faulted;
        const char* verdict;
    } cases[] = {
        {{{12, 7, 3}, {12, 7, 3}, {12, 7, 3}}, 0, false, "CONSISTENCY=YES\r\nMULTIFILE=NO\r\n"},
        {{{12, 7, 3}, {12, 3, 7}, {12, 7, 3}}, 0, false, "CONSISTENCY=NO\r\nMULTIFILE=NO\r\n"},
        {{{12, 7, 3}, {12, 3}}, 0, false, "CONSISTENCY=NO\r\nMULTIFILE=NO\r\n"},
        {{}, 0, false, "CONSISTENCY=YES\r\nMULTIFILE=NO\r\n"},
        {{{12}, {12}}, 1, false, "CONSISTENCY=YES\r\nMULTIFILE=YES\r\n"},
        {{{12}, {12}}, 0, true, "CONSISTENCY=NO\r\nMULTIFILE=NO\r\n"},
    };
    for (const Case& c : cases) {
        analysisTable(c.systems);
        phase5(c.multifile, c.faulted);
        EXPECT_EQ(verdict(), c.verdict);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Verdict, IdsAreRoundedAndValuesThatAreNoNumbersCountAsZero) {
    // 12.4 rounds to 12, x counts as 0 and system 2.2 joins system 2, so both systems end with the
    // layout "12,0,".
    folder.write("KIV/KivSystem2.TXT", kiv::testkit::crlf({"SYSTEM=1,INSTRID=12.4,STAFF=1", "SYSTEM=1,INSTRID=x",
                                                           "SYSTEM=2.2,INSTRID=12", "SYSTEM=2,INSTRID=0"}));
    phase5(0);
    EXPECT_EQ(verdict(), "CONSISTENCY=YES\r\nMULTIFILE=NO\r\n");
}

TEST_F(Verdict, NumberOfInstrumentsCountsDistinctIds) {
    analysisTable({{12, 7, 3}, {12, 7, 3}});
    EXPECT_EQ(numberOfInstruments(), 3);
    // Only id 9 is new in the second system, so seven lines give four ids.
    analysisTable({{12, 7, 3}, {12, 7, 3, 9}});
    EXPECT_EQ(numberOfInstruments(), 4);
}

TEST_F(Verdict, AMissingAnalysisTableEndsTheProgram) {
    EXPECT_TRUE(kiv::testkit::endsProgram([] { phase5(0); }));
    EXPECT_TRUE(kiv::testkit::endsProgram([] { numberOfInstruments(); }));
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Could not open file KivSystem2.TXT for input.",
                                                         "Failed to open KivSystem2.txt for input."}));
    // phase5 ends before it reaches the writing, so no verdict is left behind.
    EXPECT_FALSE(folder.exists("KIV/KivSystem1.TXT"));
}

}  // namespace
}  // namespace kivsystem
