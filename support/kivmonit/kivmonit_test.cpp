// KIVMONIT.EXE under emulated monitor sets, against golden KivMonit.TXT files
// (kept with LF line ends and "{version}" for the program's version text).
#include "common/program_version.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/win_path.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/session_runner.h"

#include "kivmonit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kivmonit {
namespace {

namespace testkit = kiv::testkit;
const std::filesystem::path kIdentities = std::filesystem::path(KIV_SOURCE_DIR) / "tests" / "identities";
const std::filesystem::path kGolden = std::filesystem::path(KIV_SOURCE_DIR) / "support" / "kivmonit" / "golden";

// The version is read from the stamp in the built program, so the golden files need no change when
// it moves on. An unreadable file or a missing stamp falls back to a default ProgramVersion.
std::string version() {
    auto bytes =
        kiv::platform::readFile(kiv::platform::toWindows(std::filesystem::path(KIV_DIST_DIR) / "KIVMONIT.EXE"));
    return kiv::versionText(kiv::findVersionStamp(bytes.value_or("")).value_or(kiv::ProgramVersion{}));
}

// Each LF becomes CR LF, as the program writes it. The golden file must contain "{version}", which
// is 9 characters long: without it find returns npos and replace throws.
std::string golden(const std::string& identity) {
    std::string out;
    for (char c : testkit::hostBytes(kGolden / (identity + ".KivMonit.TXT")))
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out.replace(out.find("{version}"), 9, version());
}

// The report's heading holds date and time, so the clock is fixed through the environment, which
// the whole process shares; the destructor removes it again.
class MonitorProbe : public ::testing::Test {
protected:
    MonitorProbe() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~MonitorProbe() override { ::unsetenv("KIV_CLOCK"); }
    testkit::SessionRunner runner;
};

TEST_F(MonitorProbe, WritesWhatItMeasured) {
    for (const char* identity : {"xp-sp3-32", "w7-64", "w95-osr2"}) {
        runner.folder().usePlatformFile(kIdentities / (std::string(identity) + ".ini"));
        auto r = runner.run("KIVMONIT.EXE", "", "");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.transcript, "start KIVMONIT.EXE \"\" in C:\\KIV\nend KIVMONIT.EXE status 0\n") << identity;
        EXPECT_EQ(runner.folder().read("KIV/KivMonit.TXT"), golden(identity)) << identity;
    }
}

TEST_F(MonitorProbe, AFileThatCannotBeWrittenIsReported) {
    // The lower-case name must stand for the same file as KivMonit.TXT. Being read-only, it makes
    // the replacement fail, and the old content has to survive.
    runner.folder().write("KIV/kivmonit.txt", "from before\r\n");
    ASSERT_TRUE(kiv::platform::setReadOnly("C:\\KIV\\kivmonit.txt", true));
    auto r = runner.run("KIVMONIT.EXE", "", "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines()[1], "msgbox Information OK title \"KivMonit\" \"Failed to write file 'KivMonit.TXT'.\" -> OK");
    EXPECT_EQ(runner.folder().read("KIV/kivmonit.txt"), "from before\r\n");
}

// Runs inside the test process because the screen without a work area is set on this process's
// application object. The program must stop before it measures, so no report appears.
TEST_F(MonitorProbe, AWorkAreaThatCannotBeReadEndsTheProgram) {
    testkit::ProgramFolder folder;
    kiv::testkit::startAs("KIVMONIT.EXE");
    kiv::forms::app().setScreen(kiv::forms::Screen{.width = 1920, .height = 1080, .twipsPerPixel = 15, .workArea = {}});
    auto r = kiv::forms::runInProcess("answer OK\n", [] { kivmonit::KivMonit().run(); });
    // Withdraws the screen set above; otherwise later tests in this process would run without a
    // work area.
    kiv::forms::app().setScreen(std::nullopt);
    EXPECT_EQ(r.transcript,
              "start KIVMONIT.EXE \"\" in C:\\KIV\n"
              "msgbox Critical OK title \"KivMonit v0.0.0.0\" \"Call to SystemParametersInfo failed.\" -> OK\n"
              "end KIVMONIT.EXE status 1\n");
    EXPECT_FALSE(folder.exists("KIV/KivMonit.TXT"));
}

}  // namespace
}  // namespace kivmonit
