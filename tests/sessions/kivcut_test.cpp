// The file cutter KIVCUT.EXE started by the switchboard without a command line,
// with the recorder standing in for the selector KIVNAMES.EXE.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv {
namespace {

// Puts three identical pages in the music folder and lets the recorder answer for the selector
// with all three names. The program takes one file, so each test first answers the message about
// the surplus names, then runs with A or types another path. Results go to the program folder
// under fixed names, which is why the tests care about what already bears those names.
class KivCut : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
        for (const char* name : {"A", "B", "C"})
            runner.folder().write(std::string("MUS/") + name + ".MUS", testkit::scoreFixture("chor005.mus"));
        runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
        // The first pass writes the names file anew and the later ones append, giving the lines A,
        // B, C in that order. The order matters since the program takes the first.
        std::string verb = "write";
        for (const char* name : {"A", "B", "C"}) {
            recorder.effect("KIVNAMES.EXE", verb + "|C:\\KIV\\NAMES.KIV|C:\\MUS\\" + name + ".MUS 1");
            verb = "append";
        }
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// No option is clicked, so this covers the cut the program starts with. cmdRun is disabled until a
// file is chosen. The two bare answers after it close the messages about the file read and the
// file written, whose texts are looked up in the transcript below.
TEST_F(KivCut, TheFirstOfThreeSelectedFilesIsCutAfterItem1420) {
    std::string original = runner.folder().read("MUS/A.MUS");
    auto r = runner.run("KIVCUT.EXE", "",
                        "expect cmdRun disabled\n"
                        "expect cmdSelect tooltip \"Push or drag names to this button to select files. "
                        "Names file will be C:\\KIV\\NAMES.KIV \"\n"
                        "click cmdSelect\n"
                        "expect msgbox \"Only a single file can be selected.<CR><LF>You selected 3 files - "
                        "the first is taken.\"\n"
                        "answer OK\n"
                        "expect txtFile text C:\\MUS\\A.MUS\n"
                        "click cmdRun\n"
                        "answer OK\n"
                        "answer OK\n"
                        "end KIVCUT.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{
                                   {"KIVNAMES.EXE", "C:\\KIV",
                                    " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO"}}));
    EXPECT_NE(r.transcript.find("\"File read: A.MUS<CR><LF>Items: "), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("\"File written: KIVCUT01.MUS<CR><LF>Items: "), std::string::npos) << r.transcript;
    EXPECT_TRUE(runner.folder().exists("KIV/KIVCUT01.MUS"));
    // The cut goes to a new file; the input must be left as it was.
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), original);
}

