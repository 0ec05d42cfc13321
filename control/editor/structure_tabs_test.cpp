// The tabs Barline(14), General, Offset and Line (4) in sessions of the
// editor: their input boxes and buttons, Run through files built for them,
// and the barline tools with their reports.
#include "editor_test_fixture.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv::editor {
namespace {

using Lines = std::vector<std::string>;

// Drives whole editor sessions by script and then checks what they leave behind: the music files,
// the report captured by the viewer and the programs that were started. The report has to be
// captured because the tools delete it after viewing.
class StructureTabsTest : public session::EditorPanelTest {
protected:
    // Lets the recorder stand in for the help program, so that the help buttons can be checked by
    // the command text they pass.
    StructureTabsTest() { recorder.install("KIVWINHELP.EXE"); }

    // Reads the file from disk with a fresh reader, so a test sees what was really written. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failure the table is still returned.
    music::ItemTable readBack(const std::string& path) {
        music::MusicReader reader(music::switchboardMusic().reader);
        music::ItemTable table(2000);
        EXPECT_EQ(music::loadMusFile(reader, path, table), music::ReadStatus::End) << path;
        return table;
    }
    // Runs the script and ends the session with Return.
    void session(const std::string& script) {
        // The Return click is appended directly, so a script must end with a newline. A failed
        // ASSERT leaves just this helper and the calling test goes on.
        auto r = open(script + "click cmdEditReturn\n");
        ASSERT_EQ(r.status, 0) << r.transcript;
    }
    // The report as the viewer saw it, without its date line.
    Lines report() {
        // Tests that care about the first line use seen() directly. An empty capture is left
        // empty, so a comparison fails instead of the erase.
        Lines l = seen();
        if (!l.empty()) l.erase(l.begin());
        return l;
    }
};

// Staves 1 .. 6 of instruments 2, 1, 2, 1, 2, 1, and barlines on all of them.
std::string threeSystems() {
    // Par2 is the staff and Par9 the instrument, so instrument 2 is on the odd staves. The
    // barlines at 10 are on the odd staves alone, those at 50 and 100 on all six: 3 + 12 = 15 in
    // total.
    music::MusicFileBuilder b;
    const float ids[] = {2, 1, 2, 1, 2, 1};
    for (int s = 1; s <= 6; ++s) b.item({8, static_cast<float>(s), 10, 0, 0, 0, 0, 0, ids[s - 1]});
    for (float s : {1.0f, 3.0f, 5.0f}) b.item({14, s, 10, 1});
    for (int s = 1; s <= 6; ++s) {
        b.item({14, static_cast<float>(s), 50});
        b.item({14, static_cast<float>(s), 100});
    }
    return b.trailer(77).bytes();
}

// Gives staff, position and span (Par2 to Par4) of each type 14 item. par counts from 1, so par[1]
// is the type. Sorting makes the comparison independent of the order in the file.
std::vector<std::vector<float>> barlines(const music::ItemTable& t) {
    std::vector<std::vector<float>> out;
    for (const music::Item& i : t.rows())
        if (i.par[1] == 14) out.push_back({i.par[2], i.par[3], i.par[4]});
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(StructureTabsTest, DuoRebuildsTheBarlinesOfThreeSystems) {
    folder.write("MUS/A.MUS", threeSystems());
    select({"C:\\MUS\\A.MUS"});
    session(
        "tab tabEdit 5\n"
        "click cmdDuoB\n"
        "expect txtEditBarInstr1 text 2\n"
        "expect txtEditBarInstr(2) text 2\n"
        "expect txtEditBarUp(2) text 2\n"
        "uncheck chkEditBackup\n"
        "click cmdEditRun\n");
    // Of the 15 barlines 9 remain: three positions on each of the staves 1, 3 and 5, where
    // instrument 2 is, all with span 2. The even staves keep none, and staves 1, 3 and 5 also get
    // the span at 50 and 100, where Par4 was not given.
    EXPECT_EQ(barlines(readBack("C:\\MUS\\A.MUS")), (std::vector<std::vector<float>>{{1, 10, 2},
                                                                                     {1, 50, 2},
                                                                                     {1, 100, 2},
                                                                                     {3, 10, 2},
                                                                                     {3, 50, 2},
                                                                                     {3, 100, 2},
                                                                                     {5, 10, 2},
                                                                                     {5, 50, 2},
                                                                                     {5, 100, 2}}));
    // The File column is as wide as the longest selected name, 12 characters for this path, which
    // gives the padding and the 12 dashes.
    EXPECT_EQ(report(),
              (Lines{" ", "File        ", "------------", "C:\\MUS\\A.MUS", " ", " ", "Number of files processed: 1"}));
}

TEST_F(StructureTabsTest, TheBarlineTabsBoxesAndHelp) {
    // Each row holds the box, the answer, the expected message and the resulting text; a null
    // answer is Cancel and a null message means that none is expected. The rows cover both
    // rounding directions for halves, both ends of the instrument range and "x", which empties a
    // span box without a message.
    const session::BoxCase cases[] = {
        {"txtEditBarInstr1", "40000", "Value not in range. Assumed 9999.", "9999"},
        {"txtEditBarInstr(3)", "-3", "Value not in range. Assumed 9999.", "9999"},
        {"txtEditBarInstr(3)", nullptr, nullptr, ""},
        {"txtEditBarInstr(7)", "2.5", nullptr, "2"},
        {"txtEditBarUp(2)", "3.5", nullptr, "4"},
        {"txtEditBarUp(4)", "40", "Value not in range. Assumed 1.", "1"},
        {"txtEditBarUp(5)", "x", nullptr, ""},
    };
    for (const session::BoxCase& c : cases) {
        // The checks fail inside a shared helper, so the trace is what tells which row was
        // running.
        SCOPED_TRACE(c.field);
        session("tab tabEdit 5\n" + session::boxScript(c));
    }
    // The controlling instrument is copied to row 2, whose box takes no answer.
    session(
        "tab tabEdit 5\n"
        "click txtEditBarInstr1\nanswer \"12\"\n"
        "expect txtEditBarInstr(2) text 12\n"
        "click txtEditBarInstr(2)\n"
        "expect txtEditBarInstr(2) text 12\n"
        "click cmdBarlineEditHelp\n");
    // A count of one also guards the index below.
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].program, "KIVWINHELP.EXE");
    EXPECT_EQ(recorder.runs()[0].commandText, " Barline editing");
}

