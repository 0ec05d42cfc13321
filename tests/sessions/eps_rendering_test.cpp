// The EPS tools that rewrite files (KIVLEDGER.EXE, KIVEPSFX.EXE, KIVEPS02.EXE)
// over SCORE's real EPS prints and small files made like them: every file that
// Ghostscript runs without an error before a tool's Run still runs after it, or
// the Run left it byte for byte as it was.
#include "common/caller_tokens.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/postscript.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

const std::string kToken(tokens::kEpsToolCaller);

const char* const kHeader[] = {
    "%!PS-Adobe-2.0 EPSF-1.2",
    "%%Creator: SCORE (tm) Ver. 4.00",
    "%%BoundingBox: 0 0 200 100",
    "%%EndComments",
    " /g /gsave load def /f /findfont load def /sf /setfont load def /mkf /makefont load def",
    " /SCORE { } def"};

std::string scoreEps(std::initializer_list<const char*> body) {
    std::string text;
    for (const char* line : kHeader) text.append(line).append("\r\n");
    return text + testkit::crlf({body.begin(), body.end()});
}

struct Input {
    const char* name;  // in C:\EPS
    std::string bytes;
};

std::vector<Input> inputs() {
    const std::string chopin = testkit::scoreFixture("chopin2801.eps");
    return {
        {"BRAHMS.EPS", testkit::scoreFixture("brahms-op76n7-p1.eps")},
        {"CHOPIN.EPS", chopin},
        {"CHOR005.EPS", testkit::scoreFixture("chor005.eps")},
        {"SETPAGE.EPS",
         testkit::afterEpsHeader(chopin, " statusdict /setpage known { mark 1 2 3 cleartomark } if\r\n")},
        // Re-encoding without a FONTINIT block, "acc" and "ReE" defined after "g SCORE" (SCORE 4.00).
        {"LATEDEFS.EPS", scoreEps({" g SCORE", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " 10 10 moveto (ab) show",
                                   " /ReE { pop pop pop } def", " /acc [ 0/aacute ] def",
                                   " /Times-Roman /Times-Roman acc ReE", " showpage", "%%Trailer"})},
        // The same defined before "g SCORE".
        {"EARLYDEF.EPS", scoreEps({" /ReE { pop pop pop } def", " /acc [ 0/aacute ] def", " g SCORE",
                                   " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " 10 10 moveto (ab) show",
                                   " /Times-Roman /Times-Roman acc ReE", " showpage", "%%Trailer"})},
        // A FONTINIT block that defines them, after the drawing.
        {"COPYFONT.EPS", scoreEps({" g SCORE", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " 10 10 moveto (ab) show",
                                   " /CopyFont { pop } def", " /ReE { pop pop pop } def", " /acc [ 0/aacute ] def",
                                   " % this must be here to end the file", " /Times-Roman /Times-Roman acc ReE",
                                   " showpage", "%%Trailer"})},
        // Setpage statements of 11, 12 and 10 tokens.
        {"SETPAGES.EPS", scoreEps({" statusdict /setpage known { mark 1 2 3 cleartomark } if",
                                   " statusdict /setpage known { mark 1 2 3 4 cleartomark } if",
                                   " statusdict /setpage known { mark 1 2 cleartomark } if", " g SCORE",
                                   " 10 10 moveto 20 20 lineto stroke", " showpage", "%%Trailer"})},
        // In the first column and with more blanks; only a 12-token one.
        {"SETPAGE2.EPS", scoreEps({"statusdict   /setpage known { mark 1 2 3 cleartomark } if", " g SCORE",
                                   " 10 10 moveto 20 20 lineto stroke", " showpage", "%%Trailer"})},
        {"SETPAGE3.EPS", scoreEps({" statusdict /setpage known { mark 1 2 3 4 cleartomark } if", " g SCORE",
                                   " 10 10 moveto 20 20 lineto stroke", " showpage", "%%Trailer"})},
    };
}

struct Tool {
    const char* program;
    const char* commandText;
    const char* script;
};

class EpsRendering : public ::testing::TestWithParam<Tool> {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\EPS\r\nFontPreference=PSC\r\n");
        runner.folder().write("SCORE/LIB/FM00.PSC", testkit::fontMetricFile("Times-Roman"));
        runner.folder().write("SCORE/LIB/FM01.PSC", testkit::fontMetricFile("Times-Bold"));
        recorder.install("NOTEPAD.EXE");
    }

    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_P(EpsRendering, EveryFileThatRendersStillRendersOrIsUnchanged) {
    const Tool& tool = GetParam();
    std::string names;
    std::vector<Input> files = inputs();
    for (const Input& in : files) {
        runner.folder().write(std::string("EPS/") + in.name, in.bytes);
        names += std::string("C:\\EPS\\") + in.name + " 1\r\n";
        testkit::Rendering before = testkit::renderPostScript(runner.folder().driveC() / "EPS" / in.name);
        ASSERT_TRUE(before.ok) << in.name << " must render before the run:\n" << before.output;
    }
    runner.folder().write("KIV/NAMESEPS.KIV", names);
    auto r = runner.run(tool.program, tool.commandText, tool.script);
    ASSERT_TRUE(r.passed()) << r.transcript;
    int rewritten = 0;
    for (const Input& in : files) {
        std::string after = runner.folder().read(std::string("EPS/") + in.name);
        if (after == in.bytes) continue;
        ++rewritten;
        testkit::Rendering rendering = testkit::renderPostScript(runner.folder().driveC() / "EPS" / in.name);
        EXPECT_TRUE(rendering.ok) << tool.program << " made " << in.name << " fail:\n" << rendering.output;
    }
    EXPECT_GT(rewritten, 0) << tool.program << " rewrote no file; the test shows nothing";
}

INSTANTIATE_TEST_SUITE_P(
    RewritingTools, EpsRendering,
    ::testing::Values(Tool{"KIVLEDGER.EXE", kToken.c_str(),
                           "click optOutputOverwrite\nclick cmdRun\nclick cmdReturn\n"},
                      Tool{"KIVEPSFX.EXE", kToken.c_str(),
                           "tab SSTab1 1\nclick txtFontFrom\nselect lstFontNames \"00  Times-Roman\"\n"
                           "click txtFontTo\nselect lstFontNames \"01  Times-Bold\"\nclick Command1\nclick Command2\n"},
                      Tool{"KIVEPS02.EXE", "", ""}),
    [](const ::testing::TestParamInfo<Tool>& info) {
        std::string name = info.param.program;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace kiv
