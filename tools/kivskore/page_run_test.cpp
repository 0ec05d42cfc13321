/*
 * Runs the PAGE button's code against a test folder and a recorder that stands in for the
 * programs. The recorder's effects write the files a real run would leave, so the tests can check
 * the input list, the messages and which new file is reported as the result.
 */
#include "page_run.h"

#include "skore_test_support.h"

#include "platform/files.h"

namespace kivskore {
namespace {

class PageButton : public kiv::testkit::SkoreTest {};

TEST_F(PageButton, CandidatesCarryTheSuffixExactlyAndAreFiles) {
    // B.mus differs in case only, and SUB.MUS is a folder whose name ends like a candidate.
    music({"MUS/A.MUS", "MUS/B.mus", "MUS/SUB.MUS/X.TXT"});
    EXPECT_EQ(pageCandidates("C:\\MUS", "MUS"), std::vector<std::string>{"C:\\MUS\\A.MUS"});
    EXPECT_EQ(pageCandidates("C:\\MUS\\", "mus"), std::vector<std::string>{"C:\\MUS\\B.mus"});
}

TEST_F(PageButton, WithoutSuffixOrCandidatesNothingRuns) {
    recorder.install("C:\\SCORE\\PAGE.EXE");
    music({"MUS/B.mus"});
    SkoreState s = started();
    // The suffix is MUS at this point, as the first message shows, so B.mus is not a candidate.
    EXPECT_EQ(runPageOnInitialFolder(s, "C:\\MUS"), "");
    s.settings.preferedSuffix = "";
    EXPECT_EQ(runPageOnInitialFolder(s, "C:\\MUS"), "");
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{
                  "No files seem to be candidate for PAGE. Make sure the suffix is set properly.\r\nThis suffix is "
                  "defined in 'Set project options' and currently is: MUS\r\nand there are no such files in the "
                  "initial folder C:\\MUS\r\nThe initial folder is also defined in 'Set project options'.",
                  "Calling PAGE here requires the preferred suffix to be set.\r\nOnly those files can be properly "
                  "handled when PAGE is called by KIV."}));
    EXPECT_TRUE(recorder.runs().empty());
}

TEST_F(PageButton, TheResultIsTheFileTheRunWroteAndNeverPagePif) {
    recorder.install("C:\\SCORE\\PAGE.EXE");
    recorder.effect("PAGE.EXE", "write|%FOLDER%\\PAGE.PIF|pif");
    recorder.effect("PAGE.EXE", "write|%FOLDER%\\P.PAG|paged");
    recorder.effect("PAGE.EXE", "write|%FOLDER%\\BARS.TMP|bars");
    music({"MUS/A.MUS", "MUS/OLD.PAG"});
    // Time 0 makes A.MUS and OLD.PAG older than what the run writes, so the expected result is
    // P.PAG and not the .PAG file that was there before.
    kiv::platform::setModifiedTime("C:\\MUS\\A.MUS", 0);
    kiv::platform::setModifiedTime("C:\\MUS\\OLD.PAG", 0);
    selected({"C:\\MUS\\A.MUS"});
    SkoreState s = started();
    EXPECT_EQ(runPageOnInitialFolder(s, "C:\\MUS"), "C:\\MUS\\P.PAG");
    ASSERT_EQ(recorder.runs().size(), 1u);
    // PAGE works in the initial folder although its program stays in C:\SCORE.
    EXPECT_EQ(recorder.runs()[0].folder, "C:\\MUS");
    EXPECT_FALSE(folder.exists("MUS/BARS.TMP"));
    EXPECT_FALSE(folder.exists("MUS/PAGE.EXE"));  // PAGE runs from its own folder, nothing is copied in
    EXPECT_EQ(folder.read("SCORE/NAMES.KIV"), folder.read("KIV/NAMES.KIV"));  // PAGE reads it beside itself
}

}  // namespace
}  // namespace kivskore
