#include "control/companions/split_profile.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

// A code that starts with an underscore is its own line, any other gets a prefix, so a test can
// tell from the tip that the lookup was asked: "3001" gives "line of 3001".
std::string lookup(const std::string& code) { return code.starts_with("_") ? code : "line of " + code; }

TEST(SplitProfile, TheDefaultProfile) {
    auto lines = defaultSplitProfile();
    // The count includes two CueName records and no ExtractBy. The panel's profile below also has
    // 45 lines, because it trades one cue name for an ExtractBy record.
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines.front(), "* KivSplit default profile");
    EXPECT_EQ(lines.back(), "* ------------------------------ end");
    EXPECT_EQ(lines[4], "InstrumentId=1");  // no ExtractBy record
    EXPECT_EQ(lines[39], "CueName=1,Soprano");
    EXPECT_EQ(lines[41], "CueNoteSize=0.70");
    EXPECT_EQ(lines[43], "CueSlurThickness=0.80");
    // Read back, it leaves the extraction mode as it was.
    SplitSettings s;
    // The opposite of the field's initial value; a reader that set the mode without a record for
    // it would be caught by the check below.
    s.byInstrumentId = false;
    EXPECT_TRUE(readSplitProfile(lines, s, lookup).empty());
    EXPECT_FALSE(s.byInstrumentId);
    EXPECT_TRUE(s.passAsPage);
    EXPECT_EQ(s.leftBarLine, LeftBarLine::None);
    EXPECT_EQ(s.cueNames, (std::vector<std::string>{"1,Soprano", "2,Piano"}));
}

TEST(SplitProfile, ThePanelsProfileReadsBackAsItWasWritten) {
    SplitSettings s;
    s.byInstrumentId = false;
    // One character '2', the same as the text "2".
    s.part.assign(1, '2');
    s.leftBarLine = LeftBarLine::AccoladeLine;
    s.voiceSeparation = true;
    // Index 3 is the "Div" indicator. The underscore makes the lookup give the code back
    // unchanged, which is why code and tip are equal after reading.
    s.beginIndicators[3] = "_01div";
    s.cueNames = {"12,Oboe%I"};
    auto lines = splitProfileLines(s, "12-21-2026 10:00:00");
    EXPECT_EQ(lines.front(), "* KivSplit profile 12-21-2026 10:00:00");
    EXPECT_EQ(lines[4], "ExtractBy=Part");
    EXPECT_EQ(lines.size(), 45u);  // one cue name, one ExtractBy
    SplitSettings back;
    EXPECT_TRUE(readSplitProfile(lines, back, lookup).empty());
    EXPECT_FALSE(back.byInstrumentId);
    EXPECT_EQ(back.part, "2");
    EXPECT_EQ(back.leftBarLine, LeftBarLine::AccoladeLine);
    EXPECT_TRUE(back.voiceSeparation);
    EXPECT_FALSE(back.lowerVoice);
    EXPECT_EQ(back.beginIndicators[3], "_01div");
    EXPECT_EQ(back.beginTips[3], "_01div");
    EXPECT_EQ(back.cueNames, s.cueNames);
    // Writing the settings read back must give the same lines, which also covers the records not
    // checked one by one. The stamp has to be the same, since it is part of the first line.
    EXPECT_EQ(splitProfileLines(back, "12-21-2026 10:00:00"), lines);
}

TEST(SplitProfile, ReadingRules) {
    SplitSettings s;
    // The order of the records matters: StavesInPart=2 comes before Voice=lower, which sets the
    // staves back to 1, and the second Prefix replaces the first.
    auto messages = readSplitProfile(
        {
            "* a comment=1", "", "no equals sign",
            "instrumentid=abc",  // not numeric: 0
            "StavesInPart=2",
            "Voice=lower",  // the lower voice: one staff in the part
            "Prefix=vl",    // upper-cased
            "Prefix=ob",    // the last one wins
            "A2=3001", "CueName=5,Flute", "CueName=6,flauto", "LeftBarLine=No", "Overwrite=yes", "EyeCatch=",
            "Prefix =X",            // a blank before "=": an unknown key
            "MultipleBarRest=Yes",  // accepted and ignored
        },
        s, lookup);
    EXPECT_EQ(s.instrumentId, "0");
    EXPECT_EQ(s.stavesInPart, "1");
    EXPECT_TRUE(s.voiceSeparation);
    EXPECT_TRUE(s.lowerVoice);
    EXPECT_EQ(s.prefix, "OB");
    EXPECT_EQ(s.beginIndicators[0], "3001");
    EXPECT_EQ(s.beginTips[0], "line of 3001");
    EXPECT_EQ(s.cueNames, (std::vector<std::string>{"5,Flute", "6,flauto"}));
    EXPECT_EQ(s.leftBarLine, LeftBarLine::None);
    EXPECT_TRUE(s.overwrite);
    EXPECT_FALSE(s.eyeCatch);
    // Just the key with a blank is refused. The comment, the empty line, the line without an
    // equals sign and MultipleBarRest pass without a message.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Invalid record in KivSplit profile KIVSPLIT.PRO, Record ignored: Prefix =X"}));
}

TEST(SplitProfile, WhichLinesAreEntries) {
    SplitSettings s;
    std::string cue = "7," + std::string(120, 'o');
    auto messages = readSplitProfile({"cuename=" + cue, " Prefix=Z"}, s, lookup);
    EXPECT_EQ(s.cueNames.back(), cue) << "a cue name as written, whole";
    // Two blanks follow "ignored:", one from the message and one from the record, which is quoted
    // as it stands.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Invalid record in KivSplit profile KIVSPLIT.PRO, Record ignored:  Prefix=Z"}));
}

// The parts of the extracted files' names are checked as their fields check
// them: a hand-edited profile cannot put path characters into a file name.
TEST(SplitProfile, NamePartsAreCheckedOnReading) {
    struct Case {
        const char* line;
        // A pointer to the member under test, so that one loop can check prefix, sequence and
        // suffix alike.
        std::string SplitSettings::*field;
        const char* value;
        // The second line of the message; null when the record is to be accepted silently.
        const char* why;
    };
    const Case cases[] = {
        {"Prefix=..\\X", &SplitSettings::prefix, "A", "Invalid character in prefix, assumed A"},
        {"Prefix=ABCDEF", &SplitSettings::prefix, "A", "Wrong length, assumed A"},
        {"Sequence=1", &SplitSettings::sequence, "01", "Wrong length, assumed 01"},
        {"Sequence=1.5", &SplitSettings::sequence, "01", "Non-numeric character, assumed 01"},
        {"Sequence=007", &SplitSettings::sequence, "007", nullptr},
        {"OutputSuffix=M/S", &SplitSettings::suffix, "MUS", "Invalid character in suffix, assumed MUS"},
        {"OutputSuffix=pag", &SplitSettings::suffix, "PAG", nullptr},
    };
    for (const Case& c : cases) {
        SplitSettings s;
        auto messages = readSplitProfile({c.line}, s, lookup);
        EXPECT_EQ(s.*c.field, c.value) << c.line;
        if (c.why) {
            // Stops the test here when the count is wrong, so that messages[0] is not read from an
            // empty vector.
            ASSERT_EQ(messages.size(), 1u) << c.line;
            EXPECT_EQ(messages[0], std::string("Invalid record in KivSplit profile KIVSPLIT.PRO, Record ignored: ") +
                                       c.line + "\r\n" + c.why);
        } else {
            EXPECT_TRUE(messages.empty()) << c.line;
        }
    }
}

}  // namespace
}  // namespace kiv::companions
