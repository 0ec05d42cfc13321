// The Staff (8) and Text (16) tabs in the panel: their input boxes as tables of
// answers and outcomes, the frames their options show, and Run on each tab
// through files, with the Verify questions and the report.
#include "editor_session_test_support.h"

#include "platform/files.h"

namespace kiv::editor {
namespace {

using testkit::quoted;
using StaffTextTabs = testkit::EditorSession;

// Each case types one answer into one field and checks what stays there. An accepted answer may be
// normalized ("3.7" becomes "3", ".5" becomes "0.5", " all" becomes "ALL") or kept with its
// blanks, as the staff list is. A refused one shows a message and leaves a fallback: "ALL", a
// number, the initial list or an empty box. The cases take values from both sides of a limit, such
// as 299.5 and 300 for the horizontal position.
TEST_F(StaffTextTabs, InputBoxes) {
    // `show` holds complete script lines, each with its own line end, because the click on the
    // field is appended directly to it. A null `message` means that the answer is accepted without
    // a message box.
    struct Case {
        const char* show;  // the clicks that show the field
        const char* field;
        const char* answer;  // nullptr: Cancel
        const char* message;
        const char* text;  // the field afterwards
    } cases[] = {
        {"", "txtEditInstrIdStaff", "3.7", nullptr, "3"},
        {"", "txtEditInstrIdStaff", " all", nullptr, "ALL"},
        {"", "txtEditInstrIdStaff", "0", "Invalid staff number. Assumed ALL.", "ALL"},
        {"", "txtEditInstrIdStaff", "33", "Invalid staff number. Assumed ALL.", "ALL"},
        {"", "txtEditInstrIdStaff", nullptr, "Input should be numeric. Assumed ALL.", "ALL"},
        {"", "txtEditInstrId", "9999.999", nullptr, "9999.999"},
        {"", "txtEditInstrId", "12.3456", "Too many decimals (3 is max). Assumed 0.", "0"},
        {"", "txtEditInstrId", "10000", "Invalid instrument id number. Assumed 0.", "0"},
        {"", "txtEditInstrId", "x", "Input should be numeric. Assumed 0.", "0"},
        {"click optEditStaffInstrIdPerSystem\n", "txtEditInstrIdSystem", "2", nullptr, "2"},
        {"click optEditStaffInstrIdPerSystem\n", "txtEditInstrIdSystem", "2x", "Expecting digits only...", "4"},
        {"click optEditStaffInstrIdPerSystem\n", "txtEditInstrIdSystem", "", "Value out of staff range...", "4"},
        {"click optEditStaffInstrIdPerSystem\n", "txtEditInstrIdSystem", "33", "Value out of staff range...", "4"},
        {"click optEditStaffInstrIdPerSystem\n", "txtEditInstrIdMultiple", "4/21;3/22",
         "Invalid input. Re-enter proper values", "4/21,3/22,2/23,1/24"},
        {"click optEditStaffInstrIdPerSystem\n", "txtEditInstrIdMultiple", " 4 / 21 , 3 / 22 ", nullptr,
         " 4 / 21 , 3 / 22 "},
        {"click optEditStaffIRemove\n", "txtRemoveStaves", " 21,22.5 ", nullptr, " 21,22.5 "},
        {"click optEditStaffIRemove\n", "txtRemoveStaves", "21;22",
         "Invalid character in string. Only digits, decimal points, and commas are allowed. Assumed blank", ""},
        {"click optEditSearch\n", "txtEditSearchString1", "\"\"", "Empty string not allowed as search argument.", ""},
        {"click optEditSearch\n", "txtEditSearchString1", "'", "Invalid search string (Delimiter only).", ""},
        {"click optEditSearch\n", "txtEditSearchString1", "'ab\"", "Different begin and end delimiters.", ""},
        {"click optEditSearch\n", "txtEditSearchString1", "\"a\"\"b\"",
         "Quote in search argument when embedded by quotes not allowed.", ""},
        {"click optEditSearch\n", "txtEditSearchString1", "' a b '", nullptr, "' a b '"},
        {"click optEditSearch\n", "txtEditSearchString2", "''",
         "String contains one or more apostrophes and/or quotes but it is not within delimiters.", ""},
        {"click optEditSearch\n", "txtEditSearchString2", "a'b", "Beginning and ending delimiter are different.", ""},
        {"click optEditSearch\n", "txtEditSearchString2", "\"it's\"", nullptr, "\"it's\""},
        {"click optEditSearch\nclick chkEditSearchFont\n", "txtEditSearchFont", " 55 ", nullptr, "55"},
        {"click optEditSearch\nclick chkEditSearchFont\n", "txtEditSearchFont", "5", "I said two digits...", "00"},
        {"click optEditSearch\nclick chkEditSearchSize\n", "txtEditSearchSize", ".5", nullptr, "0.5"},
        {"click optEditSearch\nclick chkEditSearchSize\n", "txtEditSearchSize", "10",
         "Value not numeric or out of range. Assumed 1.", "1."},
        {"click optEditSearch\nclick chkEditSearchSize\n", "txtEditSearchMargin", "", nullptr, ""},
        {"click optEditSearch\nclick chkEditSearchSize\n", "txtEditSearchMargin", "10",
         "Value not numeric or out of range. Assumed 1.", "1."},
        {"click optEditGeneratePlate\n", "txtEditGeneratePlateMid", "299.5", nullptr, "299.5"},
        {"click optEditGeneratePlate\n", "txtEditGeneratePlateMid", "300",
         "The horizontal position is not numeric, negative, or exceeds 300.", ""},
        {"click optEditGeneratePlate\nclick optEditPlateSides\n", "txtEditGeneratePlateRight", "-1",
         "The horizontal position is not numeric, negative, or exceeds 300.", ""},
        {"click optEditGeneratePlate\n", "txtEditGenerateVertical", "-99.9", nullptr, "-99.9"},
        {"click optEditGeneratePlate\n", "txtEditGenerateVertical", "-100",
         "The displacement is not numeric or exceeds +/-100.", "-15"},
    };
    for (const Case& c : cases) {
        // Index 2 is the Staff tab and 3 the Text tab. The names of the staff fields share a
        // beginning, except for the removal list, which is named by itself.
        std::string tab =
            std::string(c.field).starts_with("txtEditInstr") || std::string(c.field) == "txtRemoveStaves" ? "2" : "3";
        // The steps follow the dialogs: the click opens the input box, the answer closes it, and a
        // message has to be answered before the field's text can be checked.
        std::string script =
            std::string("tab tabEdit ") + tab + "\n" + c.show + "click " + c.field + "\n" +
            (c.answer ? std::string("answer ") + quoted(c.answer) + "\n" : std::string("answer Cancel\n")) +
            (c.message ? std::string("expect msgbox ") + quoted(c.message) + "\nanswer OK\n" : std::string()) +
            "expect " + c.field + " text " + quoted(c.text) + "\n";
        // Every case runs a script of its own, so a failure names its field and answer and the
        // remaining cases still run.
        auto r = open(script);
        EXPECT_EQ(r.status, 0) << c.field << " " << (c.answer ? c.answer : "Cancel") << "\n" << r.transcript;
    }
}

// One long script in which each step builds on the state left by the earlier ones. A second click
// on a check box takes it back, which is how the whole-text option frees Verify again and how the
// filters are cleared. The whole-text box is enabled again only after both filters are off. The
// plate frame starts with the centered placement, so its middle box shows before any placement is
// clicked.
TEST_F(StaffTextTabs, TheOptionsShowTheirFrames) {
    auto r = open(
        "tab tabEdit 3\n"
        "click optEditSearch\n"
        "expect fraEditTextSearch visible\nexpect fraEditTextDelete hidden\nexpect fraEditGeneratePlate hidden\n"
        "click chkSearchReplaceIncludeFont\n"
        "expect chkEditVerify disabled\nexpect chkReplaceWholeWord disabled\n"
        "click chkSearchReplaceIncludeFont\n"
        "expect chkEditVerify enabled\n"
        "click chkEditSearchFont\n"
        "expect txtEditSearchFont visible\nexpect chkSearchReplaceIncludeFont disabled\n"
        "click chkEditSearchSize\n"
        "expect txtEditSearchMargin visible\n"
        "click chkEditSearchFont\nclick chkEditSearchSize\n"
        "expect txtEditSearchMargin hidden\nexpect chkSearchReplaceIncludeFont enabled\n"
        "click optEditDeleteModify\n"
        "expect fraEditTextDelete visible\nexpect fraEditTextDelete enabled\nexpect fraEditTextSearch hidden\n"
        "click optEditDeleteText\n"
        "expect txtEditFontOutput hidden\nexpect chkEditModifyInclude hidden\n"
        "click optEditModifyText\n"
        "expect txtEditFontOutput visible\n"
        "click optEditGeneratePlate\n"
        "expect fraEditGeneratePlate visible\nexpect fraEditTextDelete hidden\n"
        "expect txtEditGeneratePlateMid visible\nexpect txtEditGeneratePlateRight hidden\n"
        "click optEditPlateSides\n"
        "expect txtEditGeneratePlateRight visible\nexpect lblEditGeneratePlateMid hidden\n"
        "tab tabEdit 2\n"
        "click optEditStaffIRemove\n"
        "expect fraEditInstrRemoveStaff visible\nexpect fraEditInstrId hidden\n"
        "click optEditStaffInstrId\n"
        "click optEditStaffInstrIdPerSystem\n"
        "expect cmdDuo visible\nexpect txtEditInstrIdStaff hidden\n"
        "click cmdDuo\n"
        "expect txtEditInstrIdSystem text 2\nexpect txtEditInstrIdMultiple text 1/2,2/1\n"
        "click cmdAllOnes\n"
        "expect txtEditInstrIdSystem text 1\nexpect txtEditInstrIdMultiple text 1/1\n"
        "click optEditStaffInstrIdPerStaff\n"
        "expect cmdDuo hidden\nexpect txtEditInstrId visible\n");
    // The expectations stand in the script itself, so its status is the whole result; the
    // transcript shows the step that failed.
    ASSERT_EQ(r.status, 0) << r.transcript;
}

// A page of n staves, each a staff item (code 8) followed by an item of code 1 on the same staff.
// The staff items are given no instrument id, so an id found later comes from the run, and the
// second items show whether a removal takes a staff's contents along.
std::string staves(int n) {
    music::MusicFileBuilder b;
    for (int s = 1; s <= n; ++s)
        b.item({8, static_cast<float>(s), 0, 0, 0, 200}).item({1, static_cast<float>(s), 10, 5});
    return b.trailer(77).bytes();
}

// Two runs on the same file: the first writes the instrument ids, and the second removes staves by
// the ids that the first one left there.
TEST_F(StaffTextTabs, RunOnTheStaffTab) {
    files({{"A.MUS", staves(4)}});
    // Neither box is filled in, so the initial values apply: four staves per system and the list
    // 4/21,3/22,2/23,1/24. Staves 1 to 4 therefore get 24, 23, 22 and 21.
    auto r = open(
        "tab tabEdit 2\n"
        "uncheck chkEditBackup\n"
        "click optEditStaffInstrIdPerSystem\n"
        "click cmdEditRun\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    std::vector<float> ids;
    music::ItemTable page = read("A.MUS");
    for (const music::Item& i : page.rows())
        if (i.par[1] == 8) ids.push_back(i.par[9]);
    EXPECT_EQ(ids, (std::vector<float>{24, 23, 22, 21}));
    auto lines = report();
    // Guards the index below: on a shorter report, size() - 3 would wrap round to a huge number.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Number of instrument Ids. set . . . . . 4");

    // Run with an empty removal list only shows a message, and the same session can go on and fill
    // the box. With 21 and 22 kept, staves 1 and 2, which have ids 24 and 23, are removed.
    r = open(
        "tab tabEdit 2\n"
        "uncheck chkEditBackup\n"
        "click optEditStaffIRemove\n"
        "click cmdEditRun\n"
        "expect msgbox \"No instrument IDs were specified\"\nanswer OK\n"
        "click txtRemoveStaves\nanswer \"21,22\"\n"
        "click cmdEditRun\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable t = read("A.MUS");
    // Eight items less two staves of two items each; the deleted items are no longer in the file.
    ASSERT_EQ(t.count(), 4);
    for (const music::Item& i : t.rows()) EXPECT_GE(i.par[2], 3) << "staves 1 and 2 went with their notes";
    lines = report();
    // The count is of staves, 2, and not of the four items that went.
    EXPECT_EQ(lines[lines.size() - 3], "Number of staves removed. . . . . . . . 2");
}

// A Cancel has to stop the whole run and not just the current item; the same replacement is then
// run without questions to show what the stop held back.
TEST_F(StaffTextTabs, SearchAndReplaceWithVerifyAndItsStop) {
    std::string a = testkit::textFile({"_05Allegro", "_05Allegro molto"}), b = testkit::textFile({"_05Allegro"});
    files({{"A.MUS", a}, {"B.MUS", b}});
    // Yes accepts the first text of A.MUS and Cancel comes at its second, so the page already
    // holds one replacement when the run stops. Both message expectations name a part of the
    // longer question, one its first line and one its second.
    auto r = open(
        "tab tabEdit 3\n"
        "uncheck chkEditBackup\n"
        "click optEditSearch\n"
        "click txtEditSearchString1\nanswer \"Allegro\"\n"
        "click txtEditSearchString2\nanswer \"Andante\"\n"
        "check chkEditVerify\n"
        "click cmdEditRun\n"
        "expect msgbox \"Found string: Allegro\"\nanswer Yes\n"
        "expect msgbox \"in text string: _05Allegro molto\"\nanswer Cancel\n"
        "expect txtEditFile text \"\"\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // The accepted replacement is lost with the page, which is not written after a stop; B.MUS
    // comes later and keeps its text too.
    EXPECT_EQ(folder.read("MUS/A.MUS"), a) << "the stopped file is not rewritten";
    EXPECT_EQ(folder.read("MUS/B.MUS"), b);

    r = open(
        "tab tabEdit 3\n"
        "uncheck chkEditBackup\n"
        "click optEditSearch\n"
        "click txtEditSearchString1\nanswer \"Allegro\"\n"
        "click txtEditSearchString2\nanswer \"Andante\"\n"
        "click cmdEditRun\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Only the found word changes: the font prefix in front and " molto" behind it stay.
    EXPECT_EQ(read("A.MUS").row(2).text, "_05Andante molto");
    EXPECT_EQ(read("B.MUS").row(1).text, "_05Andante");
    auto lines = report();
    // Three replacements over both files, two in A.MUS and one in B.MUS.
    EXPECT_EQ(lines[lines.size() - 3],
              "Number of replaces . . . . . . 3 (Find string: Allegro Replace string: Andante)");
}

// A deletion narrowed by a text filter is confirmed before anything is deleted, and No ends the
// program instead of returning to the panel.
TEST_F(StaffTextTabs, TheDeletionQuestionAnsweredNoEndsTheProgram) {
    std::string a = testkit::textFile({"_05Allegro", "_05Grosso"});
    files({{"A.MUS", a}});
    auto r = open(
        "tab tabEdit 3\n"
        "click optEditDeleteModify\n"
        "click optEditDeleteText\n"
        "click txtEditFontInput\nanswer \"05\"\n"
        "type txtDelModFilter \"gro\"\n"
        "click cmdEditRun\n"
        "expect msgbox \"Delete all the items with text 'gro'?\"\nanswer No\n"
        "expect msgbox \"KIV needs to close after selecting NO to this prompt.\"\nanswer OK\n");
    // The result is read from the transcript: the closing message has to be a critical one, and
    // the program's end has to follow from it.
    EXPECT_NE(r.transcript.find("msgbox Critical OK"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("end KIV.EXE"), std::string::npos) << r.transcript;
    // The question comes before the page is written, so the file is the same byte for byte.
    EXPECT_EQ(folder.read("MUS/A.MUS"), a);
}

// The run is broken off at the second of three files, which tells apart a page already done, the
// page it stopped at and a page not reached.
TEST_F(StaffTextTabs, AStoppedRunLeavesTheReportOfThePagesDone) {
    std::string page = testkit::textFile({"_02Allegro"});
    files({{"A.MUS", page}, {"B.MUS", page}, {"C.MUS", page}});
    // The file has to exist before it can be made read-only, so this follows the creation of the
    // three pages.
    ASSERT_TRUE(platform::setReadOnly("C:\\MUS\\B.MUS", true));
    auto r = open(
        "tab tabEdit 3\n"
        "uncheck chkEditBackup\n"
        "click optEditDeleteModify\n"
        "click optEditModifyText\n"
        "click txtEditFontInput\nanswer \"02\"\n"
        "click txtEditFontOutput\nanswer \"05\"\n"
        "click cmdEditRun\n"
        "expect msgbox \"Attempt to rewrite Read-only file\"\nanswer OK\n");
    // Everything below depends on the run having ended the program; without that the report would
    // not show a broken-off run.
    ASSERT_NE(r.transcript.find("end KIV.EXE"), std::string::npos) << r.transcript;
    EXPECT_NE(folder.read("MUS/A.MUS"), page) << "rewritten before the stop";
    EXPECT_EQ(folder.read("MUS/C.MUS"), page);
    // The report is written out in pieces while the run goes on, the last one as the program ends,
    // so the file holds the lines up to the stop.
    auto lines = platform::splitLines(folder.read("KIV/KIVEDIT.PRN"));
    // Four header lines and the two files reached make six, which also covers the fixed indexes
    // below.
    ASSERT_GE(lines.size(), 6u) << folder.read("KIV/KIVEDIT.PRN");
    EXPECT_EQ(lines[0], "KIV Edit run 12-21-2026 10:00:00");
    EXPECT_EQ(lines[4], "C:\\MUS\\A.MUS");
    EXPECT_EQ(lines.back(), "C:\\MUS\\B.MUS") << "the page the run stopped at is the last line";
}

// The page number in the file name chooses the side: P012 is even and gets its plate number at the
// left, P013 is odd and gets it at the right. P012 already holds a plate number, which has to be
// replaced and not doubled.
TEST_F(StaffTextTabs, PlateNumbersOnPageSides) {
    files({{"P012.MUS", testkit::textFile({"_00B.12"})}, {"P013.MUS", testkit::textFile({"x"})}});
    // Run is refused while the right position is empty; once 180 is entered, the same session
    // runs.
    auto r = open(
        "tab tabEdit 3\n"
        "uncheck chkEditBackup\n"
        "click optEditGeneratePlate\n"
        "click optEditPlateSides\n"
        "click cmdEditRun\n"
        "expect msgbox \"Right position must be specified.\"\nanswer OK\n"
        "click txtEditGeneratePlateRight\nanswer \"180\"\n"
        "click cmdEditRun\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable even = read("P012.MUS"), odd = read("P013.MUS");
    // The old plate number went and the new one came, so the page still has a single item.
    ASSERT_EQ(even.count(), 1);
    EXPECT_EQ(even.row(1).text, "_00B.12");
    // The old item stood at horizontal position 10, so the 0 here shows that this is the new one.
    // It also has the vertical displacement -15 and size 0.8.
    EXPECT_EQ((std::vector<float>{even.row(1).par[3], even.row(1).par[4], even.row(1).par[6]}),
              (std::vector<float>{0, -15, 0.8f}));
    // This page had no plate number: its own text stays in row 1 and the new item is added behind
    // it.
    ASSERT_EQ(odd.count(), 2);
    EXPECT_EQ(odd.row(2).par[3], 180);
    auto lines = report();
    // The exact length makes the fixed indexes below dependable: index 8 of 11 lines is again the
    // third from the end, where the other runs have their summary.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "C:\\MUS\\P012.MUS");
    EXPECT_EQ(lines[5],
              "Removed existing plate number irrespective of size before generating new one. Staff=1, "
              "horz=10, string=_00B.12");
    // One number for each page; the removal of the old one does not count.
    EXPECT_EQ(lines[8], "Number of plate numbers generated . . . . . 2   _00B.12");
}

}  // namespace
}  // namespace kiv::editor
