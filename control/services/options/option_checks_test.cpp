// The checks of the project-options fields, as tables of answers.
#include "option_checks.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiv::services {
namespace {

// One row of a table: the answer as typed, whether the check takes it, and the text expected back
// in either case.
struct Case {
    const char* answer;
    bool accepted;
    const char* text;
};

// Compares both members of Checked at once, so a refused answer must also bring the right
// replacement. The answer is quoted in the failure message to make blanks and empty text visible.
void expectTable(const std::function<Checked(std::string_view)>& check, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(check(c.answer), (Checked{c.accepted, c.text})) << '"' << c.answer << '"';
}

// The rows sit on both sides of the range ends: 199 and 200, 999 and 1000, 1199 and 1200. "1099.5"
// lies inside a range and fails only because it is not whole.
TEST(OptionChecks, FontNumbers) {
    expectTable(ValidateFontNumber, {{"05", true, "5"},
                                     {"0", true, "0"},
                                     {"99", true, "99"},
                                     {"199", true, "199"},
                                     {"1000", true, "1000"},
                                     {"1100", true, "1100"},
                                     {"1199", true, "1199"},
                                     {" 12 ", true, "12"},
                                     {"-0", true, "0"},
                                     {"200", false, "0"},
                                     {"999", false, "0"},
                                     {"1200", false, "0"},
                                     {"1099.5", false, "0"},
                                     {"-1", false, "0"},
                                     {"", false, "0"},
                                     {"abc", false, "0"},
                                     {"12a", false, "0"}});
}

// Empty text and a lone "_" are padded to "00" and so count as font 0, not as an error. "_123"
// loses its mark and fails as 123, above 99.
TEST(OptionChecks, TextPrefixes) {
    expectTable(ValidateTextPrefix, {{"7", true, "_07"},
                                     {"07", true, "_07"},
                                     {"_7", true, "_07"},
                                     {"_26", true, "_26"},
                                     {"99", true, "_99"},
                                     {"", true, "_00"},
                                     {"_", true, "_00"},
                                     {"_123", false, "_00"},
                                     {"100", false, "_00"},
                                     {"1,2", false, "_00"},
                                     {"__5", false, "_00"},
                                     {"x", false, "_00"},
                                     {"-1", false, "_00"}});
}

// Both bounds are exclusive, so "0" and "10" fail. An accepted text is not reformatted.
TEST(OptionChecks, Sizes) {
    expectTable(ValidateSizeValue, {{".8", true, "0.8"},
                                    {"0.75", true, "0.75"},
                                    {"9.99", true, "9.99"},
                                    {"1", true, "1"},
                                    {"0", false, "1"},
                                    {"10", false, "1"},
                                    {"-2", false, "1"},
                                    {"abc", false, "1"},
                                    {"", false, "1"}});
}

// A refused size still gets the mark: "x" becomes "1", then "201", with the flag false. For the
// lyrics, "12" is not negative, so it must pass the 0 to 10 check and fails there. The digits are
// truncated, not rounded: "3.7" gives 3.
TEST(OptionChecks, SizesWithTheMarkLyricsSizesAndDigits) {
    expectTable(
        sizeWithMark,
        {{"1.1", true, "201.1"}, {".5", true, "200.5"}, {"1", true, "201"}, {"0", false, "201"}, {"x", false, "201"}});
    expectTable(
        lyricsSize,
        {{"-12", true, "-12"}, {"-1.5pt", true, "-1.5pt"}, {".8", true, "0.8"}, {"0", false, "1"}, {"12", false, "1"}});
    expectTable(pageNumberLength, {{"3.7", true, "3"},
                                   {"1", true, "1"},
                                   {"7", true, "7"},
                                   {" 4", true, "4"},
                                   {"0", false, "2"},
                                   {"8", false, "2"},
                                   {"-3", false, "2"},
                                   {"", false, "2"}});
}

// "musx" passes because the cut comes before the character test. The blank inside "m s" is not
// trimmed, so it fails, and the upper-cased text comes back instead of a fixed replacement.
TEST(OptionChecks, Suffixes) {
    expectTable(preferredSuffix, {{"  mus ", true, "MUS"},
                                  {"musx", true, "MUS"},
                                  {"pag", true, "PAG"},
                                  {"M1", true, "M1"},
                                  {"", true, ""},
                                  {"m-s", false, "M-S"},
                                  {"m s", false, "M S"}});
}

}  // namespace
}  // namespace kiv::services
