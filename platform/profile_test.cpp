/*
 * Writes profile text into the host folder that stands for drive C:, calls the profile functions
 * and compares the values, or the exact bytes left in the file. For reading, a section or a whole
 * reading kept in memory must answer as a fresh read of the same file does, and must not follow
 * later changes. For writing, the cases cover replacing, adding, leaving alone and refusing. The
 * group tests play each case twice from the same starting file, key by key and then as one group,
 * and require equal outcomes.
 */
#include "platform/profile.h"

#include "platform/regional.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

namespace kiv::platform {
namespace {

// The two winIni forms share one host path: with text it puts the file in place, without it gives
// the bytes back, line ends included.
class Profile : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    void winIni(const std::string& text) const { folder.write("WINDOWS/WIN.INI", text); }
    std::string winIni() const { return folder.read("WINDOWS/WIN.INI"); }
};

// The text has a TOP before any section, which belongs to none and is passed over, and a second
// top in the same section, which loses to the first. "Bare line" has no equals sign and so is no
// key. For Left the blanks outside the quotes are trimmed first and one pair of quotes is removed
// after that, which keeps the blanks inside.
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
    // An empty value is a value: load= gives an empty string, where a missing key gives nullopt.
    EXPECT_EQ(readProfileValue("windows", "load"), "");
    EXPECT_FALSE(readProfileValue("KIV", "InitialFolder"));
}

// The section name occurs twice, with [windows] between, and the keys of both parts are collected
// in file order. So sTime is "-" from the first part and not ":" from the second, while s2359 is
// found only in the second. The key s1159 stands under [windows] and must not leak in.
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
    // The file now says "-", but the section copied its entries when it was built and still
    // answers ".".
    EXPECT_EQ(section.value("sDate"), ".");
    EXPECT_FALSE(ProfileSection("intl", "C:\\KIV\\NONE.INI").value("sDate"));
}

// Two of the texts are irregular on purpose. One mixes LF, CR and CR LF and names its sections
// twice. In the other, "[KIV" has no closing bracket and so opens no section, which leaves TOP=3
// in [windows], while "[intl]x" does open intl, since text after the bracket is ignored.
TEST_F(Profile, SectionsOfOneReadingAnswerAsTheirOwnReadingsDo) {
    // nullopt: no file; "/": a folder where the file should be (unreadable).
    const std::optional<std::string> files[] = {
        std::nullopt,
        "/",
        "",
        "[KIV]\r\nTOP=1\r\nLEFT=2\r\nOS=XP\r\n[intl]\r\nsTime=.\r\niTime=1\r\n",
        "[ kiv ]\nos = \"NT\" \n[Intl]\rs2359=pm\r[KIV]\r\nTOP=7\r\nos=95\r\n[intl]\r\nsTime=-",
        "; no section\r\nOS=XP\r\n[windows]\r\nload=\r\n[KIV\r\nTOP=3\r\n[intl]x\r\nsShortDate=d.M.yy\r\n",
    };
    const char* sections[] = {"KIV", "kiv", " Intl ", "windows", "none", ""};
    const char* keys[] = {"TOP", "left", "OS", "sTime", "iTime", "s2359", "sShortDate", "load", "none", ""};
    for (const auto& file : files) {
        // Each case begins without the folder. What the case before left could otherwise be read
        // as this one's, above all where the file is meant to be missing, and a folder named
        // WIN.INI would block writing the next file.
        std::filesystem::remove_all(folder.driveC() / "WINDOWS");
        if (file && *file == "/")
            std::filesystem::create_directories(folder.driveC() / "WINDOWS/WIN.INI");
        else if (file)
            winIni(*file);
        // Made once the file is in place, and shared by all the sections and the regional values
        // below, which are each compared with a read of their own.
        const ProfileReading reading;
        for (const char* section : sections) {
            const ProfileSection fromReading(reading, section);
            for (const char* key : keys)
                EXPECT_EQ(fromReading.value(key), readProfileValue(section, key))
                    << file.value_or("(none)") << " [" << section << "] " << key;
        }
        const IntlSection intl(reading);
        for (const char* key : keys) EXPECT_EQ(intl.value(key), intlValue(key)) << file.value_or("(none)") << key;
        // The format built from the shared reading must agree field by field with the one
        // regionalFormat reads for itself.
        const RegionalFormat format = intl.format(), own = regionalFormat();
        EXPECT_EQ(std::tie(format.shortDate, format.timeFormat, format.am, format.pm),
                  std::tie(own.shortDate, own.timeFormat, own.am, own.pm))
            << file.value_or("(none)");
    }
    // The answers themselves, for the file with each section twice.
    winIni(*files[4]);
    // The loop above proves only that two ways of reading agree, so fixed answers are checked
    // here. OS is "NT" because the first [ kiv ] comes before the os=95 of the second, and TOP is
    // found as 7 in that second section.
    const ProfileReading odd;
    struct Expected {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } expected[] = {
        {"KIV", "OS", "NT"},    {"kiv", "TOP", "7"},          {" Intl ", "s2359", "pm"},
        {"intl", "sTime", "-"}, {"intl", "OS", std::nullopt}, {"windows", "TOP", std::nullopt},
    };
    for (const auto& e : expected) EXPECT_EQ(ProfileSection(odd, e.section).value(e.key), e.value) << e.key;
    // A reading is the file as it was: a write after it is seen by the next reading.
    winIni("[KIV]\r\nTOP=1\r\n");
    // This reading keeps the bytes with TOP=1. The write changes the file alone, so a section
    // taken from it later still gives "1" while a new reading gives "2".
    const ProfileReading before;
    ASSERT_TRUE(writeProfileString("KIV", "TOP", "2"));
    EXPECT_EQ(ProfileSection(before, "KIV").value("TOP"), "1");
    EXPECT_EQ(ProfileSection(ProfileReading(), "KIV").value("TOP"), "2");
    EXPECT_EQ(ProfileSection(ProfileReading("C:\\KIV\\NONE.INI"), "KIV").value("TOP"), std::nullopt);
}

