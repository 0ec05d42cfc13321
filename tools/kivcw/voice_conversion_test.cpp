/*
 * Runs whole conversions on fixture files and compares the text they produce. Bars are built from
 * cells, beams, slurs and marks, serialised by the fixture, read back through readKivHeader and
 * passed to convertKeyboardInput. The local convert helper then cuts the lines of the first voice
 * into its five passes, so that a test can look at one pass alone. Further tests check the message
 * of each listed ending, the limit on note positions, and the complete output of a file with two
 * voices and of one voice with all kinds of items.
 */
#include "voice_conversion.h"

#include "kiv_fixture.h"

#include <gtest/gtest.h>

namespace kivcw {
namespace {

using fixture::Bar;
using Lines = std::vector<std::string>;

// The result of one run: every line, the ending message (empty if the conversion reached its end)
// and the information messages in the order they came.
struct Converted {
    Lines lines;
    std::string ending;
    Lines info;
    std::array<std::string, 5> passes;  // the lines of each pass of the first voice, joined by "|"
};

Converted convert(const fixture::Kiv& kiv, bool stm = false) {
    Converted c;
    std::string bytes = kiv.bytes();
    KivCheck check = readKivHeader(bytes);
    // The refusal text is printed if the header is rejected. An EXPECT does not stop the helper,
    // so fixtures have to be valid for the dereference that follows.
    EXPECT_TRUE(check.header) << check.refusal;
    Conversion r = convertKeyboardInput(*check.header, bytes, "SONG1", "12-21-2026 10:00:00", stm,
                                        [&](const std::string& m) { c.info.push_back(m); });
    c.lines = r.lines;
    c.ending = r.ending;
    // Looks for the staff line of the first voice, recognised by "s", one character and "/", as in
    // "sU/TR/". The passes begin on the line after it.
    std::size_t i = 0;
    while (i < c.lines.size() && !(c.lines[i].size() > 2 && c.lines[i][0] == 's' && c.lines[i][2] == '/')) ++i;
    // The increment in the condition first steps over the staff line and later over the ";" line
    // that closed the previous pass. If an ending cut the output short, the remaining passes stay
    // empty.
    for (int pass = 0; pass < 5 && ++i < c.lines.size(); ++pass) {
        std::string& text = c.passes[static_cast<std::size_t>(pass)];
        for (; i < c.lines.size(); ++i) {
            text += (text.empty() ? "" : "|") + c.lines[i];
            if (c.lines[i].back() == ';') break;
        }
    }
    return c;
}

// One voice (flag 1 of object staff 1, "U"), its bars in record slot 4.
fixture::Kiv oneVoice(std::vector<Bar> bars, char flag = 'U') {
    fixture::Kiv kiv;
    kiv.bars = static_cast<int>(bars.size());
    kiv.staves[0].flags = std::string(1, flag) + "   ";
    for (std::size_t b = 0; b < bars.size(); ++b) kiv.content[{static_cast<int>(b) + 1, 4}] = bars[b];
    return kiv;
}

Bar notes(std::vector<Bar::Cell> cells) {
    Bar b;
    b.cells = std::move(cells);
    return b;
}

// A cell is position, row and value. Pitches name the octave when it changes, so rows 14, 13 and
// 12 give "C5/D/E", and chord notes are joined from the top down with ":". Durations leave an item
// empty when it repeats the one before: three quarters are "q//". Each bar's pitches end with the
// stacking mark, here "m1".
TEST(PitchAndDurationPasses, WriteOneItemPerPosition) {
    struct Case {
        const char* what;
        std::vector<Bar::Cell> cells;
        const char* pitches;
        const char* durations;
    } cases[] = {{.what = "quarters",
                  .cells = {{1, 14, 4}, {2, 13, 4}, {3, 12, 4}},
                  .pitches = "C5/D/E/m1;",
                  .durations = "q//;"},
                 {.what = "the worked bar",
                  .cells = {{2, 18, 115}, {3, 18, 4}, {5, 15, 204}, {7, 12, 3}, {7, 14, 3}, {8, 15, 46}},
                  .pitches = "Fs4/ru/E5:C/m1;",
                  .durations = "q//h.;"},
                 {.what = "a chord of three",
                  .cells = {{4, 10, 3}, {4, 12, 3}, {4, 14, 3}},
                  .pitches = "G5:E:C/m1;",
                  .durations = "h;"},
                 {.what = "rows 7, 8, 29",
                  .cells = {{1, 7, 4}, {2, 8, 4}, {3, 29, 4}},
                  .pitches = "C6/B5/B2/m1;",
                  .durations = "q//;"},
                 {.what = "rest i, grace note",
                  .cells = {{1, 15, 210}, {2, 14, 10}, {3, 14, 4}},
                  .pitches = "ri/C5/C/m1;",
                  .durations = "e/g/q;"},
                 {.what = "two dots, a lone dot",
                  .cells = {{1, 14, 4}, {2, 15, 46}, {3, 15, 46}, {5, 14, 4}, {7, 15, 46}},
                  .pitches = "C5/C/m1;",
                  .durations = "q../q;"},
                 {.what = "rest and note in one position",
                  .cells = {{1, 12, 205}, {1, 14, 4}},
                  .pitches = "rd/C5/m1;",
                  .durations = "e;"},
                 {.what = "an empty bar in 4/4", .cells = {}, .pitches = "rw/m1;", .durations = "w;"}};
    for (const Case& c : cases) {
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses. That one case runs as a D voice, all others as U.
        Converted r =
            convert(oneVoice({notes(c.cells)}, c.what == std::string("rest and note in one position") ? 'D' : 'U'));
        EXPECT_EQ(r.passes[0], c.pitches) << c.what;
        EXPECT_EQ(r.passes[1], c.durations) << c.what;
    }
}

TEST(PitchAndDurationPasses, TupletsAndWholeBarRests) {
    // Beam entries are position, code (1 begins, 2 ends) and tuplet number. The tuplet covers
    // positions 1 to 3, so the fourth note states its "e" again although its value is unchanged.
    Bar triplet = notes({{1, 14, 5}, {2, 14, 5}, {3, 14, 5}, {4, 14, 5}});
    triplet.beams = {{1, 1, 3}, {3, 2, 0}};
    EXPECT_EQ(convert(oneVoice({triplet})).passes[1], "Te///e;");
    Bar grace128 = notes({{1, 14, 9}});
    grace128.beams = {{1, 1, 3}, {2, 2, 0}};
    // A value with no duration in a tuplet writes "*" and reports a message, but the conversion
    // goes on.
    Converted unassigned = convert(oneVoice({grace128}));
    EXPECT_EQ(unassigned.passes[1], "*;");
    EXPECT_EQ(unassigned.info, (Lines{"Duration unassigned"}));

    struct Case {
        const char* time;
        const char* rest;
        Lines info;
    } cases[] = {
        {"3/4  ", "h.;", {}},
        {"9/8  ", "q.//;", {}},
        {"12/8 ", "w.;", {}},
        {"5/4  ", ";", {"Upper/lower = 5/ 4 - Whole rest of this duration not foreseen"}},
        {"4/0  ",
         ";",
         {"Lower time signature value zero, assumed 1",
          "Upper/lower = 4/ 1 - Whole rest of this duration not foreseen"}},
    };
    // The pitch of an empty bar is "rw" under every time signature, while the duration follows the
    // signature. Where no rest fits, the item stays empty and a message is sent; a lower value of
    // zero is first replaced by 1.
    for (const Case& c : cases) {
        fixture::Kiv kiv = oneVoice({Bar{}});
        kiv.time = c.time;
        Converted r = convert(kiv);
        EXPECT_EQ(r.passes[0], "rw/m1;") << c.time;
        EXPECT_EQ(r.passes[1], c.rest) << c.time;
        Lines info = c.info;
        // The table holds one blank after "=", but the message has two, its own and the one
        // untrimmed puts before the number. The missing blank is inserted into a copy, as the case
        // is const.
        for (auto& m : info)
            if (m.rfind("Upper", 0) == 0) m.insert(m.find('=') + 1, " ");
        EXPECT_EQ(r.info, info) << c.time;
    }
}

TEST(MarksPass, NamesEachMarkByItsUnit) {
    // Notes at positions 1 to 12 of one bar: units 1 to 12.
    std::vector<Bar::Cell> twelve;
    // One note on each position makes unit and position equal, so the expected numbers can be read
    // straight from the marks.
    for (int p = 1; p <= 12; ++p) twelve.push_back({p, 14, 5});
    struct Case {
        std::vector<Bar::Mark> marks;
        const char* items;
    } cases[] = {
        {{{5, "ST"}}, "ST 5;"},
        {{{1, "+ma"}, {5, "ST"}, {6, "+ma"}, {7, "AC"}}, "-ST 5/AC 7;"},
        {{{5, "3"}}, "N3 5;"},
        {{{5, "<3"}}, "C 5:7;"},
        {{{1, "+hp"}, {5, ">3"}}, "-C- 5:7;"},
        {{{5, "<20"}}, "C 5:13;"},
        {{{5, "<"}}, "C 5:4;"},
        {{{5, "{2"}, {6, "}2"}}, "O 5:6/OB 6:7;"},
        {{{20, "ST"}}, "ST 0;"},
        {{{5, "D+"}, {5, "B3"}, {5, "[2"}}, ";"},
    };
    // A hairpin "<3" at unit 5 ends at 5 + 3 - 1 = 7, and "<" without a number at 4. "<20" would
    // reach 24 but stops at 13, one past the last unit. "+ma" switches the minus on and the next
    // "+ma" off again, so ST at 5 has it and AC at 7 does not. A mark on a position without a note
    // gets unit 0, and the bracket marks write nothing in this pass.
    for (const Case& c : cases) {
        Bar bar = notes(twelve);
        bar.marks = c.marks;
        Converted r = convert(oneVoice({bar}));
        EXPECT_EQ(r.passes[2], c.items) << c.marks[0].code;
    }
}

// Numbers are units, not positions: with position 4 empty, the beam from position 5 to 6 is "4 5".
// A tuplet number is put in front as hundreds, so 3 at unit 1 gives 301. The quarter-note triplet
// is absent because the slur pass writes it. In the cases without beams, value 10 at positions 3
// and 5 forms the group "1 2", the single one at 8 forms none, and a value 46 between two of them
// breaks the group.
TEST(BeamPass, WritesBeamsAndGraceGroups) {
    struct Case {
        std::vector<Bar::Cell> cells;
        std::vector<Bar::Beam> beams;
        const char* items;
    } cases[] = {
        {{{1, 14, 5}, {2, 14, 5}, {3, 14, 5}, {4, 14, 5}}, {{1, 1, 0}, {4, 2, 0}}, "1 4;"},
        {{{1, 14, 5}, {2, 14, 5}, {3, 14, 5}, {5, 14, 5}, {6, 14, 5}},
         {{1, 1, 3}, {3, 2, 0}, {5, 1, 0}, {6, 2, 0}},
         "301 3/4 5;"},
        {{{1, 14, 4}, {2, 14, 4}, {3, 14, 4}}, {{1, 1, 3}, {3, 2, 0}}, ";"},  // a quarter-note triplet
        {{{3, 14, 10}, {5, 14, 10}, {6, 14, 4}, {8, 14, 10}}, {}, "1 2;"},
        {{{3, 14, 10}, {4, 15, 46}, {5, 14, 10}}, {}, ";"},
    };
    for (const Case& c : cases) {
        Bar bar = notes(c.cells);
        bar.beams = c.beams;
        EXPECT_EQ(convert(oneVoice({bar})).passes[3], c.items) << c.items;
    }
}

TEST(SlurPass, WritesSlursBracketsAndTriplets) {
    std::vector<Bar::Cell> eight;
    // The first three notes are quarters so that a beam over them counts as a quarter-note
    // triplet; the others have a shorter value.
    for (int p = 1; p <= 8; ++p) eight.push_back({p, 14, p <= 3 ? 4 : 5});
    struct Case {
        char flag;
        std::vector<Bar::Slur> slurs;
        std::vector<Bar::Mark> marks;
        std::vector<Bar::Beam> beams;
        const char* items;
    } cases[] = {
        {'U', {{4, 1}, {7, 2}}, {}, {}, "4 +7;"},
        {'D', {{4, 1}, {7, 2}}, {}, {}, "4 -7;"},
        {'O', {{4, 1}, {7, 2}}, {}, {}, "4 7;"},
        {'U', {}, {{2, "[2"}}, {}, "2 5;"},
        {'U', {}, {{2, "B3"}, {2, "D+"}, {2, "[2"}}, {}, "302 +5;"},
        {'U', {}, {{2, "[9"}}, {}, "2 99;"},
        {'U', {}, {{2, "[2"}, {3, "D-"}}, {}, "2 5;"},
        {'U', {{5, 1}, {6, 2}}, {{2, "[1"}}, {{1, 1, 3}, {3, 2, 0}}, "5 +6/2 4/301 +3;"},
    };
    // The last case has all three kinds and fixes their order: slur "5 +6", bracket "2 4" from 2 +
    // 1 + 1, then triplet "301 +3". "[9" at unit 2 would end at 12, past the eight notes, and
    // becomes 99.
    for (const Case& c : cases) {
        Bar bar = notes(eight);
        bar.slurs = c.slurs;
        bar.marks = c.marks;
        bar.beams = c.beams;
        EXPECT_EQ(convert(oneVoice({bar}, c.flag)).passes[4], c.items) << c.items;
    }
}

// Each bar lists cells, beams, slurs and marks, in that order, and carries one fault. The two bars
// without cells have no units at all, which is what the hairpin and the bracket report. The cell
// at position 0 is refused when the bar is read, so its message names voice and bar and has no
// "Aborted".
TEST(VoiceConversion, EveryEndingOfTheBarsHasItsMessage) {
    struct Case {
        Bar bar;
        const char* ending;
    } cases[] = {
        {{{{1, 14, 4}}, {{1, 2, 0}}, {}, {}}, "Staff/bar= 1/ 1 - Invalid beam begin. Aborted"},
        {{{{1, 14, 4}}, {{48, 1, 0}}, {}, {}}, "Staff/bar= 1/ 1 - Invalid beam end. Aborted"},
        {{{{1, 14, 4}}, {{1, 1, 0}, {2, 1, 0}}, {}, {}}, "Staff/bar= 1/ 1 - Beam end not found. Aborted"},
        {{{{1, 14, 4}}, {}, {{1, 2}}, {}}, "Staff/bar= 1/ 1 - Found slur end before begin. Aborted"},
        {{{{1, 14, 4}}, {}, {{1, 1}}, {}}, "Staff/bar= 1/ 1 - End of slur not defined. Aborted"},
        {{{{1, 14, 4}}, {}, {{1, 1}, {2, 1}}, {}}, "Staff/bar= 1/ 1 - Slur begin found when end expected. Aborted"},
        {{{{1, 14, 4}}, {}, {}, {{60, "ST"}}}, "Staff/bar= 1/ 1 - Program error in editMarks. Aborted"},
        {{{}, {}, {}, {{1, "<2"}}}, "Staff/bar= 1/ 1 - No target notes in this staff during cresc processing. Aborted"},
        {{{}, {}, {}, {{1, "[2"}}},
         "Staff/bar= 1/ 1 - Program error in outputBracket. No target notes in this staff. Aborted"},
        {{{{0, 14, 4}}, {}, {}, {}}, "Data corruption in KIV file. Caused by voice/bar 1 1"},
    };
    for (const Case& c : cases) {
        Converted r = convert(oneVoice({c.bar}));
        EXPECT_EQ(r.ending, c.ending);
        // The end-of-file lines are written after the last voice, so an ending thrown inside a
        // voice never reaches them.
        EXPECT_NE(r.lines.back(), "\x1A") << "an ending writes no closing lines";
    }
    // Three bars of 33 notes make 99 units, the first count that is refused. Removing one cell
    // leaves 98, the largest that converts.
    std::vector<Bar> bars;
    for (int b = 0; b < 3; ++b) {
        std::vector<Bar::Cell> cells;
        for (int p = 1; p <= 33; ++p) cells.push_back({p, 14, 5});
        bars.push_back(notes(cells));
    }
    EXPECT_EQ(convert(oneVoice(bars)).ending, "Too many note positions in staff. Unit= 99. Aborted");
    bars.back().cells.pop_back();
    EXPECT_EQ(convert(oneVoice(bars)).ending, "") << "98 note positions convert";
}

TEST(VoiceConversion, ConvertsEveryVoiceWithItsStackingAndClosingLines) {
    fixture::Kiv kiv;
    kiv.voices = 2;
    kiv.bars = 2;
    kiv.stacking = "21 ";
    kiv.leftBar = '8';
    kiv.stemObject = "    D1U1";
    // Flags are read from the right, so voice 1 is the D voice and its staff line starts "sD",
    // while the comment line takes "stems U" from the last pair of stemObject. The two fields are
    // independent.
    kiv.staves[0].flags = "U D ";
    // Slot 4 belongs to voice 1 and slot 3 to voice 2.
    kiv.content[{1, 4}] = notes({{1, 14, 3}, {2, 14, 3}});
    kiv.content[{2, 4}] = notes({{1, 14, 2}});
    kiv.content[{1, 3}] = notes({{1, 21, 2}});
    kiv.content[{2, 3}] = notes({{1, 21, 2}});
    Converted r = convert(kiv, true);
    EXPECT_EQ(r.ending, "");
    EXPECT_EQ(r.info, (Lines{"Assumed stacking option 1 for one object staff"}));
    // The third line still shows stacking 21, since the head is written before the option is
    // replaced by 1 for the single staff. The "m1" marks appear in the first voice alone, because
    // option 1 marks the voice with ordinal 1. Octave and duration are stated afresh in each bar,
    // hence "C5" and "w" again after the bar line.
    Lines expected{"* KivC output created at 12-21-2026 10:00:00",
                   "* KivInput SONG1.KIV ORIGIN TEXT 0001",
                   "* Voices=2, ObjStaves=1, bars=2, stems/object=    D1U1, Stacking=21 ",
                   "t 1 1 18 0  1",
                   "_24SONG1",
                   "zu20",
                   "* ----- voice 1 ----- stems U ----- object 1 ----------------------------",
                   "14 1 0 1 8",
                   "in 1 0 0    1",
                   "0",
                   "sD/m1/TR/",
                   "C5/C/m1/",
                   "C5/m1;",
                   "h//",
                   "w;",
                   ";",
                   ";",
                   ";",
                   "* ----- voice 2 ----- stems D ----- object 1 ----------------------------",
                   "in 1 0 0    1",
                   "sp 1",
                   "sU/",
                   "C4/",
                   "C4;",
                   "w/",
                   "w;",
                   ";",
                   ";",
                   ";",
                   "stm1",
                   "* force left bar line at 0",
                   "I 4",
                   "3 0",
                   "   ",
                   "X  "};
    for (int i = 0; i < 128; ++i) expected.push_back("\x1A");
    EXPECT_EQ(r.lines, expected);
}

TEST(VoiceConversion, OneVoiceThroughEveryPass) {
    fixture::Kiv kiv;
    kiv.key = "2S";
    kiv.signatures = "YES";
    kiv.time = "3/4  ";
    kiv.bars = 2;
    kiv.staves[0].flags = "U   ";
    // Neither the sharp at position 1 nor the dot at position 5 takes a unit, so positions 2, 3, 4
    // and 6 become units 1 to 4 and the notes of the second bar 5 to 7.
    Bar one = notes({{1, 18, kSharp}, {2, 18, 5}, {3, 17, 5}, {4, 16, 4}, {5, 15, kDot}, {6, 16, 5}});
    one.beams = {{2, 1, 0}, {3, 2, 0}};
    one.slurs = {{4, 1}, {6, 2}};  // a tie
    one.marks = {{2, "<2"}, {4, "ST"}};
    Bar two = notes({{1, 15, 4}, {2, 15, 4}, {3, 15, 4}});
    two.beams = {{1, 1, 3}, {3, 2, 0}};  // a quarter-note triplet
    // The bracket starts at 3 * 100 + 5 = 305 and ends at 5 + 1 + 1 = 7, the same numbers as the
    // triplet over the bar, so "305 +7" is expected twice.
    two.marks = {{1, "B3"}, {1, "D+"}, {1, "[1"}, {2, "3"}};
    kiv.content[{1, 4}] = one;
    kiv.content[{2, 4}] = two;
    Converted r = convert(kiv);
    EXPECT_EQ(r.ending, "");
    // Marks, beams and slurs of both bars share one line per pass: "C 1:2/ST 3" comes from the
    // first bar and "N3 6" from the second. The beam line holds "1 2" alone, as the triplet is
    // left to the last line.
    Lines expected{"* KivC output created at 12-21-2026 10:00:00",
                   "* KivInput SONG1.KIV ORIGIN TEXT 0001",
                   "* Voices=1, ObjStaves=1, bars=2, stems/object=      U1, Stacking=1  ",
                   "t 1 1 18 0  1",
                   "_24SONG1",
                   "zu20",
                   "* ----- voice 1 ----- stems U ----- object 1 ----------------------------",
                   "in 1 0 0    1",
                   "0",
                   "sU/TR/k2S/t3 4/",
                   "Fs4/G/A/A/m1/",
                   "B4/B/B/m1;",
                   "e//q./e/",
                   "Tq//;",
                   "C 1:2/ST 3/N3 6;",
                   "1 2;",
                   "3 +4/305 +7/305 +7;"};
    for (int i = 0; i < 128; ++i) expected.push_back("\x1A");
    EXPECT_EQ(r.lines, expected);
}

}  // namespace
}  // namespace kivcw
