/*
 * Compares the conversions with fixed results, without starting the toolkit. The pixel cases also
 * depend on the screen identity, and hold at 15 twips a pixel.
 */
#include "platform/gui/gui_text.h"

#include <gtest/gtest.h>

namespace kiv::gui {
namespace {

// Converting back does not restore the twips: 10692 becomes 713 pixels, and those become 10695. In
// the last check 8 + 100 equals 108.
TEST(GuiText, TwipsBecomeTheNearestPixelAndSpansStayAdjacent) {
    EXPECT_EQ(pixels(0), 0);
    EXPECT_EQ(pixels(7), 0);
    EXPECT_EQ(pixels(8), 1);
    EXPECT_EQ(pixels(10692), 713);
    EXPECT_EQ(pixels(-120), -8);
    EXPECT_EQ(twips(713), 10695);
    // Two controls that touch on the form touch on the screen.
    EXPECT_EQ(pixels(120) + pixelSpan(120, 1500), pixels(1620));
}

TEST(GuiText, LongCaptionsBreakAtTheirSpacesToFitTheirWidth) {
    // Counts each character as one unit. "Show this panel at" is 18 wide and "full" would make it
    // 23, over 20.
    auto letters = [](std::string_view s) { return static_cast<int>(s.size()); };
    struct Case {
        const char* caption;
        int width;
        const char* expected;
    } cases[] = {
        {"Show this panel at full vertical size", 20, "Show this panel at\nfull vertical size"},
        {"fits", 20, "fits"},
        {"Overlong-word here", 5, "Overlong-word\nhere"},
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapWords(c.caption, c.width, letters), c.expected) << c.caption;
}

TEST(GuiText, BoxTextsBreakLinesWhereverTheProgramsDo) {
    // Holds all four kinds of break, each of which must give a single newline.
    EXPECT_EQ(boxText("a\r\nb\n\rc\rd\ne"), "a\nb\nc\nd\ne");
    EXPECT_EQ(boxText("a\r\n\r\nb"), "a\n\nb");
    EXPECT_EQ(boxText("plain"), "plain");
}

TEST(GuiText, DialogFiltersMatchNamesInAnyCase) {
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Music files (*.MUS)|*.MUS", "Music files (*.MUS)|*.[mM][uU][sS]"},
        {"Score (*.MUS;*.PAG)|*.MUS;*.PAG|All files|*.*",
         "Score (*.MUS;*.PAG)|*.[mM][uU][sS];*.[pP][aA][gG]|All files|*"},
        {"*.EPS", "*.EPS|*.[eE][pP][sS]"},
        {"Text|*.TXT|", "Text|*.[tT][xX][tT]"},
        {"", "*"},
    };
    for (const Case& c : cases) EXPECT_EQ(dialogFilter(c.filter), c.expected) << c.filter;
    // Digits, wildcards and the dot pass unchanged.
    EXPECT_EQ(anyCasePattern("KIV?1.*"), "[kK][iI][vV]?1.*");
}

TEST(GuiText, CaptionsAndFolderEntries) {
    EXPECT_EQ(withoutAccessKeys("&Special"), "Special");
    // Covers a doubled mark and one at the very end.
    EXPECT_EQ(withoutAccessKeys("Rock && Roll&"), "Rock & Roll");
    EXPECT_EQ(folderEntryName("C:\\"), "C:\\");
    EXPECT_EQ(folderEntryName("C:\\MUS\\Score"), "Score");
}

}  // namespace
}  // namespace kiv::gui
