// The stacking tool KIVSTACK.EXE through its panel as the switchboard starts
// it, and in the command mode that the SCORE-to-MusicXML companion uses.
#include "common/music/music_file_builder.h"
#include "common/music/music_walk.h"
#include "common/music/variants.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Four items on two staves: a staff item (code 8) on each, then an item of code 1 on each. The
// staff numbers in file order are therefore 1, 2, 1, 2. The argument only moves the staff items,
// which gives a page with other bytes but the same staves.
std::string page(float x = 0) {
    music::MusicFileBuilder b;
    b.item({8, 1, x, 0, 0.7f}).item({8, 2, x, 0, 0.7f}).item({1, 1, 20, 5}).item({1, 2, 30, 5}).trailer();
    return b.bytes();
}

// Lists the staff number, par[2], of each item in file order. The loop ends at the first status
// that is not Item, damage included, so compare the whole list: a page cut short shows up as a
// shorter one.
std::vector<float> staves(const std::string& bytes) {
    music::MusicWalk walk(bytes, false, music::switchboardMusic().reader.walk);
    std::vector<float> s;
    while (walk.readItem() == music::WalkStatus::Item) s.push_back(walk.item().par[2]);
    return s;
}

// Two equal pages are selected before each test. Panel tests take their input from NAMES.KIV,
// command mode tests from the command text.
class KivStack : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nSTAFFRANGE=32\r\n");
        runner.folder().write("MUS/A.MUS", page());
        runner.folder().write("MUS/B.MUS", page());
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
        recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    }
    // Declared before the recorder, which is built from this object's folder.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// Two pages of four items and the mark make the 9 items of the message, and two pages of two
