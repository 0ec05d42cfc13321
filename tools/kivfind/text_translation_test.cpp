#include "text_translation.h"

#include <gtest/gtest.h>

namespace kivfind {
namespace {

TEST(TranslateInputToScore, CyrillicLettersDiadsAndVerbatimRuns) {
    struct Case {
        const char* input;  // Windows-1251 bytes
        const char* score;
    } cases[] = {
        {"\xD1\xEE\xED\xE0\xF2\xE0", "Sonata"},  // Соната
        {"\xF8\xF3\xEC", "?Eum"},                // шум
        {"\xD9\xF3\xEA\xE0", "!muka"},           // Щука
        {"\xB8\xEB\xEA\xE0", "%%elka"},          // ёлка
        {"\xFD\xDD\xB9", "$@#"},
        {"!g", "!g"},  // a diad is kept
        {"!b", "! "},  // no diad: "!" itself, a Latin letter a blank
        {"?|?x", "?|? "},
        {"_00Op. 5", "_00Op. 5"},                  // font 00 runs verbatim
        {"_00Op. 5_05\xE4\xE0", "_00Op. 5_05da"},  // up to the next prefix, which is copied
        {"_12", "\\33112"},                        // any other underscore is translated
        {"\xE0 ", "a "},                           // a trailing blank stays
        {"'~^`_", "!8\\332\\330\\301\\331"},
        {"\xAB\x40\xA9", "   "},
        {"\\|", "?\\?|"},
    };
    for (const Case& c : cases) EXPECT_EQ(translateInputToScore(c.input), c.score) << c.input;
}

TEST(IsTimeScore, ByTheFontNameOfAPrefix) {
    kiv::score_files::FontNameTable fonts{};
    fonts[7] = "TimeScore-Bold";
    fonts[8] = "Times";
    struct Case {
        const char* text;
        bool timeScore;
    } cases[] = {
        {"_07Sonata", true},  {"Allegro _07x", true}, {"__07Sonata", true}, {"_08Sonata", false},
        {"_09Sonata", false}, {"Sonata", false},      {"x_0", false},       {"_07", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isTimeScore(c.text, fonts), c.timeScore) << c.text;
    EXPECT_FALSE(isTimeScore("_07Sonata", kiv::score_files::FontNameTable{}));
}

}  // namespace
}  // namespace kivfind
