// The renumbering panel in scripted sessions: the opening with the project
// values, each tab's run on real files (renaming with its refusals, page
// numbers with the report, bar-number removal and the hand-over to the
// bar-number panel, staff and part numbering).
#include "control/maintenance/renum_panel.h"

#include "control/maintenance/maintenance_test_support.h"

#include "common/music/load_mus_table.h"
#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"

namespace kiv::maintenance {
namespace {

using music::MusicFileBuilder;

// Holds what RenumLinks takes by reference, so it has to outlive the panel. The fixture declares
// it before the panel and therefore destroys it after, and a test can still read here what a
// session left in the bar-number options.
struct RenumHolder {
    bars::BarNumbering bars;
    std::int32_t spacing = 600;
};

class RenumSession : public testkit::MaintenancePanelTest<RenumPanel> {
protected:
    // The six items serve several tests at once. Staves 2 and 5 have staff items, the item on
    // staff 9 has none. The number item with font 1 and size 201 fits the bar-number options, the
    // one with font 0 and size 201.1 the page-number options, so a run can be seen to take one and
    // leave the other.
    RenumSession() {
        project(
            {"PageNumberFont=0", "PageNumberSize=201.1", "PageNumberLength=2", "BarNumberFont=1", "BarNumberSize=201"});
        music = MusicFileBuilder()
                    .item({8, 2, 0, 12})
                    .item({8, 5})
                    .item({1, 5, 10})
                    .item({3, 9, 1})
                    .item({10, 2, 50, 0, 7, 201, 1})
                    .item({10, 2, 0, 40, 3, 201.1f, 0})
                    .trailer(3)
                    .bytes();
    }
    // Writes the whole options file anew, so an option left out of the call is missing from the
    // project. The panel takes these values when it opens, so the call has to come before
    // openRenum.
    void project(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "* options");
        folder.write("KIV/KIVPROJ.PRO", testkit::crlf(lines));
    }
    // Builds a fresh panel for the session, which replaces that of an earlier call in the same
    // test. The two lambdas in the links just count their calls, and the fixture keeps the panel
    // after the script has ended.
    forms::InProcessSession openRenum(const std::string& script) {
        renum = std::make_unique<RenumPanel>(
            RenumLinks{PanelLinks{shell, options, optionsPath, names, {[this] { ++hidden; }, [this] { ++shown; }}},
                       holder.bars, holder.spacing});
        return forms::runInProcess(script, [this] {
            renum->form().show();
            forms::run();
        });
    }
    // Reads a file back from disk with the panel's own reader settings, so the checks see what was
    // written and not a table left in memory. Rows count from 1.
    music::ItemTable tableOf(const char* path) {
        music::MusicReader reader(renumberMusic(false).reader);
        music::ItemTable t;
        music::loadMusFile(reader, path, t);
        return t;
    }
    RenumHolder holder;
    std::unique_ptr<RenumPanel> renum;
    std::string music;
};

TEST_F(RenumSession, OpeningTakesTheProjectValues) {
    // With a page-number length of 7 the proposed name has one letter and seven digits, N and
    // 0000001, which fills the eight characters of the name. Nothing is selected, so the run
    // button stays disabled.
    project({"PageNumberLength=7", "BarNumberFont=1", "BarNumberSize=201"});
    auto r = openRenum(
        "expect frmRenum caption \"KIV - Renumber\"\n"
        "expect tabRenum tab 3\n"
        "expect chkRenumBackup visible\nexpect chkRenumBackup value 1\n"
        "expect chkBarCM enabled\n"
        "expect txtRenumPrefixA text N\nexpect txtRenumPrefixN text 0000001\n"
        "expect txtRenumOutname text N0000001.MUS\n"
        "expect txtRenumFileCurrentLen text 7\n"
        "expect cmdRenumRun disabled\n"
        "tab tabRenum 0\nexpect chkRenumBackup hidden\n"
        "tab tabRenum 1\nexpect chkRenumBackup visible\n"
        "click cmdRenumReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(RenumSession, AMissingOrWrongLengthIsToldAndTwoTaken) {
    // The first line leaves the length out, the second gives one that is not accepted; both end at
    // two digits, seen in NEWNAM01. Neither gives a bar-number font, and chkBarCM is disabled in
    // both sessions.
    for (const char* line : {"BarNumberSize=201.0", "PageNumberLength=9"}) {
        project({line});
        auto r = openRenum(
            "expect msgbox \"Assumed 2.\"\nanswer OK\n"
            "expect txtRenumOutname text NEWNAM01.MUS\n"
            "expect chkBarCM disabled\n"
            "click cmdRenumReturn\n");
        EXPECT_EQ(r.status, 0) << line << "\n" << r.transcript;
    }
}

TEST_F(RenumSession, FileRenamingWithItsRefusals) {
    for (const char* f : {"MUS/A01.MUS", "MUS/A02.MUS", "MUS/A03.MUS"}) folder.write(f, music);
    // Stands in the way of the third new name, and in lower case, so the conflict has to be found
    // without regard to case. The second run still counts three files renamed, so the refused run
    // left the selection as it was.
    folder.write("MUS/newnam03.mus", "other");
    select({"C:\\MUS\\A01.MUS", "C:\\MUS\\A02.MUS", "C:\\MUS\\A03.MUS"});
    // The prefix typed as " b " is trimmed and put in upper case, which gives B01.MUS. The second
    // run asks its question again, hence the bare answer before the count.
    auto r = openRenum(
        "tab tabRenum 0\n"
        "click cmdRenumRun\nexpect msgbox \"Are you sure to rename 3 files?\"\nanswer OK\n"
        "expect msgbox \"Renaming will cause a conflict because the name C:\\MUS\\NEWNAM03.MUS already exists.\"\n"
        "answer OK\n"
        "click txtRenumPrefixA\nanswer \" b \"\n"
        "expect txtRenumOutname text B01.MUS\n"
        "click cmdRenumRun\nanswer OK\n"
        "expect msgbox \"Number of files renamed/renumbered: 3\"\nanswer OK\n"
        "expect cmdRenumView tooltip \"Names file NAMES.KIV has 3 filenames, the first: C:\\MUS\\B01.MUS\"\n"
        "click cmdRenumReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    for (const char* f : {"MUS/B01.MUS", "MUS/B02.MUS", "MUS/B03.MUS"}) EXPECT_EQ(folder.read(f), music) << f;
    EXPECT_FALSE(folder.exists("MUS/A01.MUS"));
    EXPECT_EQ(folder.read("MUS/newnam03.mus"), "other");
    // The names file follows the renaming: it lists the new names in the order of the selection.
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"),
              testkit::crlf({"C:\\MUS\\B01.MUS 1", "C:\\MUS\\B02.MUS 1", "C:\\MUS\\B03.MUS 1"}));
}

TEST_F(RenumSession, PageNumbersFromTheNamesWithTheReport) {
    folder.write("MUS/PAGE07.MUS", music);
    folder.write("MUS/PAGE12.MUS", music);
    select({"C:\\MUS\\PAGE07.MUS", "C:\\MUS\\PAGE12.MUS"});
    auto r = openRenum("uncheck chkRenumBackup\ntab tabRenum 1\nclick cmdRenumRun\nclick cmdRenumReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Each file holds one old page number, so two are removed and two made. The digits 07 are
    // reported as 7.
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "KIV Renumber run 12-21-2026 10:00:00", " ", "File", "----", "C:\\MUS\\PAGE07.MUS",
                          "     page number generated: 7", "C:\\MUS\\PAGE12.MUS", "     page number generated: 12", " ",
                          "Total number of page numbers removed . . . 2",
                          "Total number of page numbers generated . . 2", " ", "Number of files processed: 2"}));
    music::ItemTable t = tableOf("C:\\MUS\\PAGE07.MUS");
    ASSERT_EQ(t.count(), 6);  // the old page number gone, the new one last
    // 7 is odd and has one digit, so the house style puts it at 197; it goes to staff 5, the
    // higher of the two staves with a staff item.
    EXPECT_EQ(t.row(6).par[5], 7);
    EXPECT_EQ(t.row(6).par[3], 197);
    EXPECT_EQ(t.row(6).par[2], 5);
    // The unchecked backup box has reached the shared bar-number state, although this run changed
    // page numbers.
    EXPECT_EQ(holder.bars.backupSwitch, "OFF");
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.PRN"));
}

