/*
 * Checks the page picture by drawing small hand-built item tables and comparing the resulting
 * elements with positions worked out from the scale. Most tests call the drawing passes directly
 * and then read elements by list order or by family and index, so they also pin down the drawing
 * order. The bar-number test starts from BarEntry values, and one test draws a complete score
 * loaded from a fixture.
 */
#include "control/bars/page_picture.h"

#include "common/music/music_file_builder.h"
#include "control/bars/bar_preparation.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/item_tables.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

using music::itemOf;

// The part of an element that the shape tests compare. The width comes before the height, and the
// colour is the background.
struct Piece {
    int left, top, width, height, color;
    bool operator==(const Piece&) const = default;
};
// Lets a failed comparison print the boxes in readable form. The colour is in hex, and std::dec
// puts the stream back to decimal for the next piece.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{" << p.left << "," << p.top << "," << p.width << "," << p.height << ",#" << std::hex << p.color
              << std::dec << "}";
}

std::vector<Piece> pieces(const PagePicture& p, Family family = Family::BarlinePiece) {
    // Keeps the order in which the elements were added, so comparing two lists also checks the
    // drawing sequence.
    std::vector<Piece> out;
    for (const Element& e : p.elements())
        if (e.family == family) out.push_back({e.left, e.top, e.width, e.height, e.backColor});
    return out;
}

PagePicture glyphs(std::initializer_list<music::Item> items, int topStaff = 4, int spacing = 600) {
    PagePicture p;
    auto t = testkit::tableOf(items);
    // The panel height of 32000 is ample for these few staves. The table is local, so defaults
    // written back into it cannot be seen by the caller.
    drawGlyphsAndStaves(p, t, {}, {topStaff, spacing}, 32000);
    return p;
}

TEST(BarlineGlyphs, ShapesByType) {
    // Each case has its own spacing because anything below 400 takes 115 off the lines.
    struct Case {
        const char* what;
        music::Item barline;
        int spacing;
        std::vector<Piece> pieces;
    };
    // Staff 2 with topStaff 4 and spacing 600: y = 2800; at P3 100, x = 6000.
    const Case cases[] = {
        {.what = "single over three staves",
         .barline = itemOf({14, 2, 100, 3, 0}),
         .spacing = 600,
         .pieces = {{6000, 1600, 15, 1455, kBlack}}},
        {.what = "P4 0 spans one",
         .barline = itemOf({14, 2, 100, 0, 0}),
         .spacing = 600,
         .pieces = {{6000, 2800, 15, 255, kBlack}}},
        {.what = "ending double bar",
         .barline = itemOf({14, 2, 100, 1, 2}),
         .spacing = 600,
         .pieces = {{5980, 2800, 30, 255, kBlack}, {5950, 2800, 15, 255, kBlack}}},
        {.what = "repeat over two staves",
         .barline = itemOf({14, 2, 100, 2, 3}),
         .spacing = 600,
         .pieces = {{5980, 2200, 30, 855, kBlack},
                    {5950, 2200, 15, 855, kBlack},
                    {5900, 2870, 15, 30, kBlack},
                    {5900, 2980, 15, 30, kBlack},
                    {5900, 2270, 15, 30, kBlack},
                    {5900, 2380, 15, 30, kBlack}}},
        {.what = "dashed",
         .barline = itemOf({14, 2, 100, 1, 7}),
         .spacing = 600,
         .pieces = {{6000, 2800, 15, 255, kPaleBlue}}},
        {.what = "red with a block",
         .barline = itemOf({14, 2, 100, 1, 8}),
         .spacing = 600,
         .pieces = {{5950, 2800, 30, 255, kRed}, {5920, 2928, 30, 20, kRed}}},
        {.what = "bracket 10 close together",
         .barline = itemOf({14, 2, 100, 3, 10}),
         .spacing = 300,
         .pieces = {{5860, 1700, 15, 540, kBlack}, {5860, 1700, 40, 15, kBlack}, {5860, 2240, 40, 15, kBlack}}},
        {.what = "a line too short keeps the model height",
         .barline = itemOf({14, 2, 100, 1, 10}),
         .spacing = 300,
         .pieces = {{5860, 2300, 15, 255, kBlack}, {5860, 2300, 40, 15, kBlack}, {5860, 2240, 40, 15, kBlack}}},
        {.what = "close staves shorten lines",
         .barline = itemOf({14, 2, 100, 2, 0}),
         .spacing = 300,
         .pieces = {{6000, 1900, 15, 440, kBlack}}},
        {.what = "invisible with a page mark",
         .barline = itemOf({14, 2, 100, -1, 0, 0, 0, 0, 0, 0, 0, 1}),
         .spacing = 600,
         .pieces = {{6000, 2800, 30, 255, kWhite}}},
        {.what = "no glyph, a page mark",
         .barline = itemOf({14, 2, 100, 1, 11, 0, 0, 0, 0, 0, 0, 1}),
         .spacing = 600,
         .pieces = {{5920, 2905, 200, 60, kRed}}}};
    // The close bracket shows how the numbers arise. Three staves at spacing 300 give h = 855, t0
    // = 1600 and b0 = 2455, so the upright starts at 1700 and is 855 - 200 - 115 = 540 high. The
    // lower arm is at 2455 - 100 - 115 = 2240.
    for (const Case& c : cases) {
        EXPECT_EQ(pieces(glyphs({c.barline}, 4, c.spacing)), c.pieces) << c.what;
    }
    // Type 11 draws no line of its own, which makes the P12 flag the first element.
    PagePicture flagged = glyphs({itemOf({14, 2, 100, 1, 11, 0, 0, 0, 0, 0, 0, 1})});
    EXPECT_EQ(flagged.elements()[0].toolTip, "Code14 Par12=1");
}

