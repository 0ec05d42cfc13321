/*
 * Checks the default provider on existing and missing paths, then a substitute provider and the
 * return to the default.
 */
#include "platform/short_names.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(ShortNames, AVolumeWithoutShortNamesGivesTheLongPathBack) {
    testkit::ProgramFolder folder;
    folder.write("My Music/Long Name.mus", "x");
    EXPECT_EQ(shortPathName("C:\\My Music\\Long Name.mus"), "C:\\My Music\\Long Name.mus");
    // The path comes back in the caller's spelling, not in that of the folder on disk.
    EXPECT_EQ(shortPathName("c:\\my music"), "c:\\my music");
    EXPECT_FALSE(shortPathName("C:\\My Music\\Missing.mus"));
}

TEST(ShortNames, TheProviderCanBeReplaced) {
    setShortNameProvider([](std::string_view p) -> std::optional<std::string> {
        if (p == "C:\\Program Files") return "C:\\PROGRA~1";
        return std::nullopt;
    });
    EXPECT_EQ(shortPathName("C:\\Program Files"), "C:\\PROGRA~1");
    EXPECT_FALSE(shortPathName("C:\\X"));
    // The provider is shared by the whole process, so it is reset before it can reach other tests.
    // C:\KIV coming back unchanged shows that the default is in place again.
    setShortNameProvider({});
    testkit::ProgramFolder folder;
    EXPECT_EQ(shortPathName("C:\\KIV"), "C:\\KIV");
}

}  // namespace
}  // namespace kiv::platform