TEST_F(RenumSession, BarNumbersRemovedOrHandedToTheBarPanel) {
    folder.write("MUS/A.MUS", music);
    select({"C:\\MUS\\A.MUS"});
    // The same button does two things on this tab: with "none" chosen it removes the bar numbers
    // from the files, with "every" it opens frmBar with the options. The start value 1000 is
    // refused with a message, while 0 is taken as valid.
    auto r = openRenum(
        "tab tabRenum 2\nclick optRenumBarNone\n"
        "expect txtRenumBarStart hidden\nexpect chkBarCountDashed disabled\n"
        "click cmdRenumRun\n"
        "click optRenumBarEvery\nexpect txtRenumBarEvery enabled\n"
        "click txtRenumBarStart\nanswer \"1000\"\nexpect msgbox \"Input exceeding 999 discarded.\"\nanswer OK\n"
        "click txtRenumBarStart\nanswer \"0\"\n"
        "click txtRenumBarVertDispl\nanswer \"b\"\n"
        "click cmdRenumRun\n"
        "expect frmBar shown\n"
        "menu mnuBarReturn\n"
        "expect frmRenum shown\n"
        "click cmdRenumReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // The total is 1 because the page number in the file differs in font and size from the
    // bar-number options.
    EXPECT_EQ(seen().at(6), "Total number of bar numbers removed . . . 1");
    EXPECT_TRUE(folder.exists("MUS/A.BKU"));
    EXPECT_EQ(holder.bars.options.option, 2);
    EXPECT_EQ(holder.bars.options.start, 0);
    EXPECT_EQ(holder.bars.options.vertDispl, bars::kBetweenPianoStaves);
    EXPECT_EQ(holder.bars.backupSwitch, "ON");
}

TEST_F(RenumSession, StavesAndParts) {
    folder.write("MUS/A.MUS", music);
    select({"C:\\MUS\\A.MUS"});
    // The panel opens on the staff tab, so the script needs no tab step. The parts are numbered
    // after the staves, on the file the first run wrote.
    auto r = openRenum("uncheck chkRenumBackup\nclick cmdRenumRun\nclick cmdRenumberParts\nclick cmdRenumReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    music::ItemTable t = tableOf("C:\\MUS\\A.MUS");
    ASSERT_EQ(t.count(), 5);  // the clef of staff 9 is gone
    // Staves 2 and 5 become 1 and 2, the distance 12 of the first becomes 0, and the item of code
    // 1 moves with its staff from 5 to 2.
    EXPECT_EQ(t.row(1).par[2], 1);
    EXPECT_EQ(t.row(1).par[4], 0);
    EXPECT_EQ(t.row(2).par[2], 2);
    EXPECT_EQ(t.row(3).par[2], 2);
    EXPECT_EQ(t.row(1).par[9], 2);  // parts: from the last staff item up
    EXPECT_EQ(t.row(2).par[9], 1);
}

}  // namespace
}  // namespace kiv::maintenance
