/*
 * Runs the bar-numbering loader on music files built in memory and checks the rows, texts,
 * progress calls and messages that come out. The fixture writes the bytes into a program folder
 * and loads them back through the C: path, with one reader, table and text list shared by the
 * loads of a test. Messages go to recorded boxes, so a test can compare their wording.
 */
#include "common/music/load_mus_table.h"

#include "common/music/music_file_builder.h"
#include "common/music/variants.h"
#include "platform/program_end.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::music {
namespace {

// "34pt" has to compare as 34 for the bar number item below to be kept.
const NumberStyles kStyles{"12", "34pt", "200.5", "7"};

class LoadMusTableTest : public ::testing::Test {
protected:
    ReadStatus load(const std::string& bytes, std::string_view mode = "RENUM", LoadHooks hooks = {}) {
        folder.write("MUS/A.MUS", bytes);
        return LoadMusTable(reader, "C:\\MUS\\A.MUS", mode, kStyles, table, texts, hooks);
    }

    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes dialogs;
    MusicReader reader{switchboardMusic().reader};
    ItemTable table{2000};
    std::vector<BarText> texts;
};

TEST_F(LoadMusTableTest, KeepsWhatBarNumberingNeeds) {
    // Size 12 with font 7 takes half of each style and is dropped: both values must match the same
    // style. The text with Par4 = 10 lies just outside the open range.
    std::string bytes = MusicFileBuilder()
                            .item({8, 1, 0})                    // staff: kept
                            .item({14, 1, 50})                  // barline: kept
                            .item({10, 1, 5, 0, 3, 12, 34})     // bar number style: kept
                            .item({10, 1, 5, 0, 3, 200.5f, 7})  // page number style: kept
                            .item({10, 1, 5, 0, 3, 12, 7})      // neither: dropped
                            .item({2, 1, 5, 0, -2})             // multibar rest: kept
                            .item({2, 1, 5, 0, -1})             // rest: dropped
                            .item({1, 1, 5})                    // note: dropped
                            .textItem({16, 3.5f, 20, 5, 0, 0, 0, 0, 0, 0, 0, 9}, "Gro?se ?-")
                            .textItem({16, 1, 20, 5, 0, 0, 0, 0, 0, 0, 0, 5}, "ossia")
                            .textItem({16, 1, 20, 10, 0, 0, 0, 0, 0, 0, 0, 1}, "x")
                            .trailer()
                            .bytes();
    EXPECT_EQ(load(bytes), ReadStatus::End);
    std::vector<float> codes;
    for (const Item& i : table.rows()) codes.push_back(i.code());
    EXPECT_EQ(codes, (std::vector<float>{8, 14, 10, 10, 2}));
    ASSERT_EQ(texts.size(), 1u);
    // Par2 of 3.5 is rounded to staff 4.
    EXPECT_EQ(texts[0].staff, 4);
    EXPECT_EQ(texts[0].position, 20);
    // The literal is split because "\xDFe" would take the e as a further hex digit.
    EXPECT_EQ(texts[0].text,
              "Gro\xDF"
              "e -");
}

TEST_F(LoadMusTableTest, ProgressOnlyInTheTwoModes) {
    std::string bytes = MusicFileBuilder().item({8, 1}).item({8, 2}).trailer().bytes();
    // The mode is compared with its case, so "renum" loads the same two items without a progress
    // call.
    for (std::string_view mode : {"RENUM", "EDIT", "renum"}) {
        int calls = 0;
        load(bytes, mode, {[&](int) { ++calls; }, {}});
        EXPECT_EQ(calls, mode == "renum" ? 0 : 2) << mode;
    }
}

TEST_F(LoadMusTableTest, AWordCountOfZeroShowsNoProgress) {
    int calls = 0;
    std::string bytes = MusicFileBuilder().item({8, 1}).trailer().bytes(0);
    EXPECT_EQ(load(bytes, "RENUM", {[&](int) { ++calls; }, {}}), ReadStatus::StructuralError);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
}

TEST_F(LoadMusTableTest, AFullTableEndsWithTheBarRenumberMessage) {
    MusicFileBuilder b;
    // The table holds 2000 rows, so barline 2001 is the one that ends the load.
    for (int i = 0; i < 2001; ++i) b.item({14, 1, static_cast<float>(i)});
    EXPECT_THROW(load(b.trailer().bytes()), platform::ProgramEnd);
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"MUS file too big for bar renumber operation. Hit OK to terminate."});
}

TEST(ConvertTextCodes, SharpSAndDash) {
    EXPECT_EQ(ConvertTextCodes("?s?s?-"), "\xDF\xDF-");
    EXPECT_EQ(ConvertTextCodes("a?"
                               "?-b"),
              "a-b");  // each replacement can form the next
    // The first ? is followed by another ?, not by s, and stays.
    EXPECT_EQ(ConvertTextCodes("??s"), "?\xDF");
    EXPECT_EQ(ConvertTextCodes("?S ?"), "?S ?");
}

}  // namespace
}  // namespace kiv::music