TEST_F(StructureTabsTest, VerifyListsTheErrorsOfEveryFile) {
    // A two-staff system whose barline at 100 was entered on each staff.
    std::string faulty = music::MusicFileBuilder()
                             .item({8, 1, 10})
                             .item({8, 2, 10})
                             .item({14, 1, 10, 2})
                             .item({14, 1, 50, 2})
                             .item({14, 1, 100, 1})
                             .item({14, 2, 100, 1})
                             .item({14, 1, 150, 2})
                             .trailer()
                             .bytes();
    folder.write("MUS/A.MUS", faulty);
    // B.MUS is not written by this test: it comes with the fixture and must have a staff 1 without
    // barlines, which gives the third error.
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    // The expectations after the click show that verify gave back the buttons it had disabled and
    // cleared its progress texts.
    session(
        "tab tabEdit 5\n"
        "click cmdEditBarVerify\n"
        "expect cmdEditRun enabled\n"
        "expect cmdEditReturn enabled\n"
        "expect cmdDiscover enabled\n"
        "expect fraEditCurrent caption \"File being processed\"\n"
        "expect txtEditFile text \"\"\n");
    EXPECT_EQ(seen().front(), "Barline verification report 12-21-2026 10:00:00");
    // The barline at 100 spans 1 and its neighbours at 50 and 150 span 2, so the one wrong entry
    // is reported twice, once against each neighbour. With the error of B.MUS that makes 3.
    EXPECT_EQ(report(),
              (Lines{" ", "File        ", "------------", "C:\\MUS\\A.MUS",
                     "     Barline configuration error on system with bottom staff 1 Horizontal position= 50 and 100 ",
                     "     Barline configuration error on system with bottom staff 1 Horizontal position= 100 and 150 ",
                     "C:\\MUS\\B.MUS", "     No barline(s) on bottom staff of system. Staff= 1 ", " ",
                     " Number of errors:  3 "}));
    // Verifying sorts and marks its table, so comparing the bytes proves that none of this reached
    // the disk. There is no backup either, and finish has removed the report.
    EXPECT_EQ(folder.read("MUS/A.MUS"), faulty);
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
    EXPECT_FALSE(folder.exists("KIV/KIVEDIT.PRN"));
}