TEST(RestGlyphs, MarkersAndCounts) {
    // Staff 2, topStaff 4, spacing 600: y = 2800.
    PagePicture p = glyphs({itemOf({2, 2, 40, 0, -2, 0, 0, 0, 0, 0, 0, 0, 101})});
    ASSERT_EQ(pieces(p), (std::vector<Piece>{{2950, 2880, 100, 40, kBlue}}));
    const Element& marker = p.elements()[0];
    EXPECT_EQ(marker.pointer, kCrossPointer);
    EXPECT_EQ(marker.toolTip, "40");
    EXPECT_EQ(marker.staffText, "2");
    EXPECT_EQ(marker.cueText, "101");
    // The same rest with P4 at 4 gets no marker.
    EXPECT_TRUE(pieces(glyphs({itemOf({2, 2, 40, 4, -2})})).empty());
    EXPECT_EQ(pieces(glyphs({itemOf({2, 2, 40, 0, -7})})), (std::vector<Piece>{{2950, 2880, 50, 120, kBlue}}));

    // P8 holds the number of bars, and a value above 1 adds a count box after the marker.
    PagePicture counted = glyphs({itemOf({2, 2, 40, 0, -2, 0, 0, 4})});
    auto labels = pieces(counted, Family::NumberBox);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].left, 860);
    EXPECT_EQ(counted.elements()[1].text, "4");
    EXPECT_EQ(counted.elements()[1].foreColor, kBlue);

    // Kind -5 draws a bar from P3 20 to P9 60: it starts at 2000 - 40 and is 50 * 40 wide. The
    // count sits at the midpoint 40, so its left is 3000 - 140 = 2860.
    PagePicture multi = glyphs({itemOf({2, 2, 20, 0, -5, 0, 0, 12, 60})});
    EXPECT_EQ(pieces(multi), (std::vector<Piece>{{1960, 2900, 2000, 40, kBlue}}));
    EXPECT_FALSE(multi.elements()[0].enabled);
    EXPECT_EQ(multi.elements()[1].left, 2860);
    EXPECT_EQ(multi.elements()[1].text, "12");
}

