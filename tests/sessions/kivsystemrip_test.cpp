// The system mover KIVSYSTEMRIP.EXE: started by the switchboard with its caller
// token, it shows the systems of the selected pages, moves them on the user's
// requests and writes the new pages; the recorder stands in for the selector
// and Notepad.
#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "common/strings.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace kiv {
namespace {

using music::MusicFileBuilder;

// Three systems of one staff each.
std::string threeSystems() {
    // P2 and P9 of each staff item carry the same number here, and each staff has one note, so a
    // moved system can be recognised by its note. No barline joins the staves, which makes each
    // one a system of its own.
    MusicFileBuilder b;
    for (int s = 1; s <= 3; ++s) b.item({8, float(s), 0, 0, 0, 0, 0, 0, float(s)}).item({1, float(s), 50, 4});
    // Creator 42 and a metric trailer differ from the 7 and 0 of twoSystems(), so a test can tell
    // which input an output page's trailer came from.
    return b.trailer(42, 1.0f).bytes();
}
// A piano system on staves 1 and 2, a system of one staff above it.
std::string twoSystems() {
    MusicFileBuilder b;
    for (int s = 1; s <= 3; ++s) b.item({8, float(s), 0, 0, 0, 0, 0, 0, float(10 + s)});
    // The barline's P4 of 2 joins staves 1 and 2, leaving staff 3 as a separate system. The code
    // 10 item has 14 in P6, the PageNumberSize that SetUp() writes, which marks it as the page
    // number to be dropped on output.
    b.item({14, 1, 100, 2}).item({1, 2, 60, 3}).item({10, 1, 100, 0, 0, 14, 2});
    return b.trailer(7, 0).bytes();
}

// P4 of the first barline on staff 1, in file order; false when there is none.
bool setFirstBarlineSpan(std::string& page, float span) {
    // Goes through memcpy because the floats start at offset 2 and so are not aligned for a direct
    // read.
    auto word = [&](std::size_t at) {
        float v;
        std::memcpy(&v, page.data() + at, 4);
        return v;
    };
    // Skips the two leading bytes, then walks records made of a float count followed by that many
    // float parameters. The condition keeps the read of the count itself inside the page.
    for (std::size_t at = 2; at + 4 <= page.size();) {
        auto count = static_cast<std::size_t>(word(at));
        // A record that would run past the end stops the search before any of its parameters are
        // read.
        if (at + 4 * (count + 1) > page.size()) return false;
        // With at least four parameters, P4 at offset 16 lies inside the record: 4 * (4 + 1) = 20
        // bytes. The count is tested first so that P1 and P2 are not read from a shorter record.
        if (count >= 4 && word(at + 4) == 14 && word(at + 8) == 1) {
            std::memcpy(page.data() + at + 16, &span, 4);
            return true;
        }
        // The count word itself is included, so even a count of 0 advances by 4 bytes and the loop
        // ends.
        at += 4 * (count + 1);
    }
    return false;
}

// The whole command text must equal this apart from letter case; OnlyTheSwitchboardStartsIt shows
// that one trailing space is enough for a refusal.
constexpr const char* kToken = "CALLER=KIVSYSTEMMOVER";

// Each test gets a fresh folder with two input pages of 3 and 2 systems. Tests that need other
// input overwrite these files before they call run(), since the program reads them at its start.
class KivSystemRip : public ::testing::Test {
protected:
    void SetUp() override {
        folder().write("KIV/KIVPROJ.PRO",
                       "* options\r\nMusDirectory=C:\\MUS\r\nPreferedSuffix=mus\r\n"
                       "PageNumberSize=14\r\n");
        folder().write("MUS/P1.MUS", threeSystems());
        folder().write("MUS/P2.MUS", twoSystems());
        // P2 is listed before P1 with a comment line between them, yet the sessions expect P1 as
        // the first page and a count of 2. The selection is therefore ordered by name and comment
        // lines are not counted.
        folder().write("KIV/NAMES.KIV", "C:\\MUS\\P2.MUS 1\r\n* a comment\r\nC:\\MUS\\P1.MUS 1\r\n");
    }
    testkit::ProgramFolder& folder() { return runner.folder(); }
    // The caller token is the default command, so only the tests about the token itself pass one.
    testkit::SessionResult run(const std::string& script, const std::string& command = kToken) {
        return runner.run("KIVSYSTEMRIP.EXE", command, script);
    }
    // The staff numbers of the staff items of an output page, and its other items' codes and staves.
    std::vector<std::pair<int, int>> page(const std::string& name) {
        // Reads the page back with the music reader instead of comparing bytes, so the tests
        // depend on the items and their order and not on the exact file layout.
        music::MusicReader reader(music::switchboardMusic().reader);
        music::ItemTable table(2000);
        music::loadMusFile(reader, "C:\\MUS\\" + name, table);
        // Kept in members because the return value holds only the items. They describe the page
        // read last, so a check of them must come before the next page() call.
        creator = reader.trailer().creator;
        metric = reader.trailer().metric();
        std::vector<std::pair<int, int>> items;
        // par counts from 1 like the P numbers, so each pair is P1, the item code, and P2, the
        // staff.
        for (const auto& i : table.rows()) items.push_back({int(i.par[1]), int(i.par[2])});
        return items;
    }
    testkit::SessionRunner runner;
    // Must stay declared after runner: members are constructed in declaration order and this one
    // takes the runner's folder.
    testkit::Recorder recorder{runner.folder()};
    std::uint32_t creator = 0;
    bool metric = false;
};

// Page 1 gives its bottom system to page 2, going from 3 and 2 systems to 2 and 3. cmdUp(2)
// changes nothing, as there is no page 3 to take from. cmdDn(2) then moves the two-staff piano
// system, the bottom one of P2, and because page 2 is the last page the program first asks whether
// to add one.
TEST_F(KivSystemRip, PairMovesAndANewPageAreWrittenOnConfirm) {
    auto r =
        run("expect txtFirstFileName text C:\\MUS\\P1.MUS\n"
            "expect lblInputFiles caption 2\n"
            "expect lblLastOutputFile caption AUTO0002.MUS\n"
            "expect txtPageNrSize text 14\n"
            "expect SSTab1 tab 1\n"
            "expect txtAllPages text 3\n"
            "expect txtPageSystems(1) text 3\n"
            "expect txtPageSystems(2) text 2\n"
            "expect lblStaves(2) caption \"Staves:   3\"\n"
            "expect lblPage(2) tag 2\n"
            "expect cmdNearRight disabled\n"
            "click cmdDn(1)\n"
            "expect txtPageSystems(1) text 2\n"
            "expect txtPageSystems(2) text 3\n"
            "click cmdUp(2)\n"
            "expect txtPageSystems(2) text 3\n"
            "click cmdDn(2)\n"
            "expect msgbox \"This page 2 is the rightmost of a file selection.<CR><LF>Number of staves to be moved "
            "to a new page: 2.<CR><LF>Do you want to add a page?\"\n"
            "answer Yes\n"
            "expect lblOutputFiles caption 3\n"
            "expect lblLastOutputFile caption AUTO0003.MUS\n"
            "click cmdConfirm\n");
    // Stops the test here when the session failed, since the output pages read below might not
    // exist.
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.status, 0);
    using Items = std::vector<std::pair<int, int>>;
    // Staves 2 and 3 of P1 stay on the page and are renumbered 1 and 2 to close the gap left by
    // staff 1.
    EXPECT_EQ(page("AUTO0001.MUS"), (Items{{8, 1}, {1, 1}, {8, 2}, {1, 2}}));
    EXPECT_EQ(creator, 42u) << "every page has the first input's trailer";
    EXPECT_TRUE(metric);
    EXPECT_EQ(page("AUTO0002.MUS"), (Items{{8, 1}, {8, 2}, {1, 2}})) << "P2's staff 3 under P1's staff 3";
    // Items keep the order they had in P2, with the barline on staff 1 after the staff item of
    // staff 2; they are not sorted by staff.
    EXPECT_EQ(page("AUTO0003.MUS"), (Items{{8, 1}, {8, 2}, {14, 1}, {1, 2}})) << "the page number is left out";
    // The moves go to the new AUTO pages only, and the input is left byte for byte as it was.
    EXPECT_EQ(folder().read("MUS/P2.MUS"), twoSystems());
}

