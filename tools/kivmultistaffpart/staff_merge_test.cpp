/*
 * Checks the two merge calls on small parts built with the fixture helpers. Each test fills a
 * WorkFiles map by hand, with upper parts under their numbers and the bottom part under
 * KIVMULTISTAFF_NEW.TXT, runs the merge into a UTF-8 XmlWriter and compares the lines read back
 * from it. Broken input is expected to end in a RunStop, whose exact message is compared. Since
 * mergePart empties the map, its tests build a new one for each case.
 */
#include "staff_merge.h"

#include "musicxml_fixture.h"

#include <gtest/gtest.h>

namespace kivmsp {
namespace {

using fixture::dotted;

// Default options read UTF-8 with CR LF ends, which is what the writer produces, so a test sees
// lines without their ends. The equals signs in the comment lines come back unchanged, because
// normalisation treats comments as text.
std::vector<std::string> written(const XmlWriter& w) { return readXmlLines(w.bytes(), {}); }

// The backup lines written after an upper staff: its measured duration.
std::vector<std::string> backupsAfterStaves(const std::vector<std::string>& lines) {
    std::vector<std::string> d;
    // A search that may only match at position 0 is a prefix test, so the duration stays in the
    // line for the caller to compare.
    for (const auto& l : lines)
        if (l.rfind("<!--=== above", 0) == 0) d.push_back(l);
    return d;
}

TEST(MergeAttributes, NumbersTheClefsOfEveryStaffInListOrder) {
    using namespace fixture;
    WorkFiles files;
    files["KIVMULTISTAFF_P7.TXT"] = dotted(part(7, measure(1, attributes("G", 2))));
    files["KIVMULTISTAFF_NEW.TXT"] = dotted(part(9, measure(1, attributes("F", 4))));
    XmlWriter out(Encoding::Utf8);
    mergeAttributes(files, "07,", out);  // the entry 07 names the work file of part 7
    // The tests below go by fixed line positions: the staves line is at 11 and each clef takes
    // four lines, so clef 1 fills 12 to 15 and clef 2 opens at 16.
    std::vector<std::string> lines = written(out);
    EXPECT_EQ(lines[11], "\t\t\t\t<staves>2</staves>");
    EXPECT_EQ(lines[12], "\t\t\t\t<clef number=\"1\">");
    EXPECT_EQ(lines[13], "\t\t\t\t\t<sign>G</sign>");
    EXPECT_EQ(lines[16], "\t\t\t\t<clef number=\"2\">");
    EXPECT_EQ(lines.back(), "\t\t\t</attributes>");
    EXPECT_EQ(files.size(), 2u) << "the work files stay for the measure merge";

    // With no upper part pending, the bottom part is the only staff and its clef gets number 1.
    XmlWriter alone(Encoding::Utf8);
    mergeAttributes(files, "", alone);
    EXPECT_EQ(written(alone)[11], "\t\t\t\t<staves>1</staves>");
    EXPECT_EQ(written(alone)[12], "\t\t\t\t<clef number=\"1\">");

    // The bottom part now stops inside its attributes, so the search for </time> meets the end of
    // the file. The message must name the file that ran out, not the upper part.
    files["KIVMULTISTAFF_NEW.TXT"] = dotted(part(9, "..<measure number=\"1\">\n...<attributes>\n"));
    XmlWriter cut(Encoding::Utf8);
    try {
        mergeAttributes(files, "7,", cut);
        FAIL() << "a work file that ends early stops the run";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.message, "KIVMULTISTAFF_NEW.TXT ends before a line with </time>. Run aborted");
    }
}

// The comment reports where the upper staff stands at the end of the measure. A forward adds to it
// (8 + 4 = 12), a chord note adds nothing (8), a grace note without a duration adds nothing (8),
// and a backup takes away (8 - 8 + 4 = 4).
TEST(MergePart, MeasuresForwardsGraceNotesAndBackups) {
    using namespace fixture;
    std::string grace = "...<note>\n....<grace/>\n....<chord/>\n....<voice>1</voice>\n...</note>\n";
    std::string forward = "...<forward>\n....<duration>4</duration>\n...</forward>\n";
    struct Case {
        std::string body;
        std::string comment;
    } cases[] = {
        {note("C", 4, 8, 1) + forward, "<!--=== above measure duration1 is 12 ===-->"},
        {note("C", 4, 8, 1) + note("E", 4, 8, 1, true), "<!--=== above measure duration1 is 8 ===-->"},
        {grace + note("C", 4, 8, 1), "<!--=== above measure duration1 is 8 ===-->"},
        {note("C", 4, 8, 1) + backup(8) + note("E", 4, 4, 2), "<!--=== above measure duration1 is 4 ===-->"},
    };
    for (const Case& c : cases) {
        WorkFiles files;
        files["KIVMULTISTAFF_P1.TXT"] = dotted(part(1, measure(1, attributes("G", 2) + c.body)));
        // The last number in the list is the bottom part, and its lines are taken from this file,
        // so no KIVMULTISTAFF_P2.TXT is needed.
        files["KIVMULTISTAFF_NEW.TXT"] = dotted(part(2, measure(1, attributes("F", 4) + note("C", 3, 16, 1))));
        XmlWriter out(Encoding::Utf8);
        mergePart(files, "1,2,", out);
        EXPECT_EQ(backupsAfterStaves(written(out))[0], c.comment) << c.body;
        EXPECT_TRUE(files.empty());
    }
}

TEST(MergePart, ABackupPastTheMeasureStartStopsTheRun) {
    using namespace fixture;
    // A note of 4 followed by a backup of 8 leaves 4 - 8 = -4, the value in all three messages.
    auto body = note("C", 4, 4, 1) + backup(8);
    // The faulty part is always part 1. Its place in the list, first, middle or bottom, decides
    // which of the three messages appears.
    struct Case {
        std::string parts;
        std::string message;
    } cases[] = {
        {"1,2,3,", "Programming error, dur1 = -4"},
        {"2,1,3,", "Programming error, dur(2) = -4"},
        {"2,3,1,", "Programming error, dur = -4"},
    };
    for (const Case& c : cases) {
        WorkFiles files;
        files["KIVMULTISTAFF_P1.TXT"] = dotted(part(1, measure(1, attributes("G", 2) + body)));
        files["KIVMULTISTAFF_P2.TXT"] = dotted(part(2, measure(1, attributes("G", 2) + note("C", 4, 16, 1))));
        files["KIVMULTISTAFF_P3.TXT"] = dotted(part(3, measure(1, attributes("G", 2) + note("C", 4, 16, 1))));
        // Index 4 of a list such as "1,2,3," is its third number. This holds only while the part
        // numbers have one digit.
        std::string bottom = c.parts.substr(4, 1);
        files["KIVMULTISTAFF_NEW.TXT"] = files["KIVMULTISTAFF_P" + bottom + ".TXT"];
        XmlWriter out(Encoding::Utf8);
        try {
            mergePart(files, c.parts, out);
            FAIL() << c.parts;
        } catch (const RunStop& stop) {
            EXPECT_EQ(stop.message, c.message);
        }
    }
}

TEST(MergePart, AGroupOfOnePartGivesOneNumberedStaff) {
    using namespace fixture;
    WorkFiles files;
    // The two notes differ in voice, 1 and 2, yet both must land on staff 1.
    files["KIVMULTISTAFF_NEW.TXT"] = dotted(part(2, measure(1, attributes("F", 4) + note("C", 3, 16, 1)) +
                                                        measure(2, "...<!-- a remark -->\n" + note("D", 3, 16, 2))));
    XmlWriter out(Encoding::Utf8);
    mergePart(files, "2,", out);
    std::vector<std::string> lines = written(out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\t\t\t\t<staff>1</staff>"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\t\t\t<!-- a remark -->"), 0) << "dropped in the bottom staff";
    // Two measures give one such marker, so it stands between measures and not before the first.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<!--=== next copied bottom staff measure ===-->"), 1);
    EXPECT_EQ(lines.back(), "\t</part>");
}

}  // namespace
}  // namespace kivmsp
