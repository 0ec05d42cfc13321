#include "stacking.h"
#include "stack_run.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_walk.h"
#include "common/music/variants.h"
#include "tests/testkit/items.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivstack {
namespace {

using kiv::testkit::noteItem;
using kiv::testkit::staffItem;

using kiv::music::itemOf;
using kiv::music::MusicFileBuilder;

// Takes par[2] of every item, notes as well as staves, in output order. One comparison therefore
// checks the numbering, the order and which items were dropped.
std::vector<float> staves(const std::vector<Item>& items) {
    std::vector<float> s;
    for (const Item& i : items) s.push_back(i.par[2]);
    return s;
}

TEST(Stacking, ShortenedRanges) {
    // Two staves are too few for a range, and 1, 2, 5 has a gap, so both stay as they are. The
    // repeat count in "2(2)" does not break the run.
    for (auto [list, text] : {std::pair{"1, 2, 3, 4", "1 - 4"},
                              {"1, 2, 5", "1, 2, 5"},
                              {"1, 2", "1, 2"},
                              {"1, 2(2), 3", "1 - 3"},
                              {"", ""},
                              {"3", "3"}})
        EXPECT_EQ(shortenedRange(list), text) << list;
}

TEST(Stacking, StavesAreClosedUpAndShiftedAboveTheFilesBelow) {
    StaffUse use(32);
    std::vector<Item> top = {staffItem(1).size(0.7f).par8(5),
                             staffItem(3).size(0.7f).par8(5),
                             staffItem(4).size(0.7f).par8(5),
                             noteItem(2, 20).y(5),
                             noteItem(5, 20).y(5),
                             noteItem(0, 20).y(5),
                             noteItem(4, 20).y(5)};
    std::vector<Item> bottom = {staffItem(1).size(0.7f).par8(5), staffItem(2).size(0.7f).par8(5), noteItem(1, 20).y(5),
                                noteItem(2, 20).y(5)};
    EXPECT_EQ(use.count(1, top), "1, 3, 4");
    EXPECT_EQ(use.count(2, bottom), "1, 2");
    EXPECT_EQ(use.total(), 5);
    // Position 2 is the bottom file and keeps 1 and 2, which shifts the top file by 2. Its staves
    // 1, 3, 4 have ranks 1, 2, 3 and become 3, 4, 5. The note on the uncounted staff 2 has rank 1
    // and goes to 3. The notes on 5 and 0 get the full rank 3 and go to 5, like the note on staff
    // 4.
    Stacked s = stackFiles(
        {2, 1}, [&](int f) { return f == 1 ? top : bottom; }, use, Mode::Panel);
    ASSERT_TRUE(s.fatal.empty());
    EXPECT_EQ(staves(s.items), (std::vector<float>{1, 2, 1, 2, 3, 4, 5, 3, 5, 5, 5}));
}

TEST(Stacking, AnItemBelowTheLowestStaffIsAnErrorOnThePanelAndDroppedInCommandMode) {
    StaffUse use(32);
    // Only staff 2 is counted, so the note on staff 1 has rank 0. Staff 2 and its note have rank
    // 1, which leaves two items on staff 1 in command mode.
    std::vector<Item> file = {staffItem(2).size(0.7f).par8(5), noteItem(1, 20).y(5), noteItem(2, 20).y(5)};
    use.count(1, file);
    auto read = [&](int) { return file; };
    EXPECT_EQ(stackFiles({1}, read, use, Mode::Panel).fatal, "Programming error #1 in cmdRun.");
    Stacked command = stackFiles({1}, read, use, Mode::Command);
    EXPECT_EQ(staves(command.items), (std::vector<float>{1, 1}));
}

TEST(Stacking, TheMaximumBoundsCountingAndCommandOutput) {
    StaffUse use(2);
    std::vector<Item> a = {staffItem(1).size(0.7f).par8(5), staffItem(2).size(0.7f).par8(5),
                           staffItem(3).size(0.7f).par8(5), noteItem(3, 20).y(5)};
    EXPECT_EQ(use.count(1, a), "1, 2") << "a staff above the maximum is not counted";
    EXPECT_EQ(use.count(3, a), "") << "a file beyond the maximum counts nothing";
    // In the first file, staff 3 and its note lie above the maximum of 2, match nothing in rank
    // and get the full rank 2. Position 2 has not been counted, so its items have rank 0 and are
    // dropped.
    Stacked s = stackFiles(
        {1, 2}, [&](int) { return a; }, use, Mode::Command);
    EXPECT_EQ(staves(s.items), (std::vector<float>{1, 2, 2, 2})) << "the second file's staves pass the maximum";
}

TEST(Stacking, TheSystemBarlineNeedsStavesWithoutHolesAtOneLeftPosition) {
    // Both staves stand at 3. The barline at 3 with par[5] of 0 is the one to be replaced, and the
    // one at 50 is out of its reach. The new barline comes last and spans to staff 2.
    std::vector<Item> ok = {staffItem(1).x(3).size(0.7f).par8(5), staffItem(2).x(3).size(0.7f).par8(5),
                            itemOf({14, 1, 3, 0, 0}), itemOf({14, 1, 50, 2, 0})};
    SystemBarline b = setOneBarline(ok);
    EXPECT_TRUE(b.refusal.empty());
    EXPECT_EQ(ok[1].par[8], 0) << "Par8 of the staves above staff 1";
    EXPECT_EQ(ok[2].par[1], kiv::music::kDeletedCode) << "the old barline at the left position goes";
    EXPECT_EQ(ok.back().par[1], 14);
    EXPECT_EQ(ok.back().par[4], 2);

    std::vector<Item> holes = {staffItem(1).size(0.7f).par8(5), staffItem(2).size(0.7f).par8(5),
                               staffItem(4).size(0.7f).par8(5)};
    b = setOneBarline(holes);
    EXPECT_EQ(b.messages, std::vector<std::string>{"Hole in staves. Missing staff: 3"});
    EXPECT_EQ(b.refusal, "Holes in staves prevent system barline setting.");

    // The duplicate ends the checks at once, so this single message is all there is.
    std::vector<Item> twice = {staffItem(1).size(0.7f).par8(5), staffItem(1).size(0.7f).par8(5)};
    EXPECT_EQ(setOneBarline(twice).messages,
              std::vector<std::string>{"Duplicate staff number: 1 System barline cannot be set."});

    // Staff 1 sets the left position to 3. Staff 3 stands at 4 and is the one named in the
    // refusal.
    std::vector<Item> shifted = {staffItem(1).x(3).size(0.7f).par8(5), staffItem(2).x(3).size(0.7f).par8(5),
                                 staffItem(3).x(4).size(0.7f).par8(5)};
    EXPECT_EQ(setOneBarline(shifted).refusal, "Not all staves are at the same Par3 as staff 1: 3");
}

TEST(Stacking, TheMarkNamesTopAndBottomFile) {
    // The folders are cut off, and par[12] is the length of the finished text: 9 + 5 + 3 + 5 = 22.
    Item mark = markText("C:\\P\\A.MUS", "C:\\P\\B.MUS");
    EXPECT_EQ(mark.text, "_00Files A.MUS - B.MUS");
    EXPECT_EQ(mark.par[12], 22);
    EXPECT_EQ(mark.par[4], -10);
}

TEST(StackCommand, FieldsEachEndWithAComma) {
    kiv::testkit::ProgramFolder folder;
    folder.write("P/A.MUS", "a");
    folder.write("P/B.MUS", "b");
    // NONE.MUS was not written to the folder, so it is left out and B.MUS becomes the second file.
    auto c = parseStackCommand("0,C:\\OUT,C:\\P\\A.MUS,C:\\P\\NONE.MUS,C:\\P\\B.MUS,");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maximum, 32);
    EXPECT_EQ(c->files, (std::vector<std::string>{"C:\\P\\A.MUS", "C:\\P\\B.MUS"}));
    EXPECT_EQ(combinedPath(*c), "C:\\OUT\\COMBINED.MUS");
    c = parseStackCommand("2,,C:\\P\\A.MUS,");
    EXPECT_EQ(c->maximum, 30);
    EXPECT_EQ(combinedPath(*c), "COMBINED.MUS");
    // B.MUS exists, but no comma closes its field, so it is not taken.
    EXPECT_EQ(parseStackCommand("0,C:\\OUT,C:\\P\\A.MUS,C:\\P\\B.MUS")->files,
              std::vector<std::string>{"C:\\P\\A.MUS"});
    EXPECT_FALSE(parseStackCommand("no comma here"));
    // 32 - 40 is -8 and is held to 0; 32 + 300 is 332 and is held to 255.
    EXPECT_EQ(parseStackCommand("40,C:\\OUT,")->maximum, 0);
    EXPECT_EQ(parseStackCommand("-300,C:\\OUT,")->maximum, 255);
}

