/*
 * Checks loads of music files through loadMusFile and loadMusBytes: which items reach the table,
 * which status comes back, which message boxes appear and when the hooks run. Most fixture tests
 * build a file's bytes with MusicFileBuilder, write them to a temporary drive, load them with the
 * switchboard's options or a changed copy, and compare the table, the reader and the recorded
 * boxes. Other tests check the share arithmetic behind the progress value against a plain
 * calculation. The cut-file tests take a bare MusicWalk over the same bytes as their reference, so
 * a load may differ from a walk only where its options say so.
 */
#include "common/music/music_reader.h"

#include "common/music/music_file_builder.h"
#include "common/music/rounding.h"
#include "common/music/variants.h"
#include "platform/program_end.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::music {
namespace {

class Reader : public ::testing::Test {
protected:
    // Writes below the test folder's MUS directory; path() gives the same file as the reader is
    // asked for it, so both must be passed the same name.
    void put(const std::string& name, const std::string& bytes) { folder.write("MUS/" + name, bytes); }
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }

    testkit::ProgramFolder folder;
    // Boxes are recorded here instead of waiting for a user. The list grows over a whole test, so
    // a comparison with all prompts also proves that the earlier loads of that test showed
    // nothing.
    kiv::testkit::RecordedBoxes dialogs;
    MusicReader reader{switchboardMusic().reader};
    // Made with the same limit as the reader's options, so table and reader agree on which item is
    // one too many.
    ItemTable table{switchboardMusic().reader.itemLimit};
};

TEST_F(Reader, LoadsEveryItemAndTheTrailer) {
    put("A.MUS",
        MusicFileBuilder().item({8, 1, 0, 0, 0.75f}).textItem({16, 1, 10, 5}, "Largo").trailer(0x030201).bytes());
    EXPECT_EQ(loadMusFile(reader, path("A.MUS"), table), ReadStatus::End);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.row(2).text, "");  // Par12 0: no characters kept
    // 0x030201 is 3 x 65536 + 2 x 256 + 1 = 197121.
    EXPECT_EQ(reader.creatorNumber(), 197121u);
    EXPECT_EQ(reader.creatorText(), "197121 ");
    EXPECT_EQ(reader.unitsText(), "(Inches)");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Reader, NoMoreIsReadThanAPageCanHold) {
    testkit::writeHugePage(folder.driveC() / "MUS" / "BIG.MUS");
    auto bytes = readMusicBytes("C:\\MUS\\BIG.MUS");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), kWalkedBytes);
    // The length 2 is needed: without it the string would end before its zero byte.
    EXPECT_EQ(bytes->substr(0, 2), std::string("\x10\x00", 2));
    EXPECT_FALSE(readMusicBytes("C:\\MUS\\NONE.MUS"));
}

TEST_F(Reader, AFileThatCannotBeOpenedIsAStructuralError) {
    // Opening alone reports the failure as -1, and a read after it gives a structural error
    // instead of an item. Only one box is expected at the end, although the file is asked for
    // twice: the load shows it.
    EXPECT_EQ(reader.openMUSfile(path("NONE.MUS")), -1);
    EXPECT_EQ(reader.readItem(), ReadStatus::StructuralError);
    EXPECT_EQ(loadMusFile(reader, path("NONE.MUS"), table), ReadStatus::StructuralError);
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
    EXPECT_EQ(dialogs.boxes[0].style, kInformation);
}

TEST_F(Reader, StructuralErrorKeepsTheItemsBeforeIt) {
    MusicFileBuilder b;
    for (int i = 0; i < 4; ++i) b.item({1, 1, static_cast<float>(i)});
    // A Par1 of 0.5 ends the read, unlike the 16.4 of the next test, which is only reported. The
    // four items before it must stay in the table.
    put("A.MUS", b.item({0.5f, 1}).trailer().bytes());
    EXPECT_EQ(loadMusFile(reader, path("A.MUS"), table), ReadStatus::StructuralError);
    EXPECT_EQ(table.count(), 4);
    EXPECT_EQ(reader.status(), ReadStatus::StructuralError) << "the status stays readable";
}

