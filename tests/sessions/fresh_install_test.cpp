// The program folder as the build leaves it, started by a new user: nothing is
// replaced by a stand-in, no settings file is there yet. KIV.EXE finds every
// support program and its help file, the first-use wizard runs, and the
// launcher shows.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// The steps of a first start that declines every outside program, up to the launcher.
const char* kFirstStart =
    "start KIV.EXE\n"
    "answer OK\n"
    "answer OK\n"
    "expect msgbox \"Setting up KIV for first use.\"\n"
    "answer Cancel\nanswer Cancel\nanswer Cancel\nanswer Cancel\nanswer Cancel\n"
    "answer OK\n"
    "expect frmLogo shown\n";

// Help from a panel on a fresh program folder, with the program map that
// ./run.sh writes: the suite's help file opens in the host's editor (a
// stand-in mousepad here), and the switchboard goes on when it is closed.
TEST(FreshInstall, HelpOpensTheSuitesHelpFileWithTheMapOfRunSh) {
    namespace fs = std::filesystem;
    testkit::SessionRunner runner;
    fs::path bin = runner.folder().root() / "bin", map = runner.folder().root() / "map.ini";
    fs::create_directories(bin);
    std::ofstream(bin / "mousepad") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> \""
                                    << (bin / "opened").string() << "\"\n";
    fs::permissions(bin / "mousepad", fs::perms::owner_all);
    fs::path host = fs::path(KIV_DIST_DIR).parent_path() / "host";
    std::string command = "'" KIV_SOURCE_DIR "/scripts/program-map.sh' '" + map.string() + "' '" +
                          (host / "kiv-host-editor").string() + "' '" + (host / "kiv-host-help").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    runner.setPlatformSettings(testkit::hostBytes(map));
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    auto r = runner.run("KIV.EXE", "",
                        std::string(kFirstStart) +
                            "tab tabLogo 1\n"
                            "click cmdValid\n"
                            "expect frmValid shown\n"
                            "click cmdValidHelp\n"
                            "expect frmValid shown\n"
                            "click cmdValidateReturn\n"
                            "expect frmLogo shown\n"
                            "close frmLogo\n"
                            "end KIV.EXE\n");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(testkit::hostBytes(bin / "opened"),
              "--disable-server\n" + (runner.folder().programFolder() / "KIVCNTRL.HLP").string() + "\n")
        << r.transcript;
}

}  // namespace
}  // namespace kiv
