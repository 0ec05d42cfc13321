// The road of one request, end to end: the switchboard starts the stem-length
// tool, the tool starts the selector, the user picks two music files, the tool
// adjusts them, and the user returns to the switchboard, which stands where it
// stood. Runs once KIV.EXE, KIVNAMES.EXE and the other support programs that
// the switchboard's start wants are in the program folder.
#include "tests/testkit/adjusted_stems.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv {
namespace {

using testkit::musicFixture;
namespace fs = std::filesystem;

// The lines where a form of that name is shown.
std::vector<std::string> showLines(const std::vector<std::string>& lines, const std::string& form) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind("show " + form + " ", 0) == 0) out.push_back(line);
    return out;
}

// "show FORM "caption" at X,Y size WxH" -> "X,Y".
std::string placeOf(const std::string& showLine) {
    auto at = showLine.rfind(" at ");
    auto size = showLine.rfind(" size ");
    return at == std::string::npos || size == std::string::npos ? "" : showLine.substr(at + 4, size - at - 4);
}

TEST(Road, StemLengthsOfASelectionFromTheSwitchboardAndBack) {
    const fs::path dist = KIV_DIST_DIR;
    for (const char* program : {"KIV.EXE", "KIVNAMES.EXE", "KIVSCORE.EXE", "KIVOLE.EXE"})
        if (!fs::exists(dist / program)) GTEST_SKIP() << program << " is not built yet";

    testkit::SessionRunner runner;
    runner.folder().write("KIV/KIVCNTRL.INI",
                          "[KivVariables]\r\nTimesExecuted=1\r\nLastVersionExecuted=v7.0.0.122\r\n"
                          "[UserSettings]\r\nMaxLogRecords=1000\r\nBypassLibTest1=True\r\nlibPath=C:\\SCORE\r\n"
                          "NotepadPath=NOTEPAD.EXE\r\nPreferenceFilePath=C:\\SCORE\\PREF.SCR\r\n");
    runner.folder().write("SCORE/PREF.SCR", "preferences");
    // The batch printer is not part of this road; the recorder stands in for it.
    runner.install(KIV_RECORDER_PATH, "KIVSKORE.EXE");
    runner.folder().write("KIV/KIVCNTRL.HLP", "help");  // the switchboard's start wants its help file
    runner.folder().write("KIV/KIVAD5.EXE", "x");       // the switchboard enables KivAd when both files are there
    runner.folder().write("MUS/CHOR005.MUS", musicFixture("chor005"));
    runner.folder().write("MUS/CHOPIN.MUS", musicFixture("chopin2801"));

    // The switchboard's KivAd button, and the selector's multiple-file button and
    // dialog; the selector writes the names sorted by file name.
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "click cmdKivAd\n"
                        "start KIVAD.EXE\n"
                        "click cmdSelect\n"
                        "start KIVNAMES.EXE\n"
                        "click Command4\n"
                        "choose files C:\\MUS\\CHOR005.MUS C:\\MUS\\CHOPIN.MUS\n"
                        "end KIVNAMES.EXE\n"
                        "click cmdRun\n"
                        "expect msgbox \"Processed 2 files from C:\\MUS\\CHOPIN.MUS  to  C:\\MUS\\CHOR005.MUS\"\n"
                        "answer OK\n"
                        "click cmdReturn\n"
                        "end KIVAD.EXE\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    ASSERT_TRUE(r.passed()) << r.transcript;

    // The switchboard's panel is the first form the session shows.
    auto lines = r.lines();
    auto first =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("show ", 0) == 0; });
    ASSERT_NE(first, lines.end()) << r.transcript;
    std::string board = first->substr(5, first->find(' ', 5) - 5);
    auto placed = showLines(r.lines(), board);
    ASSERT_GE(placed.size(), 2u) << r.transcript;
    EXPECT_EQ(placeOf(placed.back()), placeOf(placed.front())) << "the switchboard stands where it stood";

    EXPECT_EQ(runner.folder().read("MUS/CHOR005.KAD"), musicFixture("chor005"));
    EXPECT_EQ(runner.folder().read("MUS/CHOPIN.KAD"), musicFixture("chopin2801"));
    runner.folder().write("MUS/ORIGINAL.MUS", musicFixture("chor005"));
    EXPECT_TRUE(testkit::adjustedStems("C:\\MUS\\ORIGINAL.MUS", "C:\\MUS\\CHOR005.MUS", "chor005"));
    runner.folder().write("MUS/ORIGINAL.MUS", musicFixture("chopin2801"));
    EXPECT_TRUE(testkit::adjustedStems("C:\\MUS\\ORIGINAL.MUS", "C:\\MUS\\CHOPIN.MUS", "chopin2801"));
}