TEST_F(Reader, FractionalCodeIsReportedAndKept) {
    // The fraction is in the second item, so the message must name Item=2. The load still reaches
    // the end, and Par1 is stored as 16.4, not rounded to the integer the message speaks of.
    put("A.MUS", MusicFileBuilder()
                     .item({1, 1})
                     .textItem({16.4f, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "Allegro")
                     .trailer()
                     .bytes());
    EXPECT_EQ(loadMusFile(reader, path("A.MUS"), table), ReadStatus::End);
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"Par1 is not an integer value: 16.4\r\nItem=2\r\nValue assumed to be integer."});
    EXPECT_EQ(dialogs.boxes[0].style, kInformation);
    EXPECT_FLOAT_EQ(table.row(2).par[1], 16.4f);
    EXPECT_EQ(table.row(2).text, "Alleg");
}

TEST_F(Reader, TheItemAfterTheLimitEndsTheProgram) {
    MusicFileBuilder b;
    for (int i = 0; i < 2000; ++i) b.item({1, 1});
    // The trailer goes on a copy, because the builder's calls change the builder itself: b must
    // stay open for the one item more that OVER.MUS needs.
    put("FULL.MUS", MusicFileBuilder(b).trailer().bytes());
    EXPECT_EQ(loadMusFile(reader, path("FULL.MUS"), table), ReadStatus::End);
    EXPECT_EQ(table.count(), 2000);
    put("OVER.MUS", b.item({1, 1}).trailer().bytes());
    // The program's end arrives as an exception in a test. The single prompt checked below also
    // shows that the load of exactly 2000 items gave no message.
    EXPECT_THROW(loadMusFile(reader, path("OVER.MUS"), table), platform::ProgramEnd);
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{"MUS file too big for operation. Hit OK to terminate."});
    EXPECT_EQ(dialogs.boxes[0].style, kCritical);
}

TEST_F(Reader, FilesTmpIsReadWithoutWordCountWhenSpelledExactly) {
    std::string items = MusicFileBuilder().item({1, 1, 10}).item({2, 1}).trailer().headerless();
    put("FILES.TMP", items);
    // The file holds no WordCount, so the number comes from its size: 4 words for the first item
    // (count word and three parameters), 3 for the second and 6 for the trailer make 13.
    EXPECT_EQ(reader.openMUSfile(path("FILES.TMP")), 13);
    EXPECT_EQ(loadMusFile(reader, path("FILES.TMP"), table), ReadStatus::End);
    EXPECT_EQ(table.count(), 2);
    // Spelled otherwise the name is an ordinary music file: its first bytes are a WordCount.
    EXPECT_EQ(loadMusFile(reader, path("files.tmp"), table), ReadStatus::StructuralError);
    MusicReader anyCase([] {
        ReaderOptions o = switchboardMusic().reader;
        o.filesTmp = FilesTmpRule::AnyCase;
        return o;
    }());
    // The same lower-case path loads here, so the structural error above came from the spelling
    // rule and not from a file that was not found.
    EXPECT_EQ(loadMusFile(anyCase, path("files.tmp"), table), ReadStatus::End);
}

TEST_F(Reader, AFilesTmpBeyond32767WordsIsRefused) {
    // At 4 bytes a word this is 32768 words, one more than a 16-bit WordCount can hold.
    put("FILES.TMP", std::string(4 * 32768, '\0'));
    EXPECT_EQ(reader.openMUSfile(path("FILES.TMP")), -1);
    EXPECT_EQ(reader.readItem(), ReadStatus::StructuralError);
    EXPECT_EQ(reader.error(), WalkError::BadWordCount);
}

TEST_F(Reader, AFileWithoutTrailerReadsAsInchesWhateverCameBefore) {
    put("METRIC.MUS", MusicFileBuilder().item({1, 1}).trailer(5, 1.0f).bytes());
    put("BARE.MUS", MusicFileBuilder().item({1, 1}).single(0).single(0).single(0).single(0).single(0).bytes());
    // The metric file must be loaded first and by the same reader: only then could its units or
    // its creator leak into the file without trailer.
    loadMusFile(reader, path("METRIC.MUS"), table);
    EXPECT_EQ(reader.unitsText(), "(Metric)");
    EXPECT_EQ(loadMusFile(reader, path("BARE.MUS"), table), ReadStatus::End);
    EXPECT_EQ(reader.unitsText(), "(Inches)");
    EXPECT_EQ(reader.creatorNumber(), 0u);
    EXPECT_EQ(reader.creatorText(), "");
    EXPECT_FALSE(reader.trailer().metric());
}

