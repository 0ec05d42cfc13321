// The listing panel in scripted sessions: the opening, a run in both number
// forms with the report and the listings written beside the inputs, two inputs
// that share a listing name, a broken file, and an input with the suffix .PMX.
#include "control/maintenance/pmx_panel.h"

#include "control/maintenance/maintenance_test_support.h"

#include "common/music/music_file_builder.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kiv::maintenance {
namespace {

using music::MusicFileBuilder;

class PmxPanelTest : public testkit::MaintenancePanelTest<PmxPanel> {
protected:
    PmxPanelTest() {
        folder.write("MUS/A.MUS",
                     MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).textItem({16, 1, 2, 3}, "_00Hi").trailer(7).bytes());
        folder.write("MUS/A.1.MUS", MusicFileBuilder().item({1, 1}).trailer().bytes());
        folder.write("MUS/B.MUS", MusicFileBuilder().item({14, 2, 3}).item({0, 1}).trailer().bytes());
    }
};

TEST_F(PmxPanelTest, OpeningChoosesCondensed) {
    select({"C:\\MUS\\A.MUS"});
    folder.write("KIV/KIVCNTRL.HLP", "help");
    auto r = open(
        "expect frmPmx caption \"KIV - PMX\"\n"
        "expect optPMXformatCondensed value 1\n"
        "expect chkPMXcomment value 0\n"
        "expect cmdPMXhelp enabled\n"
        "expect cmdPMXviewEditNames enabled\n"
        "expect cmdPMXviewEditNames tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\A.MUS\"\n"
        "click cmdPmxReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(PmxPanelTest, RunWritesTheListingsAndTheReport) {
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\A.1.MUS", "C:\\MUS\\B.MUS"});
    auto r = open(
        "expect cmdPMXhelp disabled\n"
        "check chkPMXreport\n"
        "click cmdPmxRun\n"
        "expect msgbox \"The listing C:\\MUS\\A.PMX was already written in this run for C:\\MUS\\A.MUS.\"\n"
        "answer OK\n"
        "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\nanswer OK\n"
        "expect cmdPmxReturn caption Return\n"
        "expect cmdPmxRun enabled\n"
        "click optPMXformatTab\n"
        "check chkPMXcomment\n"
        "uncheck chkPMXreport\n"
        "click cmdPmxRun\n"
        // Changed during the run: the run keeps the choices it started with.
        "during uncheck chkPMXcomment\n"
        "during click optPMXformatCondensed\n"
        "answer OK\nanswer OK\n"
        "click cmdPmxReturn\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "PMX File creation 12-21-2026 10:00:00",
                          " ",
                          "Input Path     Output Path",
                          "-------------  -----------",
                          "C:\\MUS\\A.MUS   C:\\MUS\\A.PMX",
                          "C:\\MUS\\A.1.MUS C:\\MUS\\A.PMX (not written: already the listing of C:\\MUS\\A.MUS)",
                          "C:\\MUS\\B.MUS   C:\\MUS\\B.PMX",
                          " ",
                          "Number of files processed: 3",
                      }));
    // The second run, tabular with comments; the report was not shown and is gone.
    EXPECT_EQ(folder.read("MUS/A.PMX"),
              testkit::crlf({"* Input file is C:\\MUS\\A.MUS", "* WordCount is 29",
                             "* Item 1, Number of parameters is 6", " 8  1  0000.0000  0000.0000  0000.0000  0005.0000",
                             "* Item 2, Number of parameters is 15", "t   1  0002.0000  0003.0000", "_00Hi   ",
                             "* Trailer length 6, Version/licence= 7 ", "* Inches/metrics=(Inches) 0"}));
    EXPECT_EQ(folder.read("MUS/B.PMX"), testkit::crlf({"* Input file is C:\\MUS\\B.MUS", "* WordCount is 13",
                                                       "* Item 1, Number of parameters is 3", "14  2  0003.0000",
                                                       "* Item 2, Number of parameters is 2"}));
    EXPECT_FALSE(folder.exists("KIV/KIVPMX.PRN"));
    EXPECT_EQ(recorder.runs().size(), 1u);
}

