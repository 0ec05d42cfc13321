#include "common/music/music_walk.h"

#include "common/music/music_file_builder.h"
#include "common/music/variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kiv::music {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct WalkRun {
    std::vector<Item> items;
    WalkStatus status = WalkStatus::Item;
    WalkError error = WalkError::None;
    TrailerInfo trailer;
    std::int16_t wordCount = 0;
    bool fractional = false;
};

WalkRun walkAll(std::string bytes, bool headerless, const WalkOptions& options) {
    MusicWalk walk(std::move(bytes), headerless, options);
    WalkRun run;
    while ((run.status = walk.readItem()) == WalkStatus::Item) {
        run.items.push_back(walk.item());
        run.fractional = run.fractional || walk.codeHadFraction();
    }
    run.error = walk.error();
    run.trailer = walk.trailer();
    run.wordCount = walk.wordCount();
    EXPECT_EQ(walk.readItem(), run.status) << "the end is kept";
    return run;
}

WalkOptions switchboard() { return switchboardMusic().reader.walk; }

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

MusicFileBuilder note() { return std::move(MusicFileBuilder().item({1, 1, 10, 5, 20})); }

std::string withCount(float countWord, std::initializer_list<float> pars) {
    return MusicFileBuilder().itemWithCount(countWord, pars).trailer().bytes();
}

std::string text16(float par12, std::string_view text, float par1 = 16) {
    return MusicFileBuilder().textItem({par1, 1, 10, 5, 1, 1, 0, 0, 0, 0, 0, par12, 77}, text).trailer().bytes();
}

const std::string& firstText(const WalkRun& r) { return r.items.at(0).text; }

std::vector<WalkCase> cases() {
    using S = WalkStatus;
    using E = WalkError;
    return {
        {"OneNoteAndTrailer", note().trailer(0x030201, 1.0f).bytes(), S::End, E::None, 1,
         [](const WalkRun& r) {
             EXPECT_EQ(r.items[0].par[5], 20);
             EXPECT_TRUE(r.trailer.read);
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
             EXPECT_EQ(firstText(r), "FILE.EPS    ");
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
             return b.substr(0, b.size() - 8);
         }(),
         S::StructuralError, E::Truncated, 1},
        {"CutTextOfALongItem", text16(7, "Allegro").substr(0, 60), S::StructuralError, E::Truncated, 0},
        {"BytesAfterTheTrailerAreIgnored", note().trailer().bytes() + "junk", S::End, E::None, 1},
        {"FilesTmpOf1000BytesIs250Words",
         [] {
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
             EXPECT_EQ(firstText(r), "");
             EXPECT_NE(r.items[0].par[14], 0) << "text words read as numbers";
         },
         [](WalkOptions& o) { o.text.byWholePart = false; }},
        {"FlooredCodeCutsTextToPar12", text16(7, "Allegro", 16.4f), S::End, E::None, 1,
         [](const WalkRun& r) {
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
             o.staff = {StaffScope::NumericItems, 0, 32};
         }},
        {"StaffBoundsOnAllItems",
         MusicFileBuilder().textItem({16, 40}, "x").trailer().bytes(),
         S::StructuralError,
         E::StaffOutOfRange,
         0,
         {},
         [](WalkOptions& o) {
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
    WalkOptions options = switchboard();
    if (c.options) c.options(options);
    WalkRun run = walkAll(c.bytes, c.headerless, options);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.error, c.error) << describe(run.error);
    ASSERT_EQ(run.items.size(), c.items);
    if (c.check) c.check(run);
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(WalkWithoutFile, FirstItemIsAStructuralError) {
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
    EXPECT_EQ(walk.wordsRead(), 4 + 16);
    EXPECT_EQ(walk.countWord(), 15);
    EXPECT_EQ(walk.readItem(), WalkStatus::End);
    EXPECT_EQ(walk.wordsRead(), 20 + 3);
    EXPECT_EQ(walk.itemNumber(), 2);
}

// An item that begins within six words of the count (after the end checks) is
// read, numbered and counted as one far from it.
TEST(WalkNearTheCount, AnItemThereIsReadAndNumberedOnce) {
    MusicFileBuilder file = MusicFileBuilder().item({1, 1, 10}).item({1, 2, 20}).item({1, 3, 30}).trailer();
    MusicWalk walk(file.bytes(11), false, switchboard());
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(walk.readItem(), WalkStatus::Item) << n;
        EXPECT_EQ(walk.itemNumber(), n);
        EXPECT_EQ(walk.item().par[3], 10.0f * static_cast<float>(n));
        EXPECT_EQ(walk.wordsRead(), 4 * n);
    }
    EXPECT_EQ(walk.readItem(), WalkStatus::StructuralError);
    EXPECT_EQ(walk.error(), WalkError::PastWordCount);
    EXPECT_EQ(walk.itemNumber(), 3);
}

}  // namespace
}  // namespace kiv::music
