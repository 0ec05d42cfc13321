// The EPS tools that rewrite files (KIVLEDGER.EXE, KIVEPSFX.EXE, KIVEPS02.EXE)
// over SCORE's real EPS prints and small files made like them: every file that
// Ghostscript runs without an error before a tool's Run still runs after it, or
// the Run left it byte for byte as it was.
#include "common/caller_tokens.h"
#include "common/eps/eps_lines.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/postscript.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <tuple>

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

// SCORE's re-encoding procedure, as its prints define it.
const char* const kReE[] = {" /rncsmdict 12 dict def /ReE",
                            " { rncsmdict begin  /newcdnm exch def /nfnm exch def",
                            " /bfn exch def /bfdict bfn findfont def",
                            " /nfn bfdict maxlength dict def   bfdict { exch dup /FID ne",
                            " { dup /Encoding eq { exch dup length array copy",
                            " nfn 3 1 roll put } { exch nfn 3 1 roll put }",
                            " ifelse }  { pop pop } ifelse } forall",
                            " nfn /FontName nfnm put newcdnm aload pop",
                            " newcdnm length 2 idiv  { nfn /Encoding get 3 1 roll put } repeat",
                            " nfnm nfn definefont pop end} def"};

std::vector<const char*> lines(std::initializer_list<std::vector<const char*>> parts) {
    std::vector<const char*> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string scoreEps(const std::vector<const char*>& body) {
    std::string text;
    for (const char* line : kHeader) text.append(line).append("\r\n");
    return text + testkit::crlf({body.begin(), body.end()});
}

// A FONTINIT block after the drawing: the accented letter \010 prints as é once
// Times-Roman is re-encoded.
std::string accents() {
    return scoreEps(lines({{" g SCORE", " /Times-Roman f [ 24 0 0 24 0 0] mkf sf",
                            " 10 40 moveto (Fr\\010d\\010ric) show", " /CopyFont { pop } def"},
                           {std::begin(kReE), std::end(kReE)},
                           {" /acc [ 0/aacute 8/eacute ] def", " % this must be here to end the file",
                            " /Times-Roman /Times-Roman acc ReE", " /Times-Roman f [ 24 0 0 24 0 0] mkf sf",
                            " 10 10 moveto (Chopin \\010) show", " showpage", "%%Trailer"}}));
}

// "acc" and "ReE" only named before "g SCORE", defined after it.
std::string namedEarly() {
    return scoreEps(
        lines({{" /acc where { pop } if /ReE where { pop } if", " g SCORE", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf",
                " 10 10 moveto (ab) show"},
               {std::begin(kReE), std::end(kReE)},
               {" /acc [ 0/aacute ] def", " /Times-Roman /Times-Roman acc ReE", " showpage", "%%Trailer"}}));
}

// Defined before "g SCORE", but the dictionary "ReE" uses only after it.
std::string dictionaryLate() {
    return scoreEps({" /ReE { rncsmdict begin pop pop pop end } def", " /acc [ 0/aacute ] def", " g SCORE",
                     " /rncsmdict 12 dict def", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " 10 10 moveto (ab) show",
                     " /Times-Roman /Times-Roman acc ReE", " showpage", "%%Trailer"});
}

// Times-Roman re-encoded and shown with é before the print's own re-encoding of
// Times-Bold, the font it is changed to, which comes later.
std::string laterTarget() {
    return scoreEps(lines({{std::begin(kReE), std::end(kReE)},
                           {" /acc [ 0/aacute 8/eacute ] def", " g SCORE", " /Times-Roman /Times-Roman acc ReE",
                            " /Times-Roman f [ 24 0 0 24 0 0] mkf sf", " 10 40 moveto (Fr\\010d\\010ric) show",
                            " /Times-Bold /Times-Bold acc ReE", " showpage", "%%Trailer"}}));
}

// "acc" and "ReE" defined before "g SCORE" inside a dictionary that is ended
// again, and defined anew after it, where the print uses them.
std::string undoneEarly(const char* open, const char* close) {
    return scoreEps(
        lines({{open},
               {std::begin(kReE), std::end(kReE)},
               {" /acc [ 0/aacute 8/eacute ] def", close, " g SCORE", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf",
                " 10 10 moveto (ab) show"},
               {std::begin(kReE), std::end(kReE)},
               {" /acc [ 0/aacute 8/eacute ] def", " /Times-Roman /Times-Roman acc ReE", " showpage", "%%Trailer"}}));
}

// An 8 by 8 image whose data holds blanks, CR and LF, in a section of `kind`.
std::string imageData() {
    std::string data;
    for (int i = 0; i < 64; ++i) data += static_cast<char>("  \r\n\x80 \xff\x10"[i % 8]);
    return data;
}
std::string imageSection(const std::string& kind) {
    std::string op = " 8 8 8 [8 0 0 8 0 0] currentfile image\n";
    std::string count = std::to_string(op.size() + 64);
    return "%%Begin" + kind + ": " + count + (kind == "Data" ? " Binary Bytes" : "") + "\r\n" + op + imageData() +
           "\r\n%%End" + kind + "\r\n";
}
std::string withImage(const std::string& kind) {
    return scoreEps({" g SCORE", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " gsave 50 10 translate 40 40 scale"})
        .append(imageSection(kind))
        .append(testkit::crlf({" grestore", " showpage", "%%Trailer"}));
}

// A binary section that opens on line 3 and holds line 4, where the post-processing mark would go.
std::string sectionOverLine4() {
    const std::string op = " gsave 50 10 translate 40 40 scale 8 8 8 [8 0 0 8 0 0] currentfile image\n";
    return "%%BeginBinary: " + std::to_string(op.size() + 64) + "\r\n" + op + imageData() + "\r\n%%EndBinary\r\n";
}
std::string imageOverLine4() {
    std::string text = std::string(kHeader[0]) + "\r\n" + kHeader[1] + "\r\n" + sectionOverLine4();
    for (std::size_t i = 2; i < std::size(kHeader); ++i) text.append(kHeader[i]).append("\r\n");
    return text + testkit::crlf(
                      {" grestore", " g SCORE", " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " showpage", "%%Trailer"});
}

// A counted setpage statement, and its words shown in a string.
std::string shownSetpage() {
    return scoreEps({" statusdict /setpage known { mark 1 2 3 cleartomark } if", " g SCORE",
                     " /Times-Roman f [ 12 0 0 12 0 0] mkf sf", " 10 10 moveto (x statusdict /setpage known y) show",
                     " showpage", "%%Trailer"});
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
        // The words of the statement shown in a string.
        {"SHOWNSET.EPS", shownSetpage()},
        {"ACCENTS.EPS", accents()},
        {"NAMED.EPS", namedEarly()},
        {"DICTLATE.EPS", dictionaryLate()},
        {"BINARY.EPS", withImage("Binary")},
        {"DATA.EPS", withImage("Data")},
        {"LATER.EPS", laterTarget()},
        {"UNDONE.EPS", undoneEarly(" 5 dict begin", " end")},
        {"RESTORED.EPS", undoneEarly(" /sv save def", " sv restore")},
        {"LINE4.EPS", imageOverLine4()},
        // Counted statements that are not the whole statement (a trailing pop, "}%" before the if).
        {"SETPAGE4.EPS", scoreEps({" 0 statusdict /setpage known { mark 1 2 cleartomark } if pop", " g SCORE",
                                   " 10 10 moveto 20 20 lineto stroke", " showpage", "%%Trailer"})},
    };
}

struct Tool {
    const char* program;
    const char* commandText;
    const char* script;
};

class EpsPrints : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\EPS\r\nFontPreference=PSC\r\n");
        runner.folder().write("SCORE/LIB/FM00.PSC", testkit::fontMetricFile("Times-Roman"));
        runner.folder().write("SCORE/LIB/FM01.PSC", testkit::fontMetricFile("Times-Bold"));
        recorder.install("NOTEPAD.EXE");
    }

    std::filesystem::path host(const std::string& name) { return runner.folder().driveC() / "EPS" / name; }
    std::string after(const std::string& name) { return runner.folder().read("EPS/" + name); }

    // Writes the files as the selection; each renders before the run.
    void select(const std::vector<Input>& files) {
        std::string names;
        for (const Input& in : files) {
            runner.folder().write(std::string("EPS/") + in.name, in.bytes);
            names += std::string("C:\\EPS\\") + in.name + " 1\r\n";
            testkit::Rendering before = testkit::renderPostScript(host(in.name));
            ASSERT_TRUE(before.ok) << in.name << " must render before the run:\n" << before.output;
        }
        runner.folder().write("KIV/NAMESEPS.KIV", names);
    }

    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

const Tool kFontChange{"KIVEPSFX.EXE", kToken.c_str(),
                       "tab SSTab1 1\nclick txtFontFrom\nselect lstFontNames \"00  Times-Roman\"\n"
                       "click txtFontTo\nselect lstFontNames \"01  Times-Bold\"\nclick Command1\nclick Command2\n"};

class EpsRendering : public EpsPrints, public ::testing::WithParamInterface<Tool> {};

TEST_P(EpsRendering, EveryFileThatRendersStillRendersOrIsUnchanged) {
    const Tool& tool = GetParam();
    std::vector<Input> files = inputs();
    select(files);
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

// The letters a file prints, in the order the text device gives them, without the blanks of its layout.
std::string printedLetters(const std::filesystem::path& file) {
    std::string letters;
    for (char c : testkit::printedText(file))
        if (!std::isspace(static_cast<unsigned char>(c))) letters += c;
    return letters;
}

bool selectsTimesRoman(const std::string& eps) {
    for (const auto& line : eps::splitEpsLines(eps)) {
        std::string_view text = eps::trimBlanks(line.text);
        if (text.starts_with("/Times-Roman ") && text.ends_with(" mkf sf")) return true;
    }
    return false;
}

TEST_F(EpsPrints, TheFontChangeReachesEveryPrintAndKeepsEveryLetter) {
    std::vector<Input> files = {{"BRAHMS.EPS", testkit::scoreFixture("brahms-op76n7-p1.eps")},
                                {"CHOPIN.EPS", testkit::scoreFixture("chopin2801.eps")},
                                {"CHOR005.EPS", testkit::scoreFixture("chor005.eps")},
                                {"NAMED.EPS", namedEarly()},
                                {"DICTLATE.EPS", dictionaryLate()}};
    select(files);
    std::vector<std::string> letters;
    for (const Input& in : files) letters.push_back(printedLetters(host(in.name)));
    ASSERT_TRUE(runner.run(kFontChange.program, kFontChange.commandText, kFontChange.script).passed());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Input& in = files[i];
        SCOPED_TRACE(in.name);
        ASSERT_TRUE(selectsTimesRoman(in.bytes));
        EXPECT_FALSE(selectsTimesRoman(after(in.name))) << "every selection of the old font is changed";
        testkit::Rendering rendering = testkit::renderPostScript(host(in.name));
        EXPECT_TRUE(rendering.ok) << rendering.output;
        EXPECT_FALSE(letters[i].empty());
        EXPECT_EQ(printedLetters(host(in.name)), letters[i]);
    }
}

TEST_F(EpsPrints, AnAccentedLetterStaysWhenItsReencodedFontIsChanged) {
    select({{"ACCENTS.EPS", accents()}});
    ASSERT_TRUE(testkit::holds(testkit::printedText(host("ACCENTS.EPS")), "Chopin \u00e9"));
    ASSERT_TRUE(runner.run(kFontChange.program, kFontChange.commandText, kFontChange.script).passed());
    EXPECT_FALSE(selectsTimesRoman(after("ACCENTS.EPS")));
    std::string text = testkit::printedText(host("ACCENTS.EPS"));
    EXPECT_TRUE(testkit::holds(text, "Chopin \u00e9")) << text;
    EXPECT_TRUE(testkit::holds(text, "Fr\u00e9d\u00e9ric")) << "the re-encoding moved in front: " << text;
}

// The new font is re-encoded before its first selection, where the print's own
// re-encoding of it comes later: every accented letter still prints.
TEST_F(EpsPrints, AnAccentedLetterStaysWhenTheNewFontsReencodingComesLater) {
    select({{"LATER.EPS", laterTarget()}});
    ASSERT_TRUE(testkit::holds(testkit::printedText(host("LATER.EPS")), "Fr\u00e9d\u00e9ric"));
    ASSERT_TRUE(runner.run(kFontChange.program, kFontChange.commandText, kFontChange.script).passed());
    EXPECT_FALSE(selectsTimesRoman(after("LATER.EPS")));
    std::string text = testkit::printedText(host("LATER.EPS"));
    EXPECT_TRUE(testkit::holds(text, "Fr\u00e9d\u00e9ric")) << text;
}

// Definitions that an end or restore undid before "g SCORE" are not taken as
// standing there: the re-encoding stays in place, and the print still runs.
TEST_F(EpsPrints, ReencodingStaysWhereItsDefinitionsWereUndone) {
    std::vector<Input> files = {{"UNDONE.EPS", undoneEarly(" 5 dict begin", " end")},
                                {"RESTORED.EPS", undoneEarly(" /sv save def", " sv restore")}};
    select(files);
    std::vector<std::string> letters;
    for (const Input& in : files) letters.push_back(printedLetters(host(in.name)));
    ASSERT_TRUE(runner.run(kFontChange.program, kFontChange.commandText, kFontChange.script).passed());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_NE(after(files[i].name), files[i].bytes) << "the font change is made";
        testkit::Rendering rendering = testkit::renderPostScript(host(files[i].name));
        EXPECT_TRUE(rendering.ok) << rendering.output;
        EXPECT_EQ(printedLetters(host(files[i].name)), letters[i]);
    }
}

