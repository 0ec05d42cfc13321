// The duplicate cleaner KIVCLEAN.EXE through its four phases as a user runs it:
// the list from the selector, the walk, the search and the confirmed deletion.
#include "platform/files.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kiv {
namespace {

// Each test gets a fresh drive C with four files named X.MUS: A, B and C hold the same five bytes
// and D holds six, so D is left out of a copy search by its size. The recorder takes the
// selector's place and writes a names file listing A alone. The tests then play a script of clicks
// and expected messages, and look at the folder afterwards to see which files survived.
class KivClean : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\A\r\nPREFEREDSUFFIX=MUS\r\n");
        for (const char* f : {"A/X.MUS", "B/X.MUS", "C/X.MUS"}) runner.folder().write(f, "12345");
        runner.folder().write("D/X.MUS", "123456");
        // From here the name KIVNAMES.EXE belongs to the recorder, so a click on cmdSelectFiles
        // produces the names file set up by the effect below instead of opening the selector.
        runner.remove("KIVNAMES.EXE");
        recorder.install("KIVNAMES.EXE");
        // An effect is a verb, a target and a text with bars between them. The blank and the 1
        // after the name are part of the names file format: a line that lacks them is reported and
        // not counted.
        recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\A\\X.MUS 1");
    }
    // Gives all four files one modification time, so name and time agree everywhere and the six
    // bytes of D are what sets it apart. It is not part of SetUp because other tests need stamps
    // of their own.
    void sameStamps() {
        for (const char* f : {"C:\\A\\X.MUS", "C:\\B\\X.MUS", "C:\\C\\X.MUS", "C:\\D\\X.MUS"})
            platform::setModifiedTime(f, 1700000000);
    }
    testkit::SessionRunner runner;
    // Must stay below runner: members are initialized in the order of their declaration, and this
    // one takes runner.folder().
    testkit::Recorder recorder{runner.folder()};
};

