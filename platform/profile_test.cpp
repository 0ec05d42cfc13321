#include "platform/profile.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

class Profile : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    void winIni(const std::string& text) const { folder.write("WINDOWS/WIN.INI", text); }
    std::string winIni() const { return folder.read("WINDOWS/WIN.INI"); }
};

TEST_F(Profile, ReadsAsTheProfileCallDoes) {
    winIni(
        "; a comment\r\n"
        "TOP=1\r\n"
        "[windows]\r\n"
        "load=\r\n"
        "[ Kiv ]\r\n"
        "  top =  1200  \r\n"
        "Left=\"  -15 \"\r\n"
        "OS=XP Microsoft Windows XP\r\n"
        "top=9\r\n"
        "Bare line\r\n"
        "[KivNames]\n"
        "BypassFirstPanel=ON\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"KIV", "TOP", "1200"},     // sections and keys ignoring case, blanks trimmed, first wins
        {"kiv", "left", "  -15 "},  // quotes removed, their inside kept
        {"KIV", "OS", "XP Microsoft Windows XP"},
        {"windows", "load", ""},
        {"KIVNAMES", "BypassFirstPanel", "ON"},  // LF ends a line for the profile calls
        {"KIV", "Bare line", "dflt"},
        {"KIV", "InitialFolder", "dflt"},
        {"NoSuch", "TOP", "dflt"},
    };
    for (const auto& c : cases) EXPECT_EQ(getProfileString(c.section, c.key, "dflt"), c.value) << c.key;
    EXPECT_EQ(readProfileValue("windows", "load"), "");
    EXPECT_FALSE(readProfileValue("KIV", "InitialFolder"));
}

TEST_F(Profile, ASectionReadOnceAnswersEachKeyAsItsOwnReading) {
    winIni(
        "[intl]\r\n"
        "sDate=.\r\n"
        " STIME = \"-\" \r\n"
        "sDate=/\r\n"
        "no key here\r\n"
        "[windows]\r\n"
        "s1159=AM\r\n"
        "[ INTL ]\n"
        "s2359=pm\n"
        "sTime=:\n");
    const char* keys[] = {"sDate", "stime", "s2359", "s1159", "sShortDate", "no key here", ""};
    ProfileSection section("intl");
    for (const char* key : keys) EXPECT_EQ(section.value(key), readProfileValue("intl", key)) << key;
    EXPECT_EQ(section.value("sDate"), ".");  // the first line of a key, in any section of the name
    EXPECT_EQ(section.value("sTime"), "-");
    EXPECT_EQ(section.value("s2359"), "pm");
    EXPECT_FALSE(section.value("s1159"));
    // The file was read once: its later changes are not seen, and a missing file has no keys.
    winIni("[intl]\r\nsDate=-\r\n");
    EXPECT_EQ(section.value("sDate"), ".");
    EXPECT_FALSE(ProfileSection("intl", "C:\\KIV\\NONE.INI").value("sDate"));
}

TEST_F(Profile, AMissingFileGivesTheDefault) {
    EXPECT_EQ(getProfileString("KIV", "TOP", "x", "C:\\KIV\\NONE.INI"), "x");
}

TEST_F(Profile, WriteReplacesTheKeyAndKeepsEveryOtherLine) {
    winIni("[KIV]\r\n; keep me\r\nTOP=1\r\nLEFT=2\r\n[Other]\r\nTOP=3\r\n");
    ASSERT_TRUE(writeProfileString("kiv", "Top", "4410"));
    EXPECT_EQ(winIni(), "[KIV]\r\n; keep me\r\nTop=4410\r\nLEFT=2\r\n[Other]\r\nTOP=3\r\n");
}

TEST_F(Profile, AValueWrittenAgainGivesTheFileItWouldHaveBeenRewrittenTo) {
    struct Case {
        const char* before;
        const char* after;  // writing KIV TOP=1
    } cases[] = {
        {"[KIV]\r\nTOP=1\r\n", "[KIV]\r\nTOP=1\r\n"},  // left alone
        {"[KIV]\nTOP=1\n", "[KIV]\r\nTOP=1\r\n"},      // other line ends: rewritten
        {"[KIV]\r\nTOP=1", "[KIV]\r\nTOP=1\r\n"},      // no last line end
        {"[KIV]\r\ntop=1\r\n", "[KIV]\r\nTOP=1\r\n"},  // the key's spelling
        {"[KIV]\r\nTOP = 1\r\n", "[KIV]\r\nTOP=1\r\n"},
    };
    for (const auto& c : cases) {
        winIni(c.before);
        ASSERT_TRUE(writeProfileString("KIV", "TOP", "1")) << c.before;
        EXPECT_EQ(winIni(), c.after) << c.before;
    }
    std::filesystem::permissions(folder.driveC() / "WINDOWS/WIN.INI", std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeProfileString("KIV", "TOP", "1")) << "a read-only file is refused, changed or not";
}

TEST_F(Profile, WriteAddsTheKeyAfterTheSectionsLastEntry) {
    winIni("[KIV]\r\nTOP=1\r\n\r\n[Other]\r\nX=1\r\n");
    ASSERT_TRUE(writeProfileString("KIV", "LEFT", "2"));
    EXPECT_EQ(winIni(), "[KIV]\r\nTOP=1\r\nLEFT=2\r\n\r\n[Other]\r\nX=1\r\n");
}

TEST_F(Profile, WriteAddsAMissingSectionAtTheEnd) {
    winIni("[Other]\r\nX=1\r\n");
    ASSERT_TRUE(writeProfileString("KIV", "PT", "32"));
    EXPECT_EQ(winIni(), "[Other]\r\nX=1\r\n[KIV]\r\nPT=32\r\n");
}

TEST_F(Profile, WriteCreatesAMissingWinIniAndItsFolder) {
    std::filesystem::remove_all(folder.driveC() / "WINDOWS");
    ASSERT_TRUE(writeProfileString("KIV", "OS", "XP"));
    EXPECT_EQ(winIni(), "[KIV]\r\nOS=XP\r\n");
    EXPECT_EQ(getProfileString("KIV", "OS", ""), "XP");
}

TEST_F(Profile, AFileSpeltOtherwiseIsRewrittenUnderItsOwnNames) {
    std::filesystem::remove_all(folder.driveC() / "WINDOWS");
    folder.write("windows/Win.ini", "[KIV]\r\nTOP=1\r\n");
    ASSERT_TRUE(writeProfileString("KIV", "TOP", "2"));   // replaced
    ASSERT_TRUE(writeProfileString("KIV", "TOP", "2"));   // left alone
    ASSERT_TRUE(writeProfileString("KIV", "LEFT", "3"));  // added to the section
    ASSERT_TRUE(writeProfileString("New", "X", "4"));     // a section added
    EXPECT_EQ(folder.read("windows/Win.ini"), "[KIV]\r\nTOP=2\r\nLEFT=3\r\n[New]\r\nX=4\r\n");
    EXPECT_FALSE(folder.exists("WINDOWS"));
    EXPECT_FALSE(folder.exists("windows/WIN.INI"));
}

TEST_F(Profile, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    std::filesystem::create_directories(folder.driveC() / "KIV" / "X.INI");
    EXPECT_FALSE(writeProfileString("S", "K", "V", "C:\\KIV\\X.INI"));
    winIni("[KIV]\r\nTOP=1\r\n");
    std::filesystem::permissions(folder.driveC() / "WINDOWS/WIN.INI", std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeProfileString("KIV", "TOP", "2"));
    EXPECT_EQ(winIni(), "[KIV]\r\nTOP=1\r\n");
}

}  // namespace
}  // namespace kiv::platform
