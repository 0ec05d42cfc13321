// The buttons with their own loop over the selection, in the panel: their
// questions, the totals they tell, the files they write, and the report of the
// developer's conversions.
#include "editor_session_test_support.h"

namespace kiv::editor {
namespace {

using OwnLoops = testkit::EditorSession;

// The item with code 10 stands at 10 in par[3] and the note after it at 12, so alignment has a
// distance of 2 to bridge.
std::string fingerPage() {
    return music::MusicFileBuilder().item({10, 1, 10, 4, 2, 0.75f}).item({1, 1, 12, 4, 0}).trailer(77).bytes();
}

TEST_F(OwnLoops, FingerAlignmentAsksFirstAndTellsTheTotal) {
    shellStore.developerMode = true;
    files({{"A.MUS", fingerPage()}, {"B.MUS", fingerPage()}});
    // The first click is refused, so the total comes from the second run alone: one offset in each
    // of the two files makes 2.
    auto r = open(
        "tab tabEdit 13\n"
        "uncheck chkEditBackup\n"
        "click cmdLHfingers\n"
        "expect msgbox \"Do you want the selected files to be finger-aligned?\"\nanswer No\n"
        "click txtLHfingerPar16\nexpect inputbox \"Set 0, 1, or 2\"\nanswer \"0\"\n"
        "click cmdLHfingers\nanswer Yes\n"
        "expect msgbox \"Total number of finger offsets set: 2\"\nanswer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Shows that the question used the default style of yes().
    EXPECT_NE(r.transcript.find("msgbox Exclamation YesNo"), std::string::npos) << r.transcript;
    for (const char* f : {"A.MUS", "B.MUS"}) {
        // The finger moves from 10 to the note's 12, and par[15] holds the difference, 10 - 12 =
        // -2.
        music::Item finger = read(f).row(1);
        EXPECT_EQ((std::vector<float>{finger.par[3], finger.par[15], finger.par[16]}), (std::vector<float>{12, -2, 1}))
            << f;
    }
    EXPECT_FALSE(folder.exists("MUS/A.BKU"));
}

TEST_F(OwnLoops, Par8AndHalvingAndMidiPreparation) {
    shellStore.developerMode = true;
    // The text item carries 1012 in par[8]. The two notes share staff and position and differ in
    // par[7], their durations 2 and 1, so they overlap and the shorter one has to give way.
    std::string page = music::MusicFileBuilder()
                           .textItem({16, 1, 10, 5, 0, 1, 0, 1012, 0, 0, 0, 7}, "Allegro")
                           .item({1, 1, 20, 4, 0, 0, 2})
                           .item({1, 1, 20, 4, 0, 0, 1})
                           .trailer(77)
                           .bytes();
    files({{"A.MUS", page}});
    // The three utilities work on the same file in turn, each on what the one before it wrote.
    // MIDI preparation is first refused; the later total of 1 shows that the overlap was still
    // there. Halving then counts the note and the rest, but not the text item.
    auto r = open(
        "uncheck chkEditBackup\n"
        "tab tabEdit 12\n"
        "click cmdReplacePar8\n"
        "tab tabEdit 13\n"
        "click cmdMidiPrep\n"
        "expect msgbox \"Take extreme care with this utility\"\nanswer No\n"
        "click cmdMidiPrep\nanswer Yes\n"
        "expect msgbox \"Total number of notes removed:  1\"\nanswer OK\n"
        "click cmdHalve\n"
        "expect msgbox \"Total number of notes, rest, and beams modified: 2\"\nanswer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable t = read("A.MUS");
    // 1012 has four digits and begins with 10, so the prefix is "_12". The text had no prefix to
    // replace, so it is put in front, and par[8] is cleared because the text now carries the font.
    EXPECT_EQ(t.row(1).text, "_12Allegro");
    EXPECT_EQ(t.row(1).par[8], 0);
    // The longer note stays a note and its duration goes from 2 to 1.
    EXPECT_EQ((std::vector<float>{t.row(2).par[1], t.row(2).par[7]}), (std::vector<float>{1, 1}));
    EXPECT_EQ((std::vector<float>{t.row(3).par[1], t.row(3).par[5], t.row(3).par[7]}), (std::vector<float>{2, 1, 0.5f}))
        << "a rest, then halved: Par5 1 stays";
}

TEST_F(OwnLoops, DeletingOneItem) {
    // The two items differ only in par[2], which tells afterwards which one was left.
    std::string page = music::MusicFileBuilder().item({3, 1, 5}).item({3, 2, 5}).trailer(77).bytes();
    files({{"A.MUS", page}});
    // Runs through the exits of deleteItem in the order of its checks: no number, no filename, a
    // number beyond the two items, then a deletion that succeeds. The last message still counts 2
    // old items, so the failed attempt removed nothing.
    auto r = open(
        "tab tabEdit 13\n"
        "uncheck chkEditBackup\n"
        "click cmdRunDeleteItem\n"
        "expect msgbox \"Missing item number\"\nanswer OK\n"
        "type txtDeleteSingleItem \"3\"\n"
        "type txtDeleteItemFile \"\"\n"
        "click cmdRunDeleteItem\n"
        "expect msgbox \"Missing filename\"\nanswer OK\n"
        "type txtDeleteItemFile \"C:\\MUS\\A.MUS\"\n"
        "click cmdRunDeleteItem\n"
        "expect msgbox \"Removal unsuccessful - item not encountered.\"\nanswer OK\n"
        "type txtDeleteSingleItem \"1\"\n"
        "click cmdRunDeleteItem\n"
        "expect msgbox \"Removed item 1\"\nexpect msgbox \"Old file had 2 items,\"\n"
        "expect msgbox \"New file has 1 items.\"\nanswer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable t = read("A.MUS");
    ASSERT_EQ(t.count(), 1);
    // The former second item has moved up to row 1.
    EXPECT_EQ(t.row(1).par[2], 2);
}

// The staff of the code 14 item decides the outcome: 1 satisfies the search for a system barline,
// 2 brings the message that none was found.
std::string cleanupPage(float barlineStaff) {
    return music::MusicFileBuilder()
        .item({8, 1, 0.5f, 0, 0, 200})
        .item({14, barlineStaff, 0, 1, 0})
        .trailer(77)
        .bytes();
}

TEST_F(OwnLoops, TheCleanUpAsksBeforeItReplacesAnotherFile) {
    shellStore.developerMode = true;
    std::string other = cleanupPage(1) + "x";
    files({{"P1.PAG", cleanupPage(1)}, {"P2.MUS", cleanupPage(2)}});
    // Put in the folder without being selected, so the clean-up of P1.PAG meets an existing file
    // that is no input and asks, where a selected one would be refused outright.
    folder.write("MUS/P1.MUS", other);
    // The first run declines the replacement and the second accepts it. P2.MUS is its own target,
    // so it raises no question, only the barline message; the OK after Yes answers that message in
    // the second run. The backup box is not touched by the script, so its value 0 comes from the
    // button.
    auto r = open(
        "tab tabEdit 13\n"
        "click cmdProjectCleanup\n"
        "expect msgbox \"The file C:\\MUS\\P1.MUS exists already.\"\nanswer No\n"
        "expect msgbox \"No system barline found on staff 1.\"\nanswer OK\n"
        "expect msgbox \"Total number of ProjectCleanup changes:  3\"\nanswer OK\n"
        "expect chkEditBackup value 0\n"
        "click cmdProjectCleanup\n"
        "answer Yes\nanswer OK\n"
        "expect msgbox \"Total number of ProjectCleanup changes:  3\"\nanswer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(folder.read("MUS/P1.PAG"), cleanupPage(1)) << "the input stays as it was";
    // P2.MUS was overwritten in place, yet no backup was made, since the button had cleared the
    // box.
    EXPECT_FALSE(folder.exists("MUS/P2.BKU"));
    music::ItemTable p1 = read("P1.MUS");
    // Read after the second run: the 0.5 in par[3] has become 0 and par[9] is 1, so the cleaned
    // page has replaced the longer file that stood here.
    EXPECT_EQ((std::vector<float>{p1.row(1).par[3], p1.row(1).par[9], p1.row(2).par[4]}),
              (std::vector<float>{0, 1, 1}));
    EXPECT_EQ(read("P2.MUS").row(1).par[3], 0);
}

TEST_F(OwnLoops, TheCleanUpNeverReplacesAnotherFileOfTheSelection) {
    shellStore.developerMode = true;
    // P1.MUS is both the target of P1.PAG and a file of the selection. Its barline is on staff 2,
    // unlike that of P1.PAG, so the two contents can be told apart.
    files({{"P1.PAG", cleanupPage(1)}, {"P1.MUS", cleanupPage(2)}});
    // The refusal offers no choice, only OK. The barline message that follows can come only from
    // the staff 2 page, which shows that P1.MUS still had its own items when its turn came.
    auto r = open(
        "tab tabEdit 13\n"
        "click cmdProjectCleanup\n"
        "expect msgbox \"The output file C:\\MUS\\P1.MUS would replace its input C:\\MUS\\P1.MUS.<CR><LF>File "
        "C:\\MUS\\P1.PAG was not written.\"\nanswer OK\n"
        "expect msgbox \"No system barline found on staff 1.\"\nanswer OK\n"
        "expect msgbox \"Total number of ProjectCleanup changes:  3\"\nanswer OK\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(folder.read("MUS/P1.PAG"), cleanupPage(1));
    EXPECT_EQ(read("P1.MUS").row(1).par[3], 0) << "cleaned up from its own items";
}

TEST_F(OwnLoops, TheDevelopersConversionsReportTheirRun) {
    shellStore.developerMode = true;
    // Both ends of the beam, par[4] and par[5], have a fraction, so this single item yields a
    // count of 2.
    std::string page = music::MusicFileBuilder().item({6, 1, 0, -2.5f, 3.75f, 10}).trailer(77).bytes();
    files({{"A.MUS", page}});
    auto r = open(
        "uncheck chkEditBackup\n"
        "tab tabEdit 13\n"
        "click cmdAugDots\n"
        "expect msgbox \"Augmentation dot to lower voice?\"\nanswer No\n"
        "expect msgbox \"Set font to 47 for groups of 4/5 digits in text items?\"\nanswer No\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Two refusals start no run: there is no report, and the file is the same byte for byte.
    EXPECT_FALSE(folder.exists("KIV/SEEN.TXT"));
    EXPECT_EQ(folder.read("MUS/A.MUS"), page);
    r = open("tab tabEdit 13\nuncheck chkEditBackup\nclick cmdBeamEnds\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // The summary gives the run total, 2 beam ends, while the last line counts files, of which
    // there was 1.
    EXPECT_EQ(report(), (std::vector<std::string>{"KIV Edit run (BeamEnds)12-21-2026 10:00:00", " ", "File        ",
                                                  "------------", "C:\\MUS\\A.MUS", " ",
                                                  "Number of beams ends adapted. . . . . . . . . . . . . . . . . 2",
                                                  " ", "Number of files processed: 1"}));
    music::Item beam = read("A.MUS").row(1);
    // The fraction is cut off towards zero: -2.5 becomes -2, where rounding down would give -3,
    // and 3.75 becomes 3, where rounding to the nearest would give 4.
    EXPECT_EQ((std::vector<float>{beam.par[4], beam.par[5]}), (std::vector<float>{-2, 3}));
}

}  // namespace
}  // namespace kiv::editor
