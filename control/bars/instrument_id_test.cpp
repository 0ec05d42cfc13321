/*
 * Drives editInstrumentId against a file in a test folder, with recorded dialogs in place of real
 * ones. page writes the file and builds the matching working table, click queues an answer and
 * makes the call, and idOnDisk reads the file again. The tests look at the returned caption, the
 * table in memory and the file, which must agree after a change and stay as they were after a
 * refusal.
 */
#include "control/bars/instrument_id.h"

#include "common/music/music_file_builder.h"
#include "control/bars/bar_file_io.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

constexpr const char* kPath = "C:\\MUS\\A.MUS";

// A 2-staff system (ids 101 on staff 1, 102 on staff 2) with a rest on staff 1
// that cues `cue`, and a 1-staff system on staff 3 (id 103).
class InstrumentIdEdit : public ::testing::Test {
protected:
    // Has to run before click. File and table get the same staves, barline and rest; the item of
    // code 1 is in the file only.
    void page(float cue = 0) {
        std::string bytes = music::MusicFileBuilder()
                                .item({8, 3, 0, 0, 0, 0, 0, 0, 103})
                                .item({8, 2, 0, 0, 0, 0, 0, 0, 102})
                                .item({8, 1, 0, 0, 0, 0, 0, 0, 101})
                                .item({14, 1, 0, 2})
                                .item({2, 1, 10, 0, -2, 0, 0, 1, 0, 0, 0, 0, cue})
                                .item({1, 1, 20, 5})
                                .trailer()
                                .bytes();
        folder.write("MUS/A.MUS", bytes);
        original = bytes;
        // A refusal ahead of the input box leaves its queued answer unused; clearing keeps it from
        // the next case.
        dialogs.typed.clear();
        working = music::ItemTable(2000);
        for (auto i : std::initializer_list<music::Item>{
                 music::itemOf({8, 3, 0, 0, 0, 0, 0, 0, 103}), music::itemOf({8, 2, 0, 0, 0, 0, 0, 0, 102}),
                 music::itemOf({8, 1, 0, 0, 0, 0, 0, 0, 101}), music::itemOf({14, 1, 0, 2}),
                 music::itemOf({2, 1, 10, 0, -2, 0, 0, 1, 0, 0, 0, 0, cue})})
            working.append(i);
        // Gives staff 1 the P19 and P20 from which the edit takes the system of staves 1 and 2.
        music::MarkStaffBarlines(working);
    }
    // An answer without a value stands for Cancel. It must be queued first, because the call asks
    // at once.
    std::optional<std::string> click(const std::string& caption, std::optional<std::string> answer) {
        dialogs.typed.push_back(std::move(answer));
        return editInstrumentId(working, caption, kPath, "OFF");
    }
    float idOnDisk(float staff) {
        music::ItemTable t(2000);
        storeFile(kPath, "OFF", t);
        for (const auto& i : t.rows())
            if (i.par[1] == 8 && i.par[2] == staff) return i.par[9];
        // No such staff. Negative ids are accepted, so -1 would be a poor choice of id for a test.
        return -1;
    }

    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes dialogs;
    music::ItemTable working{2000};
    std::string original;
};

TEST_F(InstrumentIdEdit, ChangesTheFileAtOnce) {
    page();
    // Three decimals are the most that is accepted.
    auto caption = click("2 (102) - Click this text", "12.345");
    EXPECT_EQ(caption, "2 (12.345) - Click this text");
    EXPECT_EQ(idOnDisk(2), 12.345f);
    // row counts from 1: staff 3 is row 1, staff 2 is row 2.
    EXPECT_EQ(working.row(2).par[9], 12.345f);
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].prompt,
              "Instrument number (0 - 9999.999)\r\nNote that the change is instantaneous without backup.");
    EXPECT_EQ(dialogs.inputs[0].defaultText, "102");
    EXPECT_TRUE(dialogs.boxes.empty());
    // No range test: 10000 and negative values are taken; a caption without ")" loses its first character.
    EXPECT_EQ(click("3 x", "10000"), "3 (10000)  x");
    // Of the two spaces after the bracket one is dropped and one kept, so the label does not grow
    // with each edit.
    EXPECT_EQ(click("3 (10000)  x", "-4"), "3 (-4)  x");
    EXPECT_EQ(idOnDisk(3), -4);
}