TEST_F(EpsPrints, AnEmbeddedImageKeepsItsBytesAndPixels) {
    select({{"BINARY.EPS", withImage("Binary")}, {"DATA.EPS", withImage("Data")}});
    std::string pixels[] = {testkit::printedPixels(host("BINARY.EPS")), testkit::printedPixels(host("DATA.EPS"))};
    ASSERT_FALSE(pixels[0].empty());
    ASSERT_TRUE(runner.run(kFontChange.program, kFontChange.commandText, kFontChange.script).passed());
    for (auto [name, kind, before] : {std::tuple{"BINARY.EPS", "Binary", pixels[0]}, {"DATA.EPS", "Data", pixels[1]}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(testkit::holds(after(name), "\r\n/Times-Bold f [ 12 0 0 12 0 0] mkf sf\r\n")) << "converted";
        EXPECT_TRUE(testkit::holds(after(name), imageSection(kind)));
        EXPECT_EQ(testkit::printedPixels(host(name)), before);
    }
}

// The post-processing mark goes after a section that holds line 4, and every
// rewriter copies the section as read.
TEST_F(EpsPrints, ASectionThatHoldsLine4KeepsItsBytesAndPixels) {
    select({{"LINE4.EPS", imageOverLine4()}});
    const std::string pixels = testkit::printedPixels(host("LINE4.EPS"));
    ASSERT_FALSE(pixels.empty());
    ASSERT_TRUE(runner.run(kFontChange.program, kFontChange.commandText, kFontChange.script).passed());
    EXPECT_TRUE(testkit::holds(after("LINE4.EPS"),
                               "SCORE (tm) Ver. 4.00\r\n" + sectionOverLine4() + "%%Postprocessed by KivEpsFx on "))
        << after("LINE4.EPS");
    EXPECT_TRUE(testkit::printedPixels(host("LINE4.EPS")) == pixels) << "the image prints as before";
}

TEST_F(EpsPrints, TheSetpageWordsInAShownStringStay) {
    select({{"SHOWNSET.EPS", shownSetpage()}});
    ASSERT_TRUE(runner.run("KIVEPS02.EXE", "", "").passed());
    std::string rewritten = after("SHOWNSET.EPS");
    EXPECT_FALSE(testkit::holds(rewritten, "{ mark 1 2 3 cleartomark } if")) << "the statement goes";
    EXPECT_TRUE(testkit::holds(testkit::printedText(host("SHOWNSET.EPS")), "x statusdict /setpage known y"));
}

INSTANTIATE_TEST_SUITE_P(RewritingTools, EpsRendering,
                         ::testing::Values(Tool{"KIVLEDGER.EXE", kToken.c_str(),
                                                "click optOutputOverwrite\nclick cmdRun\nclick cmdReturn\n"},
                                           kFontChange, Tool{"KIVEPS02.EXE", "", ""}),
                         [](const ::testing::TestParamInfo<Tool>& info) {
                             std::string name = info.param.program;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace kiv