TEST_F(StructureTabsTest, DiscoverListsTheFirstFileWithoutABackup) {
    // Three cases on staff 1: the barline at 10, left out as a system barline; 50.5, to show that
    // the fraction is cut; and 120 with Par4 zero and type 8.
    folder.write("MUS/A.MUS", music::MusicFileBuilder()
                                  .item({8, 1, 10, 0, 0, 0, 0, 0, 5})
                                  .item({8, 2, 10})
                                  .item({14, 1, 10, 2})
                                  .item({14, 1, 50.5f, 2})
                                  .item({14, 1, 120, 0, 8})
                                  .trailer()
                                  .bytes());
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    session(
        "tab tabEdit 5\n"
        "click cmdDiscover\n"
        "expect chkEditBackup checked\n"
        "expect txtEditFile text \"\"\n");
    // Staff 2 comes first and shows no instrument, as none was given. 50.5 prints as 50/0(2), and
    // 120 as 120/8(1) because a zero span is shown as 1. B.MUS is selected too but does not
    // appear.
    EXPECT_EQ(seen(),
              (Lines{"Barline discovery report 12-21-2026 10:00:00  File: C:\\MUS\\A.MUS", " ",
                     "System barlines are not shown. Other barlines are represented as hhh/t(u) where:",
                     "       hhh = horizontal position (integer part)", "       t   = type of barline (Par5)",
                     "       u   = staves up (Par4, if zero, 1 is given)",
                     "Use KivRenum (bar) for graphical representation.", " ", "Staff  2  ", std::string(19, ' ') + "  ",
                     "Staff  1  Instr = 5", std::string(19, ' ') + "   50/0(2)  120/8(1)  ", " end of report "}));
    // The backup box is still checked after the run, yet no backup was made, because discover
    // clears it around the load.
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
}

TEST_F(StructureTabsTest, RemoveShortOverlaps) {
    folder.write(
        "MUS/A.MUS",
        music::MusicFileBuilder().item({8, 1, 10}).item({14, 1, 50, 2}).item({14, 1, 50.3f, 2}).trailer().bytes());
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    // An old time serves as a marker: a rewrite of B.MUS would replace it.
    platform::setModifiedTime("C:\\MUS\\B.MUS", 1000);
    // The backup box has to be off, since with it on the tool writes a file even when nothing was
    // removed.
    session("uncheck chkEditBackup\ntab tabEdit 5\nclick cmdRemoveOverlaps\n");
    EXPECT_EQ(seen().front(), "KIV Edit run (Removing smaller overlapping barlines) 12-21-2026 10:00:00");
    const std::string removed = std::string(64, ' ') + "Overlapping barlines removed: ";
    EXPECT_EQ(report(), (Lines{" ", "File        ", "------------", "C:\\MUS\\A.MUS", removed + "1", "C:\\MUS\\B.MUS",
                               removed + "0", " ", "Number of files processed: 2"}));
    // The barlines at 50 and 50.3 have the same span; the one at 50 stays.
    EXPECT_EQ(barlines(readBack("C:\\MUS\\A.MUS")), (std::vector<std::vector<float>>{{1, 50, 2}}));
    EXPECT_EQ(*platform::modifiedTime("C:\\MUS\\B.MUS"), 1000) << "nothing removed: not rewritten";

    // With no selection: the header and the count.
    folder.write("KIV/NAMES.KIV", "");
    session("tab tabEdit 5\nclick cmdRemoveOverlaps\n");
    // Unlike the other two tools, this one has no early return for an empty selection, so a report
    // is still shown. With no names the File column shrinks to the 4 characters of its title.
    EXPECT_EQ(report(), (Lines{" ", "File", "----", " ", "Number of files processed: 0"}));
}

