// The font prefix of texts: the leading prefix kept apart from the body, the
// prefix alone, a text's font and what it shows.
#include "common/music/font_prefix.h"

#include <gtest/gtest.h>

namespace kiv::music {
namespace {

TEST(FontPrefix, LeadingPrefixAndBody) {
    struct Case {
        const char* text;
        const char* prefix;
        const char* body;
        bool alone;
    } cases[] = {
        {"_05Allegro", "_05", "Allegro", false},
        {"__10Solo", "__10", "Solo", false},
        {"Allegro", "", "Allegro", false},
        {"_05", "_05", "", true},
        {"__05", "__05", "", true},
        {"_0", "_0", "", false},
        {"__", "__", "", false},
        {"", "", "", false},
        {"_\xe9t\xe9", "_\xe9t", "\xe9", false},
    };
    for (const Case& c : cases) {
        PrefixedText p = splitLeadingPrefix(c.text);
        EXPECT_EQ(p.prefix, c.prefix) << c.text;
        EXPECT_EQ(p.body, c.body) << c.text;
        EXPECT_EQ(isPrefixAlone(c.text), c.alone) << c.text;
    }
}

TEST(FontPrefix, FontsAndVisibleText) {
    EXPECT_TRUE(beginsWithFont("_05Allegro", "05"));
    EXPECT_TRUE(beginsWithFont("__05Allegro", "05"));
    EXPECT_FALSE(beginsWithFont("_10Allegro _05", "05"));
    EXPECT_FALSE(beginsWithFont("___05", "05"));
    EXPECT_EQ(visibleText("__24C12"), "C12");
    EXPECT_EQ(visibleText("_24C4"), "C4");
    EXPECT_EQ(visibleText("C4x"), "x");  // no underscore: the first two characters go
    EXPECT_EQ(visibleText("_2"), "");
    EXPECT_TRUE(prefixAt("a_12", 1));
    EXPECT_FALSE(prefixAt("a_1", 1));
    EXPECT_FALSE(prefixAt("a_1x", 1));
}

}  // namespace
}  // namespace kiv::music
