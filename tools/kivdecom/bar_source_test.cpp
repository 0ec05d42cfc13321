/*
 * Writes small music files into a test folder, runs BarSource over them and compares the item
 * codes and edges of the bars that come out. The tests cover where bars begin and end, which items
 * are marked deleted (code 999), and which files yield no bar.
 */
#include "bar_source.h"

#include "decom_fixture.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivdecom {
namespace {

using kiv::music::Item;
using kiv::music::MusicFileBuilder;

class Bars : public ::testing::Test {
protected:
    // Drains the source and returns one list of codes per bar. The bar edges and messages are
    // added to ends and info, which are not cleared here, so a second call in one test would shift
    // their indexes. The null first hook also exercises a run without progress reports.
    std::vector<std::vector<float>> codesOfBars(std::vector<std::string> files) {
        BarSource source(std::move(files), {nullptr, [this](const std::string& m) { info.push_back(m); }});
        std::vector<std::vector<float>> bars;
        while (source.GetBar()) {
            std::vector<float> codes;
            for (const Item& i : source.barTable().rows()) codes.push_back(i.code());
            bars.push_back(codes);
            ends.push_back({source.barStart(), source.barEnd()});
        }
        return bars;
    }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    std::vector<std::string> info;
    std::vector<std::pair<float, float>> ends;
};

TEST_F(Bars, BarsRunFromBarlineToBarlineOfStaffOne) {
    // Each item lists its code, staff, position and then Par4 onwards. The staff 1 barlines at 10,
    // 100, 100.5 and 190 lead to the boundaries 10, 100 and 190.
    MusicFileBuilder b;
    b.item({8, 1, 10, 0, 1, 190}).item({8, 2, 10, 0, 1, 190});
    b.item({14, 1, 10});                                       // left barline at the staff start: no bar of its own
    b.item({1, 1, 50}).item({14, 1, 100}).item({14, 2, 100});  // staff 2's barline goes
    b.item({1, 1, 100.5f}).item({14, 1, 100.5f});              // within 1.0: one boundary
    b.item({1, 2, 150}).item({14, 1, 190});
    folder.write("MUS/A.MUS", b.trailer().bytes());
    auto bars = codesOfBars({"C:\\MUS\\A.MUS"});
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(ends[0], std::make_pair(10.0f, 100.0f)) << "the leftmost item opens the first bar";
    // Items in staff order: staff 1's, then staff 2's (whose barline goes).
    EXPECT_EQ(bars[0], (std::vector<float>{1, 14, 999})) << "the staff items at 10 belong to no bar";
    EXPECT_EQ(ends[1], std::make_pair(100.0f, 190.0f));
    EXPECT_EQ(bars[1], (std::vector<float>{1, 999, 14, 1}))
        << "the items at 100 belong to the bar before; the barline within 1.0 of it is deleted";
}

TEST_F(Bars, RepeatedClefsGoAndFilesWithoutBarsYieldNone) {
    MusicFileBuilder first;
    first.item({8, 1, 0, 0, 1, 200}).item({3, 1, 2, 0, 1}).item({1, 1, 50}).item({14, 1, 100});
    MusicFileBuilder second;
    // The clef differs from the first file's in position alone, 5 against 2, so it is marked
    // deleted. The item with code 17 has no equal before it and stays.
    second.item({8, 1, 0, 0, 1, 200}).item({3, 1, 5, 0, 1}).item({17, 1, 6, 0, 2}).item({1, 1, 50});
    second.item({14, 1, 100});
    MusicFileBuilder noBarline;
    // With no barline the boundary list stays empty, and GetBar moves on to the third file in the
    // same call.
    noBarline.item({8, 1, 0, 0, 1, 200}).item({1, 1, 50});
    folder.write("MUS/A.MUS", first.trailer().bytes());
    folder.write("MUS/B.MUS", noBarline.trailer().bytes());
    folder.write("MUS/C.MUS", second.trailer().bytes());
    auto bars = codesOfBars({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"});
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], (std::vector<float>{3, 1, 14}));
    EXPECT_EQ(bars[1], (std::vector<float>{999, 17, 1, 14})) << "the clef repeats the one in force (P3 apart)";
}

TEST_F(Bars, AFileWithAStaffBeyond99IsLeftOut) {
    folder.write("MUS/A.MUS", fixture::page(1, {100, 190}));
    MusicFileBuilder wide;
    // Staff 120 rules out the whole file, including its valid staff 1. The two bars expected below
    // come from the other file, bounded by 10, 100 and 190.
    wide.item({8, 1, 0, 0, 1, 200}).item({8, 120, 0, 0, 1, 200}).item({14, 1, 100});
    folder.write("MUS/W.MUS", wide.trailer().bytes());
    auto bars = codesOfBars({"C:\\MUS\\W.MUS", "C:\\MUS\\A.MUS"});
    EXPECT_EQ(bars.size(), 2u);
    EXPECT_EQ(info, (std::vector<std::string>{"Staff number outside 0 to 99 not supported: C:\\MUS\\W.MUS"}));
}

}  // namespace
}  // namespace kivdecom