TEST_F(InstrumentIdEdit, RefusalsLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        float cue;
        const char* caption;
        std::optional<std::string> answer;
        std::vector<std::string> prompts;
    };
    // The cases follow the order of the checks in editInstrumentId. The cue to 102 is refused
    // before the input box opens; 77 belongs to no staff, so it passes the duplicate test and
    // fails on the rest's own cue.
    const Case cases[] = {
        {.what = "a cue to the old id in the system",
         .cue = 102,
         .caption = "2 (102) x",
         .answer = "5",
         .prompts =
             {"Cannot change instrument id on staff 2 because there is a cue reference\r\nin this system to instrument "
              "102 in at least staff 1"}},
        {.what = "four decimals",
         .cue = 0,
         .caption = "2 (102) x",
         .answer = "12.3456",
         .prompts = {"Invalid instrument id. or user canceled. Input ignored"}},
        {.what = "not a number",
         .cue = 0,
         .caption = "2 (102) x",
         .answer = "abc",
         .prompts = {"Invalid instrument id. or user canceled. Input ignored"}},
        {.what = "cancelled",
         .cue = 0,
         .caption = "2 (102) x",
         .answer = std::nullopt,
         .prompts = {"Invalid instrument id. or user canceled. Input ignored"}},
        {.what = "the old value", .cue = 0, .caption = "2 (102) x", .answer = "102", .prompts = {}},
        {.what = "a duplicate in the system",
         .cue = 0,
         .caption = "2 (102) x",
         .answer = "101",
         .prompts =
             {"Attempt to define duplicate instrument id in same system.\r\nStaff 1 already has instrument id 101\r\n"
              "Attempt ignored."}},
        {.what = "a recursive cue",
         .cue = 77,
         .caption = "1 (101) x",
         .answer = "77",
         .prompts = {
             "Attempt to define recursive cue reference.\r\n(a rest in staff 1 has a reference to instrument 77 and "
             "cannot refer to itself). Attempt ignored"}}};
    for (const Case& c : cases) {
        page(c.cue);
        dialogs.boxes.clear();
        EXPECT_FALSE(click(c.caption, c.answer)) << c.what;
        EXPECT_EQ(dialogs.prompts(), c.prompts) << c.what;
        // Compares all the bytes, so a rewrite that changed anything else would show too.
        EXPECT_EQ(folder.read("MUS/A.MUS"), original) << c.what;
    }
}

TEST_F(InstrumentIdEdit, ZeroIsNeverAConflict) {
    page(0);
    // Changes the table only; the file keeps 103 for staff 3.
    working.row(1).par[9] = 0;  // staff 3 has no id
    EXPECT_EQ(click("2 (102) x", "0"), "2 (0) x");
    EXPECT_EQ(idOnDisk(2), 0);
}

TEST_F(InstrumentIdEdit, AFileThatDoesNotReadWholeIsNotRewritten) {
    page();
    // Cuts off the last 30 bytes, so that the file no longer reads whole.
    std::string damaged = original.substr(0, original.size() - 30);
    folder.write("MUS/A.MUS", damaged);
    EXPECT_FALSE(click("2 (102) x", "5"));
    EXPECT_EQ(folder.read("MUS/A.MUS"), damaged);
    // The table is updated after the file, so it still has the old id.
    EXPECT_EQ(working.row(2).par[9], 102);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes[0].prompt.find("The file is not rewritten."), std::string::npos);
}

}  // namespace
}  // namespace kiv::bars
