/*
 * Checks what can be saved from a damaged music file by reading it from its end. Tests build a
 * small file word by word or take a fixture, and recoverFrom runs the three steps in their
 * required order: the front walk, the trailer search, then the backward walk. The position where
 * the front walk ended is the lower limit for the other two, which keeps items from being stored
 * twice. Items from the front come first in the rows, followed by those from the end in reverse
 * file order. The log lines are compared as exact text.
 */
#include "backward_walk.h"
#include "forward_walk.h"

#include "common/music/music_file_builder.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

namespace kivrecov {
namespace {

using kiv::music::MusicFileBuilder;
using kiv::testkit::musicFixture;

// Gathers what one run leaves behind, so that a test can look at the rows, the messages and the
// trailer together.
struct Recovered {
    RecoveredItems items;
    RecoveryLog log;
    Trailer trailer;
};

// Reads `forward` items from the front, then the trailer and the items from the end.
Recovered recoverFrom(const std::string& bytes, int forward, int highestStaff = 32) {
    Recovered r;
    DamagedFile file(bytes);
    // A limit of 1 on a file starting with a four-parameter item reads the 2-byte WordCount and
    // five words, 22 bytes in all, and leaves the position at 23.
    forwardRecovery(file, forward, {}, r.items, {});
    std::int64_t limit = file.position();
    // The front walk takes no log, so the first line in r.log comes from the trailer search; tests
    // that use lines()[0] rely on this.
    r.trailer = searchTrailer(file, limit, r.log);
    itemsFromEnd(file, r.trailer, {limit, highestStaff}, r.items, r.log, {});
    return r;
}

TEST(BackwardWalk, ASoundFileReadWhollyFromTheFrontGivesNothingMore) {
    MusicFileBuilder b;
    b.item({8, 1, 0, 0, 0.7f}).item({1, 1, 10, 5}).trailer(10000);
    // Both items are taken from the front, so the limit already lies at the trailer and the
    // backward walk has nothing left to store.
    Recovered r = recoverFrom(b.bytes(), 2);
    EXPECT_EQ(r.items.count(), 2);
    EXPECT_EQ(r.log.lines(), (std::vector<std::string>{"Bypassed words following trailer  . 0",
                                                       "Inches/Metrics established as . . . INCHES",
                                                       "Version/license established as  . . 10000"}));
    EXPECT_EQ(r.trailer.creator, 10000u);
}

TEST(BackwardWalk, TheTrailerTellsUnitsAndCreator) {
    // Units of 1 mean metric; 2.5 is neither of the two known values and falls back to 0, inches,
    // with a message of its own.
    struct Case {
        float units;
        std::string line;
        int value;
    };
    for (const Case& c : {Case{1.0f, "Inches/Metrics established as . . . METRICS", 1},
                          Case{2.5f, "Inches/Metrics could not be established. Assumed INCHES.", 0}}) {
        MusicFileBuilder b;
        // 0x002710 is 10000, the creator expected below. The three single words behind the trailer
        // must be skipped and reported as bypassed.
        b.item({1, 1, 10, 5}).trailer(0x002710, c.units).single(7).single(8).single(9);
        Recovered r = recoverFrom(b.bytes(), 1);
        ASSERT_TRUE(r.trailer.found);
        EXPECT_EQ(r.log.lines()[0], "Bypassed words following trailer  . 3");
        EXPECT_EQ(r.log.lines()[1], c.line);
        EXPECT_EQ(r.trailer.units, c.value);
        EXPECT_EQ(r.trailer.creator, 10000u);
    }
}

TEST(BackwardWalk, WithoutTrailerTheDefaultsAreAssumedAndNothingIsReadBackward) {
    MusicFileBuilder b;
    // The second item is undamaged but lies beyond the front limit of 1. Without a trailer the
    // backward walk has no starting point, so it stays unread.
    b.item({1, 1, 10, 5}).item({1, 1, 20, 5});
    Recovered r = recoverFrom(b.bytes(), 1);
    EXPECT_FALSE(r.trailer.found);
    EXPECT_EQ(r.items.count(), 1);
    EXPECT_EQ(r.log.lines(), (std::vector<std::string>{
                                 "Inches/Metrics indicator  . . . . . Could not recover. Assumed default (INCHES)",
                                 "Version/license value . . . . . . . Could not recover. Assumed default (0)"}));
}

TEST(BackwardWalk, ItemsBehindADamagedStretchAreSaved) {
    MusicFileBuilder b;
    b.item({8, 1, 0, 0, 0.7f}).item({1, 1, 10, 5});
    // These eight bytes make two words that are NaN as floats. The first stands where the next
    // item's count is expected.
    b.chars("\xff\xff\xff\xff\xff\xff\xff\xff");  // damage: the front walk ends here
    b.item({1, 1, 30, 6}).textItem({16, 1, 40, 0, 0, 0, 0, 0, 0, 0, 0, 9}, "Dolce assai").item({14, 1, 50});
    b.trailer();
    Recovered r = recoverFrom(b.bytes(), 10);
    // Two items come from the front and three from the end, so rows 2 to 4 hold codes 14, 16 and
    // 1.
    ASSERT_EQ(r.items.count(), 5);
    EXPECT_EQ(r.items.rows[2].par[1], 14) << "the last item is recognised first";
    EXPECT_EQ(r.items.rows[3].par[1], 16);
    // The eleven characters fill three words with one blank of padding. The backward walk keeps
    // all twelve, although Par12 is 9 and the front rules would cut the text to nine.
    EXPECT_EQ(r.items.rows[3].text, "Dolce assai ");
    EXPECT_EQ(r.items.rows[4].par[3], 30);
    // rfind with position 0 matches only at the start of the line, so npos means that the last
    // line does not begin with this message.
    EXPECT_EQ(r.log.lines().back().rfind("First attempt to backward recover item failed at ", 0), std::string::npos)
        << "the walk ends on the front region";
}

TEST(BackwardWalk, ATextIsRecognisedOnlyWhenPar12FitsItsWords) {
    // Twelve characters take three words, which suits a Par12 from 9 to 12. A value of 13 would
    // need a fourth word, and 8 would fit in two.
    for (auto [par12, recognised] : {std::pair{9.0f, true}, {13.0f, false}, {8.0f, false}}) {
        MusicFileBuilder b;
        b.item({1, 1, 10, 5});
        b.textItem({16, 1, 40, 0, 0, 0, 0, 0, 0, 0, 0, par12}, "Twelve chars");
        b.trailer();
        Recovered r = recoverFrom(b.bytes(), 1);
        EXPECT_EQ(r.items.count(), recognised ? 2 : 1) << par12;
    }
}

TEST(BackwardWalk, ANumericItemOfMoreThanTwentyWordsCannotBeRecognised) {
    MusicFileBuilder b;
    b.item({1, 1, 10, 5});
    // The count word lies at bytes 23 to 26, behind the 22 bytes of the front part, which puts
    // Par1 at byte 27.
    b.itemWithCount(21, {1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    b.trailer();
    Recovered r = recoverFrom(b.bytes(), 1);
    EXPECT_EQ(r.items.count(), 1);
    // Twenty words are buffered from the end; the one before them (its Par1, at byte 27) fails.
    EXPECT_EQ(r.log.lines().back(), "Second attempt to backward recover item failed at 27");
    EXPECT_EQ(r.log.lines()[r.log.lines().size() - 2], "First attempt to backward recover item failed at 27");
}

TEST(BackwardWalk, ACandidateLongerThan54WordsCannotBeInterpreted) {
    MusicFileBuilder b;
    b.item({1, 1, 10, 5});
    // A text candidate of 41 words, its word 13 and Par12 .. Par1: the count word would be the 55th word.
    b.single(99).single(1).single(1);
    for (int n = 3; n <= 11; ++n) b.single(0);
    // 164 characters are 41 words, and a Par12 of 162 fits them because it lies from 161 to 164.
    // With the 13 head words the candidate reaches 54 words before its count word.
    b.single(162).single(0).chars(std::string(164, 'a'));
    b.trailer();
    Recovered r = recoverFrom(b.bytes(), 1);
    EXPECT_EQ(r.items.count(), 1);
    EXPECT_EQ(r.log.lines().back(), "Backward recovery cannot interprete contents as item.");
}

TEST(BackwardWalk, ARealFileWithALostFrontIsRecoveredFromItsEnd) {
    // The walk stops at the first item it cannot tell: a text whose word 13 reads as
    // characters (chor005, chopin2801), or a last word that does (brahms: Par13 0.65).
    for (auto [name, count, recognised] :
         {std::tuple{"chor005", 451, 6}, {"chopin2801", 919, 5}, {"brahms-op76n7-p1", 620, 0}}) {
        std::string bytes = musicFixture(name);
        // The undamaged file is read from the front first, to give the items that the backward
        // walk is measured against.
        DamagedFile sound(bytes);
        RecoveredItems whole;
        forwardRecovery(sound, count, {}, whole, {});
        // Indexes 2 to 5 are file positions 3 to 6, just behind the WordCount. The front walk
        // stores no items, so the rows counted below come from the end.
        bytes[2] = bytes[3] = bytes[4] = bytes[5] = '\xff';  // the first count word
        Recovered r = recoverFrom(bytes, count);
        ASSERT_EQ(r.items.count(), recognised) << name;
        // Recognised from the end, they are the file's last items in reverse order.
        for (int i = 0; i < r.items.count(); ++i) {
            const Item& got = r.items.rows[static_cast<std::size_t>(i)];
            // Row 0 from the end matches the last item of the whole file, row 1 the one before it,
            // and so on.
            const Item& want = whole.rows[static_cast<std::size_t>(whole.count() - 1 - i)];
            EXPECT_EQ(got.text, want.text) << name << " " << i;
            for (int n = 1; n <= 20; ++n)
                EXPECT_EQ(got.par[n], n == 2 && want.par[1] == 8 ? want.par[2] : want.par[n]) << name << " " << i;
        }
    }
}

TEST(BackwardWalk, AnyBytesEndTheWalks) {
    std::string bytes = musicFixture("brahms-op76n7-p1");
    // Each round changes one byte, 97 further on than the last, and cuts 0 to 12 bytes off the
    // end. At index 99, for example, eight bytes go, since 99 % 13 is 8. The check is mainly that
    // both walks come to an end within the table's limit.
    for (std::size_t at = 2; at < bytes.size(); at += 97) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        damaged.resize(damaged.size() - at % 13);
        Recovered r = recoverFrom(damaged, 2000);
        EXPECT_LE(r.items.count(), RecoveredItems::kLimit);
    }
}

}  // namespace
}  // namespace kivrecov
