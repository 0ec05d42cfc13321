// The two validity walks against files built word by word, and against the real
// music files of the fixtures.
#include "validity_walks.h"

#include "common/music/music_file_builder.h"
#include "platform/files.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kivnames {
namespace {

using kiv::music::MusicFileBuilder;

// The well-formed item that most cases build on: its first value is the item's code, its second
// the staff, so this is code 1 on staff 1.
MusicFileBuilder note() { return std::move(MusicFileBuilder().item({1, 1, 10, 5, 20})); }
MusicFileBuilder one(std::initializer_list<float> pars) { return std::move(MusicFileBuilder().item(pars)); }
// Lets the count word disagree with the values that follow it, which item() alone would not show;
// the count word cases rest on this.
MusicFileBuilder counted(float count, std::initializer_list<float> pars) {
    return std::move(MusicFileBuilder().itemWithCount(count, pars));
}

// Runs both checks on the same bytes, so that each row also shows where the panels part. Text
// codes 11 and 16 on staff 40 pass the selection panel, which bounds staves on numeric items only,
// while the date panel refuses them. Staff 0 lies in the range 0 to 32 but not in 1 to 32. Staff
// 33 and an EPS item on staff 40 fail both.
TEST(ValidityWalks, BothPanelsJudgeEachFileByItsWalk) {
    // Halves round to the even number: 2.5 counts as 2 and 3.5 as 4. A word count of 5 puts the
    // end of the items at 5 - 5 = 0, so nothing need follow; with 6 the trailer must be there. The
    // cut at 14 bytes leaves the 2-byte word count and three 4-byte words, less than the item
    // needs.
    struct Case {
        const char* name;
        std::string bytes;
        bool selectionPanel;  // checkValidMus accepts
        int datePanel;        // IsValidMus status
    } cases[] = {
        {"NoteAndTrailer", note().trailer().bytes(), true, kValidMusic},
        {"WordCount5AndNothingElse", MusicFileBuilder().bytes(5), true, kValidMusic},
        {"WordCount6WithItsTrailer", MusicFileBuilder().trailer().bytes(), true, kValidMusic},
        {"WordCount6WithoutItsTrailer", MusicFileBuilder().bytes(6), false, kShortFile},
        {"EndsAtWordCountMinus5", note().bytes(static_cast<std::int16_t>(note().words() + 5)), true, kValidMusic},
        {"CountWord1", counted(1, {1, 1}).trailer().bytes(20), false, kCountWordBelow2},
        {"CountWord2Point5IsTwo", counted(2.5f, {1, 1}).trailer().bytes(), true, kValidMusic},
        {"CountWord3Point5IsFour", counted(3.5f, {1, 1, 10, 5}).trailer().bytes(), true, kValidMusic},
        {"CountWordBeyond16Bits", counted(40000, {1, 1}).trailer().bytes(), false, kCountWordOverflow},
        {"CodeBelow1", one({0.5f, 1}).trailer().bytes(), false, kCodeOutOfRange},
        {"CodeAbove18", one({19, 1}).trailer().bytes(), false, kCodeOutOfRange},
        {"EpsItemWithStaff40", one({15, 40, 1, 2}).trailer().bytes(), false, kStaffOutOfRange},
        {"EpsItemOfFiveWords", one({15, 1, 10, 5, 20}).trailer().bytes(), true, kValidMusic},
        {"TextOnStaff40", MusicFileBuilder().textItem({16, 40}, "Allegro").trailer().bytes(), true, kStaffOutOfRange},
        {"MemberOnStaff40", MusicFileBuilder().textItem({11, 40}, "TREB1").trailer().bytes(), true, kStaffOutOfRange},
        {"MemberWithCountWord13", MusicFileBuilder().textItem({11, 1}, "", 13.0f).trailer().bytes(), false,
         kShortTextItem},
        {"TextWithCountWord13", MusicFileBuilder().textItem({16, 1}, "", 13.0f).trailer().bytes(), false,
         kShortTextItem},
        {"Staff0", one({1, 0, 10}).trailer().bytes(), true, kStaffOutOfRange},
        {"Staff33", one({1, 33, 10}).trailer().bytes(), false, kStaffOutOfRange},
        {"NegativeWordCount", note().trailer().bytes(static_cast<std::int16_t>(-32768)), false, kCannotOpen},
        {"ItemsPastTheWordCount", note().trailer().bytes(3), false, kPastWordCount},
        {"CutInsideAnItem", note().trailer().bytes().substr(0, 14), false, kShortFile},
        {"Empty", "", false, kShortFile},
    };
    kiv::testkit::ProgramFolder folder;
    for (const Case& c : cases) {
        // Written under KIV but asked for by its bare name, so the lookup depends on the folder
        // object having made KIV the current folder.
        folder.write(std::string("KIV/") + c.name, c.bytes);
        EXPECT_EQ(acceptedBySelectionPanel(c.name), c.selectionPanel) << c.name;
        EXPECT_EQ(IsValidMus(c.name), c.datePanel) << c.name;
    }
    EXPECT_FALSE(acceptedBySelectionPanel("MISSING.MUS"));
    // A missing file is told from an empty one: the empty file in the table opens and is reported
    // as short.
    EXPECT_EQ(IsValidMus("MISSING.MUS"), kCannotOpen);
}

TEST(ValidityWalks, RealMusicFilesPassBoth) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_FIXTURES_DIR)) {
        // The comparison is case-sensitive, so a fixture ending in .MUS would be passed over.
        if (entry.path().extension() != ".mus") continue;
        std::string path = kiv::platform::toWindows(entry.path());
        EXPECT_TRUE(acceptedBySelectionPanel(path)) << path;
        EXPECT_EQ(IsValidMus(path), kValidMusic) << path;
        ++files;
    }
    // Without this floor, a wrong or emptied fixtures folder would let the test pass with no file
    // checked.
    EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace kivnames