// The run bar shows i x 100 / n after file i of n, rounded, a half to the even
// neighbour; a broken file's box shows what the files before it reached.
TEST_F(PmxPanelTest, TheRunBarRoundsItsShare) {
    struct Case {
        int files;
        std::vector<std::pair<int, int>> brokenShowing;  // the broken file, the run bar at its box
    };
    for (const Case& c : std::vector<Case>{
             {8, {{2, 12}, {4, 38}, {8, 88}}},  // after 1, 3 and 7 of 8: 12.5, 37.5, 87.5
             {3, {{3, 67}}},                    // after 2 of 3: 66.7
         }) {
        std::vector<std::string> names;
        std::string script = "click cmdPmxRun\n";
        for (int i = 1; i <= c.files; ++i) {
            std::string name = "P" + std::to_string(i) + ".MUS";
            names.push_back("C:\\MUS\\" + name);
            bool broken = std::any_of(c.brokenShowing.begin(), c.brokenShowing.end(),
                                      [i](const std::pair<int, int>& b) { return b.first == i; });
            folder.write("MUS/" + name, folder.read(broken ? "MUS/B.MUS" : "MUS/A.MUS"));
        }
        for (const auto& [file, value] : c.brokenShowing)
            script += "expect panPMXFloodRun value " + std::to_string(value) +
                      "\nexpect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\n"
                      "answer OK\n";
        select(names);
        auto r = open(script + "expect panPMXFloodRun value 0\nclick cmdPmxReturn\n");
        ASSERT_EQ(r.status, 0) << r.transcript;
    }
}

TEST_F(PmxPanelTest, AnInputWithTheListingSuffixEndsTheProgram) {
    folder.write("MUS/X.PMX", "text");
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\X.PMX"});
    auto r = open(
        "click cmdPmxRun\n"
        "expect msgbox \"Input file to create PMX may not have .PMX suffix\"\nanswer OK\n");
    EXPECT_NE(r.transcript.find("end KIV.EXE"), std::string::npos) << r.transcript;
    EXPECT_TRUE(folder.exists("MUS/A.PMX"));
    EXPECT_EQ(folder.read("MUS/X.PMX"), "text");
}

TEST_F(PmxPanelTest, NoListingOrReportIsWrittenOverASelectedFile) {
    const std::string b = folder.read("MUS/B.MUS");
    // C's listing name is a link to B, a file still to be listed.
    folder.write("MUS/C.MUS", folder.read("MUS/A.MUS"));
    std::filesystem::create_symlink(folder.driveC() / "MUS/B.MUS", folder.driveC() / "MUS/C.PMX");
    select({"C:\\MUS\\C.MUS", "C:\\MUS\\B.MUS"});
    auto r = open(
        "click cmdPmxRun\n"
        "expect msgbox \"The output file C:\\MUS\\C.PMX would replace its input C:\\MUS\\B.MUS.<CR><LF>"
        "C:\\MUS\\C.MUS is not listed.\"\nanswer OK\n"
        "expect msgbox \"Structural error in MUS file. Try to recover with KivValid/KivRecover.\"\nanswer OK\n");
    EXPECT_EQ(folder.read("MUS/B.MUS"), b);
    EXPECT_TRUE(folder.exists("MUS/B.PMX")) << r.transcript;

    // The run's report is one of the selection: the program ends before anything is written.
    folder.write("KIV/KIVPMX.PRN", b);
    folder.write("KIV/NAMES.KIV", "C:\\KIV\\..\\KIV\\KIVPMX.PRN 1\r\n");
    r = open(
        "click cmdPmxRun\n"
        "expect msgbox \"The output file C:\\KIV\\KIVPMX.PRN would replace its input "
        "C:\\KIV\\..\\KIV\\KIVPMX.PRN.<CR><LF>Nothing was written.\"\nanswer OK\n");
    EXPECT_NE(r.transcript.find("end KIV.EXE"), std::string::npos) << r.transcript;
    EXPECT_EQ(folder.read("KIV/KIVPMX.PRN"), b);
}

}  // namespace
}  // namespace kiv::maintenance
