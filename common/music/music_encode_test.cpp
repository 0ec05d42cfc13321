/*
 * Runs the encoder over small item tables and checks the bytes, counts, refusals and changed rows
 * that come out. Rows made with itemOf pass through the local encode helper, and the result is
 * held against bytes that MusicFileBuilder lays down word by word, or against the items readBack
 * gets from it. The encoder may change the rows it is given, so some tests look at the table again
 * after the call. Expected sizes are sums: an item takes one word more than its count word says,
 * and the trailer adds six words.
 */
#include "common/music/music_encode.h"

#include "common/music/music_file_builder.h"
#include "common/music/variants.h"

#include "tests/testkit/read_back.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace kiv::music {
namespace {

using kiv::testkit::readBack;

// Returned by value, so a test can change its copy without touching the switchboard's row.
EncodeOptions switchboard() { return switchboardMusic().writer.encode; }

// The rows come in by reference because the encoder writes Par12 and Par19 back into them.
// paramsKept limits how far the count word looks for a parameter that is not 0.
EncodeResult encode(std::vector<Item>& rows, TrailerValues trailer = {}, EncodeOptions options = switchboard(),
                    int paramsKept = 20) {
    WalkOptions reading = switchboardMusic().reader.walk;
    reading.paramsKept = paramsKept;
    return encodeMusic(rows, trailer, reading, options);
}

// Count word and five parameters make 6 words, the trailer 6 more: WordCount 12, and 2 + 4 x 12 =
// 50 bytes.
TEST(Encode, OneNoteIsFiftyBytes) {
    std::vector<Item> rows{itemOf({1, 1, 10, 5, 20})};
    EncodeResult r = encode(rows);
    std::string expected = MusicFileBuilder().item({1, 1, 10, 5, 20}).trailer().bytes();
    EXPECT_EQ(r.bytes, expected);
    EXPECT_EQ(r.bytes.size(), 50u);
    EXPECT_EQ(r.bytes.substr(0, 2), std::string("\x0C\x00", 2));
    // The trailer starts at 2 + 4 x 6 = 26. The length 24 must be given, since the literal holds
    // zero bytes at which a plain C string would end.
    EXPECT_EQ(r.bytes.substr(26), std::string("\x20\x20\0\0"
                                              "\0\0\0\0"
                                              "\0\0\x40\x40"
                                              "\0\0\0\0"
                                              "\0\0\xA0\x40"
                                              "\0\x3C\x1C\xC6",
                                              24));
    EXPECT_EQ(r.itemsWritten, 1);
    EXPECT_EQ(r.wordCount, 12);
}

TEST(Encode, CountWordIsTheLastParameterNotZero) {
    std::vector<Item> rows{itemOf({1, 2, 3, 4, 5, 6, 7, 8, 9})};
    // Par10 and up are 0, so the count word is 9; with the count word itself that is 10 words,
    // then the trailer's 6.
    EXPECT_EQ(encode(rows).wordCount, 10 + 6);
}

TEST(Encode, AnItemOfOnlyACodeGetsCountWordTwo) {
    std::vector<Item> rows{itemOf({4})};
    EncodeResult r = encode(rows);
    // The highest parameter not 0 is Par1, but the count word is raised to 2, so a zero Par2 is
    // written too.
    EXPECT_EQ(r.bytes, MusicFileBuilder().item({4, 0}).trailer().bytes());
    EXPECT_EQ(readBack(r.bytes), rows);
}

// countWord is 13 parameters plus the words of the padded text: ABCDE is padded to 8 characters, 2
// words, so 15.
struct TextCase {
    const char* name;
    float code;
    std::string text;
    float countWord;
    std::string written;  // the text bytes in the file
    std::string readBack;
};

class EncodeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(EncodeText, PadsAndCountsAsReadersExpect) {
    const TextCase& c = GetParam();
    std::vector<Item> rows{itemOf({c.code, 1, 10, 5, 1, 1, 0, 0, 0, 0, 0, 3, 0}, c.text)};
    EncodeResult r = encode(rows);
    float written = 0;
    // The first count word follows the two-byte WordCount, an offset not aligned for a float, so
    // its bytes are copied out.
    std::memcpy(&written, r.bytes.data() + 2, 4);
    EXPECT_EQ(written, c.countWord);
    // The text starts after the WordCount, the count word and 13 parameters.
    EXPECT_EQ(r.bytes.substr(2 + 4 * 14, c.written.size()), c.written);
    EXPECT_EQ(r.wordCount, 1 + static_cast<int>(c.countWord) + 6);
    auto back = readBack(r.bytes);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].text, c.readBack);
    if (c.code == 16) {
        // Par12 went in as 3 and was replaced in the caller's table, with 7 for Allegro; the
        // padding does not count.
        EXPECT_EQ(rows[0].par[12], static_cast<float>(c.text.size())) << "Par12 set to the length";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeText,
                         ::testing::Values(TextCase{"TextOfSeven", 16, "Allegro", 15, "Allegro ", "Allegro"},
                                           TextCase{"MemberName", 11, "ABCDE", 15, "ABCDE   ", "ABCDE"},
                                           TextCase{"EpsFileName", 15, "PICTURE.EP", 19, "PICTURE.EP              ",
                                                    "PICTURE.EP              "},
                                           TextCase{"EpsOf24Unpadded", 15, "ABCDEFGHIJKLMNOPQRSTUVWX", 19,
                                                    "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
                                           TextCase{"EmptyTextKeepsOneWord", 16, "", 14, "    ", ""}),
                         [](const auto& info) { return info.param.name; });

TEST(Encode, DeletedItemsLeaveNoTrace) {
    std::vector<Item> rows{itemOf({1, 1, 10}), itemOf({kDeletedCode, 1, 10, 5}), itemOf({2, 1})};
    EncodeResult r = encode(rows);
    EXPECT_EQ(r.bytes, MusicFileBuilder().item({1, 1, 10}).item({2, 1}).trailer().bytes());
    EXPECT_EQ(r.itemsWritten, 2);
}

TEST(Encode, TrailerCarriesCreatorAndUnits) {
    std::vector<Item> rows{itemOf({1, 1})};
    EncodeResult r = encode(rows, {0x0A0B0C, true});
    EXPECT_EQ(r.bytes, MusicFileBuilder().item({1, 1}).trailer(0x0A0B0C, 1.0f).bytes());
    // The creator is the second of six trailer words, so it starts 20 bytes before the end, low
    // byte first.
    EXPECT_EQ(r.bytes.substr(r.bytes.size() - 20, 4), std::string("\x0C\x0B\x0A\x00", 4));
}

TEST(Encode, RefusesWhatTheFormatCannotHold) {
    struct Case {
        float code;
        EncodeRefusal refusal;
    };
    // NaN compares false with both ends of a range, so a check written only as "below 1 or above
    // 18" would let it through.
    for (Case c :
         {Case{0, EncodeRefusal::ZeroCode}, Case{19, EncodeRefusal::InvalidCode}, Case{-1, EncodeRefusal::InvalidCode},
          Case{std::numeric_limits<float>::quiet_NaN(), EncodeRefusal::InvalidCode}}) {
        // The good first row shows that refusedRow counts from 1 and that nothing already encoded
        // is handed out on a refusal.
        std::vector<Item> rows{itemOf({1, 1}), itemOf({c.code, 1})};
        EncodeResult r = encode(rows);
        EXPECT_EQ(r.refusal, c.refusal) << c.code;
        EXPECT_EQ(r.refusedRow, 2);
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST(Encode, HoldsAtMost32767Words) {
    // 1560 items of 21 words and the trailer: 32766 words; one word more is refused.
    std::vector<Item> rows(1560, itemOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(encode(rows).wordCount, 32766);
    // The short note takes 3 words: 32760 + 3 + 6 = 32769, over the limit.
    rows.push_back(itemOf({1, 1}));
    EXPECT_EQ(encode(rows).refusal, EncodeRefusal::TooManyWords);
    // The same limit by way of a text item: 80 characters are 20 words, so the item takes 34 and
    // the total is 32800.
    rows.back() = itemOf({16, 1}, std::string(4 * 20, 'x'));
    EXPECT_EQ(encode(rows).refusal, EncodeRefusal::TooManyWords);
}

// Exactly at the limit: 1559 x 21 = 32739, the text item 1 + 13 + 8 = 22, the trailer 6, together
// 32767. The rows compare equal afterwards because encoding has put 32 into Par12 of the table as
// well, and 32 characters need no padding.
TEST(Encode, MaximumFileReadsBack) {
    std::vector<Item> rows(1559, itemOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    rows.push_back(itemOf({16, 1}, std::string(32, 'x')));
    EncodeResult r = encode(rows);
    EXPECT_EQ(r.wordCount, 32767);
    EXPECT_EQ(r.bytes.substr(0, 2), std::string("\xFF\x7F"));
    EXPECT_EQ(readBack(r.bytes), rows);
}

TEST(Encode, OptionsOfOtherRows) {
    std::vector<Item> rows{itemOf({13, 1}), itemOf({16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, "abc"),
                           itemOf({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21})};
    EncodeOptions options = switchboard();
    options.skipCode13 = true;
    options.setPar12 = false;
    options.headerless = true;
    // With 21 parameters kept, Par21 counts and the last item takes 22 words; the default of 20
    // would not look that far.
    EncodeResult r = encode(rows, {}, options, 21);
    EXPECT_EQ(rows[1].par[12], 9) << "Par12 written as it stands";
    EXPECT_EQ(r.itemsWritten, 2);
    EXPECT_EQ(r.bytes.size() % 4, 0u) << "no WordCount";
    EXPECT_EQ(r.bytes.size(), 4u * (15 + 22 + 6));
}

TEST(Encode, ClearsPar19OfNotesOnly) {
    auto par19 = [](float code) {
        Item item = itemOf({code, 1});
        item.par[19] = -1;
        return item;
    };
    // Only the row whose Par1 is exactly 1 may change: 1.5 is not taken for a note, and a deleted
    // row stays as it is.
    std::vector<Item> rows{par19(1), par19(6), par19(1.5f), par19(kDeletedCode)};
    EncodeOptions options = switchboard();
    options.clearNotePar19 = true;
    EncodeResult r = encode(rows, {}, options);
    EXPECT_EQ(rows[0].par[19], 0);
    EXPECT_EQ(rows[1].par[19], -1);
    EXPECT_EQ(rows[2].par[19], -1);
    EXPECT_EQ(rows[3].par[19], -1);
    std::vector<Item> back = readBack(r.bytes);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], itemOf({1, 1})) << "written with count word 2";
    EXPECT_EQ(back[1].par[19], -1);
}

}  // namespace
}  // namespace kiv::music

namespace kiv::music {
namespace {

TEST(Encode, StaffOrderWritesStaffByStaffAndLeavesTheRestOut) {
    // Rows on staves 2, 1, 3, a deleted one, and rows on staves 33, 0 and 1.5.
    std::vector<Item> rows{itemOf({1, 2, 10, 1}), itemOf({8, 1, 0, 12.5f}), itemOf({1, 3, 5, 2}), itemOf({1, 1, 20, 3}),
                           itemOf({999, 1, 1}),   itemOf({1, 33, 5}),       itemOf({1, 0, 5}),    itemOf({1, 1.5f, 5})};
    EncodeOptions options = switchboard();
    options.staffOrder = {.byStaff = true, .lastStaff = 32, .zeroStaffOffset = true};
    EncodeResult r = encode(rows, {}, options);
    std::vector<Item> written = readBack(r.bytes);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], itemOf({8, 1}));  // the staff's offset is 0 in the file
    EXPECT_EQ(written[1], itemOf({1, 1, 20, 3}));
    EXPECT_EQ(written[2], itemOf({1, 2, 10, 1}));
    EXPECT_EQ(written[3], itemOf({1, 3, 5, 2}));
    EXPECT_EQ(rows[1].par[4], 0);  // and in the table
    EXPECT_EQ(r.offStaffRows, 3);
    // The code 8 item takes only 3 words because its Par4 is zeroed before the count word is
    // worked out; with 12.5 still there it would take 5.
    EXPECT_EQ(r.wordCount, 3 + 5 + 5 + 5 + 6);
}

}  // namespace
}  // namespace kiv::music