// Three type 10 items that differ in Par6: 0.8, 0.7 and 0.8005. The last lies within the margin of
// 0.001 around 0.8, so it counts as equal to 0.8, and 0.7 does not.
std::string numbers() {
    return music::MusicFileBuilder()
        .item({8, 1, 10})
        .item({10, 1, 30.5f, 4, 1, 0.8f})
        .item({10, 1, 40, 4, 1, 0.7f})
        .item({10, 1, 50, 4, 1, 0.8005f})
        .trailer()
        .bytes();
}

TEST_F(StructureTabsTest, GeneralReportOnlyChangesNothing) {
    folder.write("MUS/A.MUS", numbers());
    select({"C:\\MUS\\A.MUS"});
    platform::setModifiedTime("C:\\MUS\\A.MUS", 1000);
    // Rows 1 and 3 are filled and row 2 stays empty, so the report lists two conditions. Par1 >=
    // 10 drops the staff item, and &not with Par6 < 0.75 drops the item with 0.7.
    session(
        "click optEditGeneralLocate\n"
        "expect frmEditGeneralChangeOption hidden\n"
        "expect chkEditBackup unchecked\n"
        "expect chkEditBackup disabled\n"
        "select lstr1 \">=\"\n"
        "type txtv1 \"10\"\n"
        "select lstl3 \"&not\"\n"
        "type txtp3 \"6\"\n"
        "select lstr3 \"<\"\n"
        "type txtv3 \"0.75\"\n"
        "click cmdEditRun\n");
    EXPECT_EQ(*platform::modifiedTime("C:\\MUS\\A.MUS"), 1000);
    auto lines = report();
    // Guards the iterator below, which skips the three header lines. The items found are numbered
    // by their place in the file: 2 and 4, as the staff is 1 and the item with 0.7 is 3.
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(Lines(lines.begin() + 3, lines.end()),
              (Lines{"C:\\MUS\\A.MUS", "KivEdit General for REPORT", "Margin: 0.001", "",
                     "Conditions:", std::string(14, ' ') + "if " + std::string(11, ' ') + "Par1 >= 10.",
                     std::string(14, ' ') + "&not" + std::string(10, ' ') + "Par6 < 0.75",
                     std::string(14, ' ') + "then REPORT", "", "First 3 params of matching items",
                     std::string(14, ' ') + "Item=2" + std::string(9, ' ') + "Par1=10" + std::string(7, ' ') +
                         "Par2=1" + std::string(8, ' ') + "Par3=30.5",
                     std::string(14, ' ') + "Item=4" + std::string(9, ' ') + "Par1=10" + std::string(7, ' ') +
                         "Par2=1" + std::string(8, ' ') + "Par3=50",
                     " ", "Number general updates. . . . . . . . . 0", " ", "Number of files processed: 1"}));
}

TEST_F(StructureTabsTest, GeneralChangeDeletesTheNumbersOfASize) {
    folder.write("MUS/A.MUS", numbers());
    select({"C:\\MUS\\A.MUS"});
    // Both items of size 0.8 and 0.8005 match and get Par1 999. Changing Par1 raises a question
    // that must be answered Yes for the run to go on.
    session(
        "select lstr1 \"=\"\n"
        "type txtv1 \"10\"\n"
        "select lstl2 \"AND\"\n"
        "type txtp2 \"6\"\n"
        "select lstr2 \"=\"\n"
        "type txtv2 \"0.8\"\n"
        "type txtp4 \"1\"\n"
        "type txtv4 \"999\"\n"
        "uncheck chkEditBackup\n"
        "click cmdEditRun\n"
        "expect msgbox \"Changing Par1 is quite drastic. Are you sure?\"\nanswer Yes\n");
    auto t = readBack("C:\\MUS\\A.MUS");
    // The two changed items are gone when the file is read again, which leaves the staff and the
    // item with 0.7. The ASSERT guards row 2.
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.row(2).par[6], 0.7f);
    auto lines = report();
    EXPECT_EQ(lines[lines.size() - 3], "Number general updates. . . . . . . . . 2");
}

