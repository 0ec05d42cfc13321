// The vocal bracket alignment of the Line tab, and its fields' input boxes.
#include "vocal_brackets.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kiv::editor {
namespace {

using music::itemOf;

music::Item bracket(float p3, float p6, float p11, float p12, float height = 14, float staff = 1) {
    return itemOf({4, staff, p3, height, height, p6, 0, 0, 0, 0, p11, p12});
}

TEST(VocalBrackets, Alignment) {
    struct Case {
        const char* what;
        music::Item bracket;
        std::vector<float> after;  // Par3, Par6, Par11, Par12
        int aligned;
        std::vector<std::string> report = {};
    } cases[] = {
        {"left half", bracket(21, 23, -3, 0), {18, 19, -1, 0}, 1},
        {"left half over a dotted note, no correction", bracket(31, 33, -3, 0), {28, 29, -1, 0}, 1},
        {"right half over a dotted note", bracket(29, 31, 0, -2), {33, 34.6f, 0, -1}, 1},
        {"right half, Par9 11", bracket(39, 41, 0, -2), {43, 44, 0, -1}, 1},
        {"whole", bracket(19, 41, -2, -2), {19.5f, 42.5f, -1, -1}, 1},
        {"whole ending on a dotted note", bracket(19, 29, -2, -2), {19.5f, 32.5f + 0.6f, -1, -1}, 1},
        {"one hook below, one above", bracket(19, 41, -2, 0.5f), {19.5f, 42.5f, -1, -1}, 1},
        {"whole over one note",
         bracket(29, 31, -2, -2),
         {29, 31, -2, -2},
         0,
         {"        Whole bracket on single note not aligned. Staff/pos=1/29"}},
        {"no hooks", bracket(21, 23, 0, 0), {21, 23, 0, 0}, 0},
        {"hooks above", bracket(21, 23, 1, 2), {21, 23, 1, 2}, 0},
        {"another height", bracket(21, 23, -1, 0, 13), {21, 23, -1, 0}, 0},
        {"ends at two heights",
         [] {
             auto b = bracket(21, 23, -1, 0);
             b.par[5] = 12;
             return b;
         }(),
         {21, 23, -1, 0},
         0},
        {"a staff without notes", bracket(21, 23, -1, 0, 14, 2), {21, 23, -1, 0}, 0},
        {"equal distances: the earlier note", bracket(25, 27, -3, 0), {18, 19, -1, 0}, 1},
    };
    for (const Case& c : cases) {
        music::ItemTable t(2000);
        for (const music::Item& i : {itemOf({1, 1, 20}), itemOf({1, 1, 30, 0, 0, 0, 0, 0, 10}),
                                     itemOf({1, 1, 40, 0, 0, 0, 0, 0, 11}), c.bracket})
            t.append(i);
        std::vector<std::string> report;
        RunCounters counters;
        EXPECT_EQ(alignBrackets(t, BracketOptions{}, report, counters), c.aligned) << c.what;
        const auto& p = t.row(4).par;
        EXPECT_EQ((std::vector<float>{p[3], p[6], p[11], p[12]}), c.after) << c.what;
        EXPECT_EQ(counters.fileChangeCount, c.aligned) << c.what;
        EXPECT_EQ(report, c.report) << c.what;
    }
}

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
        EXPECT_EQ(a.message.value_or(""), c.message ? c.message : "") << c.field << " " << c.answer;
    }
    EXPECT_EQ(bracketFieldPrompt("txtRVBdotCorr"), "Correction for augmentation dot");
}

}  // namespace
}  // namespace kiv::editor