TEST_F(Profile, AMissingFileGivesTheDefault) {
    EXPECT_EQ(getProfileString("KIV", "TOP", "x", "C:\\KIV\\NONE.INI"), "x");
}

// The whole line is replaced, so the key takes the spelling of the caller, Top. The comment line
// stays, and the TOP under [Other] is not touched because the search ends at the next section
// header.
TEST_F(Profile, WriteReplacesTheKeyAndKeepsEveryOtherLine) {
    winIni("[KIV]\r\n; keep me\r\nTOP=1\r\nLEFT=2\r\n[Other]\r\nTOP=3\r\n");
    ASSERT_TRUE(writeProfileString("kiv", "Top", "4410"));
    EXPECT_EQ(winIni(), "[KIV]\r\n; keep me\r\nTop=4410\r\nLEFT=2\r\n[Other]\r\nTOP=3\r\n");
}

// Setting a value it already has leaves the file alone only if every byte is what a write would
// produce. Other line ends, a missing last line end, another spelling of the key or blanks around
// the equals sign each cause a rewrite to the normal form.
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
    // The last case left the file exactly as this write would make it, so nothing needs replacing.
    // The answer must still be false, as it would be for a real change.
    std::filesystem::permissions(folder.driveC() / "WINDOWS/WIN.INI", std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeProfileString("KIV", "TOP", "1")) << "a read-only file is refused, changed or not";
}

// Blank lines do not count as entries. The place for LEFT is fixed after TOP=1 and the empty line
// does not move it, so the gap before [Other] is kept.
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

// With no folder the path cannot be used as first looked up. The write makes C:\WINDOWS, looks the
// path up again and then creates the file.
TEST_F(Profile, WriteCreatesAMissingWinIniAndItsFolder) {
    std::filesystem::remove_all(folder.driveC() / "WINDOWS");
    ASSERT_TRUE(writeProfileString("KIV", "OS", "XP"));
    EXPECT_EQ(winIni(), "[KIV]\r\nOS=XP\r\n");
    EXPECT_EQ(getProfileString("KIV", "OS", ""), "XP");
}

// On a host that tells case apart, windows/Win.ini and WINDOWS/WIN.INI are two files. The four
// writes take the paths of replacing, leaving alone, adding a key and adding a section, and each
// must land in the existing file. The checks at the end make sure that no second folder or file
// appeared beside it.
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
    // A folder under the file's name can be neither read as a profile nor replaced by one.
    std::filesystem::create_directories(folder.driveC() / "KIV" / "X.INI");
    EXPECT_FALSE(writeProfileString("S", "K", "V", "C:\\KIV\\X.INI"));
    winIni("[KIV]\r\nTOP=1\r\n");
    std::filesystem::permissions(folder.driveC() / "WINDOWS/WIN.INI", std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeProfileString("KIV", "TOP", "2"));
    EXPECT_EQ(winIni(), "[KIV]\r\nTOP=1\r\n");
}

// What a series of writes leaves: the file (nullopt: none), whether it was
// replaced, and whether every write reported success.
struct WriteOutcome {
    std::optional<std::string> bytes;
    // Judged by the file's time and not by its bytes, so a rewrite with equal content would count
    // too. It stays false when there is no file.
    bool replaced = false;
    bool ok = false;
    // Lets a test compare bytes, replacement and success in one expectation.
    bool operator==(const WriteOutcome&) const = default;
};

