// Runs the real KIVGETOS.EXE in a temporary program folder under each prepared identity.
#include "common/program_version.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiv::getos {
namespace {

// Both folders come from macros that the build must define; the program has to be built before
// these tests run.
const std::filesystem::path kProgram = std::filesystem::path(KIV_DIST_DIR) / "KIVGETOS.EXE";
const std::filesystem::path kIdentities = std::filesystem::path(KIV_SOURCE_DIR) / "tests" / "identities";

// Starts the built program as a process of its own and compares the file it leaves in the program
// folder.
class KivGetos : public ::testing::Test {
protected:
    // The program writes the time into its header, so the clock is fixed through the environment,
    // which the started process inherits. The destructor takes the variable away again for later
    // tests.
    KivGetos() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~KivGetos() override { ::unsetenv("KIV_CLOCK"); }

    int run() { return platform::runAndWait(platform::toWindows(kProgram), ""); }

    // The header as the program's own version stamp gives it.
    static std::string header() {
        // The version is read from the executable itself, so a new version number needs no change
        // here. An unreadable file becomes an empty text, which yields no stamp and fails the
        // check below.
        auto stamp = findVersionStamp(platform::readFile(platform::toWindows(kProgram)).value_or(""));
        EXPECT_TRUE(stamp);
        EXPECT_EQ(stamp ? stamp->fileName : "", "KIVGETOS.EXE");
        // The default version keeps a missing stamp from being dereferenced; the failure has been
        // recorded by then.
        return "* KIVGETOS version " + versionText(stamp.value_or(ProgramVersion{})) + " at 12-21-2026 - 10:00:00\r\n";
    }

    testkit::ProgramFolder folder;
};

// Each row pairs an identity file with the two lines expected below the header. The answer file of
// one row is still there when the next row runs, so each run must replace it. The last line is
// "00" for Windows 2000, ME and 95, not a missing line.
TEST_F(KivGetos, WritesTheAnswerForEveryIdentity) {
    struct Case {
        const char* identity;
        const char* answer;
    } cases[] = {
        {"xp-sp3-32.ini", "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)\r\n32\r\n"},
        {"w7-64.ini", "W7 Microsoft Windows 7 Professional (Build 7600)\r\n64\r\n"},
        {"w2000.ini", "2K Microsoft Windows 2000 Professional (Version Service Pack 4 Build 2195)\r\n00\r\n"},
        {"me.ini", "98 Simulated ME\r\n00\r\n"},
        {"server-2008r2-64.ini",
         "SEW7 Microsoft Windows 7 Advanced Server (Version Service Pack 1 Build 7601)\r\n64\r\n"},
        {"w95-osr2.ini", "95 Microsoft Windows 95 OSR 2\r\n00\r\n"},
    };
    for (const auto& c : cases) {
        folder.usePlatformFile(kIdentities / c.identity);
        // A failed run stops the whole test, since the file read next would still be the previous
        // row's.
        ASSERT_EQ(run(), 0) << c.identity;
        EXPECT_EQ(folder.read("KIV/KIVGETOS.TXT"), header() + c.answer) << c.identity;
    }
}

TEST_F(KivGetos, WithoutAnIdentityFileTheDefaultIsXp32) {
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(folder.read("KIV/KIVGETOS.TXT"),
              header() + "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)\r\n32\r\n");
}

// With the extended record marked unavailable, the edition has to come from ProductType in the
// prepared registry file: "LanmanNT" gives the server line that starts with "SENT". The service
// pack and build still come from the version section.
TEST_F(KivGetos, TheRegistryGivesTheEditionWhenTheExtendedRecordFails) {
    folder.usePlatform(
        "[Version]\nExtendedAvailable=no\nMajor=4\nMinor=0\nBuild=1381\nServicePack=\"Service Pack 6\"\n");
    folder.write(
        "WINDOWS/REGISTRY.INI",
        "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\ProductOptions]\r\nProductType=LanmanNT\r\n");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(folder.read("KIV/KIVGETOS.TXT"),
              header() + "SENT Microsoft Windows NT Server (Version 4.0 Service Pack 6 Build 1381)\r\n00\r\n");
}

// Without a version there are no processor bits either, so the file ends after the platform line.
TEST_F(KivGetos, AnUnreadableVersionGivesTwoLines) {
    folder.usePlatform("[Version]\nAvailable=no\n");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(folder.read("KIV/KIVGETOS.TXT"), header() + "00 OS version could not be established\r\n");
}

// The old text is longer than the new one, so writing over its start without cutting the rest
// would leave a visible tail. The lower-case name checks at the same time that a rewrite keeps the
// host's spelling.
TEST_F(KivGetos, AnEarlierAnswerIsReplacedNeverAppendedTo) {
    folder.write("KIV/kivgetos.txt",
                 "an old answer that is longer than the new one will be, by far, by far\r\n"
                 "with a second line\r\nand a third\r\nand a fourth\r\n");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(folder.read("KIV/kivgetos.txt"),
              header() + "XP Microsoft Windows XP Professional (Version Service Pack 3 Build 2600)\r\n32\r\n");
    EXPECT_FALSE(folder.exists("KIV/KIVGETOS.TXT")) << "the host name is kept";
}

// The read-only mark makes the write fail. The program then shows its message box, and as no
// script answers it here, the run must end with a status other than 0. The earlier answer must
// survive the attempt.
TEST_F(KivGetos, AnAnswerFileThatCannotBeWrittenEndsTheProgramAndStaysAsItWas) {
    folder.write("KIV/KIVGETOS.TXT", "old\r\n");
    ASSERT_TRUE(platform::setReadOnly("C:\\KIV\\KIVGETOS.TXT", true));
    EXPECT_NE(run(), 0) << "nobody answers the message box here";
    EXPECT_EQ(folder.read("KIV/KIVGETOS.TXT"), "old\r\n");
}

// Uses the session runner instead of the fixture, because the box needs a scripted answer and its
// text is compared. The header's time plays no part, as no new file is written, so the clock is
// not fixed.
TEST(KivGetosBox, AnAnswerFileThatCannotBeWrittenIsToldInTheProgramsOwnBox) {
    testkit::SessionRunner runner;
    runner.folder().write("KIV/KIVGETOS.TXT", "old\r\n");
    ASSERT_TRUE(platform::setReadOnly("C:\\KIV\\KIVGETOS.TXT", true));
    auto r = runner.run("KIVGETOS.EXE", "", "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines(), (std::vector<std::string>{
                             "start KIVGETOS.EXE \"\" in C:\\KIV",
                             "msgbox Critical OK title \"KivGetos\" \"Could not open KIVGETOS.TXT for output\" -> OK",
                             "end KIVGETOS.EXE status 1"}));
    EXPECT_EQ(runner.folder().read("KIV/KIVGETOS.TXT"), "old\r\n");
}

}  // namespace
}  // namespace kiv::getos
