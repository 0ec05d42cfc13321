// Files dropped on a tool's Select button: the tool (KIVAD.EXE) hands them to
// the drop handler KIVOLE.EXE, which checks them and writes NAMES.KIV, and the
// tool takes the selection; one script plays the user of both.
#include "common/music/music_file_builder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv {
namespace {
namespace fs = std::filesystem;

// Drives KIVAD.EXE through two scripted drops: a mixed one that must pass through KIVOLE.EXE and
// come back as the selection, and one that the tool must refuse on its own. SetUp lays out the
// settings, three music files of equal content and one text file, so the music files differ in
// name alone. Each test checks that its script ran through, then looks at what the session left:
// the names file or the transcript.
class DropRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so an unbuilt tool
        // gives a skip, not a failure.
        if (!fs::exists(fs::path(KIV_DIST_DIR) / "KIVAD.EXE")) GTEST_SKIP() << "KIVAD.EXE is not built";
        auto& f = runner.folder();
        f.write("KIV/KIVCNTRL.INI",
                "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nPreferenceFilePath=C:\\SCORE\\PREF.SCR\r\n");
        f.write("SCORE/PREF.SCR", "preferences");
        std::string music = music::MusicFileBuilder().item({1, 1, 10, 5, 20}).trailer().bytes();
        f.write("MUS/CHOR005.MUS", music);
        f.write("MUS/CHOPIN.MUS", music);
        f.write("MUS/NOTES.TXT", "not music\r\n");
        f.write("MUS/A,B.MUS", music);
    }
    testkit::SessionRunner runner;
};

TEST_F(DropRoad, TheDropHandlersNamesFileBecomesTheToolsSelection) {
    auto r = runner.run("KIVAD.EXE", "",
                        "drop cmdSelect C:\\MUS\\CHOR005.MUS C:\\MUS\\NOTES.TXT C:\\MUS\\CHOPIN.MUS\n"
                        "start KIVOLE.EXE\n"
                        "expect msgbox \"Selection contains files not of required type MUS: 1\"\n"
                        "answer OK\n"
                        "end KIVOLE.EXE\n"
                        "expect cmdRun enabled\n"
                        "expect cmdView tooltip \"Names file NAMES.KIV has 2 filenames, the first: "
                        "C:\\MUS\\CHOPIN.MUS\"\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Of three dropped files two remain, each ended by " 1". CHOPIN.MUS comes first although it
    // was dropped last, so the names file does not keep the drop order.
    EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), "C:\\MUS\\CHOPIN.MUS 1\r\nC:\\MUS\\CHOR005.MUS 1\r\n");
}

TEST_F(DropRoad, APathWithACommaNeverReachesTheDropHandler) {
    auto r = runner.run("KIVAD.EXE", "",
                        "drop cmdSelect C:\\MUS\\A,B.MUS\n"
                        "expect msgbox \"since it holds a comma\"\n"
                        "answer OK\n"
                        "expect cmdRun disabled\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // A passed script alone would not show that the handler stayed out; the transcript must hold
    // no start of it.
    EXPECT_EQ(r.transcript.find("start KIVOLE.EXE"), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kiv
