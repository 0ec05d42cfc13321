#include "control/shell/buttons/text_helpers.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

TEST(Lowercase, NameCasingOfCapitals) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"SONG-BOOK OF TUNES", "Song-Book Of Tunes"},
        {"\xC9TUDE", "\xC9tude"},        // the first character is never changed
        {"LA \xC9TUDE", "La \xE9tude"},  // an accented capital is lowered after a blank too
        {"JOHANN SEBASTIAN", "Johann Sebastian"},
        {"ST. MARY-ANN", "St. Mary-Ann"},
        {"already lower", "already lower"},
        {"A", "A"},
        {"", ""},
        {"X-1", "X-1"},                  // no letter after the dash: left alone
        {"A-\xC9T\xC9", "A-\xC9t\xE9"},  // the accented letter after the dash is raised again
    };
    for (const Case& c : cases) EXPECT_EQ(lowercase(c.text), c.expected) << c.text;
}

TEST(Fldnr, TabSeparatedFields) {
    struct Case {
        const char* text;
        int n;
        const char* expected;
    } cases[] = {
        {"a\tb\tc\t", 1, "a"}, {"a\tb\tc\t", 2, "b"}, {"a\tb\tc\t", 3, "c"},  {"a\tb\tc\t", 4, ""},
        {"\tx\t", 1, ""},      {"\tx\t", 2, "x"},     {"one\ttwo", 2, "two"}, {"", 5, ""},
        {"a\t\tc\t", 2, ""},   {"a\t\tc\t", 3, "c"},
    };
    for (const Case& c : cases) EXPECT_EQ(fldnr(c.text, c.n), c.expected) << c.text << " " << c.n;
}

}  // namespace
}  // namespace kiv::shell