TEST(StackCommand, CommandModeWritesCombinedWithoutAsking) {
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    MusicFileBuilder page;
    // Two staves with a note on each. The same page serves as both files, so A.MUS stays on 1 and
    // 2 and B.MUS moves to 3 and 4.
    page.item({8, 1, 0, 0, 0.7f}).item({8, 2, 0, 0, 0.7f}).item({1, 1, 20, 5}).item({1, 2, 30, 5}).trailer();
    folder.write("P/A.MUS", page.bytes());
    folder.write("P/B.MUS", page.bytes());
    // An output that already exists would bring up the overwrite question for another name or on
    // the panel. The empty list of prompts shows that it was not asked.
    folder.write("OUT/COMBINED.MUS", "old");
    auto command = parseStackCommand("0,C:\\OUT,C:\\P\\A.MUS,C:\\P\\B.MUS,");
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { processCommand(*command); }));
    EXPECT_TRUE(boxes.prompts().empty());
    kiv::music::MusicWalk walk(folder.read("OUT/COMBINED.MUS"), false, kiv::music::switchboardMusic().reader.walk);
    std::vector<float> got;
    while (walk.readItem() == kiv::music::WalkStatus::Item) got.push_back(walk.item().par[2]);
    EXPECT_EQ(got, (std::vector<float>{1, 2, 1, 2, 3, 4, 3, 4}));
}

TEST(StackCommand, ThePanelAsksBeforeItReplacesAFile) {
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    folder.write("P/KIVSTACK.MUS", "old");
    boxes.answers = {kiv::platform::Answer::No};
    EXPECT_TRUE(kiv::testkit::endsProgram([] {
        writeStack("C:\\P\\KIVSTACK.MUS", {staffItem(1).size(0.7f).par8(5), noteItem(1, 20).y(5)}, {}, Mode::Panel,
                   false);
    }));
    EXPECT_EQ(folder.read("P/KIVSTACK.MUS"), "old");
    boxes.answers = {kiv::platform::Answer::Yes};
    // Answered with Yes, writeStack returns in panel mode, so no endsProgram is needed. Three
    // items go in and the message says 2, because it gives the writer's own count of items
    // written.
    writeStack("C:\\P\\KIVSTACK.MUS", {staffItem(1).size(0.7f).par8(5), noteItem(1, 20).y(5), itemOf({13, 1})}, {},
               Mode::Panel, false);
    EXPECT_EQ(boxes.prompts().back(), "Created file C:\\P\\KIVSTACK.MUS with 2 items.");
}

}  // namespace
}  // namespace kivstack