// staves the total of 4. The bad output name is typed after the run, so the result is already
// written under the default name.
TEST_F(KivStack, RunStacksTheSelectionBottomUp) {
    auto r = runner.run("KIVSTACK.EXE", "",
                        "expect Label1 caption \"Filenames (2) \"\n"
                        "expect Label3 caption \"Total:  4\"\n"
                        "expect cmdView tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS\"\n"
                        "check chkMark\n"
                        "uncheck chkShowResult\n"
                        "click cmdRun\n"
                        "expect msgbox \"Created file C:\\MUS\\KIVSTACK.MUS with 9 items.\"\n"
                        "answer OK\n"
                        "type txtOutputFilename \"A/B\"\n"
                        "expect msgbox \"Invalid character in filename. Assumed default. Re-enter name.\"\n"
                        "answer OK\n"
                        "expect txtOutputFilename text KIVSTACK.MUS\n"
                        "click cmdReturn\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // "Bot - top": B lists above A, so A's staves are 1 and 2, B's 3 and 4; the mark is on staff 1.
    EXPECT_EQ(staves(runner.folder().read("MUS/KIVSTACK.MUS")), (std::vector<float>{1, 2, 1, 2, 3, 4, 3, 4, 1}));
}

// The bottom file depends on the option, so the same button takes off A in one case and C in the
// other.
TEST_F(KivStack, RemoveLastTakesTheBottomFileShownOff) {
    // A third page, so that two names remain after the removal and their order can be seen.
    runner.folder().write("MUS/C.MUS", page());
    struct Case {
        std::string order;                   // the option clicked first
        // The two orders can differ: with 'Bot - top' the list shows C above B, while the names
        // file keeps B before C.
        std::string shownAfter, namesAfter;  // List1 and NAMES.KIV after one Remove last
    } cases[] = {
        // "Bot - top" shows C, B, A: A lies at the bottom.
        {"optBotTop", "C:\\MUS\\C.MUS C:\\MUS\\B.MUS", "C:\\MUS\\B.MUS 1\r\nC:\\MUS\\C.MUS 1\r\n"},
        // "Top - bot" shows A, B, C: C lies at the bottom.
        {"optTopBot", "C:\\MUS\\A.MUS C:\\MUS\\B.MUS", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the run before has taken a name out of it.
        runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\nC:\\MUS\\C.MUS 1\r\n");
        auto r = runner.run("KIVSTACK.EXE", "",
                            "click " + c.order +
                                "\n"
                                "click cmdRemove\n"
                                "expect Label1 caption \"Filenames (2) \"\n"
                                "expect List1 items " +
                                c.shownAfter +
                                "\n"
                                "click cmdReturn\n");
        // The option's name is printed on failure, since both cases run through the same lines.
        EXPECT_TRUE(r.passed()) << c.order << "\n" << r.transcript;
        EXPECT_EQ(runner.folder().read("KIV/NAMES.KIV"), c.namesAfter) << c.order;
    }
}

// The command text holds a first field, the output folder, and then the input files, each closed
// by a comma.
TEST_F(KivStack, CommandModeWritesCombinedAndEnds) {
    // The old content must give way to the new page without a question.
    runner.folder().write("OUT/COMBINED.MUS", "old");
    // No script is passed, so the exit status and the file written are what is checked.
    auto r = runner.run("KIVSTACK.EXE", "0,C:\\OUT,C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,", std::nullopt);
    EXPECT_EQ(r.status, 0) << r.transcript;
    // B's staves are raised by the two of A, so 1, 2, 1, 2 becomes 3, 4, 3, 4. There is no mark
    // here, hence 8 items and not 9.
    EXPECT_EQ(staves(runner.folder().read("OUT/COMBINED.MUS")), (std::vector<float>{1, 2, 1, 2, 3, 4, 3, 4}));
}

// Real pages whose word count ends after item 1, mid page and at the last item but one.
TEST_F(KivStack, APageNotReadWholeIsToldAndNothingIsCombined) {
    // The whole page is walked once to count its items, so that the cuts below fit the fixture
    // whatever its length.
    const std::string real = testkit::musicFixture("chor005");
    music::MusicWalk walk(real, false, music::switchboardMusic().reader.walk);
    int items = 0;
    while (walk.readItem() == music::WalkStatus::Item) ++items;
    // A whole page as the second input, so the message has to name P.MUS, the damaged one.
    runner.folder().write("MUS/Q.MUS", testkit::musicFixture("chopin2801"));
    // With 101 items, say, the cuts would fall after items 1, 50 and 100: each leaves at least one
    // item unread.
    for (int cut : {1, items / 2, items - 1}) {
        SCOPED_TRACE(cut);
        runner.folder().write("MUS/P.MUS", testkit::endingAfterItem(real, cut));
        auto r = runner.run("KIVSTACK.EXE", "0,C:\\OUT,C:\\MUS\\P.MUS,C:\\MUS\\Q.MUS,",
                            "expect msgbox \"Structural error in MUS file: C:\\MUS\\P.MUS<CR><LF>Or this is not a MUS "
                            "file at all... Try to recover with KivValid/KivRecover.\"\nanswer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // Command mode tells its caller of the failure by status 1; the good run above ends with
        // 0.
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(runner.folder().exists("OUT/COMBINED.MUS"));
    }
}

// Input and output are spelled differently but are one file on disk, so comparing the names as
// text would not find the clash.
TEST_F(KivStack, AnOutputThatIsAnInputOnDiskIsNotWritten) {
    // Staff items at 5 and not at 0, which sets these bytes apart from the default page that SetUp
    // wrote.
    const std::string a = page(5);
    runner.folder().write("MUS/A.MUS", a);
    // The detour through '..' and the small letters typed below make two differences in spelling
    // at once.
    runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\..\\MUS\\A.MUS 1\r\nC:\\MUS\\..\\MUS\\B.MUS 1\r\n");
    auto r = runner.run("KIVSTACK.EXE", "",
                        "uncheck chkShowResult\n"
                        "type txtOutputFilename a.mus\n"
                        "click cmdRun\n"
                        "expect msgbox \"The output file C:\\MUS\\..\\MUS\\a.mus would replace its input "
                        "C:\\MUS\\..\\MUS\\A.MUS.<CR><LF>Nothing was written.\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), a);

    // Command mode writes COMBINED.MUS without a question: not over an input.
    runner.folder().write("MUS/COMBINED.MUS", a);
    // The output name is put together from the folder C:\MUS and COMBINED.MUS; the input reaches
    // the same file through '.\'.
    r = runner.run("KIVSTACK.EXE", "0,C:\\MUS,C:\\MUS\\.\\COMBINED.MUS,C:\\MUS\\B.MUS,",
                   "expect msgbox \"The output file C:\\MUS\\COMBINED.MUS would replace its input "
                   "C:\\MUS\\.\\COMBINED.MUS.<CR><LF>Nothing was written.\"\n"
                   "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Byte for byte the page written above: the refusal must come before the output file is opened
    // for writing.
    EXPECT_EQ(runner.folder().read("MUS/COMBINED.MUS"), a);
}

}  // namespace
}  // namespace kiv
