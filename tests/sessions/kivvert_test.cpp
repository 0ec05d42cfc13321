// The staff aligner KIVVERT.EXE started by the switchboard with its caller token.
#include "common/music/music_file_builder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// P4 of each staff is the step times the staff number: 100 gives 100, 200 and 300, and 7 gives 7,
// 14 and 21. The rest is the same for any step, so two files made with equal steps are equal byte
// for byte.
std::string staves(float offsetStep) {
    music::MusicFileBuilder b;
    for (float n : {1.0f, 2.0f, 3.0f}) b.item({8, n, 0, offsetStep * n, 1});
    return b.item({1, 1, 10, 5}).trailer().bytes();
}

class KivVert : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
        runner.folder().write("MUS/A.MUS", staves(100));
        runner.folder().write("MUS/B.MUS", staves(7));
        // B is listed first, but the session expects A as the first file, so the order by name
        // decides which file is the model.
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\B.MUS 1\r\nC:\\MUS\\A.MUS 1\r\n");
    }
    testkit::SessionRunner runner;
};

// Run becomes available only through Analyze and is disabled again once it has been used.
TEST_F(KivVert, AnalyzeThenRunAdaptsTheFurtherFilesToTheModel) {
    auto r = runner.run("KIVVERT.EXE", "CALLER=KIVTOOLS",
                        "expect txtFirst text C:\\MUS\\A.MUS\n"
                        "expect fraFirstSelected caption \"First file of 2\"\n"
                        "expect cmdRun disabled\n"
                        "expect fraFirstFileData hidden\n"
                        "click cmdAnalyze\n"
                        "expect fraFirstFileData visible\n"
                        "expect List4 hidden\n"
                        "check chkPassInstrId\n"
                        "expect List4 visible\n"
                        "click cmdRun\n"
                        "expect cmdRun disabled\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The offsets 7, 14 and 21 have become those of A, and nothing else in the file has changed.
    // Had B been taken as the model, both files would hold staves(7).
    EXPECT_EQ(runner.folder().read("MUS/B.MUS"), staves(100));
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), staves(100));
}

// This program expects CALLER=KIVTOOLS, a different token from that of the system mover.
TEST_F(KivVert, WithoutTheTokenItRefuses) {
    auto r = runner.run("KIVVERT.EXE", "",
                        "expect msgbox \"KivVert can only be executed when called by KIV\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
