// The duplicate cleaner KIVCLEAN.EXE through its four phases as a user runs it:
// the list from the selector, the walk, the search and the confirmed deletion.
#include "platform/files.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class KivClean : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\A\r\nPREFEREDSUFFIX=MUS\r\n");
        for (const char* f : {"A/X.MUS", "B/X.MUS", "C/X.MUS"}) runner.folder().write(f, "12345");
        runner.folder().write("D/X.MUS", "123456");
        runner.remove("KIVNAMES.EXE");
        recorder.install("KIVNAMES.EXE");
        recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\A\\X.MUS 1");
    }
    void sameStamps() {
        for (const char* f : {"C:\\A\\X.MUS", "C:\\B\\X.MUS", "C:\\C\\X.MUS", "C:\\D\\X.MUS"})
            platform::setModifiedTime(f, 1700000000);
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivClean, TheConfirmedCopyIsDeletedAndTheListedFileStays) {
    sameStamps();
    auto r = runner.run("KIVCLEAN.EXE", "",
                        "expect lblNamesInList caption \"No names in list\"\n"
                        "expect cmdContinue disabled\n"
                        "click cmdSelectFiles\n"
                        "expect lblNamesInList caption \"1 name in list\"\n"
                        "click cmdContinue\n"
                        "expect msgbox \"Phase 2 ended.\"\n"
                        "answer OK\n"
                        "click cmdContinue\n"
                        "expect msgbox \"Phase 3 ended.\"\n"
                        "answer OK\n"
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
    EXPECT_TRUE(runner.folder().exists("C/X.MUS"));
    EXPECT_TRUE(runner.folder().exists("D/X.MUS"));
    EXPECT_FALSE(runner.folder().exists("KIV/KivCleanControl.TXT")) << "the work files go at the end";
}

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

}  // namespace
}  // namespace kiv
