// The version checker KIVVERSION.EXE as the switchboard starts it: over a
// program folder of the built programs with two modules newer than the release,
// the report, and the developer functions behind the marker file.
#include "tests/testkit/crafted_pe.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kiv {
namespace {

// Both tests see the same installation: the built switchboard and checker plus two crafted modules
// whose versions are fixed here, so the expected counts and lists do not change with the other
// built programs.
class KivVersion : public ::testing::Test {
protected:
    // Fixes the date and time printed in the report, here 12-21-2026 10:00:00. The variable
    // belongs to the whole test process, so the destructor removes it again for later tests.
    KivVersion() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~KivVersion() override { ::unsetenv("KIV_CLOCK"); }
    void SetUp() override {
        // Of the built programs only the switchboard and the checker stay, so that
        // the release's newer and older modules are the test's own.
        for (const auto& entry : std::filesystem::directory_iterator(runner.folder().programFolder())) {
            std::string name = entry.path().filename().string();
            if (name != "KIV.EXE" && name != "KIVVERSION.EXE") runner.remove(name);
        }
        // Everything added from here on must follow the loop above, which would remove it again.
        recorder.install("NOTEPAD.EXE");
        runner.folder().write("KIV/KIVXREF.EXE", testkit::craftedPe({.version = {12, 0, 0, 0}}));
        runner.folder().write("KIV/KIVSTACK.EXE", testkit::craftedPe({.version = {2, 0, 0, 9}}));
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// The lists of newer modules appear while the mouse is over lblComment and disappear when it moves
// back to the form. Without the marker file the developer frame stays hidden.
TEST_F(KivVersion, ShowsTheNewerModulesAndWritesTheReport) {
    auto r = runner.run("KIVVERSION.EXE", "",
                        "expect frmKivVersion caption \"KivVersion - v1.0.0.122\"\n"
                        "expect frmErrorText visible\n"
                        "expect lblErrorText caption \"Your installation contains 2 newer KIV modules than those "
                        "known to KivVersion.\"\n"
                        "expect frmDeveloper hidden\n"
                        "expect List1 hidden\n"
                        "mousemove lblComment\n"
                        "expect List1 items KIVSTACK.EXE KIVXREF.EXE\n"
                        "expect List2 items 2.0.0.9 12.0.0.0\n"
                        "expect txtMouseMove hidden\n"
                        "mousemove frmKivVersion\n"
                        "expect List1 hidden\n"
                        "check chkUpToDate\n"
                        "click cmdRun\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Calling back() on an empty vector is undefined, so the test must stop here if Notepad was
    // not started.
    ASSERT_FALSE(recorder.runs().empty());
    EXPECT_EQ(recorder.runs().back().commandText, " \"KIVVERSION.TXT\"");
    std::string report = runner.folder().read("KIV/KIVVERSION.TXT");
    // Each fragment is searched for on its own, so their order in the report is not checked.
    // KIVCUT.EXE has no installed version because SetUp() removed it, while KIV.EXE is reported
    // with an installed version below the current one.
    for (const char* line :
         {"KivVersion - v1.0.0.122\r\n12-21-2026 10:00:00\r\n\r\n",
          "KIVSTACK.EXE                2.0.0.9       2.0.0.3\r\n"
          "KIVXREF.EXE                 12.0.0.0      11.0.0.2\r\n 2 module(s) listed\r\n",
          "KIVCUT.EXE  Current version is 1.0.0.0\r\n",
          "KIV.EXE       Current version is 7.0.0.178  Installed version is 1.0.0.122\r\n",
          "KIVXREF.EXE\r\n            KIVXREF.EXE has now replaced the DOS version", "\r\n End of report\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// Hour and minute typed by the developer become the last two parts of the version. 0 is refused as
// 0.0 and 24 as higher than 23.59, while 12 and 5 give 0.0.12.5. The first attempt selects the
// item; the later ones need only a mouseup on it.
TEST_F(KivVersion, TheDeveloperSetsFileTimesAndGeneratesRows) {
    // Sends the clipboard to a file so that the generated rows can be read back after the session.
    runner.setPlatformSettings("[Clipboard]\nFile=C:\\CLIP.TXT\n");
    runner.folder().write("KIV/KIVXREF5.ASM", "");
    runner.folder().write("KIV/KIVCNTRL.HLP", "help");
    // This file exists, but the control file reaches it through a path that leads out of the
    // program folder. The program must report it as missing and go on with the other rows.
    runner.folder().write("OUTSIDE.TXT", "not ours");
    runner.folder().write("KIV/KIVVERSIONCONTROL.TXT",
                          "* name and category\r\nKIVCNTRL.HLP   O   0.0.7.22\r\n..\\OUTSIDE.TXT O\r\n"
                          "KIVXREF.EXE V\r\n");
    auto r = runner.run("KIVVERSION.EXE", "",
                        "expect frmDeveloper visible\n"
                        "click cmdSetVers\n"
                        "expect msgbox \"Error in KIVVERSIONCONTROL.TXT: File does not exist\"\n"
                        "answer OK\n"
                        "expect List4 items KIVCNTRL.HLP\n"
                        "expect Label9 visible\n"
                        "expect frmErrorText hidden\n"
                        "type txtHH \"0\"\n"
                        "select List4 KIVCNTRL.HLP\n"
                        "expect msgbox \"Cannot set version 0.0 or 0.n\"\n"
                        "answer OK\n"
                        "type txtHH \"24\"\n"
                        "mouseup List4 left\n"
                        "expect msgbox \"Cannot set version higher than 23.59\"\n"
                        "answer OK\n"
                        "type txtHH \"1a\"\n"
                        "mouseup List4 left\n"
                        "type txtHH \"12\"\n"
                        "type txtMM \"5\"\n"
                        "mouseup List4 left\n"
                        "expect msgbox \"Error in KIVVERSIONCONTROL.TXT: File does not exist\"\n"
                        "answer OK\n"
                        "expect List5 items 0.0.12.5\n"
                        "click cmdEditDB\n"
                        "expect msgbox \"Error in KIVVERSIONCONTROL.TXT: File does not exist\"\n"
                        "answer OK\n"
                        "end KIVVERSION.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("CLIP.TXT"),
              "    push(\"KIVCNTRL.HLP                  O         0.0.12.5            \")\r\n"
              "    push(\"KIVXREF.EXE                   V         12.0.0.0            \")\r\n");
    EXPECT_EQ(runner.folder().read("OUTSIDE.TXT"), "not ours");
}

}  // namespace
}  // namespace kiv
