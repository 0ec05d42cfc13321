// The program folder as the build leaves it, started by a new user: nothing is
// replaced by a stand-in, no settings file is there yet. KIV.EXE finds every
// support program and its help file, the first-use wizard runs, and the
// launcher shows.
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv {
namespace {

TEST(FreshInstall, TheSwitchboardStartsWithTheWizardAndShowsTheLauncher) {
    testkit::SessionRunner runner;
    for (const char* installed : {"KIV.EXE", "KIVSKORE.EXE", "KIVSCORE.EXE", "KIVNAMES.EXE", "KIVOLE.EXE",
                                  "KIVFOLDR.EXE", "KIVMONIT.EXE", "KIVCNTRL.HLP"})
        EXPECT_TRUE(std::filesystem::exists(runner.folder().programFolder() / installed)) << installed;
    EXPECT_FALSE(runner.folder().exists("KIV/KIVCNTRL.INI"));
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "expect msgbox \"only appear once at program initialization\"\n"
                        "answer OK\n"
                        "expect msgbox \"its own registry file KIVCNTRL.INI\"\n"
                        "answer OK\n"
                        "expect msgbox \"Setting up KIV for first use.\"\n"
                        "answer Cancel\n"  // no SCORE
                        "answer Cancel\n"  // no WinScore
                        "answer Cancel\n"  // no ScoreEngine
                        "answer Cancel\n"  // no AFM folder
                        "answer Cancel\n"  // no outside tools
                        "expect msgbox \"Neither SCORE/SCOR4 nor WinScore was selected.\"\n"
                        "answer OK\n"
                        "expect frmLogo shown\n"
                        "menu mnuScore\n"  // the SCORE runner, from the launcher's menu
                        "start KIVSKORE.EXE\n"
                        "expect frmSkore shown\n"
                        "expect cmdScoreScore disabled\n"
                        "click cmdScoreReturn\n"
                        "end KIVSKORE.EXE\n"
                        "expect frmLogo shown\n"
                        "close frmLogo\n"
                        "end KIV.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.transcript.find("not properly installed"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("show frmLogo \"KIV Switchboard - "), std::string::npos) << r.transcript;
    EXPECT_TRUE(runner.folder().exists("KIV/KIVCNTRL.INI"));
    EXPECT_TRUE(runner.folder().exists("KIV/KIVPROJ.PRO"));
}

}  // namespace
}  // namespace kiv