// Goes through all phases and selects just one of the two copies on offer. B\X.MUS has five bytes,
// so the total, the question before the deletion and the closing message must each say 5.
TEST_F(KivClean, TheConfirmedCopyIsDeletedAndTheListedFileStays) {
    sameStamps();
    auto r = runner.run(
        "KIVCLEAN.EXE", "",
        "expect lblNamesInList caption \"No names in list\"\n"
        "expect cmdContinue disabled\n"
        "click cmdSelectFiles\n"
        "expect lblNamesInList caption \"1 name in list\"\n"
        "click cmdContinue\n"
        "expect msgbox \"Phase 2 ended.\"\n"
        "answer OK\n"
        "click cmdContinue\n"
        "expect msgbox \"Phase 3 ended.\"\n"
        "answer OK\n" +
            testkit::disabledDuringRun({"cmdNext", "ListDelete", "cmdDeselectAll", "cmdDelete"}) +
            "expect ListDelete enabled\n"
            "expect txtCurrentFile text C:\\A\\X.MUS\n"
            "select ListDelete C:\\B\\X.MUS\n"
            "expect txtTotalToBeDeleted text 5\n"
            "click cmdDelete\n"
            "expect msgbox \"Are you sure to delete 1 duplicate file(s), thus freeing 5 bytes on drive C:\\\"\n"
            "answer Yes\n"
            "click cmdExit\n"
            "expect msgbox \"At the end of this session you have freed 5 bytes on drive C:\\\"\n"
            "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_FALSE(runner.folder().exists("B/X.MUS"));
    EXPECT_TRUE(runner.folder().exists("A/X.MUS"));
    // C was as good a candidate as B but was not selected, so this shows that the deletion follows
    // the selection and not the whole list.
    EXPECT_TRUE(runner.folder().exists("C/X.MUS"));
    EXPECT_TRUE(runner.folder().exists("D/X.MUS"));
    EXPECT_FALSE(runner.folder().exists("KIV/KivCleanControl.TXT")) << "the work files go at the end";
}

// Phases 2 and 3 are on the screen before they work: their Cancel can act meanwhile.
TEST_F(KivClean, EachPhaseIsShownBeforeItWorks) {
    sameStamps();
    auto r = runner.run("KIVCLEAN.EXE", "",
                        "click cmdSelectFiles\n"
                        "click cmdContinue\n"
                        "expect msgbox \"Phase 2 ended.\"\nanswer OK\n"
                        "click cmdContinue\n"
                        "expect msgbox \"Phase 3 ended.\"\nanswer OK\n"
                        "click cmdExit\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // For a text that is absent find gives npos, the largest value, so a phase form that was never
    // shown fails the comparisons below. The messages on the right-hand side are already demanded
    // by the script.
    auto at = [&](const std::string& text) { return r.transcript.find(text); };
    EXPECT_LT(at("show frmKivCleanPhase2"), at("\"Phase 2 ended.\"")) << r.transcript;
    EXPECT_LT(at("show frmKivCleanPhase3"), at("\"Phase 3 ended.\"")) << r.transcript;
}

// B and C agree with A in name and size but carry an older stamp, and D has another size, so
// nothing counts as a copy. With both audible boxes unchecked there is no "Phase ended" message to
// answer, and after the last OK the script needs no click to leave.
TEST_F(KivClean, WithoutCopiesThePhaseThreeEndsTheRun) {
    platform::setModifiedTime("C:\\A\\X.MUS", 1700000000);
    for (const char* f : {"C:\\B\\X.MUS", "C:\\C\\X.MUS"}) platform::setModifiedTime(f, 1600000000);
    auto r = runner.run("KIVCLEAN.EXE", "",
                        "click cmdSelectFiles\n"
                        "uncheck chkAudiblePhase2End\n"
                        "click cmdContinue\n"
                        "uncheck chkAudiblePhase3End\n"
                        "click cmdContinue\n"
                        "expect msgbox \"No duplicates found on same drive.\"\n"
                        "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_TRUE(runner.folder().exists("B/X.MUS"));
}

// Effects for one program add up in order: SetUp's write puts down the line for A, then this
// append adds a line without the closing 1. The message names the faulty line, the count stays at
// 1, and cmdCancel leaves before the walk.
TEST_F(KivClean, ALineWithoutOneIsLeftOutAndTheNameBeforeItIsListed) {
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\NAMES.KIV|C:\\B\\Y.MUS");
    auto r = runner.run("KIVCLEAN.EXE", "",
                        "click cmdSelectFiles\n"
                        "expect msgbox \"Filename [C:\\B\\Y.MUS] in Names file not terminated by ' 1'.\"\n"
                        "answer OK\n"
                        "expect lblNamesInList caption \"1 name in list\"\n"
                        "click cmdCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

// Phases 1 to 3 with the audible ends, up to the delete list of the first listed file.
constexpr const char* kToPhase4 =
    "click cmdSelectFiles\n"
    "click cmdContinue\n"
    "expect msgbox \"Phase 2 ended.\"\n"
    "answer OK\n"
    "click cmdContinue\n"
    "expect msgbox \"Phase 3 ended.\"\n"
    "answer OK\n";

// If the names were compared as text, A\X.MUS would look like a copy of the listed file, and
// deleting it would destroy the very file that is to be kept. The list must therefore show B and C
// alone for all three spellings.
TEST_F(KivClean, TheListedFileIsNeverOfferedWhateverItsSpelling) {
    sameStamps();
    // LINK is a second way into folder A, so C:\LINK\X.MUS and C:\A\X.MUS are one file on disk
    // with no resemblance in their folder names.
    std::filesystem::create_directory_symlink(runner.folder().driveC() / "A", runner.folder().driveC() / "LINK");
    for (const char* listed : {"C:\\LINK\\X.MUS", "C:\\B\\..\\A\\X.MUS", "C:\\A\\.\\X.MUS"}) {
        // Runs after the effects registered earlier and writes the names file anew, so the last
        // spelling counts. No round deletes anything, so the files serve all three.
        recorder.effect("KIVNAMES.EXE", std::string("write|C:\\KIV\\NAMES.KIV|") + listed + " 1");
        auto r = runner.run("KIVCLEAN.EXE", "",
                            std::string(kToPhase4) +
                                "expect ListDelete items C:\\B\\X.MUS C:\\C\\X.MUS\n"
                                "click cmdExit\n"
                                "answer OK\n");
        EXPECT_TRUE(r.passed()) << listed << "\n" << r.transcript;
        EXPECT_TRUE(runner.folder().exists("A/X.MUS")) << listed;
    }
}

TEST_F(KivClean, ACandidateWithOtherBytesIsNotDeletedAndTheUserIsTold) {
    ::setenv("TZ", "UTC", 1);
    // Times are seconds since 1970: 10 * 3600 is 10:00 and 15 * 3600 + 30 * 60 is 15:30 on the
    // same day. That holds in UTC, hence the TZ setting; nine hours further east 15:30 would
    // already be 2 January. In both cases the script expects B to be offered, so the bytes are the
    // last thing that can tell the files apart.
    struct Case {
        const char* what;
        std::int64_t listedTime, copyTime;
    } cases[] = {
        {"two times of 1 January 1970", 10 * 3600, 15 * 3600 + 30 * 60},
        {"the same second", 1700000000, 1700000000},
    };
    for (const Case& c : cases) {
        // Both files have eight bytes and no byte in common, so the sizes agree while the contents
        // do not.
        runner.folder().write("A/X.MUS", "ABCDEFGH");
        runner.folder().write("B/X.MUS", "zzzzzzzz");
        platform::setModifiedTime("C:\\A\\X.MUS", c.listedTime);
        platform::setModifiedTime("C:\\B\\X.MUS", c.copyTime);
        // The refusal comes after the user has confirmed, does not end the program, and adds
        // nothing to the sum of freed bytes, which stays at 0.
        auto r = runner.run("KIVCLEAN.EXE", "",
                            std::string(kToPhase4) +
                                "expect ListDelete items C:\\B\\X.MUS\n"
                                "select ListDelete C:\\B\\X.MUS\n"
                                "click cmdDelete\n"
                                "answer Yes\n"
                                "expect msgbox \"C:\\B\\X.MUS<CR><LF>Failed to remove this file.<CR><LF>"
                                "It is not a copy of C:\\A\\X.MUS: their bytes differ.\"\n"
                                "answer OK\n"
                                "click cmdExit\n"
                                "expect msgbox \"you have freed 0 bytes\"\n"
                                "answer OK\n");
        EXPECT_TRUE(r.passed()) << c.what << "\n" << r.transcript;
        EXPECT_EQ(runner.folder().read("B/X.MUS"), "zzzzzzzz") << c.what;
        EXPECT_EQ(runner.folder().read("A/X.MUS"), "ABCDEFGH") << c.what;
    }
    ::unsetenv("TZ");
}

TEST_F(KivClean, ANamesFileOfMoreThan32767NamesIsRefusedWithItsMessage) {
    std::string names;
    // 32768 names are one more than the limit, the largest signed 16-bit number. The list is
    // refused as a whole and not cut to size, which the unchanged "No names in list" shows.
    for (int i = 0; i < 32768; ++i) names += "C:\\A\\X.MUS 1\r\n";
    runner.folder().write("KIV/BIG.KIV", names);
    recorder.effect("KIVNAMES.EXE", "copy|C:\\KIV\\BIG.KIV|C:\\KIV\\NAMES.KIV");
    auto r = runner.run("KIVCLEAN.EXE", "",
                        "click cmdSelectFiles\n"
                        "expect msgbox \"Names file holds more than 32767 names.\"\n"
                        "answer OK\n"
                        "expect lblNamesInList caption \"No names in list\"\n"
                        "click cmdCancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
