// The validation panel in scripted sessions: the opening, a run over a sound
// file, a broken one handed to the recovery program, another program's file
// and a file the user stops at, with the report the viewer was shown; a
// missing recovery program; an empty selection.
#include "control/maintenance/valid_panel.h"

#include "control/maintenance/maintenance_test_support.h"

#include "common/music/music_file_builder.h"
#include "platform/regional.h"

#include <algorithm>
#include <utility>

namespace kiv::maintenance {
namespace {

using music::MusicFileBuilder;

class ValidPanelTest : public testkit::MaintenancePanelTest<ValidPanel> {
protected:
    ValidPanelTest() {
        recorder.install("KIVRECOV.EXE");
        folder.write("MUS/A.MUS",
                     MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({1, 1, 10, 5, 20}).trailer(77).bytes());
        folder.write("MUS/B.MUS", MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({19, 1}).trailer().bytes());
        folder.write("MUS/C.MUS", MusicFileBuilder().item({8, 1}).item({13, 1}).trailer(5).bytes());
        std::string finale = "ENIGMA BINARY FILE" + std::string(14, ' ') + "Finale(R) 2003";
        finale.resize(120, '\0');
        folder.write("MUS/F.MUS", finale);
        for (const char* f : {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS", "C:\\MUS\\F.MUS"})
            platform::setModifiedTime(f, 1766311200);
    }
    // The name, date and size columns of a file's line.
    static std::string head(const std::string& path, const std::string& name, const std::string& size) {
        return padRight(name, 12) + " " +
               EditDateTime(platform::fileRegionalDateTimeText(path), platform::intlValue("sDate"),
                            platform::intlValue("sTime")) +
               padRight(size, 7);
    }
};

TEST_F(ValidPanelTest, OpeningShowsTheSelection) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    auto r = open(
        "expect frmValid caption \"KivValid - MUS file validation and recovery\"\n"
        "expect panValidFileName text C:\\MUS\\A.MUS\n"
        "expect txtValidRange text 32\n"
        "expect cmdValidateRun enabled\n"
        "expect cmdValidateReturn caption Return\n"
        "expect cmdValidateView tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS\"\n"
        "click cmdValidateReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(ValidPanelTest, EmptySelectionLeavesRunDisabled) {
    auto r = open(
        "expect cmdValidateRun disabled\n"
        "expect panValidFileName text \"\"\n"
        "click cmdValidateReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
}

TEST_F(ValidPanelTest, RunReportsEveryFileAndHandsABrokenOneToRecovery) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS", "C:\\MUS\\F.MUS"});
    auto r = open(
        "click cmdValidateRun\n"
        "expect msgbox \"MUS file structure error. Invalid item type: 19\"\nanswer OK\n"
        "expect msgbox \"At least 43% (the first 1 items), and may be more can be recovered from file "
        "C:\\MUS\\B.MUS\"\nanswer OK\n"
        "expect msgbox \"Found an item code 13 in file C:\\MUS\\C.MUS\"\nanswer No\n"
        "expect cmdValidateReturn caption Return\n"
        "expect cmdValidateRun enabled\n"
        "click cmdValidateReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    ASSERT_EQ(recorder.runs().size(), 2u);
    EXPECT_EQ(recorder.runs()[0].program, "KIVRECOV.EXE");
    EXPECT_EQ(recorder.runs()[0].commandText, "C:\\MUS\\B.MUS 1");
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "MUS File validation 12-21-2026 10:00:00",
                          " ",
                          "Filename       Date       Time        Size Itms Path         Creator",
                          "------------ --/--/---- --:--:-----  ----- ---- ------------ -------",
                          head("C:\\MUS\\A.MUS", "A.MUS", "78") + "2     C:\\MUS\\A.MUS 77 ",
                          head("C:\\MUS\\B.MUS", "B.MUS", "66") + "2     C:\\MUS\\B.MUS ",
                          "(Processing discontinued by user)",
                          head("C:\\MUS\\C.MUS", "C.MUS", "50") + "2     C:\\MUS\\C.MUS ",
                          head("C:\\MUS\\F.MUS", "F.MUS", "120") + " ---- C:\\MUS\\F.MUS is a Finale file",
                          std::string(43, ' ') + "----",
                          std::string(42, ' ') + "6    , 4 file(s)",
                      }));
    EXPECT_FALSE(folder.exists("KIV/KIVVALID.PRN"));
}

TEST_F(ValidPanelTest, RecoveryIsOfferedTheItemsReadWhole) {
    // Three items of 7, 6 and 6 words and the trailer: a word count of 25.
    std::string whole =
        MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({1, 1, 10, 5, 20}).item({1, 1, 20, 5, 20}).trailer(77).bytes();
    std::string smallCount = whole;
    smallCount[0] = 7;  // the word count names the first item alone
    smallCount[1] = 0;
    struct Case {
        std::string bytes;
        const char* offer;
        const char* command;
    } cases[] = {
        {whole.substr(0, 2 + 4 * 13), "At least 52% (the first 2 items)", "C:\\MUS\\D.MUS 2"},  // cut after item 2
        {whole.substr(0, 2 + 4 * 15), "At least 52% (the first 2 items)", "C:\\MUS\\D.MUS 2"},  // cut inside item 3
        {smallCount, "At least 100% (the first 1 items)", "C:\\MUS\\D.MUS 1"},
    };
    select({"C:\\MUS\\D.MUS"});
    for (const Case& c : cases) {
        folder.write("MUS/D.MUS", c.bytes);
        std::size_t before = recorder.runs().size();
        auto r = open(
            "click cmdValidateRun\n"
            "expect msgbox \"Attempt to read beyond end of file.\"\nanswer OK\n"
            "expect msgbox \"" +
            std::string(c.offer) +
            "\"\nanswer OK\n"
            "click cmdValidateReturn\n");
        ASSERT_EQ(r.status, 0) << r.transcript;
        ASSERT_GT(recorder.runs().size(), before) << r.transcript;
        EXPECT_EQ(recorder.runs()[before].program, "KIVRECOV.EXE");
        EXPECT_EQ(recorder.runs()[before].commandText, c.command);
    }
}

// A file that goes on far past its word count is checked from its start, told
// as damaged with its recovery offered, and shown with its own size.
TEST_F(ValidPanelTest, ABigFileIsCheckedFromItsStartAndShownWithItsOwnSize) {
    std::string big = MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({1, 1, 10, 5, 20}).trailer(77).bytes();
    big.resize(3000000, '\x55');  // far beyond what a word count can name
    folder.write("MUS/BIG.MUS", big);
    platform::setModifiedTime("C:\\MUS\\BIG.MUS", 1766311200);
    select({"C:\\MUS\\BIG.MUS"});
    auto r = open(
        "click cmdValidateRun\n"
        "expect msgbox \"MUS file structure error. The file goes on beyond the end its word count names: the count "
        "ends after item 2, at byte 78.<CR><LF>File: C:\\MUS\\BIG.MUS\"\nanswer OK\n"
        "expect msgbox \"At least 100% (the first 2 items), and may be more can be recovered from file "
        "C:\\MUS\\BIG.MUS<CR><LF>Attempt recovery?\"\nanswer Cancel\n"
        "click cmdValidateReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    auto lines = seen();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], head("C:\\MUS\\BIG.MUS", "BIG.MUS", "3000000") + "2     C:\\MUS\\BIG.MUS ");
}

// The run bar shows i x 100 / n after file i of n, rounded, a half to the even
// neighbour; the question on a file shows what the files before it reached.
TEST_F(ValidPanelTest, TheRunBarRoundsItsShare) {
    struct Case {
        int files;
        std::vector<std::pair<int, int>> askedShowing;  // the file with code 13, the run bar at its question
    };
    for (const Case& c : std::vector<Case>{
             {8, {{2, 12}, {4, 38}, {8, 88}}},  // after 1, 3 and 7 of 8: 12.5, 37.5, 87.5
             {3, {{3, 67}}},                    // after 2 of 3: 66.7
         }) {
        std::vector<std::string> names;
        std::string script = "click cmdValidateRun\n";
        for (int i = 1; i <= c.files; ++i) {
            std::string name = "P" + std::to_string(i) + ".MUS";
            names.push_back("C:\\MUS\\" + name);
            auto asked = std::find_if(c.askedShowing.begin(), c.askedShowing.end(),
                                      [i](const std::pair<int, int>& a) { return a.first == i; });
            folder.write("MUS/" + name, folder.read(asked != c.askedShowing.end() ? "MUS/C.MUS" : "MUS/A.MUS"));
            if (asked != c.askedShowing.end())
                script += "expect panValidFloodRun value " + std::to_string(asked->second) +
                          "\nexpect msgbox \"Found an item code 13 in file " + names.back() + "\"\nanswer No\n";
        }
        select(names);
        auto r = open(script + "expect panValidFloodRun value 0\nclick cmdValidateReturn\n");
        ASSERT_EQ(r.status, 0) << r.transcript;
    }
}

// Select and View names would change the selection the run reads: they rest while it runs.
TEST_F(ValidPanelTest, TheSelectionCannotChangeWhileARunReadsIt) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\C.MUS", "C:\\MUS\\A.MUS"});
    auto r = open(
        "expect cmdValidateSelect enabled\n"
        "expect msgbox \"These files are named twice in Names file:<CR><LF>C:\\MUS\\A.MUS<CR><LF>  and "
        "C:\\MUS\\A.MUS<CR><LF>Each is processed once.\"\nanswer OK\n"
        "click cmdValidateRun\n"
        "expect cmdValidateSelect disabled\n"
        "expect cmdValidateView disabled\n"
        "expect msgbox \"Found an item code 13 in file C:\\MUS\\C.MUS\"\nanswer Yes\n"
        "expect cmdValidateReturn caption Return\n"
        "expect cmdValidateSelect enabled\n"
        "expect cmdValidateView enabled\n"
        "click cmdValidateReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(seen().size(), 7u + 1u) << "two files' lines";
}

TEST_F(ValidPanelTest, MissingRecoveryProgramIsTold) {
    std::filesystem::remove(folder.programFolder() / "KIVRECOV.EXE");
    select({"C:\\MUS\\B.MUS"});
    auto r = open(
        "click cmdValidateRun\n"
        "answer OK\n"
        "answer OK\n"
        "expect msgbox \"Program C:\\KIV\\KIVRECOV.EXE not located.\"\n"
        "expect msgbox \"C:\\KIV\\KIVRECOV.EXE C:\\MUS\\B.MUS 1\"\nanswer OK\n"
        "click cmdValidateReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(recorder.runs().size(), 1u);  // the viewer only
}

}  // namespace
}  // namespace kiv::maintenance
