#include "common/launch/documents.h"

#include "platform/files.h"
#include "platform/process.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv::launch {
namespace {

TEST(Associations, ComeFromThePlatformSettingsByExtension) {
    auto settings = platform::PlatformSettings::parse("[Associations]\nHTM = BROWSER.EXE\n");
    EXPECT_EQ(associatedProgram("C:\\KIV\\temphtm.HTM", settings), "BROWSER.EXE");
    EXPECT_EQ(associatedProgram("C:\\KIV\\A.htm", settings), "BROWSER.EXE");
    EXPECT_EQ(associatedProgram("C:\\KIV\\A.TXT", settings), "");
    EXPECT_EQ(associatedProgram("C:\\KIV.X\\NOEXT", settings), "");
}

TEST(FindBrowser, LeavesNoScratchFileBehind) {
    testkit::ProgramFolder folder;
    std::string browser = FindBrowser("C:\\KIV");
    EXPECT_EQ(browser, associatedProgram("C:\\KIV\\temphtm.HTM"));
    EXPECT_FALSE(folder.exists("KIV/temphtm.HTM"));
}

TEST(OpenDocument, StartsAProgramWithItsParameters) {
    testkit::ProgramFolder folder;
    folder.write("KIV/BROWSER.EXE", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(folder.driveC() / "KIV/BROWSER.EXE", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::string seen;
    platform::setProcessHooks({[&](const std::string& p, const std::string& t, const std::string&, int) {
                                   seen = p + "|" + t;
                               },
                               {}});
    EXPECT_TRUE(OpenDocument("BROWSER.EXE", "http://example.org/"));
    EXPECT_FALSE(OpenDocument("C:\\KIV\\NOTHING.HTM", ""));
    platform::setProcessHooks({});
    EXPECT_EQ(seen, "BROWSER.EXE|http://example.org/");
}

}  // namespace
}  // namespace kiv::launch