TEST_F(Reader, ProgressFollowsTheWordsRead) {
    put("A.MUS", MusicFileBuilder().item({1, 1, 2}).item({1, 1, 2}).trailer().bytes());
    std::vector<int> seen;
    int events = 0;
    // No stop hook is given; an empty one never ends a load. The trailer's 6 words bring no
    // further call, so the last value seen is 57 and not 100.
    loadMusFile(reader, path("A.MUS"), table, {[&](int p) { seen.push_back(p); }, [&] { ++events; }});
    EXPECT_EQ(seen, (std::vector<int>{29, 57}));  // 4 and 8 of 14 words
    EXPECT_EQ(events, 2);
}

TEST_F(Reader, ItemsTheRowDoesNotKeepAreDroppedAndDoNotCount) {
    ReaderOptions o = switchboardMusic().reader;
    o.itemLimit = 2;
    // The rule is a plain function pointer, so the lambda can capture nothing.
    o.keep = [](const Item& item) { return item.code() == 8; };
    MusicReader staves(o);
    ItemTable two(2);
    // Five items against a limit of 2: the two of code 8 fill the table, and the code 6 item after
    // them must not count as the one too many, since it is dropped.
    put("A.MUS", MusicFileBuilder().item({1, 1}).item({8, 1}).item({1, 2}).item({8, 2}).item({6, 1}).trailer().bytes());
    EXPECT_EQ(loadMusFile(staves, path("A.MUS"), two), ReadStatus::End);
    ASSERT_EQ(two.count(), 2);
    EXPECT_EQ(two.row(2).par[2], 2);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Reader, ARowThatGoesOnAfterAFullTableStopsTheLoadThere) {
    ReaderOptions o = switchboardMusic().reader;
    o.itemLimit = 2;
    o.fullTableEndsProgram = false;
    o.tableFull = {"Too big: {path}", kExclamation};
    MusicReader goingOn(o);
    ItemTable two(2);
    put("A.MUS", MusicFileBuilder().item({1, 1}).item({1, 2}).item({1, 3}).trailer().bytes());
    EXPECT_EQ(loadMusFile(goingOn, path("A.MUS"), two), ReadStatus::TableFull);
    EXPECT_EQ(two.count(), 2);
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>{"Too big: C:\\MUS\\A.MUS"});
    // The counterpart: two items fill the table, but the trailer follows instead of a third item,
    // so neither a message nor TableFull is due.
    put("B.MUS", MusicFileBuilder().item({1, 1}).item({1, 2}).trailer().bytes());
    EXPECT_EQ(loadMusFile(goingOn, path("B.MUS"), two), ReadStatus::End) << "a table just full is whole";
}

TEST_F(Reader, AnswerNoToAStructuralQuestionEndsTheProgram) {
    ReaderOptions o = switchboardMusic().reader;
    o.structuralError = {"Structural error in {path}. Item={item}\r\nContinue?", kYesNo + kExclamation};
    MusicReader asking(o);
    // The count word 0.5 is the structural error. One item is stored before it, which gives the
    // Item=1 of the message.
    put("B.MUS", MusicFileBuilder().item({1, 1}).itemWithCount(0.5f, {}).bytes());
    // Answers are queued before the load that asks for them. Yes lets the load return its status,
    // No ends the program.
    dialogs.answers.push_back(platform::Answer::Yes);
    EXPECT_EQ(loadMusFile(asking, path("B.MUS"), table), ReadStatus::StructuralError);
    EXPECT_EQ(dialogs.prompts().back(), "Structural error in C:\\MUS\\B.MUS. Item=1\r\nContinue?");
    dialogs.answers.push_back(platform::Answer::No);
    EXPECT_THROW(loadMusFile(asking, path("B.MUS"), table), platform::ProgramEnd);
}

// The share read is 100 x words / WordCount rounded half to even, within 0 .. 100.
TEST(ShareRead, IsTheRoundedShareOfTheWordCount) {
    EXPECT_EQ(shareRead(0, 0), std::nullopt);
    EXPECT_EQ(shareRead(5, -3), std::nullopt);
    // Counts such as 8 and 200 give exact halves: 1 of 8 words is 12.5 and shows 12, 3 of 8 is
    // 37.5 and shows 38. 32767 is the largest WordCount.
    for (int count : {1, 2, 3, 7, 8, 200, 201, 999, 6001, 32767}) {
        // Going 12 words past the count checks that the share stays at 100: 13 words of 1 would
        // otherwise give 1300.
        for (int words = 0; words <= count + 12; ++words) {
            double share = roundHalfEven(100.0 * words / count);
            ASSERT_EQ(shareRead(words, static_cast<std::int16_t>(count)), static_cast<int>(std::min(share, 100.0)))
                << words << " of " << count;
        }
    }
}