TEST(PagePicture, StaffLabelsStripsAndFit) {
    PagePicture p;
    auto t = testkit::tableOf({itemOf({8, 3, 10, 0, 0, 0, 0, 0, 12}), itemOf({8, 2, 0, 0, 0, 150})});
    // The first two texts belong to staff 3 and lie left of its start at 10. The third lies to the
    // right of it, and "plain" lacks the underscore.
    std::vector<music::BarText> texts{{3, 5, "_00Violin"}, {3, 8, "_01I"}, {3, 20, "_00late"}, {2, 0, "plain"}};
    drawGlyphsAndStaves(p, t, texts, {3, 600}, 3400);
    // Each staff adds its label and then its strip, so elements 0 and 2 are the labels. The
    // assertion guards the indexing below.
    ASSERT_EQ(p.elements().size(), 4u);
    const Element& label = p.elements()[0];
    EXPECT_EQ(label.text, "3 (12) ViolinI");
    EXPECT_EQ(label.toolTip, "_00Violin_01I - Click this text to update instrument id (Code8 Par9).");
    EXPECT_EQ(label.top, 1600);
    // The widths are 50 * (200 - 10) and 50 * 150; the first uses the default end written by the
    // drawing.
    EXPECT_EQ(pieces(p, Family::StaffStrip),
              (std::vector<Piece>{{1500, 1600, 9500, 255, kLightYellow}, {1000, 2200, 7500, 255, kLightYellow}}));
    EXPECT_EQ(t.row(1).par[6], 200);  // a strip without an end runs to 200
    EXPECT_TRUE(p.elements()[2].toolTip.empty());
    // Staff 3 still fits, as 1600 + 255 + 1000 is 2855.
    EXPECT_EQ(p.firstHiddenStaff, 2);  // 2200 + 255 + 1000 > 3400

    // Draws the same table again at spacing 300, where the label moves up by 50 and the strip
    // loses 115 of its height.
    PagePicture close;
    drawGlyphsAndStaves(close, t, {}, {3, 300}, 32000);
    EXPECT_EQ(close.elements()[0].fontSize, 8);
    EXPECT_EQ(close.elements()[0].fontName, "Arial");
    EXPECT_EQ(close.elements()[0].top, 1550);
    EXPECT_EQ(close.elements()[1].height, 140);
    EXPECT_EQ(close.firstHiddenStaff, 0);
}

TEST(PagePicture, OnlyStavesUpToTheTopStaff) {
    PagePicture p;
    // Staff 8 lies above the top staff 7, so both its strip and its barline are left out.
    auto t = testkit::tableOf({itemOf({8, 8, 0}), itemOf({14, 8, 50}), itemOf({8, 7, 0}), itemOf({14, 7, 50})});
    drawGlyphsAndStaves(p, t, {}, {7, 600}, 32000);
    EXPECT_EQ(pieces(p), (std::vector<Piece>{{3500, 1600, 15, 255, kBlack}}));
    EXPECT_EQ(pieces(p, Family::StaffStrip).size(), 1u);
}

