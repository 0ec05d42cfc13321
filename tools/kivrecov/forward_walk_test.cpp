/*
 * Checks the reading of items from the front, first one item at a time and then as whole walks.
 * The single-item tests call readItemForward directly, so their files need no trailer, but they
 * must call openWordCount first to place the position behind the WordCount. The walk tests run
 * qualify and forwardRecovery, which do that themselves. Built files cover the rules and limits,
 * and real ones confirm that the walk stays in step over hundreds of items.
 */
#include "forward_walk.h"

#include "common/music/music_file_builder.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

namespace kivrecov {
namespace {

using kiv::music::MusicFileBuilder;
using kiv::testkit::musicFixture;

// The item read from the front of a file holding `item` and then a note.
struct Case {
    const char* what;
    MusicFileBuilder item;
    // When false, the item must be refused and the fields below are not compared.
    bool read;
    float par1 = 0, par2 = 0;
    std::string text = {};
};

TEST(ForwardWalk, ItemRules) {
    // The count cases sit on the edges of the rule: 1.5 rounds to 2, the smallest count allowed,
    // while 1.4 rounds to 1. Text items need a count of at least 14, 13 for the head and one for
    // text, so 13 is refused. Expected texts may end in a blank because the builder fills up the
    // last word.
    std::vector<Case> cases = {
        {"a fractional code", MusicFileBuilder().item({2.5f, 1, 10}), true, 2.5f, 1},
        {"code 0", MusicFileBuilder().item({0, 3}), true, 0, 3},
        {"code above 18", MusicFileBuilder().item({18.5f, 1}), false},
        {"a negative code", MusicFileBuilder().item({-1, 1}), false},
        {"count 1.5 rounds to 2", MusicFileBuilder().itemWithCount(1.5f, {1, 4}), true, 1, 4},
        {"count 1.4 rounds to 1", MusicFileBuilder().itemWithCount(1.4f, {1, 4}), false},
        {"count beyond 16 bits", MusicFileBuilder().itemWithCount(40000, {1, 4}), false},
        {"values cut to thousandths", MusicFileBuilder().item({1, 1.23456f}), true, 1, 1.234f},
        {"negative values cut toward zero", MusicFileBuilder().item({1, -1.23456f}), true, 1, -1.234f},
        {"code 11 keeps five characters", MusicFileBuilder().textItem({11, 2}, "LIBRARY1"), true, 11, 2, "LIBRA"},
        {"code 15 keeps its whole text", MusicFileBuilder().textItem({15, 1}, "PICTURE.EPS"), true, 15, 1,
         "PICTURE.EPS "},
        {"code 16 keeps Par12 characters",
         MusicFileBuilder().textItem({16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "Allegro vivo"), true, 16, 1, "Alleg"},
        {"code 16 with a damaged Par12", MusicFileBuilder().textItem({16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -7}, "Largo"),
         true, 16, 1, ""},
        {"a text item too short for its head", MusicFileBuilder().itemWithCount(13, {16, 1}), false},
        {"an EPS item too short", MusicFileBuilder().itemWithCount(13, {15, 1}), false},
        {"an item cut off by the end of the file", MusicFileBuilder().itemWithCount(8, {1, 1}), false},
    };
    for (Case& c : cases) {
        DamagedFile file(c.item.bytes());
        file.openWordCount();
        Item item;
        ItemRead r = readItemForward(file, item);
        EXPECT_EQ(r == ItemRead::Item, c.read) << c.what;
        if (!c.read || r != ItemRead::Item) continue;
        EXPECT_EQ(item.par[1], c.par1) << c.what;
        EXPECT_FLOAT_EQ(item.par[2], c.par2) << c.what;
        EXPECT_EQ(item.text, c.text) << c.what;
    }
}

TEST(ForwardWalk, WordsBeyondTheTwentiethAreDroppedAndTheWalkStaysInStep) {
    MusicFileBuilder b;
    b.itemWithCount(25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    b.item({3, 1, 40});
    DamagedFile file(b.bytes());
    file.openWordCount();
    Item first, second;
    ASSERT_EQ(readItemForward(file, first), ItemRead::Item);
    ASSERT_EQ(readItemForward(file, second), ItemRead::Item);
    EXPECT_EQ(first.par[20], 20);
    // Words 21 to 25 were read but not stored, so this slot keeps its initial zero.
    EXPECT_EQ(first.par[21], 0);
    // The second item is found only if all 25 words of the first were consumed.
    EXPECT_EQ(second.par[1], 3);
    EXPECT_EQ(second.par[3], 40);
}

// One staff item of size 0.8 on staff 4, then four notes on the same staff at 10, 20, 30 and 40.
MusicFileBuilder fiveItems() {
    MusicFileBuilder b;
    b.item({8, 4, 0, 0, 0.8f});
    for (int i = 1; i <= 4; ++i) b.item({1, 4, static_cast<float>(10 * i), 5});
    return b;
}

TEST(ForwardWalk, CountsUpToTheTrailerAndReadsAtMostTheLimit) {
    MusicFileBuilder b = fiveItems();
    b.trailer();
    DamagedFile file(b.bytes());
    RecoveryLog log;
    EXPECT_EQ(qualify(file, {}, log, {}), 5);
    EXPECT_TRUE(log.lines().empty());

    // The same file object serves again, since forwardRecovery goes back to the first item itself.
    RecoveredItems items;
    EXPECT_EQ(forwardRecovery(file, 3, {}, items, {}), WalkEnd::Done);
    ASSERT_EQ(items.count(), 3);
    EXPECT_EQ(items.rows[0].par[2], -4) << "a staff item is held with its staff negated";
    // The size comes from Par5 of the staff item, the first one stored.
    EXPECT_FLOAT_EQ(items.defaultStaffSize, 0.8f);
}

TEST(ForwardWalk, AFileWithoutWordCountIsWalkedByItsLength) {
    MusicFileBuilder b = fiveItems();
    b.trailer();
    RecoveryLog log;
    // A WordCount of 0 is no usable count, so both walks take the file's length in words instead.
    DamagedFile file(b.bytes(0));
    int counted = qualify(file, {}, log, {});
    EXPECT_EQ(counted, 5);
    // With 2 + 4n bytes the division by 4 gives n, so the WordCount's two bytes do not disturb the
    // expected number.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"WordCount invalid, assumed. . . . . " + std::to_string(b.bytes().size() / 4)});
    RecoveredItems items;
    forwardRecovery(file, counted, {}, items, {});
    EXPECT_EQ(items.count(), 5);
}

TEST(ForwardWalk, TheTableHoldsTwoThousandItems) {
    MusicFileBuilder b;
    // Each item takes four words, its count and three parameters, which makes 8004 words in all.
    for (int i = 0; i < 2001; ++i) b.item({1, 1, 10});
    DamagedFile file(b.bytes(0));
    RecoveredItems items;
    // The two flags are fileOpened and ignoreWordCount. The limit of 2001 lets the walk try one
    // item more than the table holds, and that item's failed store ends it.
    EXPECT_EQ(forwardRecovery(file, 2001, {true, true}, items, {}), WalkEnd::TableFull);
    EXPECT_EQ(items.count(), 2000);
}

TEST(ForwardWalk, RealFilesAreReadWholeAlsoBeyond32KBytes) {
    for (auto [name, count] : {std::pair{"chor005", 451}, {"chopin2801", 919}, {"brahms-op76n7-p1", 620}}) {
        DamagedFile file(musicFixture(name));
        RecoveryLog log;
        EXPECT_EQ(qualify(file, {}, log, {}), count) << name;
        RecoveredItems items;
        forwardRecovery(file, count, {}, items, {});
        EXPECT_EQ(items.count(), count) << name;
        // Positions count from 1, so a 24-byte trailer in a file of 100 bytes would start at 77,
        // which is 100 - 24 + 1.
        EXPECT_EQ(file.position(), file.length() - 24 + 1) << name << ": the walk ends at the trailer";
    }
}

}  // namespace
}  // namespace kivrecov