// The result name is a link to OTHER.MUS, so plainly opening it for writing would go through the
// link and overwrite that page. The link itself has to give way to a new file.
TEST_F(KivCut, AResultNameThatIsALinkToAnotherPageGivesWayAndThePageKeepsItsBytes) {
    const std::string other = testkit::scoreFixture("chopin2801.mus");
    runner.folder().write("MUS/OTHER.MUS", other);
    std::filesystem::create_symlink(runner.folder().driveC() / "MUS" / "OTHER.MUS",
                                    runner.folder().programFolder() / "KIVCUT01.MUS");
    auto r = runner.run("KIVCUT.EXE", "",
                        "click cmdSelect\nanswer OK\nclick cmdRun\nanswer OK\nanswer OK\nend KIVCUT.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Compared inside EXPECT_TRUE, so that a failure does not print two binary pages.
    EXPECT_TRUE(runner.folder().read("MUS/OTHER.MUS") == other);
    // is_symlink looks at the name itself and does not follow it, so this tells a real file from a
    // link that still leads to the other page.
    EXPECT_FALSE(std::filesystem::is_symlink(runner.folder().programFolder() / "KIVCUT01.MUS"));
    EXPECT_NE(r.transcript.find("\"File written: KIVCUT01.MUS<CR><LF>Items: 451<CR><LF>"), std::string::npos)
        << r.transcript;
}

// The typed path replaces the selected one. The answer "4x" begins with a digit but is not a
// number, and it must be refused as a whole instead of being read as 4.
TEST_F(KivCut, AnInvalidStaffEndsTheProgramWithoutAFile) {
    auto r =
        runner.run("KIVCUT.EXE", "",
                   "click cmdSelect\n"
                   "answer OK\n"
                   "type txtFile C:\\MUS\\B.MUS\n"
                   "click optSplitAt\n"
                   "click cmdRun\n"
                   "answer OK\n"
                   "expect inputbox \"Top staff=8<CR><LF>Enter the top staff number of the lower part of the file\"\n"
                   "answer \"4x\"\n"
                   "expect msgbox \"Invalid input - program ends.\"\n"
                   "answer OK\n"
                   "end KIVCUT.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(runner.folder().exists("KIV/KIVCUT1A.MUS"));
}

// A cut of an earlier result: the input is the program folder's result file
// itself, however it is spelt. Nothing is written and the input keeps every byte.
TEST_F(KivCut, AResultThatWouldReplaceTheInputIsNotWritten) {
    struct Case {
        const char* host;  // the input, in the program folder
        const char* typed;
        const char* option;
        const char* output;
    };
    // optDelete writes one result and optSplit16 writes two, KIVCUT1A.MUS and KIVCUT1B.MUS. In the
    // last case it is the second result that clashes with the input, so the clash has to be found
    // before the first is written. The spellings cover the plain path, "..", lower-case letters
    // and ".".
    const Case cases[] = {
        {.host = "KIVCUT01.MUS", .typed = "C:\\KIV\\KIVCUT01.MUS", .option = "optDelete", .output = "KIVCUT01.MUS"},
        {.host = "KIVCUT01.MUS",
         .typed = "C:\\KIV\\..\\KIV\\kivcut01.mus",
         .option = "optDelete",
         .output = "KIVCUT01.MUS"},
        {.host = "KIVCUT1A.MUS", .typed = "C:\\KIV\\.\\KIVCUT1A.MUS", .option = "optSplit16", .output = "KIVCUT1A.MUS"},
        {.host = "KIVCUT1B.MUS", .typed = "C:\\KIV\\KIVCUT1B.MUS", .option = "optSplit16", .output = "KIVCUT1B.MUS"},
    };
    const std::string page = testkit::scoreFixture("chor005.mus");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Has to come before the write below: it clears all three names, then the input of this
        // round is put back under one of them.
        for (const char* name : {"KIVCUT01.MUS", "KIVCUT1A.MUS", "KIVCUT1B.MUS"})
            std::filesystem::remove(runner.folder().programFolder() / name);
        runner.folder().write(std::string("KIV/") + c.host, page);
        auto r = runner.run("KIVCUT.EXE", "",
                            "click cmdSelect\n"
                            "answer OK\n"
                            "type txtFile " +
                                std::string(c.typed) +
                                "\n"
                                "click " +
                                c.option +
                                "\n"
                                "click cmdRun\n"
                                "answer OK\n"
                                "expect msgbox \"The output file C:\\KIV\\" +
                                c.output + " would replace its input " + c.typed + ".<CR><LF>File " + c.output +
                                " not written.\"\n"
                                "answer OK\n"
                                "end KIVCUT.EXE\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(runner.folder().read(std::string("KIV/") + c.host), page);
        for (const char* name : {"KIVCUT01.MUS", "KIVCUT1A.MUS", "KIVCUT1B.MUS"})
            if (name != std::string(c.host)) {
                // For the input KIVCUT1B.MUS this includes KIVCUT1A.MUS, which does not clash
                // itself and must still not be left behind as half of a split.
                EXPECT_FALSE(runner.folder().exists(std::string("KIV/") + name)) << name;
            }
    }
}

}  // namespace
}  // namespace kiv
