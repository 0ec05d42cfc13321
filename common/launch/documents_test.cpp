/*
 * Checks the association lookup on parsed settings, the browser search in a test folder, and the
 * opening of targets through recorded process starts.
 */
#include "common/launch/documents.h"

#include "platform/files.h"
#include "tests/testkit/process_starts.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::launch {
namespace {

TEST(Associations, ComeFromThePlatformSettingsByExtension) {
    auto settings = platform::PlatformSettings::parse("[Associations]\nHTM = BROWSER.EXE\n");
    EXPECT_EQ(associatedProgram("C:\\KIV\\temphtm.HTM", settings), "BROWSER.EXE");
    EXPECT_EQ(associatedProgram("C:\\KIV\\A.htm", settings), "BROWSER.EXE");
    EXPECT_EQ(associatedProgram("C:\\KIV\\A.TXT", settings), "");
    // The only dot is in the folder name, so there is no extension to look up.
    EXPECT_EQ(associatedProgram("C:\\KIV.X\\NOEXT", settings), "");
}

TEST(FindBrowser, LeavesNoScratchFileBehind) {
    testkit::ProgramFolder folder;
    std::string browser = FindBrowser("C:\\KIV");
    // The expected value comes from the same lookup, so the test holds whichever browser the
    // settings name, or none.
    EXPECT_EQ(browser, associatedProgram("C:\\KIV\\temphtm.HTM"));
    EXPECT_FALSE(folder.exists("KIV/temphtm.HTM"));
}

TEST(OpenDocument, StartsAProgramWithItsParameters) {
    testkit::ProgramFolder folder;
    testkit::Recorder recorder(folder);
    recorder.install("BROWSER.EXE");
    testkit::ProcessStarts processes;
    EXPECT_TRUE(OpenDocument("BROWSER.EXE", "http://example.org/"));
    EXPECT_FALSE(OpenDocument("C:\\KIV\\NOTHING.HTM", ""));
    // back() on an empty list is undefined, so the test must stop here if nothing was started. The
    // last start must still be the browser's, since the refused document may add none.
    ASSERT_FALSE(processes.starts.empty());
    const testkit::ProcessStart& seen = processes.starts.back();
    EXPECT_EQ(seen.program + "|" + seen.commandText, "BROWSER.EXE|http://example.org/");
}

}  // namespace
}  // namespace kiv::launch
