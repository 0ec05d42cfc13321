// The folder picker as KIVANLI1.EXE runs it, with the recorder standing in for
// KIVFOLDR.EXE: an answer left by an earlier run is never taken as the new
// choice, a start folder holding a comma never reaches the picker, and a
// cancelled pick keeps the library.
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv {
namespace {

struct Case {
    const char* name;
    const char* start;       // the start folder, under C:
    bool picker;             // KIVFOLDR.EXE installed in the start folder
    const char* answer;      // what the picker writes; nullptr: no answer file at all
    std::size_t pickerRuns;  // how often the picker ran
};

const Case kCases[] = {
    {"StaleAnswerNoPicker", "KIV", false, nullptr, 0},
    {"StaleAnswerPickerLeftNone", "KIV", true, nullptr, 1},
    {"Cancelled", "KIV", true, "* KIV folder selection. - user canceled", 1},
    {"CommaInStartFolder", "A,B", true, "C:\\OTHER", 0},
};

TEST(FolderPick, AnOldAnswerACommaOrACancelKeepsTheLibrary) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testkit::SessionRunner runner;
        testkit::Recorder recorder{runner.folder()};
        runner.remove("KIVFOLDR.EXE");
        std::string start = c.start;
        runner.folder().write(start + "/KIVCNTRL.INI",
                              "[KivVariables]\r\nlibPath=C:\\LIB\r\nAFMfilesPath=\r\n"
                              "WinScoreScorLibPath=C:\\WS\\SCORLIB\r\nWinScoreFontLibPath=C:\\WS\\FONTLIB\r\n");
        runner.folder().write(start + "/KIVFOLDR.KIV", "* an answer of an earlier day\r\nC:\\OLD\r\n");
        std::string startFolder = "C:\\" + start;
        if (c.picker) recorder.install(startFolder + "\\KIVFOLDR.EXE");
        if (c.answer) recorder.effect("KIVFOLDR.EXE", "write|" + startFolder + "\\KIVFOLDR.KIV|" + c.answer);
        auto r = runner.run("KIVANLI1.EXE", "",
                            "click Command1\nanswer OK\nclick Text1\n"
                            "expect Text1 text C:\\LIB\n"
                            "click cmdEnd\nend KIVANLI1.EXE\n",
                            startFolder);
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(recorder.runs().size(), c.pickerRuns) << r.transcript;
        EXPECT_FALSE(runner.folder().exists(start + "/KIVPATH.TXT"));
    }
}

}  // namespace
}  // namespace kiv
