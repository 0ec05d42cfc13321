/*
 * Checks the build date's wording from a table and the diagnostics box in scripted sessions. Each
 * session answers the box with OK and returns a transcript, in which the box's icon, title and
 * text can be compared. The two box tests differ only in whether the names file has been written
 * before the session.
 */
#include "control/services/diagnostics_box.h"

#include "platform/files.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"

#include <gtest/gtest.h>

#include <ctime>

namespace kiv::services {
namespace {

TEST(BuildDateText, WritesTheStampsDateOut) {
    // Month 13 fails the range, while the empty text and "1-7-2016" fail the length of 10; these
    // come back unchanged.
    struct Case {
        const char* stamp;
        const char* text;
    } cases[] = {
        {"12-21-2026", "December 21, 2026"},
        {"01-07-2016", "January 7, 2016"},
        {"13-01-2026", "13-01-2026"},
        {"", ""},
        {"1-7-2016", "1-7-2016"},
    };
    for (const Case& c : cases) EXPECT_EQ(buildDateText(c.stamp), c.text) << c.stamp;
}

class Diagnostics : public ::testing::Test {
protected:
    void SetUp() override { testkit::startAs("KIV.EXE"); }
    static forms::InProcessSession show() {
        ProgramVersion version{.fileName = "KIV.EXE", .major = 7, .buildDate = "12-21-2026"};
        return forms::runInProcess("answer OK\n", [&] { DiagnosticsBox("C:\\MUS", "C:\\KIV\\NAMES.KIV", version); });
    }
    testkit::ProgramFolder folder;
};

// Stops just before the line with the file's date, the only part in which the two tests differ.
// The transcript writes line ends as <CR><LF>.
constexpr const char* kBoxStart =
    "msgbox Information OK title \"KIV build date: December 21, 2026\" \"Current directory = C:\\KIV<CR><LF>"
    "Initial folder = C:\\MUS<CR><LF><CR><LF>NAMES.KIV details:<CR><LF>C:\\KIV\\NAMES.KIV<CR><LF>";

TEST_F(Diagnostics, WithoutANamesFile) {
    auto r = show();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.transcript, "start KIV.EXE \"\" in C:\\KIV\n" + std::string(kBoxStart) +
                                "(File not existing)<CR><LF><CR><LF>\" -> OK\nend KIV.EXE status 0\n");
}

TEST_F(Diagnostics, WithTheNamesFilesDateAndTime) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    // tm counts years from 1900 and months from 0, so month 10 is the November of "11-03-2026".
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 10;
    moment.tm_mday = 3;
    moment.tm_hour = 14;
    moment.tm_min = 5;
    moment.tm_sec = 9;
    // Lets mktime find out whether summer time applies, so that 14:05:09 is local time as the box
    // shows it.
    moment.tm_isdst = -1;
    ASSERT_TRUE(platform::setModifiedTime("C:\\KIV\\NAMES.KIV", std::mktime(&moment)));
    auto r = show();
    EXPECT_NE(r.transcript.find(std::string(kBoxStart) + "11-03-2026 14:05:09<CR><LF><CR><LF>\" -> OK"),
              std::string::npos)
        << r.transcript;
}

}  // namespace
}  // namespace kiv::services