class ProfileGroup : public Profile {
protected:
    std::filesystem::path file() const { return folder.driveC() / "WINDOWS" / "WIN.INI"; }
    // The file as the case has it, with a time of long ago that only a replace changes.
    void place(const std::optional<std::string>& text, bool windowsFolder) const {
        // Clears whatever the run before left, so that both halves of a comparison start alike.
        std::filesystem::remove_all(folder.driveC() / "WINDOWS");
        if (windowsFolder) std::filesystem::create_directories(folder.driveC() / "WINDOWS");
        if (!text) return;
        winIni(*text);
        // The time is set after the text, because writing the text would give the file the current
        // time again.
        std::filesystem::last_write_time(file(), kLongAgo);
    }
    WriteOutcome outcome(bool ok) const {
        // Asked first, since reading the time of a missing file would throw.
        if (!std::filesystem::exists(file())) return {std::nullopt, false, ok};
        return {winIni(), std::filesystem::last_write_time(file()) != kLongAgo, ok};
    }
    // One value for the whole test, a year of 24 * 365 hours back, which place stamps on the file
    // and outcome looks for. A fresh write cannot carry it by chance.
    const std::filesystem::file_time_type kLongAgo =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
};

TEST_F(ProfileGroup, AGroupWriteLeavesTheFileAsItsKeysWrittenOneByOne) {
    struct FileCase {
        const char* name;
        std::optional<std::string> text;  // nullopt: no file
        // Matters only where there is no file, because writing the text needs the folder and makes
        // it anyway.
        bool windowsFolder = true;
    };
    const FileCase files[] = {
        {"no file", std::nullopt},
        {"no file nor folder", std::nullopt, false},
        {"empty file", ""},
        {"section missing", "[Other]\r\nX=1\r\n"},
        {"keys present", "[KIV]\r\nStartTime=ON 1\r\nOS=XP\r\nPT=32\r\nTOP=1\r\nLEFT=2\r\n"},
        {"odd spacing and case", "; c\r\n[ kiv ]\r\n  os = old \r\nleft=9\r\n\r\n[Other]\r\nTOP=3\r\n"},
        {"LF line ends", "[KIV]\nOS=XP\nPT=32\nTOP=4770\n"},
        {"CR line ends, no last end", "[Other]\rX=1\r[KIV]\rTOP=5\rLEFT=6"},
        {"section twice", "[KIV]\r\nA=1\r\n\r\n[Other]\r\n[KIV]\r\nOS=2\r\nTOP=7\r\n"},
        {"values as written", "[KIV]\r\nOS=XP\r\nPT=32\r\nTOP=4770\r\nLEFT=10050\r\n"},
        {"bare lines", "[KIV]\r\nno key\r\n=\r\nPT\r\n"},
    };
    // The entries are views, which is sound here because they refer to string literals. In the
    // group with three spellings of TOP each write replaces the one before, ending in "Top=". In
    // the group with a line end, the first entry gives the lines TOP=1 and LEFT=7, and the second
    // then turns that LEFT=7 into LEFT=2.
    const std::vector<std::vector<ProfileEntry>> groups = {
        {{"StartTime", "ON 12-27-2026 21:34:03"}, {"OS", "XP"}, {"PT", "32"}},
        {{"TOP", "4770"}, {"LEFT", "10050"}},
        {{"OS", "XP"}, {"PT", "32"}},  // as written in some files: left alone there
        {{"top", "1"}, {"TOP", "2"}, {"Top", ""}},
        {{"TOP", "1\r\nLEFT=7"}, {"LEFT", "2"}},  // a line end in a value is a line of the file for the next key
        {{"PT", "64"}},
    };
    for (const FileCase& f : files) {
        for (const auto& group : groups) {
            std::string what = std::string(f.name) + ", first key " + std::string(group.front().key);
            place(f.text, f.windowsFolder);
            bool ok = true;
            // The call stands before "&& ok" so that a failure does not keep the later keys from
            // being written.
            for (const ProfileEntry& e : group) ok = writeProfileString("KIV", e.key, e.value) && ok;
            WriteOutcome oneByOne = outcome(ok);
            // The file is put back, old time included, or the group would be written over the
            // result of the single writes.
            place(f.text, f.windowsFolder);
            WriteOutcome together = outcome(writeProfileStrings("KIV", group));
            EXPECT_EQ(together, oneByOne) << what;
            // No group here comes back to the file it found: it is replaced exactly when it changes.
            EXPECT_EQ(together.replaced, together.bytes != f.text) << what;
            EXPECT_TRUE(together.ok) << what;
        }
    }
    // An empty group succeeds without looking at the file.
    EXPECT_TRUE(writeProfileStrings("KIV", {}));
}

TEST_F(ProfileGroup, AGroupThatCannotBeWrittenWritesNoneOfItsKeys) {
    const std::vector<ProfileEntry> group{{"TOP", "2"}, {"LEFT", "3"}};
    place("[KIV]\r\nTOP=1\r\n", true);
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    // The old bytes and the old time both have to survive: neither TOP nor LEFT may get in when
    // the file is read-only.
    EXPECT_EQ(outcome(writeProfileStrings("KIV", group)), (WriteOutcome{"[KIV]\r\nTOP=1\r\n", false, false}));
    std::filesystem::create_directories(folder.driveC() / "KIV" / "X.INI");
    EXPECT_FALSE(writeProfileStrings("S", group, "C:\\KIV\\X.INI"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.driveC() / "KIV" / "X.INI"));
}

}  // namespace
}  // namespace kiv::platform
