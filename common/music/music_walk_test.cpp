/*
 * Walks small music files built in memory, and one fixture file, and compares what the walk
 * reports with what is expected. A table of cases names each file with its expected status, error
 * and item count; one parameterized test runs every row through a helper that reads to the end and
 * copies out the walk's results. Separate tests cover a walk without a file, the counters, items
 * close to the word count, and the conversion of a single from its bits. The last test runs a full
 * walk and a check-only walk side by side over files cut at many lengths, so a change to one path
 * of the reader that the other does not follow shows up there.
 */
#include "common/music/music_walk.h"

#include "common/music/music_file_builder.h"
#include "common/music/variants.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace kiv::music {
namespace {

// A NaN fails both halves of a test such as min <= x && x <= max, so the walk's negated range
// checks reject it. It is used below as a count word, a code and a staff number.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What a finished walk leaves behind, copied out because the walk itself is local to walkAll().
struct WalkRun {
    std::vector<Item> items;
    WalkStatus status = WalkStatus::Item;
    WalkError error = WalkError::None;
    TrailerInfo trailer;
    std::int16_t wordCount = 0;
    // Gathered over the whole run: true once one item read had a fraction in its Par1.
    bool fractional = false;
};

// Reads to the first answer that is not an item. An item that fails partway is not pushed, so an
// error in the first item leaves the list empty.
WalkRun walkAll(std::string bytes, bool headerless, const WalkOptions& options) {
    MusicWalk walk(std::move(bytes), headerless, options);
    WalkRun run;
    while ((run.status = walk.readItem()) == WalkStatus::Item) {
        // item() refers to storage that the next readItem() overwrites, so the row must be copied
        // here.
        run.items.push_back(walk.item());
        run.fractional = run.fractional || walk.codeHadFraction();
    }
    run.error = walk.error();
    run.trailer = walk.trailer();
    run.wordCount = walk.wordCount();
    // A second read after the end or an error has to give the same status again; the walk
    // remembers that it is done and touches no more bytes.
    EXPECT_EQ(walk.readItem(), run.status) << "the end is kept";
    return run;
}

// The options every case starts from. They come back by value, so a case that changes a field
// changes its own copy and cannot affect the next one.
WalkOptions switchboard() { return switchboardMusic().reader.walk; }

// One row of the table. `items` counts those read completely before the walk stopped. `check` and
// `options` may stay empty, and the test then skips them. `headerless` gives the bytes to the walk
// as a FILES.TMP, with no WordCount in front.
struct WalkCase {
    const char* name;
    std::string bytes;
    WalkStatus status;
    WalkError error;
    std::size_t items;
    std::function<void(const WalkRun&)> check = {};
    std::function<void(WalkOptions&)> options = {};
    bool headerless = false;
};

// The usual single item: a count word of 5 and five parameters, so six words. A fresh builder
// comes back from each call, so cases can extend it or ask for its words() without sharing state.
MusicFileBuilder note() { return std::move(MusicFileBuilder().item({1, 1, 10, 5, 20})); }

// The count word is given apart from the parameters, so it can be fractional, out of range or NaN
// while the words after it stay well formed.
std::string withCount(float countWord, std::initializer_list<float> pars) {
    return MusicFileBuilder().itemWithCount(countWord, pars).trailer().bytes();
}

// Par12, the text length, is the twelfth value and 77 is the thirteenth. For codes 11 and 16 the
// walk skips word 13, so 77 must not turn up in the item. The text begins at word 14.
std::string text16(float par12, std::string_view text, float par1 = 16) {
    return MusicFileBuilder().textItem({par1, 1, 10, 5, 1, 1, 0, 0, 0, 0, 0, par12, 77}, text).trailer().bytes();
}

const std::string& firstText(const WalkRun& r) { return r.items.at(0).text; }

// Case names become test names, so they must be unique and hold only letters and digits.
std::vector<WalkCase> cases() {
    using S = WalkStatus;
    using E = WalkError;
    // The end is found by arithmetic on words read. The overshoot case has items of 6, 3 and 3
    // words under a count of 10: the trailer would be due at 4 words and the short end at 5, the
    // walk passes 6 and 9, and at 12 it is beyond the count. With a count of 11, a note of 6 words
    // lands exactly on the short end, 11 - 5.
    return {
        {"OneNoteAndTrailer", note().trailer(0x030201, 1.0f).bytes(), S::End, E::None, 1,
         [](const WalkRun& r) {
             EXPECT_EQ(r.items[0].par[5], 20);
             EXPECT_TRUE(r.trailer.read);
             // The creator's bytes are stored low byte first: 0x030201 is written as 1, 2, 3 and
             // read back as 1 + 512 + 196608 = 197121.
             EXPECT_EQ(r.trailer.creator, 1u + 2 * 256 + 3 * 65536);
             EXPECT_TRUE(r.trailer.metric());
         }},
        {"TrailerOnly", MusicFileBuilder().trailer(7).bytes(), S::End, E::None, 0,
         [](const WalkRun& r) { EXPECT_EQ(r.trailer.creator, 7u); }},
        {"EndsOneWordEarlyWithoutTrailer", note().single(0).single(0).single(0).single(0).single(0).bytes(), S::End,
         E::None, 1, [](const WalkRun& r) { EXPECT_FALSE(r.trailer.read); }},
        {"OvershootReadsOnIntoAStructuralError",
         MusicFileBuilder().item({1, 1, 10, 5, 20}).item({2, 1}).item({3, 1}).bytes(10), S::StructuralError,
         E::PastWordCount, 3},
        {"CountWordOneAndAHalfRoundsToTwo", withCount(1.5f, {1, 1}), S::End, E::None, 1},
        {"CountWordTwoAndAHalfRoundsToTwo", withCount(2.5f, {1, 1}), S::End, E::None, 1},
        {"CountWordHalfRoundsToZero", withCount(0.5f, {}), S::StructuralError, E::CountWordBelow2, 0},
        {"CountWordOne", withCount(1, {1}), S::StructuralError, E::CountWordBelow2, 0},
        {"CountWordBeyond16Bits", withCount(40000, {1, 1}), S::StructuralError, E::CountWordOverflow, 0},
        {"CountWordNegativeBeyond16Bits", withCount(-40000, {1, 1}), S::StructuralError, E::CountWordOverflow, 0},
        {"CountWordNaN", withCount(kNaN, {1, 1}), S::StructuralError, E::CountWordOverflow, 0},
        {"CodeBelowOne", withCount(2, {0.5f, 1}), S::StructuralError, E::CodeOutOfRange, 0},
        {"CodeNineteen", withCount(2, {19, 1}), S::StructuralError, E::CodeOutOfRange, 0},
        {"CodeNaN", withCount(2, {kNaN, 1}), S::StructuralError, E::CodeOutOfRange, 0},
        {"CodeEighteen", withCount(2, {18, 1}), S::End, E::None, 1},
        {"TextKeepsPar12Characters", text16(7, "Allegro moder"), S::End, E::None, 1,
         [](const WalkRun& r) {
             // Par12 is 7, so the text is cut after seven characters, and the padding that fills
             // its last word goes too.
             EXPECT_EQ(firstText(r), "Allegro");
             EXPECT_EQ(r.items[0].par[13], 0) << "word 13 of a text is not kept";
         }},
        {"TextShorterThanPar12KeepsAll", text16(20, "Allegro mode"), S::End, E::None, 1,
         [](const WalkRun& r) { EXPECT_EQ(firstText(r), "Allegro mode"); }},
        {"TextPar12RoundsHalfToEven", text16(6.5f, "Allegro mode"), S::End, E::None, 1,
         [](const WalkRun& r) { EXPECT_EQ(firstText(r), "Allegr"); }},
        {"TextNegativePar12", text16(-1, "Allegro"), S::StructuralError, E::Par12OutOfRange, 0},
        {"TextPar12Beyond32Bits", text16(3e9f, "Allegro"), S::StructuralError, E::Par12OutOfRange, 0},
        {"FractionalTextCodeKeepsFiveCharacters", text16(7, "Allegro", 16.4f), S::End, E::None, 1,
         [](const WalkRun& r) {
             // The whole part of 16.4 makes this a text item, but the cut to Par12 wants the
             // stored Par1 to be exactly 16. The item therefore takes the member branch and keeps
             // five characters, although its Par12 is 7.
             EXPECT_EQ(firstText(r), "Alleg");
             EXPECT_FLOAT_EQ(r.items[0].par[1], 16.4f);
             EXPECT_TRUE(r.fractional);
         }},
        {"MemberKeepsItsName", MusicFileBuilder().textItem({11, 1, 10}, "ABCDEFGH").trailer().bytes(), S::End, E::None,
         1, [](const WalkRun& r) { EXPECT_EQ(firstText(r), "ABCDE"); }},
        {"EpsKeepsPar13AndTheWholeText",
         MusicFileBuilder().textItem({15, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13}, "FILE.EPS  ").trailer().bytes(),
         S::End, E::None, 1,
         [](const WalkRun& r) {
             // Ten characters are padded to three whole words, twelve characters, and code 15 is
             // never cut, so the padding stays.
             EXPECT_EQ(firstText(r), "FILE.EPS    ");
             // Unlike codes 11 and 16, an EPS item has its word 13 read as a number and kept.
             EXPECT_EQ(r.items[0].par[13], 13);
         }},
        {"TextItemBelowFourteenWords", MusicFileBuilder().textItem({16, 1}, "", 13.0f).trailer().bytes(),
         S::StructuralError, E::ShortTextItem, 0},
        {"EpsItemBelowFourteenWords", MusicFileBuilder().item({15, 1, 2, 3}).trailer().bytes(), S::StructuralError,
         E::ShortTextItem, 0},
        {"WordsPastPar20AreDroppedInStep",
         MusicFileBuilder()
             .item({1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
             .item({2, 1})
             .trailer()
             .bytes(),
         S::End, E::None, 2,
         [](const WalkRun& r) {
             // The item has 23 parameters. Those past Par20 must read as zero, yet the position
             // must move over all 23 words, or the second item would begin inside the first. Its
             // Par1 of 2 shows that the walk stayed in step.
             EXPECT_EQ(r.items[0].par[20], 20);
             EXPECT_EQ(r.items[0].par[21], 0);
             EXPECT_EQ(r.items[1].par[1], 2);
         }},
        {"NegativeWordCount", note().trailer().bytes(-3), S::StructuralError, E::BadWordCount, 0},
        {"EmptyFile", "", S::StructuralError, E::Truncated, 0},
        {"OneByte", "\x0C", S::StructuralError, E::Truncated, 0},
        {"CutInsideAnItem", note().trailer().bytes().substr(0, 14), S::StructuralError, E::Truncated, 0},
        {"CutInsideTheTrailer",
         [] {
             auto b = note().trailer().bytes();
             // Eight bytes are the last two trailer words, which the walk never reads. Only the
             // comparison of the file's size with its word count can notice that they are gone.
             return b.substr(0, b.size() - 8);
         }(),
         S::StructuralError, E::Truncated, 1},
        {"CutTextOfALongItem", text16(7, "Allegro").substr(0, 60), S::StructuralError, E::Truncated, 0},
        {"BytesAfterTheTrailerAreIgnored", note().trailer().bytes() + "junk", S::End, E::None, 1},
        {"FilesTmpOf1000BytesIs250Words",
         [] {
             // 48 items of 5 words make 240, one of 4 and the six trailer words bring it to 250
             // words, or 1000 bytes. Without a header the walk must get that count from the
             // length.
             MusicFileBuilder b;
             for (int i = 0; i < 48; ++i) b.item({1, 1, 10, 5});
             return b.item({1, 1, 10}).trailer().headerless();
         }(),
         S::End,
         E::None,
         49,
         [](const WalkRun& r) { EXPECT_EQ(r.wordCount, 250); },
         {},
         true},
        // Rows of other programs: the same walk with other options.
        {"ExactCodesReadAFractionalTextCodeAsNumbers", text16(7, "Allegro", 16.4f), S::End, E::None, 1,
         [](const WalkRun& r) {
             // With byWholePart off, 16.4 is not equal to 16, so the item is numeric: no text is
             // gathered and words 14 and up land in the parameters.
             EXPECT_EQ(firstText(r), "");
             EXPECT_NE(r.items[0].par[14], 0) << "text words read as numbers";
         },
         [](WalkOptions& o) { o.text.byWholePart = false; }},
        {"FlooredCodeCutsTextToPar12", text16(7, "Allegro", 16.4f), S::End, E::None, 1,
         [](const WalkRun& r) {
             // Flooring stores Par1 as 16 before the text is cut, so the exact comparison now
             // holds and Par12 decides the length, where the same bytes gave five characters
             // above.
             EXPECT_EQ(firstText(r), "Allegro");
             EXPECT_EQ(r.items[0].par[1], 16);
         },
         [](WalkOptions& o) { o.floorFractionalCode = true; }},
        {"EpsAsNumbers",
         MusicFileBuilder().item({15, 1, 2, 3}).trailer().bytes(),
         S::End,
         E::None,
         1,
         {},
         [](WalkOptions& o) { o.text.code15IsText = false; }},
        {"StaffBoundsOnNumericItems",
         MusicFileBuilder().item({1, 33}).trailer().bytes(),
         S::StructuralError,
         E::StaffOutOfRange,
         0,
         {},
         [](WalkOptions& o) {
             o.staff = {StaffScope::NumericItems, 0, 32};
         }},
        {"StaffBoundsSkipTextItems",
         MusicFileBuilder().textItem({16, 40}, "x").trailer().bytes(),
         S::End,
         E::None,
         1,
         {},
         [](WalkOptions& o) {
             // Staff 40 lies outside 0 .. 32, but this scope leaves text items alone.
             o.staff = {StaffScope::NumericItems, 0, 32};
         }},
        {"StaffBoundsOnAllItems",
         MusicFileBuilder().textItem({16, 40}, "x").trailer().bytes(),
         S::StructuralError,
         E::StaffOutOfRange,
         0,
         {},
         [](WalkOptions& o) {
             // The same item as in the case before, now refused because the scope takes in text
             // items too.
             o.staff = {StaffScope::AllItems, 1, 32};
         }},
        {"StaffNaNIsOutOfBounds",
         MusicFileBuilder().item({1, kNaN}).trailer().bytes(),
         S::StructuralError,
         E::StaffOutOfRange,
         0,
         {},
         [](WalkOptions& o) {
             o.staff = {StaffScope::AllItems, 1, 32};
         }},
        {"ExtraParamsAsError",
         MusicFileBuilder().item({1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}).bytes(),
         S::StructuralError,
         E::TooManyParams,
         0,
         {},
         [](WalkOptions& o) { o.extraParamsAreError = true; }},
        {"Par21Kept",
         MusicFileBuilder()
             .item({1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
             .trailer()
             .bytes(),
         S::End, E::None, 1, [](const WalkRun& r) { EXPECT_EQ(r.items[0].par[21], 21); },
         [](WalkOptions& o) { o.paramsKept = 21; }},
        {"NegativePar12KeepsTheText", text16(-1, "Allegro"), S::End, E::None, 1,
         [](const WalkRun& r) { EXPECT_EQ(firstText(r), "Allegro "); },
         [](WalkOptions& o) { o.badPar12IsError = false; }},
        {"TrailerOneWordEarly", note().trailer(5).bytes(static_cast<std::int16_t>(note().words() + 5)), S::End, E::None,
         1, [](const WalkRun& r) { EXPECT_EQ(r.trailer.creator, 5u); },
         [](WalkOptions& o) { o.trailerAtMinus5 = true; }},
        {"BytesPastTheCountAreAnErrorForARewrite",
         note().item({2, 1}).trailer().bytes(static_cast<std::int16_t>(note().words() + 6)),
         S::StructuralError,
         E::BytesPastEnd,
         1,
         {},
         [](WalkOptions& o) { o.bytesPastEndAreError = true; }},
        {"AJunkTailIsAnErrorForARewrite",
         note().trailer().bytes() + "junk",
         S::StructuralError,
         E::BytesPastEnd,
         1,
         {},
         [](WalkOptions& o) { o.bytesPastEndAreError = true; }},
        {"AFileOfItsCountsLengthReadsWholeForARewrite",
         note().trailer().bytes(),
         S::End,
         E::None,
         1,
         {},
         [](WalkOptions& o) { o.bytesPastEndAreError = true; }},
        {"TrailerOneWordEarlyMayKeepItsSixthWord",
         note().trailer(5).bytes(static_cast<std::int16_t>(note().words() + 5)),
         S::End,
         E::None,
         1,
         {},
         [](WalkOptions& o) { o.trailerAtMinus5 = o.bytesPastEndAreError = true; }},
        {"TrailerOneWordEarlyWithMoreBehindIt",
         note().trailer(5).single(0).bytes(static_cast<std::int16_t>(note().words() + 5)),
         S::StructuralError,
         E::BytesPastEnd,
         1,
         {},
         [](WalkOptions& o) { o.trailerAtMinus5 = o.bytesPastEndAreError = true; }},
        {"FilesTmpHasNoCountToEndEarly",
         note().trailer().headerless() + "ju",
         S::End,
         E::None,
         1,
         {},
         [](WalkOptions& o) { o.bytesPastEndAreError = true; },
         true},
        {"WiderCodeRange", withCount(2, {22, 1}), S::End, E::None, 1, {}, [](WalkOptions& o) { o.maxCode = 22; }},
        {"ShortEndWithoutItsFiveWords",
         note().bytes(static_cast<std::int16_t>(note().words() + 5)),
         S::End,
         E::None,
         1,
         {},
         [](WalkOptions& o) { o.shortEndNeedsAllWords = false; }},
        {"ShortEndNeedsItsFiveWords", note().bytes(static_cast<std::int16_t>(note().words() + 5)), S::StructuralError,
         E::Truncated, 1},
        {"TrailerStillNeedsItsWords",
         note().bytes(static_cast<std::int16_t>(note().words() + 6)),
         S::StructuralError,
         E::Truncated,
         1,
         {},
         [](WalkOptions& o) { o.shortEndNeedsAllWords = false; }},
    };
}

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, EndsAsExpected) {
    const WalkCase& c = GetParam();
    // A private copy, so the case's change below ends with this test.
    WalkOptions options = switchboard();
    if (c.options) c.options(options);
    WalkRun run = walkAll(c.bytes, c.headerless, options);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.error, c.error) << describe(run.error);
    // Must be an ASSERT: the check functions index into the items and would read past the list if
    // the count were wrong.
    ASSERT_EQ(run.items.size(), c.items);
    if (c.check) c.check(run);
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(WalkWithoutFile, FirstItemIsAStructuralError) {
    // No bytes and a word count of -1: zero words read is already beyond the count, so the first
    // read reports the starting error.
    MusicWalk walk;
    EXPECT_EQ(walk.wordCount(), -1);
    EXPECT_EQ(walk.readItem(), WalkStatus::StructuralError);
    EXPECT_EQ(walk.error(), WalkError::CannotOpen);
}

TEST(WalkCounter, CountsEveryWordAndThreeOfTheTrailer) {
    MusicWalk walk(MusicFileBuilder().item({1, 1, 10}).textItem({16, 1}, "abcdefg").trailer().bytes(), false,
                   switchboard());
    walk.readItem();
    EXPECT_EQ(walk.wordsRead(), 4);
    walk.readItem();
    // Seven characters take two words, so the count word is 13 + 2 = 15, and the item takes 16
    // words with the count word itself.
    EXPECT_EQ(walk.wordsRead(), 4 + 16);
    EXPECT_EQ(walk.countWord(), 15);
    EXPECT_EQ(walk.readItem(), WalkStatus::End);
    // Of the trailer, words 1, 3 and 4 are read as words and counted. Word 2 is read as four
    // single bytes, which do not move the counter, and words 5 and 6 are not read.
    EXPECT_EQ(walk.wordsRead(), 20 + 3);
    EXPECT_EQ(walk.itemNumber(), 2);
}

// An item that begins within six words of the count (after the end checks) is
// read, numbered and counted as one far from it.
TEST(WalkNearTheCount, AnItemThereIsReadAndNumberedOnce) {
    MusicFileBuilder file = MusicFileBuilder().item({1, 1, 10}).item({1, 2, 20}).item({1, 3, 30}).trailer();
    // Three items of 4 words under a count of 11, so the trailer would be due at word 5. The items
    // at words 0 and 4 are read ahead of the end checks. The third begins at word 8, past both end
    // positions, and goes through those checks first. At 12 words the count is overshot.
    MusicWalk walk(file.bytes(11), false, switchboard());
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(walk.readItem(), WalkStatus::Item) << n;
        EXPECT_EQ(walk.itemNumber(), n);
        EXPECT_EQ(walk.item().par[3], 10.0f * static_cast<float>(n));
        EXPECT_EQ(walk.wordsRead(), 4 * n);
    }
    EXPECT_EQ(walk.readItem(), WalkStatus::StructuralError);
    EXPECT_EQ(walk.error(), WalkError::PastWordCount);
    // The overshoot is found before another item begins, so the number stays at 3.
    EXPECT_EQ(walk.itemNumber(), 3);
}

// The whole number of a single from its bits is the number the single is, for
// every exponent, both signs and mantissas of every width of fraction.
TEST(WholeSingle, IsTheWholeNumberOneTo32767ASingleHolds) {
    std::vector<std::uint32_t> mantissas{0, 1, 0x7FFFFF, 0x400000, 0x7FFFFE, 0x12345};
    for (int bit = 0; bit < 23; ++bit) {
        mantissas.push_back(1u << bit);
        mantissas.push_back((1u << bit) - 1);
        // All bits from `bit` upward: the longest fraction that is still whole once the exponent
        // is large enough. The two patterns before it are a lone bit and all the bits below it.
        mantissas.push_back(0x7FFFFFu & ~((1u << bit) - 1));
    }
    for (std::uint32_t sign : {0u, 1u})
        for (std::uint32_t exponent = 0; exponent < 256; ++exponent)
            for (std::uint32_t m : mantissas) {
                // For 20.0 the exponent field is 131 and the mantissa 0x200000. wholeSingle()
                // shifts the word left by 13, finds no fraction bits, and returns 0xA00000 >> 19 =
                // 20.
                std::uint32_t word = sign << 31 | exponent << 23 | m;
                float v = std::bit_cast<float>(word);
                // The range is tested first, so a NaN, an infinity or a huge value never reaches
                // the cast to int, which would be undefined for it.
                int expected = v >= 1 && v <= 32767 && v == std::trunc(v) ? static_cast<int>(v) : -1;
                ASSERT_EQ(wholeSingle(word), expected) << std::hex << word;
            }
    // Goes beyond 32767 to cover the upper limit: 32768 has the next exponent and must give -1.
    for (int n = 0; n <= 40000; ++n)
        ASSERT_EQ(wholeSingle(std::bit_cast<std::uint32_t>(static_cast<float>(n))), n >= 1 && n <= 32767 ? n : -1);
}

// The state a walk shows after each read, but for the parameters and text it keeps.
std::string walkState(const MusicWalk& w) {
    const TrailerInfo& t = w.trailer();
    // Singles are written as their bits, so two NaN codes with the same bits compare equal. As a
    // string, a mismatch prints both states in full.
    return std::to_string(static_cast<int>(w.status())) + " " + describe(w.error()) + " n" +
           std::to_string(w.itemNumber()) + " w" + std::to_string(w.wordsRead()) + " L" +
           std::to_string(w.countWord()) + " c" + std::to_string(std::bit_cast<std::uint32_t>(w.codeAsRead())) +
           (w.codeHadFraction() ? " f" : "") + (w.paramsDropped() ? " d" : "") + " t" + std::to_string(t.read) +
           std::to_string(t.creator) + "/" + std::to_string(std::bit_cast<std::uint32_t>(t.units));
}

// A walk that only checks gives, after every read of any file cut anywhere, a
// full walk's status, error, counts, code, words and trailer, and of the item its
// Par1 and Par2 alone (bit for bit; nothing else written).
TEST(CheckOnlyWalk, FollowsTheFullWalkWhereverTheFileEnds) {
    // Mixes common items with text items, fractional codes, a NaN staff, dropped parameters and a
    // fractional count word. How far a walk gets depends on its options: the Par12 of -1 stops the
    // first row, while the second accepts it and reads on.
    MusicFileBuilder odd;
    odd.item({1, 1, 10, 5, 20})
        .textItem({16, 2, 10, 5, 0, 0, 0, 0, 0, 0, 0, 5}, "Largo and more")
        .textItem({11, 1.5f, 10}, "MEMBERNAME")
        .textItem({16, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, "bad length")
        .textItem({15, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, "A.EPS")
        .item({13, 40, 1})
        .item({8.5f, 2, 3})
        .item({16.25f, 2, 3, 4})
        .item({1, kNaN, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        .itemWithCount(2.5f, {1, 1, 3})
        .item({1, -3, 7})
        .trailer(4242, 1);
    std::vector<std::string> files{odd.bytes(), testkit::musicFixture("chor005")};
    // NaN and 40000 do not fit the 16-bit count, 1 is below the least count, and 19 is a valid
    // count that promises more words than the file has left.
    for (float bad : {kNaN, 1.0f, 40000.0f, 19.0f})
        files.push_back(MusicFileBuilder().item({1, 1, 2}).itemWithCount(bad, {1, 2, 3}).trailer().bytes());
    files.push_back(MusicFileBuilder().item({1, 1}).textItem({16, 1}, "short", 12.0f).trailer().bytes());
    std::vector<WalkOptions> rows{switchboard(), switchboard(), switchboard(), switchboard()};
    // Codes must match exactly and 15 is numeric, so 16.25 and the EPS item are read as numbers in
    // this row.
    rows[1].text = {.byWholePart = false, .code15IsText = false};
    rows[1].badPar12IsError = false;
    rows[2].staff = {StaffScope::AllItems, 1, 32};
    rows[2].paramsKept = 4;
    rows[2].extraParamsAreError = true;
    rows[3].staff = {StaffScope::NumericItems, 0, 100};
    rows[3].trailerAtMinus5 = true;
    // Par1 is stored floored while codeAsRead() keeps the fraction; both walks must agree on the
    // two values.
    rows[3].floorFractionalCode = true;
    rows[3].bytesPastEndAreError = true;
    for (const std::string& whole : files) {
        // Every byte of the small files; of a real page, its first and last items and a cut every 13 bytes.
        for (std::size_t cut = 0; cut <= whole.size() + 4; ++cut) {
            // 13 leaves a remainder of 1 when divided by 4, so successive cuts in the middle fall
            // at each offset within a word.
            if (whole.size() > 2000 && cut > 600 && cut + 600 < whole.size() && cut % 13 != 0) continue;
            // Cuts beyond the file's own length add one to four zero bytes, which bring the
            // BytesPastEnd check of the last row into play.
            std::string bytes = (whole + std::string(4, '\0')).substr(0, cut);
            for (WalkOptions full : rows) {
                WalkOptions check = full;
                check.checkOnly = true;
                MusicWalk a(bytes, false, full), b(bytes, false, check);
                // A guard against a walk that never ends. An item takes at least three words and a
                // count is at most 32767, so fewer than 11000 reads reach the end of a file.
                for (int read = 0; read < 12000; ++read) {
                    WalkStatus status = a.readItem();
                    ASSERT_EQ(b.readItem(), status);
                    ASSERT_EQ(walkState(b), walkState(a)) << cut << " item " << a.itemNumber();
                    Item expected;
                    expected.par[1] = a.item().par[1];
                    expected.par[2] = a.item().par[2];
                    // Compared as bytes, so a NaN staff matches itself and a stray write to
                    // another parameter is caught.
                    ASSERT_EQ(std::memcmp(&b.item().par, &expected.par, sizeof expected.par), 0) << cut;
                    ASSERT_EQ(b.item().text, "");
                    // Leaves only after the comparisons, so the final state, trailer included, is
                    // compared as well.
                    if (status != WalkStatus::Item) break;
                }
                // Runs of common items, stopped by an item not quiet and by a word
                // limit, then an item by the steps: the full walk's state after as many items.
                MusicWalk c(bytes, false, check), d(bytes, false, full);
                // A NaN staff is not above 0 either, so it stops a run. The item that stops a run
                // has still been read and counts toward it.
                auto quiet = [](int L, float code, float staff) { return L < 6 && code != 13 && staff > 0; };
                for (int step = 0; step < 12000; ++step) {
                    // The limit moves from 1 to 40 words ahead as the steps go on. It is tested
                    // before an item and not within it, so a limit of one word still lets a whole
                    // item through.
                    int run = c.readCommonItems(c.wordsRead() + 1 + step % 40, quiet);
                    // No common item here means a text item, an unusual number, the end or an
                    // error; readItem() must take it or the loop would stand still.
                    WalkStatus status = run > 0 ? WalkStatus::Item : c.readItem();
                    // The full walk catches up one item at a time: `run` reads after a run, one
                    // after a single step.
                    for (int n = 0; n < std::max(run, 1); ++n) ASSERT_EQ(d.readItem(), status);
                    ASSERT_EQ(walkState(c), walkState(d)) << cut << " step " << step;
                    // Compared as bits, since a NaN staff would not equal itself as a float.
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(c.item().par[2]),
                              std::bit_cast<std::uint32_t>(d.item().par[2]));
                    if (status != WalkStatus::Item) break;
                }
                // A run keeps only the last item's Par1 and Par2, so a walk that keeps whole items
                // must refuse it and read nothing.
                EXPECT_EQ(MusicWalk(bytes, false, full).readCommonItems(INT32_MAX, quiet), 0) << "a full walk";
            }
        }
    }
}

}  // namespace
}  // namespace kiv::music
