/*
 * Compares the line buffer and the two head writers with exact expected lines. The buffer test
 * drives a ScoreOutput directly, while the head tests fill a fixture, pass its bytes through
 * readKivHeader and hand the resulting header to the writer, so a change in the header reader can
 * fail them too. The staff head cases vary clef, time, signatures, stacking, left bar and voice
 * number, and each one lists its complete output.
 */
#include "score_output.h"

#include "kiv_fixture.h"

#include <gtest/gtest.h>

namespace kivcw {
namespace {

using Lines = std::vector<std::string>;

TEST(ScoreOutput, BreaksOnlyAtASeparatorPastSixtyCharacters) {
    ScoreOutput out;
    out.append(std::string(60, 'a'));
    out.put("b");
    EXPECT_TRUE(out.lines().empty()) << "a note name never breaks the line";
    // The line holds 61 characters by now without having been written, since neither append nor a
    // note name ends it. The slash makes 62 and triggers the write, and it stays at the end of the
    // written line.
    out.put("/");
    ASSERT_EQ(out.lines().size(), 1u);
    EXPECT_EQ(out.lines()[0].size(), 62u);
    // 59 characters and a slash make exactly 60, which is not yet past the limit. The semicolon
    // brings the line to 61 and writes it, leaving the buffer empty for the last check.
    out.append(std::string(59, 'a'));
    out.put("/");
    EXPECT_EQ(out.lines().size(), 1u) << "60 characters stay";
    out.put(";");
    EXPECT_EQ(out.lines().size(), 2u);
    out.phWrite();
    EXPECT_EQ(out.lines().size(), 2u) << "an empty line is not written";
}

// The fixture must be one that readKivHeader accepts, because its result is dereferenced without a
// test.
KivHeader header(const fixture::Kiv& kiv) { return *readKivHeader(kiv.bytes()).header; }

TEST(OutputFileHeader, WritesTheSixHeadLines) {
    fixture::Kiv kiv;
    kiv.voices = 2;
    kiv.bars = 4;
    kiv.stemObject = "    D1U1";
    kiv.staves[0].flags = "U D ";
    ScoreOutput out;
    outputFileHeader(out, header(kiv), "SONG1", "12-21-2026 10:00:00");
    // Fixed-width fields keep their blanks in the third line: the stems field prints all eight
    // characters and the stacking option all three.
    EXPECT_EQ(out.lines(),
              (Lines{"* KivC output created at 12-21-2026 10:00:00", "* KivInput SONG1.KIV ORIGIN TEXT 0001",
                     "* Voices=2, ObjStaves=1, bars=4, stems/object=    D1U1, Stacking=1  ", "t 1 1 18 0  1",
                     "_24SONG1", "zu20"}));
}

// A first voice gets "0" and a staff line with the clef; the second voice gets "sp 1" and the stem
// item alone. The last figure of a "14" line is the left bar character, and the case with a blank
// left bar has neither that line nor an m item. Stacking 2 over four staves gives two such lines,
// starting at staves 1 and 3.
TEST(OutputStaffHeader, WritesBracesStaffAndSignatures) {
    struct Case {
        const char* what;
        std::string clef, time, signatures, stacking, stemObject;
        char leftBar;
        int staves, voiceNumber, objectStaff;
        Lines lines;
    } cases[] = {{.what = "first voice",
                  .clef = "TR",
                  .time = "3/4  ",
                  .signatures = "YES",
                  .stacking = "1  ",
                  .stemObject = "      U1",
                  .leftBar = '8',
                  .staves = 1,
                  .voiceNumber = 1,
                  .objectStaff = 1,
                  .lines = {"14 1 0 1 8", "in 1 0 0    1", "0", "sU/m1/TR/k2S/t3 4/"}},
                 {.what = "another clef, common time",
                  .clef = "BA",
                  .time = "COM  ",
                  .signatures = "YES",
                  .stacking = "1  ",
                  .stemObject = "      U1",
                  .leftBar = '8',
                  .staves = 1,
                  .voiceNumber = 1,
                  .objectStaff = 1,
                  .lines = {"14 1 0 1 8", "in 1 0 0    1", "0", "sU/m1/BA/k2S/-TR/COM/"}},
                 {.what = "second voice of the staff",
                  .clef = "TR",
                  .time = "3/4  ",
                  .signatures = "YES",
                  .stacking = "1  ",
                  .stemObject = "    D1U1",
                  .leftBar = '8',
                  .staves = 1,
                  .voiceNumber = 2,
                  .objectStaff = 1,
                  .lines = {"in 1 0 0    1", "sp 1", "sU/"}},
                 {.what = "no signatures",
                  .clef = "TR",
                  .time = "3/4  ",
                  .signatures = "NO ",
                  .stacking = "1  ",
                  .stemObject = "      U1",
                  .leftBar = ' ',
                  .staves = 1,
                  .voiceNumber = 1,
                  .objectStaff = 1,
                  .lines = {"in 1 0 0    1", "0", "sU/TR/"}},
                 {.what = "stacking 2, four staves",
                  .clef = "TR",
                  .time = "3/4  ",
                  .signatures = "NO ",
                  .stacking = "2  ",
                  .stemObject = "U4U3U2U1",
                  .leftBar = '9',
                  .staves = 4,
                  .voiceNumber = 1,
                  .objectStaff = 1,
                  .lines = {"14 1 0 2 9", "14 3 0 2 9", "in 1 0 0    1", "0", "sU/m4/TR/"}},
                 {.what = "stacking ALL",
                  .clef = "TR",
                  .time = "3/4  ",
                  .signatures = "NO ",
                  .stacking = "ALL",
                  .stemObject = "  U3U2U1",
                  .leftBar = '8',
                  .staves = 3,
                  .voiceNumber = 1,
                  .objectStaff = 2,
                  .lines = {"14 1 0 3 8", "in 2 0 0    1", "0", "sU/m3/TR/"}},
                 {.what = "stacking 21, one staff",
                  .clef = "TR",
                  .time = "3/4  ",
                  .signatures = "NO ",
                  .stacking = "21 ",
                  .stemObject = "      U1",
                  .leftBar = '8',
                  .staves = 1,
                  .voiceNumber = 1,
                  .objectStaff = 1,
                  .lines = {"in 1 0 0    1", "0", "sU/m1/TR/"}}};
    for (const Case& c : cases) {
        fixture::Kiv kiv;
        // The key is the same in all cases, yet k2S is expected just for first voices with
        // signatures YES.
        kiv.key = "2S";
        kiv.signatures = c.signatures;
        kiv.time = c.time;
        kiv.stacking = c.stacking;
        kiv.stemObject = c.stemObject;
        kiv.leftBar = c.leftBar;
        for (int k = 0; k < c.staves; ++k) kiv.staves[static_cast<std::size_t>(k)] = {"   1", c.clef, "U   "};
        ScoreOutput out;
        // The order is that of VoiceHead, object staff before voice number, the reverse of their
        // order in Case. Both are int, so a swap would compile.
        outputStaffHeader(out, header(kiv), {c.objectStaff, c.voiceNumber, 'U', c.stacking});
        EXPECT_EQ(out.lines(), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace kivcw
