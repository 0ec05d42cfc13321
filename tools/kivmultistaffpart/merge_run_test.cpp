/*
 * Checks the merge in memory, without the program or a folder, on small scores put together from
 * fixture pieces. A text is split into lines, merged with a list of staff groups, and the outcome
 * is compared by its output, its failure message and the work files left behind. The cases cover a
 * full two-staff result, the renumbering over three staves, the stops and the choice of part-list
 * entries to drop. Stops are compared by their exact wording, so a changed message has to be
 * changed here too.
 */
#include "merge_run.h"

#include "musicxml_fixture.h"
#include "well_formed.h"

#include <gtest/gtest.h>

namespace kivmsp {
namespace {

using fixture::dotted;

MergeOutcome merge(const std::string& text, const std::vector<StaffGroup>& groups) {
    return mergeStaffGroups(dotted(text), Encoding::Utf8, groups);
}

// Sends the expected lines through the same writer as the merge, so line ends and encoding match
// and a difference can only lie in the lines themselves.
std::string utf8(const std::vector<std::string>& lines) {
    XmlWriter w(Encoding::Utf8);
    for (const auto& l : lines) w.write(l);
    return w.bytes();
}

const std::vector<StaffGroup> kPiano{{1, 2, ",1,2,"}};

// The voices show the shift. In measure 1 the upper staff uses one voice, so the bottom staff's
// voice becomes 2; in measure 2 it uses two, so the bottom voice becomes 3. The backup of 16
// between the staves takes the time back to the start of the measure.
TEST(MergeStaffGroups, TwoPartsBecomeOnePartOfTwoStaves) {
    MergeOutcome r = merge(fixture::piano(), kPiano);
    ASSERT_TRUE(r.merged) << r.failure;
    EXPECT_EQ(r.output, utf8(dotted(std::string(fixture::kHead) + R"(.<part-list>
..<score-part id="P2">
...<part-name>Piano</part-name>
..</score-part>
.</part-list>
.<part id="P2">
..<measure number="1">
...<attributes>
....<divisions>4</divisions>
....<key>
.....<fifths>0</fifths>
....</key>
....<time>
.....<beats>4</beats>
.....<beat-type>4</beat-type>
....</time>
....<staves>2</staves>
....<clef number="1">
.....<sign>G</sign>
.....<line>2</line>
....</clef>
....<clef number="2">
.....<sign>F</sign>
.....<line>4</line>
....</clef>
...</attributes>
...<note>
....<pitch>
.....<step>C</step>
.....<octave>5</octave>
....</pitch>
....<duration>16</duration>
....<voice>1</voice>
....<staff>1</staff>
...</note>
...<backup>
....<duration>16</duration>
...</backup>
<!--=== above measure duration1 is 16 ===-->
...<note>
....<pitch>
.....<step>C</step>
.....<octave>3</octave>
....</pitch>
....<duration>16</duration>
....<voice>2</voice>
....<staff>2</staff>
...</note>
...<note>
....<chord/>
....<pitch>
.....<step>E</step>
.....<octave>3</octave>
....</pitch>
....<duration>16</duration>
....<voice>2</voice>
....<staff>2</staff>
...</note>
..</measure>
<!--=== above measure duration bottom staff is 16 ===-->
<!--=== next copied upper staff 1: ===-->
..<measure number="2">
...<note>
....<pitch>
.....<step>D</step>
.....<octave>5</octave>
....</pitch>
....<duration>8</duration>
....<voice>1</voice>
....<staff>1</staff>
...</note>
...<note>
....<pitch>
.....<step>E</step>
.....<octave>5</octave>
....</pitch>
....<duration>8</duration>
....<voice>1</voice>
....<staff>1</staff>
...</note>
...<backup>
....<duration>16</duration>
...</backup>
...<note>
....<pitch>
.....<step>G</step>
.....<octave>4</octave>
....</pitch>
....<duration>16</duration>
....<voice>2</voice>
....<staff>1</staff>
...</note>
...<backup>
....<duration>16</duration>
...</backup>
<!--=== above measure duration1 is 16 ===-->
<!--=== next copied bottom staff measure ===-->
...<direction>
....<direction-type>
.....<words>dolce</words>
....</direction-type>
....<staff>2</staff>
...</direction>
...<note>
....<pitch>
.....<step>C</step>
.....<octave>3</octave>
....</pitch>
....<duration>16</duration>
....<voice>3</voice>
....<staff>2</staff>
...</note>
..</measure>
<!--=== above measure duration bottom staff is 16 ===-->
.</part>
</score-partwise>)")));
    EXPECT_TRUE(r.workFiles.empty()) << "the merge deletes its work files";
    EXPECT_EQ(musicXmlProblem(r.output), "");
}

TEST(MergeStaffGroups, WithoutGroupsEveryPartIsCopiedWithoutItsBlankLines) {
    std::string input = fixture::piano();
    std::string withBlanks = input;
    // The two empty lines land between the parts, and the output must equal that of the text
    // without them.
    withBlanks.insert(withBlanks.find(".<part id=\"P2\""), "\n\n");
    MergeOutcome r = merge(withBlanks, {});
    ASSERT_TRUE(r.merged) << r.failure;
    EXPECT_EQ(r.output, utf8(dotted(input)));
}

TEST(MergeStaffGroups, ThreeStavesShiftVoicesAndNumberStavesAndClefs) {
    using namespace fixture;
    // Measure 1 holds two notes of 8 with a backup of 8 between them, measure 2 a new clef and one
    // note of 16. Only P3 gets a real second voice; the other parts use voice 1 for both notes, so
    // they take up one voice number each.
    auto one = [](int n, const char* sign, int voice2) {
        return part(n, measure(1, attributes(sign, 2) + note("C", 4, 8, 1) + backup(8) + note("D", 4, 8, voice2)) +
                           measure(2, "....<clef>\n.....<sign>F</sign>\n....</clef>\n" + note("E", 4, 16, 1)));
    };
    std::string text = score(scorePart(3, "A") + scorePart(4, "B") + scorePart(5, "C") + scorePart(6, "D"),
                             one(3, "G", 2) + one(4, "C", 1) + one(5, "F", 1) + one(6, "G", 1));
    // Two upper staves, P3 and P4, over bottom part P5. P6 is in no group and must pass through
    // unchanged.
    MergeOutcome r = merge(text, {{2, 5, ",3,4,5,"}});
    ASSERT_TRUE(r.merged) << r.failure;
    std::string o = r.output;
    auto count = [&](const std::string& s) {
        std::size_t n = 0;
        for (std::size_t p = o.find(s); p != std::string::npos; p = o.find(s, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\t\t\t\t<staves>3</staves>"), 1u);
    EXPECT_EQ(count("<clef number=\"1\">"), 2u);  // in the head and measure 2
    EXPECT_EQ(count("<clef number=\"3\">"), 2u);
    EXPECT_EQ(count("<!--=== next copied upper staff 2: ===-->"), 1u);
    // The second upper staff's length is followed through its backup: 8 - 8 + 8 = 8 in measure 1,
    // and 16 for the single note of measure 2.
    EXPECT_EQ(count("<!--=== above measure duration2 is 8 ===-->"), 1u);
    EXPECT_EQ(count("<!--=== above measure duration2 is 16 ===-->"), 1u);
    // Measure 1: P3 voices 1 and 2, P4 voice 1 -> 3, P5 voice 1 -> 4; measure 2 starts from 0 again.
    EXPECT_EQ(count("<voice>3</voice>"), 3u);  // P4's two notes; P5 in measure 2
    // These are the two notes of P5 in measure 1, which follow voices 1 and 2 of P3 and voice 3 of
    // P4.
    EXPECT_EQ(count("<voice>4</voice>"), 2u);
    EXPECT_EQ(count("<voice>2</voice>"), 2u);  // P3's second voice; P4 in measure 2
    EXPECT_NE(o.find("<score-part id=\"P6\">"), std::string::npos) << "a part of no group stays";
    EXPECT_EQ(o.find("<score-part id=\"P3\">"), std::string::npos);
    // Upper parts must be gone from the body as well as from the part list, or the result would
    // hold a part that its list does not name.
    EXPECT_EQ(o.find("<part id=\"P3\">"), std::string::npos);
    EXPECT_EQ(musicXmlProblem(o), "");
}

TEST(MergeStaffGroups, EveryStopHasItsMessageAndLeavesWhatWasWritten) {
    using namespace fixture;
    std::string piano = fixture::piano();
    // Changes the first occurrence only. A text that the fixture does not hold makes replace()
    // throw, so a case cannot pass by leaving the score as it was.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = piano;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The bottom part P2 stands before P1 here, so P1 is still held when the score ends.
    std::string upperAfterBottom =
        score(scorePart(1, "A") + scorePart(2, "B"), part(2, measure(1, attributes("F", 4) + note("C", 3, 16, 1))) +
                                                         part(1, measure(1, attributes("G", 2) + note("C", 5, 16, 1))));
    struct Case {
        std::string text;
        std::string failure;
    } cases[] = {
        {replaced(".<part-list>", " <part-list>"), "Reached end-of-file before <part-list>. Run aborted"},
        {piano.substr(0, piano.find(".</part-list>")), "Reached end-of-file before </part-list>. Run aborted"},
        {piano.substr(0, piano.find("</score-partwise>")), "Reached end-of-file before </part>. Run aborted"},
        {replaced(".<part id=\"P1\">", ".<part idx=\"P1\">"),
         "\t<part idx=\"P1\">\r\nInput sequence error. Expected <part id='Px'>. Run aborted"},
        {replaced(".<part id=\"P1\">", ".<part id=\"Q1\">"),
         "\t<part id=\"Q1\">\r\nInput error. P missing in expected <part id='Px'>. Run aborted"},
        {replaced(".<part id=\"P1\">", ".<part id='P1'>"),
         "\t<part id='P1'>\r\nInput error. Format error in <part id='Px'>. Run aborted"},
        {replaced("<duration>8</duration>", "<duration>7</duration>"), ""},  // the backup is then too long
        {upperAfterBottom,
         "Upper part(s) 1 of a staff group came after its bottom part and could not be merged. "
         "Run aborted"},
        {replaced(scorePart(1, "Piano") + scorePart(2, "Piano"), scorePart(2, "Piano") + "..<score-part id=\"P1\">\n"),
         ""},
    };
    // These two messages are set by index: 6 is the shortened duration and 8 the entry without its
    // closing tag. A case added further up moves them. In case 6 the first voice of measure 2 adds
    // up to 7 + 8 = 15, and the backup of 16 leads to -1.
    cases[6].failure = "Programming error, dur1 = -1";
    cases[8].failure =
        "Format error in <part-list>: no </score-part> after\r\n\t\t<score-part id=\"P1\">\r\nRun aborted";
    for (const Case& c : cases) {
        MergeOutcome r = merge(c.text, kPiano);
        EXPECT_FALSE(r.merged) << c.failure;
        EXPECT_EQ(r.failure, c.failure);
    }
    MergeOutcome late = merge(upperAfterBottom, kPiano);
    // The outcome still holds the part under its file name, which shows that a stop does not throw
    // away what was diverted.
    EXPECT_EQ(late.workFiles.count("KIVMULTISTAFF_P1.TXT"), 1u) << "the diverted part stays as its work file";
}

TEST(MergeStaffGroups, StavesOfAGroupMustEndTogether) {
    using namespace fixture;
    // The upper part has one measure and the bottom part two; the second half of the test turns
    // this round. Both directions need a check, as each has its own message.
    std::string upper = part(1, measure(1, attributes("G", 2) + note("C", 5, 16, 1)));
    std::string bottom =
        part(2, measure(1, attributes("F", 4) + note("C", 3, 16, 1)) + measure(2, note("D", 3, 16, 1)));
    MergeOutcome r = merge(score(scorePart(1, "A") + scorePart(2, "B"), upper + bottom), kPiano);
    EXPECT_EQ(r.failure, "Part P2 has more measures than part P1 of its staff group. Run aborted");
    r = merge(score(scorePart(1, "A") + scorePart(2, "B"),
                    part(1, measure(1, attributes("G", 2) + note("C", 5, 16, 1)) + measure(2, note("C", 5, 16, 1))) +
                        part(2, measure(1, attributes("F", 4) + note("C", 3, 16, 1)))),
              kPiano);
    EXPECT_EQ(r.failure, "Part P2 has fewer measures than part P1 of its staff group. Run aborted");
}

TEST(MergeStaffGroups, PartListKeepsEntriesThatAreNoUpperParts) {
    using namespace fixture;
    std::string parts = part(3, measure(1, attributes("G", 2) + note("C", 5, 16, 1))) +
                        part(5, measure(1, attributes("F", 4) + note("C", 3, 16, 1)));
    std::string text = score(scorePart(3, "A") + scorePart(5, "B"), parts);
    // Cutting the bottom part off the member list leaves ",3," in the first case, so P3 is
    // dropped. The second leaves ",5,", so P5 goes although it is named as bottom part. The third
    // leaves "3,", in which ",3," cannot be found, so both entries stay.
    struct Case {
        std::vector<StaffGroup> groups;
        bool keeps3, keeps5;
    } cases[] = {
        {{{1, 5, ",3,5,"}}, false, true},
        {{{1, 5, ",5,3,"}}, true, false},  // the last entry is taken for the bottom part
        {{{1, 5, "3,5,"}}, true, true},    // without its leading comma the first member is not found
    };
    for (const Case& c : cases) {
        // The outcome's merged flag is not checked, because only the part list matters here and it
        // is written before any part is read.
        MergeOutcome r = merge(text, c.groups);
        // The search has to end with the part list, since the part elements after it carry the
        // same id="P3" text.
        std::size_t head = r.output.find("</part-list>");
        EXPECT_EQ(r.output.substr(0, head).find("id=\"P3\"") != std::string::npos, c.keeps3) << c.groups[0].members;
        EXPECT_EQ(r.output.substr(0, head).find("id=\"P5\"") != std::string::npos, c.keeps5) << c.groups[0].members;
    }
}

TEST(MergeStaffGroups, APartNumberWithALeadingZeroIsNotFoundByTheMerge) {
    using namespace fixture;
    std::string text = fixture::piano();
    // The same text is listed twice on purpose. The first round changes the part-list entry, the
    // second finds the next occurrence, the part itself.
    for (std::string from : {"id=\"P1\"", "id=\"P1\""}) text.replace(text.find(from), from.size(), "id=\"P01\"");
    MergeOutcome r = merge(text, {{1, 2, ",01,2,"}});
    // The part is stored under its id as written, P01, but the merge asks for the file by the
    // number 1. The work files therefore remain, as the next two checks show.
    EXPECT_EQ(r.failure, "Failed to open file KIVMULTISTAFF_P1.TXT");
    EXPECT_EQ(r.workFiles.count("KIVMULTISTAFF_P01.TXT"), 1u);
    EXPECT_EQ(r.workFiles.count("KIVMULTISTAFF_NEW.TXT"), 1u);
}

}  // namespace
}  // namespace kivmsp