// The first word beyond `words` where the share read differs, for every number
// of words up to the count + 12 of a table of counts.
TEST(ShareRead, ChangesNextAtTheFirstWordWhereTheShareDiffers) {
    EXPECT_EQ(nextShareChange(0, 0), INT32_MAX);
    EXPECT_EQ(nextShareChange(3, -3), INT32_MAX);
    for (int count : {1, 2, 3, 7, 8, 199, 200, 201, 999, 6001, 32767}) {
        auto wc = static_cast<std::int16_t>(count);
        std::int32_t next = 0;
        for (int words = count + 12; words >= 0; --words) {
            // Walking down: `next` is the first word above `words` with another share.
            if (shareRead(words + 1, wc) != shareRead(words, wc)) next = words + 1;
            // At the full count the share is 100 and cannot change again. This also replaces the
            // starting 0 on the first pass. Below the count the value carries on while 100 is
            // still shown: 199 of 200 words is 99.5, which already rounds to 100.
            if (words >= count) next = INT32_MAX;
            ASSERT_EQ(nextShareChange(words, wc), next) << words << " of " << count;
        }
    }
}

// Kept as the words grow, in steps of every size from one word to past the
// end, the share and its next change are shareRead's and nextShareChange's.
TEST(ShareRead, KeptAsTheWordsGrowIsTheShareOfEachNumberOfWords) {
    // Without a share shareRead gives nullopt, but at() gives 0, and no number of words is ever a
    // next change.
    EXPECT_EQ(ShareSteps(0).at(5), 0);
    EXPECT_EQ(ShareSteps(0).nextChange(), INT32_MAX);
    EXPECT_EQ(ShareSteps(-3).nextChange(), INT32_MAX);
    for (int count : {1, 2, 3, 7, 8, 199, 200, 201, 999, 6001, 32767}) {
        auto wc = static_cast<std::int16_t>(count);
        // A long stride makes one call pass several changes. With a count of 8 and a stride of 3,
        // at(3) must go through the changes at 1, 2 and 3 words to reach 38.
        for (int stride : {1, 2, 3, 7, 21, 64, 150, 401, 32768}) {
            ShareSteps steps(wc);
            // Before the first at() the object stands at 0 words, so its next change is already
            // known.
            ASSERT_EQ(steps.nextChange(), nextShareChange(0, wc)) << count;
            for (int words = 0; words <= count + 12; words += stride) {
                ASSERT_EQ(steps.at(words), shareRead(words, wc)) << words << " of " << count << " by " << stride;
                ASSERT_EQ(steps.nextChange(), nextShareChange(words, wc)) << words << " of " << count;
            }
        }
    }
}

// A load writes each item straight into its row: the rows and the reader's last
// item are those of a walk of the same bytes, wherever the file is cut, and
// after a full table.
TEST_F(Reader, RowsAndTheLastItemAreTheWalksWhereverTheFileEnds) {
    std::string whole = MusicFileBuilder()
                            .item({8, 1, 0, 0, 0.75f})
                            .textItem({16, 1, 10, 5, 0, 0, 0, 0, 0, 0, 0, 5}, "Largo and more")
                            .item({1, 2, 3, 4, 5, 6})
                            .trailer()
                            .bytes();
    // Every length from no bytes to the whole file is tried, so the end falls in the header, in a
    // count word, within parameters and text, and in the trailer. One reader and one table serve
    // all cuts, so anything left by the load before would show.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        std::string bytes = whole.substr(0, cut);
        MusicWalk walk(bytes, false, switchboardMusic().reader.walk);
        std::vector<Item> items;
        while (walk.readItem() == WalkStatus::Item) items.push_back(walk.item());
        // The cast works because both enums use the same numbers for item, structural error and
        // end.
        EXPECT_EQ(loadMusBytes(reader, path("A.MUS"), bytes, table), static_cast<ReadStatus>(walk.status()));
        EXPECT_EQ(table.rows(), items) << cut;
        // An item begun but cut short is no row of the table, yet the reader must still give it
        // after the load as the walk does.
        EXPECT_EQ(reader.currentItem(), walk.item()) << cut;
    }
    ReaderOptions o = switchboardMusic().reader;
    o.itemLimit = 2;
    o.fullTableEndsProgram = false;
    MusicReader goingOn(o);
    ItemTable two(2);
    EXPECT_EQ(loadMusBytes(goingOn, path("A.MUS"), whole, two), ReadStatus::TableFull);
    ASSERT_EQ(two.count(), 2);
    // The third item has 6 as its Par6. It was read before the full table was noticed, so it
    // remains the current item though it has no row.
    EXPECT_EQ(goingOn.currentItem().par[6], 6) << "the item that did not fit";
}