TEST(PagePicture, NumbersPageNumberAndCues) {
    // Bar numbers are recognised by size 1.2 with font 27, page numbers by size 1.5 with font 26.
    const music::NumberStyles styles{"1.2", "27", "1.5", "26"};
    auto t = testkit::tableOf({
        itemOf({10, 2, 30, 0, 45, 1.2f, 27}), itemOf({10, 2, 40, 0, 1003, 1.2f, 27}),
        itemOf({10, 1, 100, 3, 7, 1.5f, 26}), itemOf({10, 1, 120, -2, 8, 1.5f, 26}),  // the later page number wins
        itemOf({10, 9, 120, 0, 5, 1.2f, 27}),                                         // above the top staff
        itemOf({2, 2, 10, 5, -2, 0, 0, 0, 0, 0, 0, 0, 104}),  // a cue of a rest outside the staff
    });
    PagePicture p;
    drawGlyphsAndStaves(p, t, {}, {2, 600}, 32000);
    // The third rest entry belongs to file 2 and must not produce a label while file 1 is shown.
    drawNumbersAndCues(p, t, styles, {{1, 2, 60, 0}, {1, 2, 70, 102}, {2, 2, 60, 5}}, 1, {2, 600});
    std::vector<std::string> numbers, cues;
    for (const Element& e : p.elements()) {
        if (e.family == Family::NumberBox) numbers.push_back(e.text);
        if (e.family == Family::CueLabel) cues.push_back(e.text);
    }
    // 1003 appears as a letter, two places after A. The number on staff 9 is missing here and from
    // the count below.
    EXPECT_EQ(numbers, (std::vector<std::string>{"45", "C"}));
    // The label from the item table comes first because the staff pass ran earlier. The empty text
    // is the entry with cue 0.
    EXPECT_EQ(cues, (std::vector<std::string>{"104", "", "102"}));
    EXPECT_EQ(p.find(Family::NumberBox, 1)->toolTip, "Existing bar number45 at horizontal position 30.");
    // 1000 + 50 * 30 gives 2500, less the 360 by which the box stands to the left.
    EXPECT_EQ(p.find(Family::NumberBox, 1)->left, 2140);
    EXPECT_EQ(p.find(Family::NumberBox, 1)->top, 1430);
    EXPECT_EQ(p.barsInFileText, "Bar number in file (2)");
    EXPECT_TRUE(p.pageNumber.visible);
    EXPECT_EQ(p.pageNumber.text, "8");
    // P4 is not above 0, so the label hangs 400 below the top of staff 1's strip instead of at the
    // fixed height.
    EXPECT_EQ(p.pageNumber.top, 2200 + 400);
    EXPECT_EQ(p.pageNumber.toolTip, "Page number. Horizontal position (p3)=120 - Vertical position (p4)=-2");
    EXPECT_EQ(p.find(Family::CueLabel, 1)->top, 1830);
}

TEST(ShowBarNumbers, BoxesByKindAndGeneration) {
    std::vector<BarEntry> bars{
        {.file = 1, .staff = 3, .hor = 0, .span = 2, .number = 1, .kind = kSystemStart, .gen = 1},
        {.file = 1, .staff = 3, .hor = 20, .span = 2, .number = kNone, .kind = kUncounted, .gen = 0},
        {.file = 1, .staff = 3, .hor = 40.5f, .span = 2, .number = 2, .kind = kCounted, .gen = 0},
        {.file = 1, .staff = 3, .hor = 60, .span = 2, .number = 1, .kind = kCounted, .gen = -1, .end = 2},
        {.file = 2, .staff = 3, .hor = 0, .span = 2, .number = 2, .kind = kSystemStart, .gen = 1},
    };
    PagePicture p;
    // Takes index 1, so the computed boxes start at 2 and the two sorts of box can be told apart
    // below.
    p.add(Family::NumberBox);  // an existing number drawn before
    ShowBarNumbers(p, bars, 1, {4, 600});
    EXPECT_EQ(bars[0].label, 2);
    // The entry of file 2 is passed over and gets no box.
    EXPECT_EQ(bars[4].label, kNone);
    const Element* start = p.find(Family::NumberBox, 2);
    EXPECT_EQ(start->left, 1000);
    EXPECT_EQ(start->top, 1430);  // 170 above the system's highest staff, staff 4
    EXPECT_EQ(start->text, "1");
    EXPECT_EQ(start->backColor, kLightGreen);
    EXPECT_EQ(start->foreColor, kButtonTextColor);
    // The blank in front comes from vbStr, which leaves room for a sign before a positive number.
    EXPECT_EQ(start->toolTip, " 1. This bar number cannot be changed for (un)counting.");
    const Element* uncounted = p.find(Family::NumberBox, 3);
    EXPECT_EQ(uncounted->text, "- -");
    EXPECT_EQ(uncounted->backColor, kPink);
    EXPECT_EQ(uncounted->pointer, kUpArrowPointer);
    EXPECT_EQ(uncounted->foreColor, kWhite);
    EXPECT_EQ(p.find(Family::NumberBox, 4)->toolTip, " 2. The preceding barline is counted. Click to change.");
    EXPECT_EQ(p.find(Family::NumberBox, 4)->left, 3025);
    // This entry is of the counted kind, but its end value of 2 selects the text for ends and
    // repeats.
    EXPECT_EQ(p.find(Family::NumberBox, 5)->toolTip,
              " 1. Bar number for end/repeat cannot be changed for (un)counting.");
    EXPECT_EQ(p.find(Family::NumberBox, 5)->foreColor, kRed);
    // A second showing reuses the boxes.
    ShowBarNumbers(p, bars, 1, {4, 600});
    // The one box added by hand and one for each of the four entries of file 1; the second call
    // added none.
    EXPECT_EQ(p.count(Family::NumberBox), 5);
    // Entries count from 0, while box indexes count from 1. Box 1 belongs to no entry.
    EXPECT_EQ(entryOfBox(bars, 1, 4), 2u);
    EXPECT_FALSE(entryOfBox(bars, 1, 1));
    EXPECT_EQ(numberBoxStatus(p, bars, 1, 4), "Bottom of system is Staff 3    Horizontal position 40.5");
    // Box 1 still has the model's grey background, so its status is its own tool tip.
    p.find(Family::NumberBox, 1)->toolTip = "Existing bar number7 at horizontal position 3.";
    EXPECT_EQ(numberBoxStatus(p, bars, 1, 1), "Existing bar number7 at horizontal position 3.");
    // Box 3 is pink and no entry of file 2 refers to it, so there is no status text.
    EXPECT_FALSE(numberBoxStatus(p, bars, 2, 3));
}

