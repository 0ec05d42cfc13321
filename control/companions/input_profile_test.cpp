/*
 * Checks the profile writer and reader against exact lines, and against each other by writing a
 * tablature profile and reading it back. The expected line indexes follow from the layout: nine
 * general lines, then eight per object staff. The reading tests also pin down how the settings
 * parser treats case, comments, blanks and long values, since the reader depends on it.
 */
#include "control/companions/input_profile.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(InputProfile, TheDefaultStaffNotationProfile) {
    InputProfile p;
    // The empty braces take the default choices, hence Yes for both check boxes although the
    // profile's own two texts are empty.
    auto lines = inputProfileLines(p, kStaffNotation, {}, "12-21-2026 10:00:00");
    const std::vector<std::string> head{"* Profile 12-21-2026 10:00:00",
                                        "*",
                                        "ClickDelay=5000",
                                        "Keysign=",
                                        "Timesign=COM",
                                        "GenerateSignatures=Yes",
                                        "STM=Yes",
                                        "LeftBarType=",
                                        "BarLineStack=1",
                                        "*",
                                        "ObjectStaff=1",
                                        "Size=0.7",
                                        "Clef=TR",
                                        "Voice1=",
                                        "Voice2=",
                                        "Voice3=",
                                        "Voice4=ORDINARY",
                                        "*",
                                        "ObjectStaff=2"};
    // 9 general lines plus 4 staves of 8 lines make 41.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 19), head);
    EXPECT_EQ(lines.back(), "Voice4=");
}

TEST(InputProfile, TablatureVoicesCarryThePartsAndReadBack) {
    InputProfile p;
    p.staves[2].voice[1] = "UP";  // never written in tablature mode
    p.staves[3].size = 0.85f;
    // Three parts, five strings and both check boxes off.
    auto lines = inputProfileLines(p, kTablature, {false, false, 3, 5, "0.9"}, "s");
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[5], "GenerateSignatures=No");
    EXPECT_EQ(lines[6], "STM=No");
    // Staff 1 begins at index 9 and its fourth voice is 7 lines further, at 16. Staves 2 and 3
    // begin at 17 and 25, which puts their voices 3 and 2 at 23 and 30.
    EXPECT_EQ(lines[16], "Voice4=ORDINARY");
    EXPECT_EQ(lines[23], "Voice3=ORDINARY");
    EXPECT_EQ(lines[27], "Size=0.85");
    EXPECT_EQ(lines[30], "Voice2=ORDINARY");
    EXPECT_EQ(lines[41], "Strings=5");
    EXPECT_EQ(lines[42], "TablatureSize=0.9");
    InputProfile back;
    ProfileRead read = readInputProfile(lines, "C:\\SCORE\\KIVINTAB.INI", back);
    EXPECT_TRUE(read.messages.empty());
    // The three parts were written as one voice on each of staves 1 to 3, and the empty voices add
    // nothing to the sum.
    EXPECT_EQ(partsOf(back), 3);
    EXPECT_EQ(read.strings, 5);
    EXPECT_EQ(read.tablatureSize, "0.9");
    // Written as "No", but values come back in upper case.
    EXPECT_EQ(back.generateSignatures, "NO");
    EXPECT_EQ(inputProfileLines(p, kTablature, {true, true, 0, 0, "1"}, "s").size(), 42u) << "no strings chosen";
}

TEST(InputProfile, ReadingTakesEachKeyAndReportsTheUnknown) {
    InputProfile p;
    // The order of the records matters: Clef=BA precedes any ObjectStaff, and Size=1.25 follows
    // the refused ObjectStaff=7.
    ProfileRead read = readInputProfile(
        {"* c", "no equals", "keysign=1f", "ClickDelay= 7000", "Clef=BA", "ObjectStaff=2", "clef=tr", "Voice1=up",
         "ObjectStaff=7", "Size=1.25", "Voice2=", "Timesign =2/4", "Strings=7", "LEFTBARTYPE=brace"},
        "C:\\SCORE\\KIVINPUT.INI", p);
    EXPECT_EQ(p.keysign, "1F");
    EXPECT_EQ(p.clickDelay, 7000);
    EXPECT_EQ(p.staves[1].clef, "TR") << "a clef before any object staff goes nowhere";
    EXPECT_EQ(p.staves[2].clef, "TR");
    EXPECT_EQ(p.staves[2].voice[1], "UP");
    EXPECT_EQ(p.staves[2].voiceCount, 1) << "an empty voice is not counted";
    EXPECT_EQ(p.staves[2].size, 1.25f) << "ObjectStaff=7 leaves staff 2 chosen";
    EXPECT_EQ(p.leftBarType, "BRACE");
    EXPECT_FALSE(read.strings);
    // The blank before the equals sign makes the key unknown. The comment, the line without an
    // equals sign and the out-of-range numbers give no message.
    EXPECT_EQ(read.messages,
              std::vector<std::string>{"Invalid record in C:\\SCORE\\KIVINPUT.INI, Record ignored: Timesign =2/4"});
    InputProfile q;
    readInputProfile({"ClickDelay=abc"}, "x", q);
    // Text without a leading number counts as 0 and replaces the default of 5000.
    EXPECT_EQ(q.clickDelay, 0);
}

TEST(InputProfile, TheDefaultsOfALoadKeepTheTwoReadTexts) {
    InputProfile p;
    // Voice3=UP raises the count of staff 1 to 1, so the reset to 0 below is really tested.
    readInputProfile({"STM=NO", "GenerateSignatures=YES", "Keysign=2S", "ObjectStaff=1", "Voice3=UP"}, "x", p);
    p.setDefaults();
    EXPECT_EQ(p.stm, "NO");
    EXPECT_EQ(p.generateSignatures, "YES");
    EXPECT_EQ(p.keysign, "");
    EXPECT_EQ(p.staves[1].voice[3], "");
    EXPECT_EQ(p.staves[1].voice[4], "ORDINARY");
    EXPECT_EQ(p.staves[1].voiceCount, 0);
}

TEST(InputProfile, WhichLinesAreEntries) {
    InputProfile p;
    ProfileRead read = readInputProfile(
        {"", "*Keysign=1S", "Keysign=" + std::string(120, 'b'), " Keysign=2S", "Timesign=a=b"}, "x", p);
    // The 120 letters show the cut at 99.
    EXPECT_EQ(p.keysign, std::string(99, 'B')) << "values upper-cased and cut to 99 characters";
    // Only the first equals sign separates key and value.
    EXPECT_EQ(p.timesign, "A=B");
    // A leading blank spoils the key as well, and the message repeats the line with that blank,
    // hence the two spaces.
    EXPECT_EQ(read.messages, std::vector<std::string>{"Invalid record in x, Record ignored:  Keysign=2S"});
}

}  // namespace
}  // namespace kiv::companions