TEST_F(StructureTabsTest, TheMarginBox) {
    const char* refused = "Margin should be numeric. Assumed .001";
    // Cancel is treated like "abc", a negative margin is accepted, and " 2 " keeps its blanks.
    const session::BoxCase cases[] = {{"txtGeneralMargin", "-0.5", nullptr, "-0.5"},
                                      {"txtGeneralMargin", "abc", refused, ".001"},
                                      {"txtGeneralMargin", nullptr, refused, ".001"},
                                      {"txtGeneralMargin", " 2 ", nullptr, " 2 "}};
    for (const session::BoxCase& c : cases) {
        // A null answer cannot be turned into trace text, so it is named Cancel.
        SCOPED_TRACE(c.answer ? c.answer : "Cancel");
        session(session::boxScript(c));
    }
    session("click txtGeneralMargin\nexpect inputbox \"Enter a +/- margin to recognize values\"\nanswer \"1\"\n");
}

TEST_F(StructureTabsTest, OffsetsOfTheDownstemVoice) {
    // The two type 1 items share position 70 with Par4 5 and 4, one apart, and Par5 10 and 20. The
    // type 6 item runs from 70 to 90.
    folder.write("MUS/A.MUS", music::MusicFileBuilder()
                                  .item({14, 1, 50})
                                  .item({14, 1, 100})
                                  .item({1, 1, 70, 5, 10})
                                  .item({1, 1, 70, 4, 20})
                                  .item({6, 1, 70, 0, 0, 90, 20})
                                  .trailer()
                                  .bytes());
    select({"C:\\MUS\\A.MUS"});
    // The first run has no option set and ends with the message. Clicking chkAutOff then sets the
    // option and enables chkOverlap through its handler, so the second run applies the offsets.
    session(
        "tab tabEdit 7\n"
        "click cmdEditRun\n"
        "expect msgbox \"No action. Set the option to run Offset\"\nanswer OK\n"
        "expect chkOverlap disabled\n"
        "click chkAutOff\n"
        "expect chkOverlap enabled\n"
        "uncheck chkEditBackup\n"
        "click cmdEditRun\n"
        "click cmdEditOffsetHelp\n");
    auto t = readBack("C:\\MUS\\A.MUS");
    // The second type 1 item is moved by 10, and the start of the type 6 item follows by the same
    // amount, yet the report counts this as one offset.
    EXPECT_EQ(t.row(4).par[10], 10);
    EXPECT_EQ(t.row(5).par[14], 10);
    EXPECT_EQ(report()[4], "        Offsets applied: 1");
    // Help is clicked after the edit run, so it is the last of the two programs recorded.
    ASSERT_EQ(recorder.runs().size(), 2u);
    EXPECT_EQ(recorder.runs()[1].commandText, " Offset");
}

TEST_F(StructureTabsTest, VocalBracketsAndTheirFields) {
    folder.write(
        "MUS/A.MUS",
        music::MusicFileBuilder().item({1, 1, 20}).item({4, 1, 21, 14, 14, 23, 0, 0, 0, 0, -3}).trailer().bytes());
    select({"C:\\MUS\\A.MUS"});
    // The refused "0" leaves -1.0 in the height box, and the run uses that value. As on the Offset
    // tab, a run before the option is chosen only gives a message.
    session(
        "tab tabEdit 9\n"
        "click txtRVBheight\n"
        "expect inputbox \"Height of line (Par11, Par12) (must be <0)\"\nanswer \"0\"\n"
        "expect msgbox \"Value not <0. Assumed -1.0\"\nanswer OK\n"
        "expect txtRVBheight text -1.0\n"
        "click txtRVBwidth\nanswer \"2\"\n"
        "click option3\n"
        "click cmdEditRun\n"
        "expect msgbox \"No action. Set the option to run alignment\"\nanswer OK\n"
        "click optLineRVB\n"
        "uncheck chkEditBackup\n"
        "click cmdEditRun\n");
    auto t = readBack("C:\\MUS\\A.MUS");
    // The item goes from 21 to 23 before the run to 18 to 20 after it: it now ends at the position
    // of the type 1 item, and its length agrees with the width of 2. Par11 changes from -3 to the
    // -1 of the height box.
    EXPECT_EQ(t.row(2).par[3], 18);
    EXPECT_EQ(t.row(2).par[6], 20);
    EXPECT_EQ(t.row(2).par[11], -1);
    EXPECT_EQ(report()[4], "        Alignments applied: 1");
    // The profile keeps the fields.
    EXPECT_NE(folder.read("KIV/KIVEDIT.PRO").find("\r\nRVBwidth=2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kiv::editor
