// The vocal bracket alignment of the Line tab, and its fields' input boxes.
#include "vocal_brackets.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kiv::editor {
namespace {

using music::itemOf;

// Builds a line item (code 4) with its two ends in Par3 and Par6 and its hooks in Par11 and Par12.
// The one height goes into both Par4 and Par5, so a row that needs two different heights has to
// change the item after this call.
music::Item bracket(float p3, float p6, float p11, float p12, float height = 14, float staff = 1) {
    return itemOf({4, staff, p3, height, height, p6, 0, 0, 0, 0, p11, p12});
}

// The expected values follow from the default options and notes at 20, 30 and 40. A left half at
// 21 belongs to the note at 20: it starts at 20 - 2 = 18 and ends one width later, at 19. A right
// half at the dotted note 30 starts at 30 + 4 - 1 = 33 and ends at 34 + 0.6 = 34.6, so the dot
// moves the right end alone. A whole bracket from 19 to 41 goes to 20 - 0.5 = 19.5 and 40 + 2.5 =
// 42.5.
TEST(VocalBrackets, Alignment) {
    struct Case {
        const char* what;
        music::Item bracket;
        std::vector<float> after;  // Par3, Par6, Par11, Par12
        int aligned;
        // Stays empty unless a row sets it, so the other rows also check that no report line
        // appears.
        std::vector<std::string> report = {};
    } cases[] = {
        {.what = "left half", .bracket = bracket(21, 23, -3, 0), .after = {18, 19, -1, 0}, .aligned = 1},
        {.what = "left half over a dotted note, no correction",
         .bracket = bracket(31, 33, -3, 0),
         .after = {28, 29, -1, 0},
         .aligned = 1},
        {.what = "right half over a dotted note",
         .bracket = bracket(29, 31, 0, -2),
         .after = {33, 34.6f, 0, -1},
         .aligned = 1},
        {.what = "right half, Par9 11", .bracket = bracket(39, 41, 0, -2), .after = {43, 44, 0, -1}, .aligned = 1},
        {.what = "whole", .bracket = bracket(19, 41, -2, -2), .after = {19.5f, 42.5f, -1, -1}, .aligned = 1},
        {.what = "whole ending on a dotted note",
         .bracket = bracket(19, 29, -2, -2),
         .after = {19.5f, 32.5f + 0.6f, -1, -1},
         .aligned = 1},
        {.what = "one hook below, one above",
         .bracket = bracket(19, 41, -2, 0.5f),
         .after = {19.5f, 42.5f, -1, -1},
         .aligned = 1},
        {.what = "whole over one note",
         .bracket = bracket(29, 31, -2, -2),
         .after = {29, 31, -2, -2},
         .aligned = 0,
         .report = {"        Whole bracket on single note not aligned. Staff/pos=1/29"}},
        {.what = "no hooks", .bracket = bracket(21, 23, 0, 0), .after = {21, 23, 0, 0}, .aligned = 0},
        {.what = "hooks above", .bracket = bracket(21, 23, 1, 2), .after = {21, 23, 1, 2}, .aligned = 0},
        {.what = "another height", .bracket = bracket(21, 23, -1, 0, 13), .after = {21, 23, -1, 0}, .aligned = 0},
        {.what = "ends at two heights",
         .bracket =
             [] {
                 // Starts from a bracket that would be aligned and changes Par5 alone, so that the
                 // unequal heights (14 and 12) are the one reason left for skipping it.
                 auto b = bracket(21, 23, -1, 0);
                 b.par[5] = 12;
                 return b;
             }(),
         .after = {21, 23, -1, 0},
         .aligned = 0},
        {.what = "a staff without notes",
         .bracket = bracket(21, 23, -1, 0, 14, 2),
         .after = {21, 23, -1, 0},
         .aligned = 0},
        {.what = "equal distances: the earlier note",
         .bracket = bracket(25, 27, -3, 0),
         .after = {18, 19, -1, 0},
         .aligned = 1}};
    // Each row gets a fresh table, since an alignment changes the items in place. The three notes
    // differ in Par9 (0, 10, 11), and in the expected values only the 10 brings the dot
    // correction.
    for (const Case& c : cases) {
        music::ItemTable t(2000);
        for (const music::Item& i : {itemOf({1, 1, 20}), itemOf({1, 1, 30, 0, 0, 0, 0, 0, 10}),
                                     itemOf({1, 1, 40, 0, 0, 0, 0, 0, 11}), c.bracket})
            t.append(i);
        std::vector<std::string> report;
        RunCounters counters;
        EXPECT_EQ(alignBrackets(t, BracketOptions{}, report, counters), c.aligned) << c.what;
        // Rows count from 1, so the bracket, appended after the three notes, is row 4.
        const auto& p = t.row(4).par;
        EXPECT_EQ((std::vector<float>{p[3], p[6], p[11], p[12]}), c.after) << c.what;
        // An aligned bracket counts as one file change, however many of its parameters moved; a
        // skipped or reported one counts as none.
        EXPECT_EQ(counters.fileChangeCount, c.aligned) << c.what;
        EXPECT_EQ(report, c.report) << c.what;
    }
}

// A null message marks an answer that is taken as typed. The height of the hooks has to be below
// 0, the line height and the width above 0, and the offsets may have either sign; a refused answer
// gives the default in the field's own spelling, such as -.5.
TEST(VocalBrackets, FieldAnswers) {
    struct Case {
        const char* field;
        const char* answer;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtRVBheightLine", "12", "12", nullptr},
        {"txtRVBheightLine", "", "14.0", "Value not numeric. Assumed 14.0"},
        {"txtRVBheightLine", "0", "14.0", "Value not >0. Assumed 14.0"},
        {"txtRVBwidth", "-1", "1.0", "Value not >0. Assumed 1.0"},
        {"txtRVBheight", "x", "-1.0", "Value not numeric. Assumed -1.0"},
        {"txtRVBheight", "0", "-1.0", "Value not <0. Assumed -1.0"},
        {"txtRVBheight", "-2", "-2", nullptr},
        {"txtRVBhalfOffsetLeft", "-3.5", "-3.5", nullptr},
        {"txtRVBwholeOffsetLeft", "a", "-.5", "Value not numeric. Assumed -.5"},
        {"txtRVBwholeOffsetRite", "", "2.5", "Value not numeric. Assumed 2.5"},
        {"txtRVBdotCorr", "1x", "0.6", "Value not numeric. Assumed 0.6"},
        {"txtRVBhalfOffsetRite", "-4", "-4", nullptr},
    };
    for (const Case& c : cases) {
        FieldAnswer a = bracketFieldAnswer(c.field, c.answer);
        EXPECT_EQ(a.text, c.text) << c.field << " " << c.answer;
        // A missing message and an empty one compare alike here.
        EXPECT_EQ(a.message.value_or(""), c.message ? c.message : "") << c.field << " " << c.answer;
    }
    EXPECT_EQ(bracketFieldPrompt("txtRVBdotCorr"), "Correction for augmentation dot");
}

}  // namespace
}  // namespace kiv::editor
