// Runs the real KIVMULTISTAFFPART.EXE as the SCORE-to-MusicXML companion starts it.
#include "merge_run.h"
#include "musicxml_fixture.h"
#include "well_formed.h"
#include "xml_text.h"

#include "platform/files.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace kivmsp {
namespace {

// The one group here has a single upper staff (STAVESUP=1) over bottom part 2. INSTR lists the
// members with a comma before and after each number, and the "/" ends the group.
const std::string kCommand = "CALLER=KIVSCORE2XML,FILE=C:\\XML\\SCORE.XML/STAVESUP=1,PART=2,INSTR=,1,2,/";

// Works out the expected file by calling the merge in this process on the same bytes, so the tests
// compare the program with its own merge and need no stored result. The group given here must stay
// the same as the one in kCommand, or the comparisons fail.
std::string merged(const std::string& input, Encoding encoding) {
    Detection d = detectEncoding(input);
    return mergeStaffGroups(readXmlLines(input, {d.encoding, d.apostrophes, false}), encoding, {{1, 2, ",1,2,"}})
        .output;
}

// Puts the byte order mark first and a zero byte after each character, so "C" becomes 43 00. This
// holds for ASCII text only, as no character is decoded.
std::string utf16le(const std::string& ascii) {
    std::string s = "\xFF\xFE";
    for (char c : ascii) s += std::string{c, '\0'};
    return s;
}

class KivMultiStaffPart : public ::testing::Test {
protected:
    kiv::testkit::SessionResult run(const std::string& script, const std::string& command = kCommand) {
        return runner.run("KIVMULTISTAFFPART.EXE", command, script);
    }
    kiv::testkit::ProgramFolder& folder() { return runner.folder(); }
    kiv::testkit::SessionRunner runner;
};

TEST_F(KivMultiStaffPart, ReplacesTheFileByTheMergeAndKeepsTheOldOne) {
    std::string input = fixture::file(fixture::piano());
    folder().write("XML/SCORE.XML", input);
    auto r = run("");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // A message box would add a line to the transcript, so exactly these two lines also prove that
    // a normal run asks nothing.
    EXPECT_EQ(r.lines(),
              (std::vector<std::string>{"start KIVMULTISTAFFPART.EXE " + std::string("\"") + kCommand + "\" in C:\\KIV",
                                        "end KIVMULTISTAFFPART.EXE status 0"}));
    std::string result = folder().read("XML/SCORE.XML");
    EXPECT_EQ(result, merged(input, Encoding::Utf8));
    EXPECT_EQ(musicXmlProblem(result), "");
    EXPECT_EQ(folder().read("XML/SCORE.XMLorg"), input);
    // The result stays in the program folder as well, byte for byte the file that replaced the
    // input.
    EXPECT_EQ(folder().read("KIV/KIVMULTISTAFF.XML"), result);
    EXPECT_FALSE(folder().exists("KIV/KIVMULTISTAFF_NEW.TXT"));
    EXPECT_FALSE(folder().exists("KIV/KIVMULTISTAFF_P1.TXT"));

    // A second run merges the file again and leaves the first "org" file as it was.
    folder().write("XML/SCORE.XML", input);
    // The marker text differs from the input, so a second run that saved its input again would
    // show up here.
    folder().write("XML/SCORE.XMLorg", "first\r\n");
    EXPECT_TRUE(run("").passed());
    EXPECT_EQ(folder().read("XML/SCORE.XML"), result);
    EXPECT_EQ(folder().read("XML/SCORE.XMLorg"), "first\r\n");
}

TEST_F(KivMultiStaffPart, AnInputThatIsTheResultFileIsLeftWhole) {
    std::string input = fixture::file(fixture::piano());
    folder().write("KIV/KIVMULTISTAFF.XML", input);
    // The second spelling goes through ".." and uses lower case. It names the same file, so
    // comparing the path texts alone would not find the clash.
    for (const char* spelt : {"C:\\KIV\\KIVMULTISTAFF.XML", "C:\\KIV\\..\\KIV\\kivmultistaff.xml"}) {
        SCOPED_TRACE(spelt);
        // The box must quote the path as the command line spelt it, hence the spelling is built
        // into both the expected text and the command.
        auto r = run("expect msgbox \"The output file KIVMULTISTAFF.XML would replace its input " + std::string(spelt) +
                         ".<CR><LF>Nothing was written.\"\nanswer OK\n",
                     "CALLER=KIVSCORE2XML,FILE=" + std::string(spelt) + "/STAVESUP=1,PART=2,INSTR=,1,2,/");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(folder().read("KIV/KIVMULTISTAFF.XML"), input);
        EXPECT_FALSE(folder().exists("KIV/KIVMULTISTAFF.XMLorg"));
    }
}

TEST_F(KivMultiStaffPart, AUtf16FileComesBackInUtf16) {
    std::string text = fixture::piano();
    // The XML declaration has to agree with the bytes, because the result is checked as a
    // well-formed document further down.
    text.replace(text.find("UTF-8"), 5, "UTF-16");
    std::string input = utf16le(fixture::file(text));
    folder().write("XML/SCORE.XML", input);
    auto r = run("");
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string result = folder().read("XML/SCORE.XML");
    // The byte order mark is looked at separately, so a loss of it is reported by itself and not
    // only as a difference somewhere in the whole file.
    EXPECT_EQ(result.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(result, merged(input, Encoding::Utf16LE));
    EXPECT_EQ(musicXmlProblem(result), "");
}

TEST_F(KivMultiStaffPart, WhatStopsTheRunIsToldAndTheFileStaysAsItWas) {
    std::string piano = fixture::file(fixture::piano());
    std::string broken = piano;
    // Only the first closing tag is spoilt. That fixes the line number which the expected message
    // quotes.
    broken.replace(broken.find("</octave>"), 9, "</octav>");
    // The cases are a command without its caller token, one with a stray character after the last
    // group, a document with mismatched tags, and a group whose bottom part 1 stands in the file
    // before its upper part 2.
    struct Case {
        std::string command;
        std::string input;
        std::string message;
    } cases[] = {
        {"FILE=C:\\XML\\SCORE.XML/", piano, "This program can only be called by KivScore2XML."},
        {kCommand + "x", piano, "Invalid calling sequence. Detail incorrect (1). <CR><LF>" + kCommand + "x"},
        {kCommand, broken,
         "The input file is not well-formed MusicXML (line 31: Opening and ending tag mismatch: octave line 31 and "
         "octav):<CR><LF>C:\\XML\\SCORE.XML<CR><LF>Run aborted"},
        {"CALLER=KIVSCORE2XML,FILE=C:\\XML\\SCORE.XML/STAVESUP=1,PART=1,INSTR=,2,1,/", piano,
         "Upper part(s) 2 of a staff group came after its bottom part and could not be merged. Run aborted"},
    };
    for (const Case& c : cases) {
        folder().write("XML/SCORE.XML", c.input);
        auto r = run("answer OK\n", c.command);
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Start line, one box, end line. The size is asserted first because the next check indexes
        // the second line.
        ASSERT_EQ(r.lines().size(), 3u) << r.transcript;
        EXPECT_EQ(r.lines()[1], "msgbox Critical OK title \"KivMultiStaffPart\" \"" + c.message + "\" -> OK");
        EXPECT_EQ(folder().read("XML/SCORE.XML"), c.input);
        EXPECT_FALSE(folder().exists("XML/SCORE.XMLorg"));
    }
    // This looks at the folder after the last case, the one that makes P2 an upper part, so that
    // case has to stay at the end of the table.
    EXPECT_TRUE(folder().exists("KIV/KIVMULTISTAFF_P2.TXT")) << "the part that was not merged stays in its work file";
}

TEST_F(KivMultiStaffPart, AUnixFileIsReadByItsLineFeedsWhenTheUserAgrees) {
    std::string text = fixture::piano();
    std::string unix;
    // Each line ends in a line feed alone, which is what brings up the question about reorganizing
    // the file.
    for (const std::string& line : fixture::dotted(text)) unix += line + "\n";
    folder().write("XML/SCORE.XML", unix);
    auto no =
        run("expect msgbox \"Records in this UTF-8 file are not separated by Carriage Returns.<CR><LF>"
            "Such files are known to come from UNIX systems.<CR><LF>"
            "Do you want to reorganize this file with Carriage Returns inserted?\"\nanswer No\n");
    EXPECT_TRUE(no.passed()) << no.transcript;
    EXPECT_EQ(folder().read("XML/SCORE.XML"), unix);
    // Answering No must leave no reorganised copy beside the input.
    EXPECT_FALSE(folder().exists("XML/KIVXML2SCORE.WRK"));

    auto yes = run("answer Yes\n");
    EXPECT_TRUE(yes.passed()) << yes.transcript;
    // The expected bytes come from the ordinary form of the same text, so after Yes the kind of
    // line ending in the input makes no difference to the result.
    EXPECT_EQ(folder().read("XML/SCORE.XML"), merged(fixture::file(text), Encoding::Utf8));
    EXPECT_EQ(folder().read("XML/KIVXML2SCORE.WRK"), reorganisedCopy(unix));
}

TEST_F(KivMultiStaffPart, ABigScoreTakesASmallMultipleOfItsSizeInMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory would hide the program's";
#endif
    using namespace fixture;
    std::string right, left;
    for (int m = 1; m <= 10000; ++m) {
        // Four notes of duration 4 make 16 in each measure of both parts. The staves therefore
        // have equal lengths and the merge runs through all 10000 measures.
        std::string notes = note("C", 5, 4, 1) + note("D", 5, 4, 1) + note("E", 5, 4, 1) + note("F", 5, 4, 1);
        right += measure(m, (m == 1 ? attributes("G", 2) : std::string()) + notes);
        left += measure(m, (m == 1 ? attributes("F", 4) : std::string()) + notes);
    }
    std::string input = file(score(scorePart(1, "Piano") + scorePart(2, "Piano"), part(1, right) + part(2, left)));
    folder().write("XML/SCORE.XML", input);
    auto r = run("");
    ASSERT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(folder().read("XML/SCORE.XMLorg"), input);
    // RUSAGE_CHILDREN reports the largest peak among the children already waited for, not their
    // sum. A bigger child run earlier in the same test process would count too.
    struct rusage usage {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    const long peakKb = usage.ru_maxrss, inputKb = static_cast<long>(input.size() / 1024);
    // The limit is eight times the input plus a fixed 16 MB for the program itself: an input of
    // 10000 KB may take up to 96384 KB. ru_maxrss is in kilobytes on Linux.
    EXPECT_LT(peakKb, 8 * inputKb + 16 * 1024) << "input " << inputKb << " KB";
}

TEST_F(KivMultiStaffPart, AnOutputThatCannotBeOpenedLeavesTheEmptyFormUntilClosed) {
    folder().write("XML/SCORE.XML", fixture::file(fixture::piano()));
    folder().write("KIV/KIVMULTISTAFF.XML", "old\r\n");
    // A read-only result file left from before makes opening the output fail, while the input
    // itself stays writable.
    ASSERT_TRUE(kiv::platform::setReadOnly("C:\\KIV\\KIVMULTISTAFF.XML", true));
    auto r = run("answer OK\nclose frmMultiStaffPart\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_NE(r.transcript.find("\"Output file open error\" -> OK"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("Form1"), std::string::npos) << r.transcript;
    EXPECT_EQ(r.status, 1) << "the run failed, though the user closed the form";
    EXPECT_EQ(folder().read("XML/SCORE.XML"), fixture::file(fixture::piano()));

    // Started without a user (no display, no session script): the program ends at
    // once with a failure status, the box it could not show named on its error stream.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    // A program that waited for a user would never end, so the time limit turns such a hang into a
    // failed check.
    runner.timeout = std::chrono::milliseconds(20000);
    // nullopt means no session script at all, which differs from the empty script of the other
    // runs.
    r = runner.run("KIVMULTISTAFFPART.EXE", kCommand, std::nullopt);
    // The environment belongs to the whole test process, so the display is put back before the
    // checks, for the tests that follow.
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(r.timedOut);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(folder().read("XML/SCORE.XML"), fixture::file(fixture::piano()));
}

// The XML library (and the Unicode tables it brings) is part of the program: a
// run loads none of its libraries, whether it ends before a document is read or
// checks the document and its merge.
TEST_F(KivMultiStaffPart, LoadsNoXmlLibraryOfItsOwn) {
    folder().write("XML/SCORE.XML", fixture::file(fixture::piano()));
    struct Case {
        std::string command, script;
    } cases[] = {
        {"FILE=C:\\XML\\SCORE.XML/", "answer OK\n"},  // refused before any file is read
        {kCommand, ""},                               // a document checked and merged
    };
    for (const Case& c : cases) {
        std::filesystem::path log = folder().root() / "loader";
        std::filesystem::remove_all(log);
        // Each case gets an empty directory, otherwise the reports of the case before would be
        // read again.
        std::filesystem::create_directory(log);
        ::setenv("LD_DEBUG", "files", 1);
        ::setenv("LD_DEBUG_OUTPUT", (log / "ld").c_str(), 1);
        // The loader variables are set just around this call, since the child inherits them from
        // the environment.
        auto r = run(c.script, c.command);
        ::unsetenv("LD_DEBUG");
        ::unsetenv("LD_DEBUG_OUTPUT");
        EXPECT_TRUE(r.passed()) << r.transcript;
        std::string reported;
        // The loader writes one file per process, with the process number added to the name, so
        // the reports are gathered from the directory.
        for (const auto& entry : std::filesystem::directory_iterator(log))
            reported += kiv::testkit::hostBytes(entry.path());
        // Without this check an empty report would let the two searches below pass without proving
        // anything.
        ASSERT_NE(reported.find("file="), std::string::npos) << "the loader reported nothing";
        for (const char* library : {"libxml2", "libicu"})
            EXPECT_EQ(reported.find(library), std::string::npos) << c.command << " loaded " << library;
    }
    EXPECT_EQ(musicXmlProblem(folder().read("XML/SCORE.XML")), "");
}

}  // namespace
}  // namespace kivmsp