// Asking for 1 system on all pages spreads the 3 + 2 = 5 systems over five pages, and the last one
// cannot be changed. Giving page 1 two systems then pulls the rest forward as 2, 1, 1, 1. The
// refused "x" leaves the layout as it was.
TEST_F(KivSystemRip, GroupMovesByTheBoxesAndAllPagesAtOnceThenCancelWritesNothing) {
    // The bottom box of page 1: the third of its column, in the picture below the rule.
    auto r =
        run("tab SSTab1 Group\n"
            "expect txtPageSystems(2) disabled\n"
            "expect cmdUp(2) hidden\n"
            "mousedown picSystems left 400 1550\n"
            "expect txtPageSystems(1) text 2\n"
            "expect lblStaves(2) caption \"Staves:   4\"\n"
            "click txtAllPages\n"
            "answer \"x\"\n"
            "expect msgbox \"Input not numeric. No change made.\"\n"
            "answer OK\n"
            "click txtAllPages\n"
            "answer \"1\"\n"
            "expect txtAllPages text 1\n"
            "expect lblOutputFiles caption 5\n"
            "expect txtPageSystems(5) disabled\n"
            "click txtPageSystems(1)\n"
            "answer \"2\"\n"
            "expect txtPageSystems(1) text 2\n"
            "expect txtPageSystems(4) text 1\n"
            "click cmdCancel\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(folder().exists("MUS/AUTO0001.MUS"));
}

// An empty command and a token with a trailing space are both refused, while the same token in
// lower case starts the program normally.
TEST_F(KivSystemRip, OnlyTheSwitchboardStartsIt) {
    auto r = run("expect msgbox \"KivSystemRip can only be called from KIV\"\nanswer OK\n", "");
    ASSERT_TRUE(r.passed()) << r.transcript;
    r = run("expect msgbox \"KivSystemRip can only be called from KIV\"\nanswer OK\n", std::string(kToken) + " ");
    ASSERT_TRUE(r.passed()) << r.transcript;
    r = run("expect txtPageSystems(1) text 3\nclick cmdCancel\n", "caller=kivsystemmover");
    ASSERT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivSystemRip, ABadlyNumberedPageEndsItAndErasesTheNamesFile) {
    // Staves 1 and 3 without a 2 make the hole that the message names. P1 is still in order, so
    // one bad page is enough to end the program.
    folder().write("MUS/P2.MUS", MusicFileBuilder().item({8, 1}).item({8, 3}).trailer().bytes());
    auto r =
        run("expect msgbox \"Hole(s) in staff numbering in file C:\\MUS\\P2.MUS<CR><LF>Missing staff(staves) "
            "(hole(s)): 2<CR><LF>Fix this page and retry.<CR><LF>To allow a proper shutdown of the program, the "
            "file NAMES.KIV is erased so you will have to reselect input file(s).\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(folder().exists("KIV/NAMES.KIV"));
}

// A NaN compares false with both 1 and 32, so a check written as "below 1 or above 32" would let
// it through. The valid staff 1 before it shows that the program looks beyond the first staff
// item.
TEST_F(KivSystemRip, AStaffNumberThatIsNotANumberIsRefusedAsOneOutOfRange) {
    std::string page = MusicFileBuilder()
                           .item({8, 1, 0, 0, 0, 0, 0, 0, 2})
                           .item({8, std::numeric_limits<float>::quiet_NaN()})
                           .trailer()
                           .bytes();
    // Confirms that the builder stored the quiet NaN unchanged, as the little-endian bytes of
    // 0x7FC00000. The explicit length 4 is needed because the text begins with zero bytes and
    // would otherwise end at once.
    ASSERT_NE(page.find(std::string("\x00\x00\xC0\x7F", 4)), std::string::npos);
    folder().write("MUS/P2.MUS", page);
    auto r =
        run("expect msgbox \"Staff number 1.#QNAN in file C:\\MUS\\P2.MUS is outside 1 to 32.<CR><LF>To allow a "
            "proper shutdown of the program, the file NAMES.KIV is erased so you will have to reselect input "
            "file(s) after fixing the input.\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(folder().exists("KIV/NAMES.KIV"));
    // Only NAMES.KIV is erased; both input pages must survive the refusal.
    EXPECT_EQ(folder().read("MUS/P2.MUS"), page);
    EXPECT_EQ(folder().read("MUS/P1.MUS"), threeSystems());
}

TEST_F(KivSystemRip, ABarlineSpanningTwoThousandMillionStavesSpansTheStavesThereAre) {
    // chopin2801.mus: five systems of four staves; the first barline on staff 1 made to span 2e9.
    std::string page = testkit::scoreFixture("chopin2801.mus");
    // Without such a barline the page would be an ordinary one and the session below would prove
    // nothing about large spans.
    ASSERT_TRUE(setFirstBarlineSpan(page, 2e9f));
    folder().write("MUS/CHOPIN.MUS", page);
    // The chopin page becomes the only input. Its 5 * 4 = 20 staves are all joined by the large
    // span, hence one system with 20 staves.
    folder().write("KIV/NAMES.KIV", "C:\\MUS\\CHOPIN.MUS 1\r\n");
    auto r =
        run("expect txtPageSystems(1) text 1\n"
            "expect lblStaves(1) caption \"Staves:   20\"\n"
            "click cmdCancel\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("MUS/CHOPIN.MUS"), page);
    EXPECT_FALSE(folder().exists("MUS/AUTO0001.MUS"));
}

TEST_F(KivSystemRip, TheSelectionComesFromTheSelectorAndAnAutoFileIsRefused) {
    // An empty names file lets the program start without pages: View is disabled and Confirm has
    // nothing to write.
    folder().write("KIV/NAMES.KIV", "");
    // The real selector is removed first so that the recorder can take its name. When started, the
    // recorder writes a names file with P1, as if the user had selected it.
    runner.remove("KIVNAMES.EXE");
    recorder.install("KIVNAMES.EXE");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\P1.MUS 1");
    recorder.install("NOTEPAD.EXE");
    auto r =
        run("expect cmdView disabled\n"
            "click cmdConfirm\n"
            "expect msgbox \"There are no pages to be output\"\n"
            "answer OK\n"
            "click cmdSelect\n"
            "expect txtPageSystems(1) text 3\n"
            "click cmdView\n"
            "click cmdCancel\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    auto runs = recorder.runs();
    // Also guards the indexing below. The runs come in the order of the clicks, the selector first
    // and Notepad second.
    ASSERT_EQ(runs.size(), 2u);
    // The folder and suffix come from KIVPROJ.PRO, with the suffix "mus" passed on in upper case.
    EXPECT_EQ(runs[0].commandText, " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_EQ(upperCase(runs[1].program), "NOTEPAD.EXE");
    EXPECT_EQ(runs[1].commandText, " C:\\KIV\\NAMES.KIV");

    folder().write("MUS/AUTO0001.MUS", threeSystems());
    // An input named like an output page is refused at the start. Unlike the staff number errors,
    // this one leaves NAMES.KIV in place and asks the user to erase it.
    folder().write("KIV/NAMES.KIV", "C:\\MUS\\AUTO0001.MUS 1\r\n");
    r =
        run("expect msgbox \"The first selected file has 'AUTO' which is not allowed.<CR><LF>Erase NAMES.KIV and "
            "restart the program.\"\nanswer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(folder().exists("KIV/NAMES.KIV"));
}

TEST_F(KivSystemRip, ViewWithoutANamesFileEndsIt) {
    // Notepad, shown by the developers' trace, takes the names file away.
    folder().write("KIV/KIVXREF5.ASM", "");
    recorder.install("NOTEPAD.EXE");
    // Runs when the trace opens Notepad, so the names file is still there at the start and gone by
    // the time View is clicked. The two clicks must stay in this order.
    recorder.effect("NOTEPAD.EXE", "delete|C:\\KIV\\NAMES.KIV");
    auto r =
        run("click cmdTrace\n"
            "click cmdView\n"
            "expect msgbox \"NAMES.KIV creation failed. Programming error. Hit OK to abort\"\n"
            "answer OK\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivSystemRip, DevelopersCanTraceTheTable) {
    recorder.install("NOTEPAD.EXE");
    // Without the marker file the trace button is hidden. This session starts no program, which is
    // why a single run is expected after the second one.
    auto r = run("expect cmdTrace hidden\nclick cmdCancel\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    folder().write("KIV/KIVXREF5.ASM", "");
    r = run("click cmdDn(1)\nclick cmdTrace\nclick cmdCancel\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\KivSystemRip.txt");
    std::string trace = folder().read("KIV/KivSystemRip.txt");
    // The staff pairs read old number, then new number. After staff 1 has left page 1, the top
    // system goes from staff 3 to staff 2.
    EXPECT_TRUE(trace.starts_with(" 1            C:\\MUS\\P1.MUS  1             1            03(3),        02(3),\r\n"))
        << trace;
    // The moved system is now on page 2, where its staff 1 becomes staff 4, above the three staves
    // of P2.
    EXPECT_NE(trace.find(" 3            C:\\MUS\\P1.MUS  2             1            01(1),        04(1),\r\n"),
              std::string::npos)
        << trace;
}

// Runs both programs in one session: the script enters the mover after the button click and
// returns to the switchboard when the mover has ended. Confirming without a move still writes one
// output page for each of the two inputs.
TEST_F(KivSystemRip, TheSwitchboardStartsItFromItsButton) {
    runner.setPlatformSettings("[System]\nComputerName=STUDIO\n");
    folder().write("KIV/KIVCNTRL.INI",
                   "[KivVariables]\r\nTimesExecuted=1\r\nLastVersionExecuted=v7.0.0.122\r\n"
                   "[UserSettings]\r\nMaxLogRecords=1000\r\nBypassLibTest1=True\r\n");
    folder().write("KIV/KIVCNTRL.HLP", "help");
    runner.install(KIV_RECORDER_PATH, "KIVSKORE.EXE");
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "tab tabLogo 1\n"
                        "click cmdKivSystemRip\n"
                        "start KIVSYSTEMRIP.EXE\n"
                        "expect txtPageSystems(2) text 2\n"
                        "click cmdConfirm\n"
                        "end KIVSYSTEMRIP.EXE\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    // Ties the token that the other tests pass by hand to the one the switchboard really sends,
    // together with the folder it starts the program in.
    EXPECT_NE(r.transcript.find("start KIVSYSTEMRIP.EXE \"CALLER=KIVSYSTEMMOVER\" in C:\\KIV"), std::string::npos)
        << r.transcript;
    EXPECT_TRUE(folder().exists("MUS/AUTO0001.MUS"));
    EXPECT_TRUE(folder().exists("MUS/AUTO0002.MUS"));
}

}  // namespace
}  // namespace kiv