// A row with a keep rule reads each item into a spare row that a dropped item
// leaves to the next: the rows kept, their texts, and the reader's last item are
// a walk's, wherever the file is cut.
TEST_F(Reader, KeptRowsAndTheLastItemAreTheWalksWhereverTheFileEnds) {
    std::string whole = MusicFileBuilder()
                            .item({8, 1, 0, 0, 0.75f})
                            .textItem({16, 1, 10, 5, 0, 0, 0, 0, 0, 0, 0, 14}, "Largo and more")
                            .item({1, 2, 3, 4, 5, 6})
                            .textItem({16, 2, 10, 5, 0, 0, 0, 0, 0, 0, 0, 2}, "Lento")
                            .item({14, 2, 9})
                            .trailer()
                            .bytes();
    using Rule = bool (*)(const Item&);
    // The rules drop the text items, keep only them, keep one item in the middle, or drop
    // everything. A numeric item kept after a dropped text item must not inherit its text, and
    // under the last rule the shorter text follows the longer one with no row kept between.
    const Rule rules[] = {[](const Item& i) { return i.code() != 16; }, [](const Item& i) { return i.code() == 16; },
                          [](const Item& i) { return i.code() == 1; }, [](const Item&) { return false; }};
    for (Rule rule : rules) {
        ReaderOptions o = switchboardMusic().reader;
        o.keep = rule;
        MusicReader keeping(o);
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            std::string bytes = whole.substr(0, cut);
            MusicWalk walk(bytes, false, o.walk);
            std::vector<Item> items;
            while (walk.readItem() == WalkStatus::Item)
                if (rule(walk.item())) items.push_back(walk.item());
            EXPECT_EQ(loadMusBytes(keeping, path("A.MUS"), bytes, table), static_cast<ReadStatus>(walk.status()));
            EXPECT_EQ(table.rows(), items) << cut;
            EXPECT_EQ(keeping.currentItem(), walk.item()) << cut;
        }
    }
}

// Progress and window events come when the share read changes, the stop
// question after every item; a stop ends the load there.
TEST_F(Reader, TheHooksFollowTheShareReadAndAStopEndsTheLoad) {
    MusicFileBuilder b;
    for (int i = 0; i < 300; ++i) b.item({1, 1, static_cast<float>(i)});
    // Here the trailer goes on b itself, so b.bytes() below is the same whole file.
    put("A.MUS", b.trailer().bytes());
    std::vector<int> shown;
    int events = 0, asked = 0, stopAt = 0;
    // The hooks hold references, so resetting the counters or stopAt changes the next load. A
    // stopAt of 0 never matches, as asked is at least 1 when compared.
    LoadHooks hooks{[&](int p) { shown.push_back(p); }, [&] { ++events; }, [&] { return ++asked == stopAt; }};
    EXPECT_EQ(loadMusFile(reader, path("A.MUS"), table, hooks), ReadStatus::End);
    EXPECT_EQ(table.count(), 300);
    EXPECT_EQ(asked, 300);
    // 100 is reached before the trailer: the 300th item ends at word 1200, and 1200 of 1206 is
    // 99.502, rounded to 100.
    ASSERT_EQ(shown.size(), 101u);  // 1206 words in items of 4: every share from 0 to 100, each once
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int>(i));
    EXPECT_EQ(events, 101);
    shown.clear();
    events = asked = 0;
    stopAt = 30;
    // The stop comes at the 30th question, after that item was stored, so 30 rows remain and the
    // status is Item.
    EXPECT_EQ(loadMusFile(reader, path("A.MUS"), table, hooks), ReadStatus::Item);
    EXPECT_EQ(table.count(), 30);
    EXPECT_EQ(shown.back(), 10);  // 120 of 1206 words
    // The shares 0 to 10, each once.
    EXPECT_EQ(events, 11);
    // The bytes read already load as the file does.
    stopAt = 0;
    EXPECT_EQ(loadMusBytes(reader, path("A.MUS"), b.bytes(), table, hooks), ReadStatus::End);
    EXPECT_EQ(table.count(), 300);
    EXPECT_EQ(loadMusBytes(reader, path("A.MUS"), std::nullopt, table), ReadStatus::StructuralError);
    EXPECT_EQ(dialogs.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
}

}  // namespace
}  // namespace kiv::music
