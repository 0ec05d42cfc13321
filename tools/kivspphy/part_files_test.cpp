/*
 * Checks how one part is cut out, working on tables built in memory. fiveStaves makes the input,
 * extract runs extractPart on it and collects the information messages, and kept reduces the
 * result to pairs of code and staff. extractPart changes the table in place, and a deleted item
 * keeps its row, so the row numbers expected here still count the deleted ones.
 */
#include "part_files.h"

#include "tests/testkit/recorded_boxes.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kivspphy {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

// Five staves, instrument ids 1 to 5 from the bottom; a note and a barline on each.
ItemTable fiveStaves(std::vector<float> ids = {1, 2, 3, 4, 5}) {
    ItemTable t(2000);
    for (int s = 1; s <= 5; ++s) {
        // Par3 10 is the left end that the added barline takes over, Par4 is 5 so that its reset
        // to 0 can be seen, and Par9 carries the instrument id.
        t.append(itemOf({8, float(s), 10, 5, 1, 190, 0, 0, ids[static_cast<std::size_t>(s - 1)]}));
        t.append(itemOf({1, float(s), 50}));
        t.append(itemOf({14, float(s), 190, 0, 0, 0, 0, 0, 0, 0, 7}));
    }
    t.append(itemOf({16, 9, 0}));  // an item on a staff without staff item
    return t;
}

struct Outcome {
    Extraction extraction;
    std::vector<std::string> information;
};

Outcome extract(ItemTable& t, float id, int staves, ExtractionProfile profile = {}) {
    Outcome o;
    // The path and part name are fixed so that whole messages can be compared; the id text drops a
    // fraction, so only whole ids suit this helper.
    o.extraction = extractPart(t, {"C:\\MUS\\P1.MUS", std::to_string(int(id)), id, staves, "3A01.MUS"}, profile,
                               [&](const std::string& m) { o.information.push_back(m); });
    return o;
}

std::vector<std::pair<float, float>> kept(const ItemTable& t) {
    std::vector<std::pair<float, float>> k;
    for (const Item& i : t.rows())
        if (i.code() != kiv::music::kDeletedCode) k.push_back({i.code(), i.par[2]});
    return k;
}

TEST(PartFileName, IdPrefixSequenceAndSuffix) {
    struct Case {
        const char* id;
        ExtractionProfile profile;
        int number;
        const char* name;
    } cases[] = {
        {"3", {"A", "01", "MUS"}, 1, "3A01.MUS"},
        {"3.5", {"A", "01", "MUS"}, 2, "3A02.MUS"},
        {"3", {"A", "01", "MUS"}, 100, "3A100.MUS"},
        {"12", {"ABCDE", "001", "MUS"}, 1, "12ABCDE001.MUS"},
        {"3", {}, 0, "30."},
        {"7", {"B", "123456789", "PAG"}, 5, "7B0000005.PAG"},
    };
    // SEQUENCE gives a least width: 100 with "01" stays "100", and the nine characters of
    // "123456789" are cut to seven digits, "0000005".
    for (const Case& c : cases) EXPECT_EQ(partFileName(c.id, c.profile, c.number), c.name);
    EXPECT_TRUE(plainNameParts({"A", "01", "MUS"}));
    EXPECT_TRUE(plainNameParts({}));
    EXPECT_FALSE(plainNameParts({"..\\X", "01", "MUS"}));
    // The sequence has to be all digits, so the letter in "0x" is refused.
    EXPECT_FALSE(plainNameParts({"A", "0x", "MUS"}));
}

TEST(ExtractPart, KeepsTheInstrumentsStavesRenumbered) {
    ItemTable t = fiveStaves();
    Outcome o = extract(t, 3, 2);
    ASSERT_TRUE(o.extraction.extracted) << o.extraction.message;
    // Staves 3 and 4 become 1 and 2, while the item on staff 9, which has no staff item, keeps its
    // number.
    EXPECT_EQ(kept(t),
              (std::vector<std::pair<float, float>>{{8, 1}, {1, 1}, {14, 1}, {8, 2}, {1, 2}, {14, 2}, {16, 9}}));
    // Each staff fills three rows, so row 7 is the staff item of old staff 3 and row 10 that of
    // old staff 4.
    EXPECT_EQ(t.row(7).par[4], 0) << "the staff item of new staff 1 gets Par4 0";
    EXPECT_EQ(t.row(10).par[4], 5);
    EXPECT_TRUE(o.information.empty());
}

TEST(ExtractPart, OverlapsLeftBarlineAndEyeCatch) {
    ItemTable t = fiveStaves({1, 3, 3, 4, 5});
    // Staves 2 and 3 both carry id 3; with two staves each they ask for 2, 3 and 3, 4, so staff 3
    // is wanted twice and three staves remain.
    Outcome o = extract(t, 3, 2, {"A", "01", "MUS", "", "LINE", "YES"});
    ASSERT_TRUE(o.extraction.extracted);
    EXPECT_EQ(o.information,
              (std::vector<std::string>{"There is an overlap in staves in part. Staff 3 extracted once."}));
    const Item& barline = t.row(t.count() - 1);
    EXPECT_EQ(barline.code(), 14);
    EXPECT_EQ(barline.par[2], 1);
    EXPECT_EQ(barline.par[3], 10);
    EXPECT_EQ(barline.par[4], 3) << "spans the three extracted staves";
    EXPECT_EQ(barline.par[11], 7);
    const Item& eye = t.row(t.count());
    EXPECT_EQ(eye.code(), 16);
    EXPECT_EQ(eye.par[2], 3);
    EXPECT_EQ(eye.par[4], 25);
    EXPECT_EQ(eye.text, "_003A01.MUS");
}

TEST(ExtractPart, NoPartWithoutTheIdOrWithTwoStavesOfOneNumber) {
    ItemTable t = fiveStaves();
    EXPECT_EQ(extract(t, 9, 1).extraction.message,
              "Instrument id 9 not occurring in file C:\\MUS\\P1.MUS\r\nFile 3A01.MUS not created.");
    ItemTable twice = fiveStaves();
    // The second staff item lies on staff 2, outside the part asked for, and still stops the
    // extraction.
    twice.append(itemOf({8, 2, 10, 5, 1, 190}));
    EXPECT_EQ(extract(twice, 3, 1).extraction.message,
              "This program cannot handle two or more staves with the same staff number 2\r\n"
              "Input file ignored: C:\\MUS\\P1.MUS\r\nFile 3A01.MUS not created.");
    ItemTable far = fiveStaves();
    far.append(itemOf({1, 300, 50}));
    EXPECT_FALSE(extract(far, 3, 1).extraction.extracted);
}

}  // namespace
}  // namespace kivspphy
