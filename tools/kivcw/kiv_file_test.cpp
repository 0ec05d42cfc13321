/*
 * Checks the header reader and the bar record reader on files built in memory by the fixture. Each
 * test changes a few fields, turns them into bytes and compares what comes back, so fixture and
 * reader must agree on every column. The refusal test also damages single bytes of a finished
 * file, which the fixture's fields alone cannot express.
 */
#include "kiv_file.h"

#include "kiv_fixture.h"

#include <gtest/gtest.h>

namespace kivcw {
namespace {

TEST(ReadKivHeader, TakesEveryField) {
    fixture::Kiv kiv;
    kiv.key = "2S";
    kiv.signatures = "YES";
    kiv.time = "12/8 ";
    kiv.stacking = "ALL";
    kiv.voices = 2;
    kiv.bars = 3;
    kiv.leftBar = 'A';
    kiv.stemObject = "    D1U1";
    // The only staff with voice flags; the other three keep the blank default, hence
    // objectStaffCount 1.
    kiv.staves[0] = {"  15", "BA", "U D "};
    KivCheck c = readKivHeader(kiv.bytes());
    ASSERT_TRUE(c.header) << c.refusal;
    const KivHeader& h = *c.header;
    EXPECT_EQ(h.origin, "ORIGIN TEXT 0001");
    EXPECT_EQ(h.keyField, "2S");
    EXPECT_EQ(h.signatureFlag, "YES");
    EXPECT_EQ(h.timeText, "12/8 ");
    EXPECT_EQ(h.upperTime, 12);
    EXPECT_EQ(h.lowerTime, 8);
    EXPECT_EQ(h.stacking, "ALL");
    EXPECT_EQ(h.voiceCount, 2);
    EXPECT_EQ(h.barCount, 3);
    EXPECT_EQ(h.leftBar, "8");
    EXPECT_EQ(h.stemObject, "    D1U1");
    EXPECT_EQ(h.staves[0].staffValue, "  15");
    EXPECT_EQ(h.staves[0].clefCode, "BA");
    EXPECT_EQ(h.staves[0].flags, "U D ");
    EXPECT_EQ(h.objectStaffCount, 1);
}

TEST(ReadKivHeader, TranslatesTimeSignaturesAndLeftBars) {
    struct Case {
        const char* time;
        const char* translated;
        int upper, lower;
    } cases[] = {{"COM  ", "4/4  ", 4, 4}, {"CUT  ", "2/4  ", 2, 4},   {"3/4  ", "3/4  ", 3, 4},
                 {"6/8  ", "6/8  ", 6, 8}, {"12/16", "12/16", 12, 16}, {"5    ", "5    ", 5, 5}};
    for (const Case& c : cases) {
        fixture::Kiv kiv;
        kiv.time = c.time;
        KivHeader h = *readKivHeader(kiv.bytes()).header;
        EXPECT_EQ(h.timeSignature, c.translated) << c.time;
        // The text as read outlives the translation, because the staff header writes "COM" and not
        // "4/4".
        EXPECT_EQ(h.timeText, c.time);
        EXPECT_EQ(h.upperTime, c.upper) << c.time;
        EXPECT_EQ(h.lowerTime, c.lower) << c.time;
    }
    for (auto [in, out] : {std::pair{'A', "8"}, {'B', "9"}, {'7', "7"}, {' ', " "}}) {
        fixture::Kiv kiv;
        kiv.leftBar = in;
        EXPECT_EQ(readKivHeader(kiv.bytes()).header->leftBar, out);
    }
}

TEST(ReadKivHeader, RefusesAWrongHeaderOrLength) {
    fixture::Kiv kiv;
    kiv.bars = 3;
    std::string file = kiv.bytes();
    EXPECT_TRUE(readKivHeader(file).header);
    const std::string corrupt = "KIV file structure error - bar # corruption. Program aborted";
    // One byte too many already makes the bar count a fraction.
    EXPECT_EQ(readKivHeader(file + "x").refusal, corrupt);
    std::string two = file;
    // Index 49 is column 50, the bar digit: the length still says 3 bars.
    two[49] = '2';
    EXPECT_EQ(readKivHeader(two).refusal, corrupt);
    std::string header = file;
    header[15] = '=';
    EXPECT_EQ(readKivHeader(header).refusal, "KIV file structure error - header incorrect. Program aborted");
    // The marker alone passes the first check, then fails on length: (16 - 512) / 2048 is about
    // -0.24, not 0.
    EXPECT_EQ(readKivHeader("-- KIV HEADER --").refusal, corrupt);
    kiv.bars = 0;
    std::string empty = kiv.header();
    // A blank bar digit reads as 0, which fits a file of the header record alone.
    empty[49] = ' ';
    EXPECT_EQ(readKivHeader(empty).header->barCount, 0);
}

TEST(BarRecord, ReadsTheSlotOfTheBar) {
    fixture::Kiv kiv;
    kiv.bars = 2;
    kiv.content[{2, 3}].marks = {{7, "ST"}};
    std::string file = kiv.bytes();
    EXPECT_EQ(barRecord(file, 2, 3), (kiv.content[{2, 3}].record()));
    // Bar 5, slot 1 would be record 18, while two bars make only 9 records.
    EXPECT_EQ(barRecord(file, 5, 1), std::string(512, '\0')) << "past the end: an empty record";
}

}  // namespace
}  // namespace kivcw