TEST(Road, TheFinderAndKivSystemFromTheSwitchboardAndBack) {
    const fs::path dist = KIV_DIST_DIR;
    for (const char* program :
         {"KIV.EXE", "KIVFIND.EXE", "KIVSYSTEM.EXE", "KIVNAMES.EXE", "KIVSCORE.EXE", "KIVOLE.EXE"})
        if (!fs::exists(dist / program)) GTEST_SKIP() << program << " is not built yet";
    testkit::SessionRunner runner;
    runner.folder().write("KIV/KIVCNTRL.INI",
                          "[KivVariables]\r\nTimesExecuted=1\r\nLastVersionExecuted=v7.0.0.122\r\n"
                          "[UserSettings]\r\nMaxLogRecords=1000\r\nBypassLibTest1=True\r\nlibPath=C:\\SCORE\r\n");
    runner.install(KIV_RECORDER_PATH, "KIVSKORE.EXE");
    runner.folder().write("KIV/KIVCNTRL.HLP", "help");
    runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nFontPreference=PSC\r\nNamesFile=NAMES.KIV\r\n");
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "tab tabLogo 1\n"
                        "click cmdFind\n"
                        "start KIVFIND.EXE\n"
                        "expect txtLookIn text \"C:\\,Z:\\,\"\n"
                        "click cmdExit\n"
                        "end KIVFIND.EXE\n"
                        "click cmdKivSystem\n"
                        "start KIVSYSTEM.EXE\n"
                        "expect cmdRun disabled\n"
                        "click cmdReturn\n"
                        "end KIVSYSTEM.EXE\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(r.transcript.find("start KIVFIND.EXE \"\" in C:\\KIV"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("start KIVSYSTEM.EXE \"CALLER=KIVSYSTEMFORMAT,FUNCTION=MAIN\" in C:\\KIV"),
              std::string::npos);
    EXPECT_NE(runner.folder().read("WINDOWS/WIN.INI").find("[KivFind]"), std::string::npos);
}

// The help viewer from the switchboard's help menu, on the help folder of KIVCNTRL.INI.
TEST(Road, TheHelpViewerFromTheSwitchboardsHelpMenu) {
    const fs::path dist = KIV_DIST_DIR;
    for (const char* program : {"KIV.EXE", "KIVSCHLP.EXE"})
        if (!fs::exists(dist / program)) GTEST_SKIP() << program << " is not built yet";
    testkit::SessionRunner runner;
    runner.folder().write("KIV/KIVCNTRL.INI",
                          "[KivVariables]\r\nTimesExecuted=1\r\nLastVersionExecuted=v7.0.0.122\r\n"
                          "[UserSettings]\r\nMaxLogRecords=1000\r\nBypassLibTest1=True\r\nlibPath=C:\\SCORE\r\n"
                          "hlpPath=C:\\SCORE\\HLP\r\n");
    runner.folder().write("SCORE/HLP/A.HLP", "The letter A\r\n");
    runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nFontPreference=PSC\r\nNamesFile=NAMES.KIV\r\n");
    auto r = runner.run("KIV.EXE", "",
                        "start KIV.EXE\n"
                        "menu mnuHelpScore\n"
                        "start KIVSCHLP.EXE\n"
                        "expect panNumber caption 1\n"
                        "click cmdAlpha(0)\n"
                        "expect List1 items \"The letter A\"\n"
                        "click cmdExit\n"
                        "end KIVSCHLP.EXE\n"
                        "click cmdExit\n"
                        "end KIV.EXE\n");
    ASSERT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
