// The system-format normaliser KIVSYSTEM.EXE: its two calling modes, the
// selection with its own names-file rules, the output folder and View names,
// with the recorder standing in for the selector, the folder picker and Notepad.
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

const char* kToken = "CALLER=KIVSYSTEMFORMAT,FUNCTION=MAIN";

class KivSystem : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\M\r\nNamesFile=NAMES.KIV\r\n");
        runner.folder().write("M/P1.MUS", "x");
        runner.folder().write("M/P2.MUS", "x");
    }
    testkit::SessionResult session(const std::string& commandText, const std::string& script) {
        auto r = runner.run("KIVSYSTEM.EXE", commandText, script);
        EXPECT_TRUE(r.passed()) << r.failure() << "\n" << r.transcript;
        return r;
    }
    void oldResults() {
        runner.folder().write("KIV/KivSystem1.TXT", "CONSISTENCY=YES");
        runner.folder().write("KIV/KivSystem2.TXT", "* old");
    }
    bool resultsGone() {
        return !runner.folder().exists("KIV/KivSystem1.TXT") && !runner.folder().exists("KIV/KivSystem2.TXT");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivSystem, AnyCallButTheSwitchboardsIsRefusedAfterTheOldResultsGo) {
    for (const char* call : {"", "CALLER=KIVSYSTEMFORMAT", "x"}) {
        oldResults();
        auto r = session(call, std::string("expect msgbox \"Invalid call to KivSystem:<CR><LF>") + call +
                                   "\"\nanswer OK\n");
        EXPECT_EQ(r.transcript.find("show frmKivSystem"), std::string::npos) << call;
        EXPECT_TRUE(resultsGone()) << call;
    }
}

TEST_F(KivSystem, TheSwitchboardsCallShowsThePanelWithTheSelection) {
    oldResults();
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\P1.MUS 1\r\n\r\n* comment\r\n more\r\n");
    auto r = session(kToken,
                     "expect cmdRun enabled\n"
                     "expect cmdConvert disabled\n"
                     "expect cmdViewNames tooltip \"Names file NAMES.KIV has one filename: C:\\M\\P1.MUS\"\n"
                     "expect chkDebug hidden\n"
                     "expect txtFirstResultFile text \"\"\n"
                     "click cmdReturn\n");
    EXPECT_NE(r.transcript.find("show frmKivSystem \"KivSystem - v"), std::string::npos) << r.transcript;
    EXPECT_TRUE(resultsGone());
}

TEST_F(KivSystem, NamesFileRules) {
    recorder.install("NOTEPAD.EXE");
    struct Case {
        const char* names;
        const char* message;  // empty: none
        bool kept;            // the names file is still there
    } cases[] = {
        {"", "", true},
        {"C:\\M\\P1.MUS\r\n", "Filename [C:\\M\\P1.MUS] in Names file not terminated by ' 1'. Hit enter to continue.", true},
        {"C:\\M\\P1.MUS 1\r\nC:\\N\\P2.MUS 1\r\n", "This is a requirement for KivSystem.", false},
        {"C:\\M\\P1.MUS 1\r\nC:\\M\\P9.MUS 1\r\n", "Name in Names file [C:\\M\\P9.MUS] refers to non-existing", false},
    };
    for (const Case& c : cases) {
        runner.folder().write("KIV/NAMES.KIV", c.names);
        std::string script = *c.message ? "expect msgbox \"" + std::string(c.message) + "\"\nanswer OK\n" : "";
        session(kToken, script + "expect cmdRun disabled\nexpect cmdViewNames disabled\nclick cmdReturn\n");
        EXPECT_EQ(runner.folder().exists("KIV/NAMES.KIV"), c.kept) << c.names;
    }
}

TEST_F(KivSystem, SelectAndTheOutputFolder) {
    runner.remove("KIVNAMES.EXE");
    runner.remove("KIVFOLDR.EXE");
    recorder.install("KIVNAMES.EXE");
    recorder.install("KIVFOLDR.EXE");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\M\\P1.MUS 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\NAMES.KIV|C:\\M\\P2.MUS 1");
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection.");
    recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|C:\\OUT");
    session(kToken,
            "expect cmdRun disabled\n"
            "click cmdSelectFiles\n"
            "expect cmdRun enabled\n"
            "expect cmdViewNames tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\M\\P1.MUS\"\n"
            "click txtFirstResultFile\n"
            "expect txtFirstResultFile text C:\\OUT\\WORK0001.MUS\n"
            "click cmdReturn\n");
    auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].commandText,
              " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\M,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_EQ(runs[1].commandText, " REMARK=Select output folder,STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO");
    EXPECT_TRUE(runner.folder().exists("KIV/KIVFOLDR.KIV"));  // the answer is left in place
}

TEST_F(KivSystem, ViewNamesShowsTheFileAndEndsTheProgram) {
    recorder.install("NOTEPAD.EXE");
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\P1.MUS 1\r\n");
    auto r = session(kToken, "click cmdViewNames\n");
    EXPECT_EQ(r.lines().back(), "end KIVSYSTEM.EXE status 0");
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\NAMES.KIV");
}

TEST_F(KivSystem, ABatchCallNeverShowsThePanel) {
    oldResults();
    auto r = runner.run("KIVSYSTEM.EXE", "CALLEDBY=X,FUNCTION=ANALYZE,NAMES=C:\\KIV\\SEL.KIV,ALLOWZEROID=YES", "");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.transcript.find("show frmKivSystem"), std::string::npos);
    EXPECT_TRUE(resultsGone());
}

}  // namespace
}  // namespace kiv
