/*
 * Cuts generated music files and reads the results back to compare their items, staves and message
 * text. A test writes its input below MUS in the test's program folder, which the code under test
 * sees as C:\MUS, reads it into a FileCut and only then cuts. The results land in C:\KIV and are
 * loaded with KivCut's own reader settings. A cut only returns its message, so a test shows it
 * where the box or the end of the program matters.
 */
#include "file_cut.h"

#include "kivcut_rows.h"

#include "common/music/music_file_builder.h"
#include "common/tools/staff_shift.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivcut {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::testkit::endsProgram;

class Cut : public ::testing::Test {
protected:
    // `count` notes spread over staves 1 to `staves` in turn, after one staff item per staff.
    static std::string music(int count, int staves) {
        // `count` is the total, staff items included: music(60, 20) gives 20 staff items and 40
        // notes, two for each staff. The staff items come first, so a cut after 1420 items keeps
        // them.
        MusicFileBuilder b;
        for (int s = 1; s <= staves; ++s) b.item({8, static_cast<float>(s), 0, 9, 1});
        for (int i = 0; i < count - staves; ++i) b.item({1, static_cast<float>(i % staves + 1), 20, 5});
        return b.trailer(0x0105, 1.0f).bytes();
    }
    // Leaves the trailer of the file it loads in the `trailer` member, so a check of the trailer
    // must follow the load it belongs to; the next call overwrites it.
    ItemTable result(std::string_view name) {
        kiv::music::MusicReader reader(kivCutMusic().reader);
        ItemTable table(5000);
        EXPECT_EQ(kiv::music::loadMusFile(reader, "C:\\KIV\\" + std::string(name), table), kiv::music::ReadStatus::End);
        trailer = reader.trailer();
        return table;
    }
    // Parameters count from 1 and the first is the item code, so `par` 2 is the staff number and
    // `par` 4 the value that music() sets to 9.
    std::vector<float> staffItems(const ItemTable& t, int par) {
        std::vector<float> v;
        for (const auto& i : t.rows())
            if (i.code() == 8) v.push_back(i.par[static_cast<std::size_t>(par)]);
        return v;
    }
    // Every call writes the same IN.MUS, so a later call replaces the input that split() reads
    // again for its upper part.
    FileCut read(const std::string& bytes) {
        folder.write("MUS/IN.MUS", bytes);
        FileCut cut("C:\\KIV");
        cut.read("C:\\MUS\\IN.MUS");
        return cut;
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    kiv::music::TrailerInfo trailer;
};

TEST_F(Cut, TheReadReportNamesItemsWordsSizeCreatorAndTopStaff) {
    // The item takes 6 words, one more than its five values. The read report says 9, three above
    // that, while the report of a written file counts the items' words alone. The size is 2 + 4 *
    // (6 + 6) = 50 bytes, and 0x0105 is 261 in decimal.
    folder.write("MUS/ONE.MUS", MusicFileBuilder().item({1, 3, 20, 5, 7}).trailer(0x0105).bytes());
    FileCut cut("C:\\KIV");
    cut.read("C:\\MUS\\ONE.MUS");
    EXPECT_EQ(cut.readReport("C:\\MUS\\ONE.MUS"),
              "File read: ONE.MUS\r\nItems: 1\r\nWords: 9\r\nSize: 50\r\nCreator: 261\r\nTopStaff: 3");
}

TEST_F(Cut, TheFirstOperationKeepsTheFirst1420Items) {
    FileCut cut = read(music(3000, 20));
    HeldMessage told = cut.deleteAbove1420();
    ItemTable kept = result(kFirstResult);
    EXPECT_EQ(kept.count(), 1420);
    EXPECT_TRUE(trailer.metric());
    EXPECT_EQ(trailer.creator, 0x0105u);
    // Kept are the 20 staff items of 6 words and 1400 notes of 5: 7120 words, and 2 + 4 * 7126 =
    // 28506 bytes.
    EXPECT_EQ(told,
              (HeldMessage{"File written: KIVCUT01.MUS\r\nItems: 1420\r\nWords: " + std::to_string(20 * 6 + 1400 * 5) +
                               "\r\nSize: " + std::to_string(2 + 4 * (20 * 6 + 1400 * 5 + 6)) +
                               "\r\nCreator: 261\r\nTopStaff: 20",
                           kiv::platform::kInformation, kiv::platform::Ending::ByTheBox}));
    // A file below the limit is written whole, over the KIVCUT01.MUS of the cut before, and its
    // message ends the program all the same.
    FileCut small = read(music(900, 4));
    EXPECT_EQ(small.deleteAbove1420().ending, kiv::platform::Ending::ByTheBox);
    EXPECT_EQ(result(kFirstResult).count(), 900);
    EXPECT_TRUE(boxes.prompts().empty()) << "the engine shows no box itself";
    // The ending in the message takes effect only when it is shown; the cut itself returned
    // normally.
    EXPECT_TRUE(endsProgram([&] { kiv::platform::show(told.message()); }));
    EXPECT_EQ(boxes.prompts().back(), told.text);
}

TEST_F(Cut, SplittingAt16GivesTheLowerAndTheRenumberedUpperStaves) {
    FileCut cut = read(music(60, 20));
    HeldMessage told = cut.split("C:\\MUS\\IN.MUS", 16, Operation::SplitAt16);
    EXPECT_EQ(told.ending, kiv::platform::Ending::ByTheBox);
    ItemTable lower = result(kLowerResult);
    ItemTable upper = result(kUpperResult);
    EXPECT_EQ(staffItems(lower, 2).size(), 16u);
    EXPECT_EQ(kiv::tools::staffRange(lower).highest, 16);
    EXPECT_EQ(staffItems(upper, 2), (std::vector<float>{1, 2, 3, 4}));
    // The fourth parameter is 9 in the input and comes out as 0 in the upper part.
    EXPECT_EQ(staffItems(upper, 4), (std::vector<float>{0, 0, 0, 0}));
    // Below are 16 staff items and 32 notes, above 4 and 8: 48 + 12 = 60, so no item is lost or
    // written twice.
    EXPECT_EQ(lower.count() + upper.count(), 60);
    const std::string& message = told.text;
    EXPECT_TRUE(
        message.starts_with("File written: KIVCUT1A.MUS\r\nItems: " + std::to_string(lower.count()) + "\r\nWords: "))
        << message;
    EXPECT_NE(message.find("\r\n\r\nFile written: KIVCUT1B.MUS\r\nItems: " + std::to_string(upper.count())),
              std::string::npos)
        << message;
    // A split reports no TopStaff line, unlike deleteAbove1420(), and its text ends with a line
    // break.
    EXPECT_TRUE(message.ends_with("Creator: 261\r\n")) << message;
}

TEST_F(Cut, NothingAboveTheSplitWritesTheLowerPartAndStays) {
    FileCut cut = read(music(30, 12));
    HeldMessage told = cut.split("C:\\MUS\\IN.MUS", 16, Operation::SplitAt16);
    EXPECT_EQ(result(kLowerResult).count(), 30);
    EXPECT_FALSE(folder.exists("KIV/KIVCUT1B.MUS"));
    // The expected message names no ending, so it carries the default, which lets the program go
    // on.
    EXPECT_EQ(told, (HeldMessage{"There are no items on staves above 16. File KIVCUT1B.MUS not created.",
                                 kiv::platform::kInformation}));
    // Staff 12 is the top staff here and belongs to the lower part, so nothing is left above it.
    // The same FileCut can be split again without a new read().
    EXPECT_EQ(cut.split("C:\\MUS\\IN.MUS", 12, Operation::SplitAtStaff).text,
              "There are no items on staves above 12. File KIVCUT1B.MUS not created.");
    kiv::platform::show(told.message());
    EXPECT_EQ(boxes.prompts().back(), told.text) << "shown, and the program goes on";
}

TEST_F(Cut, TheSplitStaffIsADigitsAnswerBelowTheTopStaff) {
    EXPECT_EQ(splitStaff("6", 10).staff, 6);
    EXPECT_FALSE(splitStaff("6", 10).refusal);
    struct {
        std::optional<std::string> answer;
        const char* message;
    } refused[] = {{"10", "Invalid top staff - progam ends."},
                   {"0", "Invalid top staff - progam ends."},
                   {"", "Invalid top staff - progam ends."},
                   {std::nullopt, "Invalid top staff - progam ends."},
                   {"4x", "Invalid input - program ends."}};
    // The staff must be from 1 to one below the top staff, because a split at 10 of 10 would leave
    // nothing above. Cancel is refused with the same text as a number out of range; "4x" gets its
    // own.
    for (const auto& c : refused) {
        EXPECT_EQ(splitStaff(c.answer, 10).refusal,
                  (HeldMessage{c.message, kiv::platform::kCritical, kiv::platform::Ending::ByTheBox}));
    }
}

TEST_F(Cut, SplittingAtAStaffRenumbersTheRestFromOne) {
    FileCut cut = read(music(20, 10));
    EXPECT_EQ(cut.split("C:\\MUS\\IN.MUS", 6, Operation::SplitAtStaff).ending, kiv::platform::Ending::ByTheBox);
    EXPECT_EQ(kiv::tools::staffRange(result(kLowerResult)).highest, 6);
    EXPECT_EQ(staffItems(result(kUpperResult), 2), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(Cut, EachCutAtItsBoundary) {
    // The counts kept are 1419, 1420 and 1420: only the last file loses an item.
    for (int count : {1419, 1420, 1421}) {
        FileCut cut = read(music(count, 1));
        EXPECT_EQ(cut.deleteAbove1420().ending, kiv::platform::Ending::ByTheBox);
        EXPECT_EQ(result(kFirstResult).count(), std::min(count, kItemsKept)) << count;
    }
    // Staff N stays below; N + 1 becomes staff 1 above, and a staff below 1 goes above as its number - N.
    FileCut cut = read(MusicFileBuilder()
                           .item({8, 6, 0, 9, 1})
                           .item({8, 7, 0, 9, 1})
                           .item({1, 0, 20, 5})
                           .item({8, 1, 0, 9, 1})
                           .trailer()
                           .bytes());
    EXPECT_EQ(cut.split("C:\\MUS\\IN.MUS", 6, Operation::SplitAtStaff).ending, kiv::platform::Ending::ByTheBox);
    // Both parts keep the order of the input, so staff 6 stays ahead of staff 1.
    EXPECT_EQ(staffItems(result(kLowerResult), 2), (std::vector<float>{6, 1}));
    ItemTable upper = result(kUpperResult);
    // An assertion that stops the test, since row(2) is read below.
    ASSERT_EQ(upper.count(), 2);
    EXPECT_EQ(upper.row(1).par[2], 1);
    EXPECT_EQ(upper.row(1).par[4], 0);
    // The note on staff 0 gets 0 - 6 = -6.
    EXPECT_EQ(upper.row(2).par[2], -6);
}

}  // namespace
}  // namespace kivcut