// The Chopin page: twenty staves in five systems of four; 38 plain barlines, a
// closing double bar and five brackets of two pieces each.
TEST(PagePicture, RealPage) {
    testkit::ProgramFolder folder;
    folder.write("MUS/CHOPIN.MUS", testkit::scoreFixture("chopin2801.mus"));
    music::ItemTable t(2000);
    std::vector<music::BarText> texts;
    loadForAnalysis("C:\\MUS\\CHOPIN.MUS", {"0", "1", "9", "9"}, 1, Preparation::Sorted, t, texts);
    PagePicture p;
    drawGlyphsAndStaves(p, t, texts, {20, 600}, 32000);
    drawNumbersAndCues(p, t, {"0", "1", "9", "9"}, {}, 1, {20, 600});
    EXPECT_EQ(p.count(Family::StaffStrip), 20);
    EXPECT_EQ(p.count(Family::StaffLabel), 20);
    // The double bar counts as two pieces and each of the five brackets as two.
    EXPECT_EQ(p.count(Family::BarlinePiece), 38 + 2 + 10);
    EXPECT_EQ(p.barsInFileText, "Bar number in file (4)");
    // The left barline of the top system (staff 17 at 15, spanning four staves).
    bool found = false;
    // Position 15 gives x = 1750. Four staves at spacing 600 are 255 + 3 * 600 = 2055 high, and
    // the line reaches up from staff 17 at 3400 to the top staff at 1600.
    for (const Element& e : p.elements())
        if (e.family == Family::BarlinePiece && e.left == 1750 && e.top == 1600 && e.height == 2055) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(p.find(Family::StaffStrip, 1)->top, 1600);  // staff 20 at the top
}

TEST(PagePicture, HeightAndPositionText) {
    EXPECT_EQ(pictureHeight(600, 12), 10100);
    // 1000 * 31 + 2900 is 33900, more than a signed 16-bit number holds, and it must come back
    // unclamped.
    EXPECT_GT(pictureHeight(1000, 31), 32767);
    // The point stays when both decimals are zero, and further decimals are rounded.
    EXPECT_EQ(positionText(100), "100.");
    EXPECT_EQ(positionText(40.456), "40.46");
    EXPECT_EQ(positionText(0.5), "0.5");
}

}  // namespace
}  // namespace kiv::bars
