// The structural check of the validation panel on crafted files: each
// structural error with its message and recovery offer, the two sound ends,
// a file shorter than its word count, the questions and their answers, and
// the header and date helpers.
#include "control/maintenance/validation_check.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace kiv::maintenance {
namespace {

using music::MusicFileBuilder;

constexpr const char* kPath = "C:\\MUS\\A.MUS";

// What one run of inputValidate showed and returned. Boxes, questions and recovery offers share
// one list, so comparing it checks their order as well as their text.
struct Checked {
    std::vector<std::string> events;  // "i:" information, "q:" question, "r:" recovery offer
    std::vector<int> shown;           // the file bar's values
    CheckResult result;
};

// Runs the check with scripted callbacks in place of windows. Answers are used up from the front,
// and once the queue is empty each further question gets Yes, so a test that passes none lets the
// walk go on. The callbacks refer to run, polls and answers, and ui ends with this call, so none
// of them outlives what it refers to.
Checked check(const std::optional<std::string>& bytes, std::deque<bool> answers = {}, int cancelAfter = -1,
              int staffRange = 32) {
    Checked run;
    // Raised before it is compared, so cancelAfter 1 cancels at the first poll and the default -1
    // is never met.
    int polls = 0;
    CheckUi ui{
        .inform = [&](const std::string& t) { run.events.push_back("i:" + t); },
        .ask =
            [&](const std::string& t) {
                run.events.push_back("q:" + t);
                bool yes = answers.empty() || answers.front();
                if (!answers.empty()) answers.pop_front();
                return yes;
            },
        .recover =
            [&](const RecoveryOffer& o) {
                // Written as items, words read and word count: an offer after both items of
                // twoItems in a file of 21 words reads "r:2 13/21".
                run.events.push_back("r:" + std::to_string(o.items) + " " + std::to_string(o.wordsRead) + "/" +
                                     std::to_string(o.wordCount));
            },
        .progress = [&](int p) { run.shown.push_back(p); },
        .cancelled = [&] { return ++polls == cancelAfter; },
    };
    run.result = inputValidate(kPath, bytes, staffRange, ui);
    return run;
}

// The tail that messages about a failing item share. Items are numbered from 1, so the first one
// added after twoItems is 3.
std::string at(int item) { return std::string("\r\nItem number: ") + std::to_string(item) + "\r\nFile: " + kPath; }
// Ends without a blank; the cases of a missing file and of a negative word count expect one after
// it and add it themselves.
const std::string kNotMus = std::string("i:File ") + kPath + " may not be a MUS file.";

// A good beginning of 13 words: a count word with 6 values, then a count word with 5. Cases that
// fail in a third item therefore expect an offer of 2 items and 13 words.
MusicFileBuilder twoItems() { return MusicFileBuilder().item({8, 1, 0, 0, 0, 5}).item({1, 1, 10, 5, 20}); }

TEST(ValidationCheck, Verdicts) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::vector<std::string> events;
        int items;
        bool sound;
        std::string creator;
    };
    MusicFileBuilder sound = twoItems().trailer(4711);
    MusicFileBuilder shortEnd = twoItems();
    // One word fewer than trailer() writes. The walk still counts as having reached the end, but
    // there is no creator number to report and creatorText stays empty.
    shortEnd.word(0x2020).word(1).single(3).single(0).single(5);  // five trailer words
    // The number after the slash is the header's word count, which bytes() takes as an argument
    // when a case needs a false one. Otherwise it is the true sum: for item code 19, the 13 words,
    // the item's 3 and the trailer's 6 make 22. With 13 given for the sound file, item 1 takes 7
    // words and leaves 6, the length of a trailer; the expected message names item 1 and byte 54,
    // which is the 2-byte count and 13 x 4.
    const std::vector<Case> cases{
        {"sound file", sound.bytes(), {}, 2, true, "4711 "},
        {"trailer only", MusicFileBuilder().trailer(9).bytes(), {}, 0, true, "9 "},
        {"ends at WC - 5", shortEnd.bytes(), {}, 2, true, ""},
        {"cannot be opened", std::nullopt, {kNotMus + " ", "i:Wordcount found to be:-1", "r:0 0/-1"}, 0, false, ""},
        {"negative word count",
         sound.bytes(-3),
         {kNotMus + " ", "i:Wordcount found to be:-3", "r:0 0/-3"},
         0,
         false,
         ""},
        {"count word 1 first",
         MusicFileBuilder().itemWithCount(1, {8}).trailer().bytes(),
         {"i:MUS file structure error. Invalid number of parameters (1) in item." + at(1), kNotMus, "r:0 0/8"},
         1,
         false,
         ""},
        {"count word overflow",
         twoItems().itemWithCount(70000, {1}).trailer().bytes(),
         {"i:MUS file structure error. Conversion error2." + at(3), "r:2 13/21"},
         3,
         false,
         ""},
        {"item code 19",
         twoItems().item({19, 1}).trailer().bytes(),
         {"i:MUS file structure error. Invalid item type: 19" + at(3), "r:2 13/22"},
         3,
         false,
         ""},
        {"text item of 13 words",
         twoItems().itemWithCount(13, {16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).trailer().bytes(),
         {"i:MUS file structure error. Text length error (13)." + at(3), "r:2 13/33"},
         3,
         false,
         ""},
        {"past the word count",
         twoItems().item({1, 1, 2, 3, 4}).trailer().bytes(17),
         {"i:Attempt to read beyond end of file." + at(3), "r:2 13/17"},
         3,
         false,
         ""},
        {"going on past its word count",
         sound.bytes(13),
         {"i:MUS file structure error. The file goes on beyond the end its word count names: the count ends after "
          "item 1, at byte 54.\r\nFile: " +
              std::string(kPath),
          "r:1 13/13"},
         1,
         false,
         ""},
        {"shorter than its word count",
         twoItems().bytes(30),
         {"i:Attempt to read beyond end of file." + at(3), "r:2 13/30"},
         3,
         false,
         ""},
    };
    for (const Case& c : cases) {
        Checked r = check(c.bytes);
        EXPECT_EQ(r.events, c.events) << c.what;
        // The failing item is counted here but not in the offer, so an error in item 3 gives 3
        // here and 2 in the event.
        EXPECT_EQ(r.result.items, c.items) << c.what;
        EXPECT_EQ(r.result.sound, c.sound) << c.what;
        EXPECT_EQ(r.result.creatorText, c.creator) << c.what;
    }
}

TEST(ValidationCheck, CodeFifteenIsReadAsNumbersAndLongItemsAreNotedOnly) {
    MusicFileBuilder b;
    // The check's walk takes only codes 11 and 16 as text, so these 16 values pass as plain
    // numbers and bring no text length error.
    b.itemWithCount(16, {15, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A code and 22 parameters, 23 values in all. The two notes about it are information boxes
    // without a question or an offer, and the walk goes on to the trailer.
    b.item({1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    Checked r = check(b.trailer(1).bytes());
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            std::string("i:MUS file structure error. Invalid number of parms: 23\r\nItem number: 1"
                                        "\r\nPar1=1\r\nFile: ") +
                                kPath,
                            "i:Too many parameters in an item. SCORE sometimes does not reject this."}));
    EXPECT_TRUE(r.result.sound);
    EXPECT_EQ(r.result.items, 2);
}

// The file bar shows words read x 100 / word count rounded, a half to the even
// neighbour. Items of 3 words and the trailer's 6.
TEST(ValidationCheck, TheFileBarRoundsTheShareRead) {
    struct Case {
        int items;
        std::vector<int> shown;
    };
    // The first 0 stands before any item and the last one clears the bar, so the trailer's words
    // are never shown: six items stop at 18 of 24 words, which is 75.
    for (const Case& c : std::vector<Case>{
             {6, {0, 12, 25, 38, 50, 62, 75, 0}},  // of 24 words: 3 is 12.5, 9 is 37.5, 15 is 62.5
             {4, {0, 17, 33, 50, 67, 0}},          // of 18 words: 3 is 16.7, 12 is 66.7
         }) {
        MusicFileBuilder b;
        for (int k = 0; k < c.items; ++k) b.item({14, 1});
        Checked r = check(b.trailer().bytes());
        EXPECT_TRUE(r.result.sound) << c.items;
        EXPECT_EQ(r.shown, c.shown) << c.items;
    }
}

// A staff is asked about as a non-integer exactly when it is not its own floor.
TEST(ValidationCheck, AStaffIsNonIntegerWhenItIsNotItsOwnFloor) {
    const float inf = std::numeric_limits<float>::infinity();
    // 8388607.5 is the largest float with a fraction; from 8388608 on every finite float is whole.
    // 3e9 and the infinities do not fit a 32-bit integer, so a comparison by way of one would go
    // wrong here. NaN is unequal even to itself, so the question is expected for it.
    for (float staff : {2.0f, 2.5f, -2.5f, -3.0f, 0.25f, 8388607.5f, 8388608.0f, 3e9f, -3e9f, inf, -inf,
                        std::numeric_limits<float>::quiet_NaN()}) {
        Checked r = check(twoItems().item({1, staff}).trailer().bytes(), std::deque<bool>(4, true));
        // Staves outside 1 to 32 can raise the range question as well, so the events are searched
        // for this one question instead of being compared whole.
        bool asked = std::any_of(r.events.begin(), r.events.end(),
                                 [](const std::string& e) { return e.find("non-integer staff") != std::string::npos; });
        EXPECT_EQ(asked, staff != std::floor(staff)) << staff;
    }
}

// A whole staff from 1 to the range is never asked about, however large the
// range; any other staff is, once, and the items after it are checked as well.
TEST(ValidationCheck, AWholeStaffWithinTheRangeGoesWithoutAQuestion) {
    struct Case {
        int range;
        float staff;
        const char* question;  // none: nullptr
    };
    const char* range = "Found a staff number less <1 or >";
    const char* fraction = "Found a non-integer staff";
    // The staves around 32767 cross the limit of a 16-bit integer, and 16777216 is 2^24, up to
    // which a float holds every whole number. 32767.5 lies within its range of 40000, so only the
    // question about the fraction may come.
    for (const Case& c : std::vector<Case>{{32, 1, nullptr},
                                           {32, 32, nullptr},
                                           {32, 33, range},
                                           {32, 0, range},
                                           {40000, 32767, nullptr},
                                           {40000, 32768, nullptr},
                                           {40000, 33000, nullptr},
                                           {40000, 40000, nullptr},
                                           {40000, 40001, range},
                                           {40000, 32767.5f, fraction},
                                           {2000000000, 16777216, nullptr},
                                           {1, 1, nullptr},
                                           {1, 2, range}}) {
        // The plain item after the tested one brings the total to 4, which shows that the walk
        // went on after the Yes.
        Checked r = check(twoItems().item({1, c.staff}).item({1, 1}).trailer().bytes(), {}, -1, c.range);
        // An assertion that ends the test, because events[0] is read below and must exist.
        ASSERT_EQ(r.events.size(), c.question ? 1u : 0u) << c.range << " " << c.staff;
        if (c.question) {
            EXPECT_EQ(r.events[0].rfind(std::string("q:") + c.question, 0), 0u) << r.events[0];
        }
        EXPECT_EQ(r.result.items, 4) << c.range << " " << c.staff;
        EXPECT_TRUE(r.result.sound) << c.range << " " << c.staff;
    }
}

TEST(ValidationCheck, QuestionsTheLastAnswerCounts) {
    // Item 3 has code 13 and staff 0, item 4 has code 1.5 and staff 2.5, so each of them raises
    // two questions.
    const std::string file = twoItems().item({13, 0, 5}).item({1.5f, 2.5f}).trailer().bytes();
    auto q = [](const std::string& found, int item) {
        return "q:" + found + " in file " + kPath + "\r\nItem = " + std::to_string(item) + "\r\n\r\nContinue?";
    };
    // No then Yes on the code-13 item on staff 0 goes on; the fractional item asks twice more.
    Checked r = check(file, {false, true, true, true});
    EXPECT_EQ(r.events,
              (std::vector<std::string>{q("Found an item code 13", 3), q("Found a staff number less <1 or >32", 3),
                                        q("Found a non-integer item code (1.5) number", 4),
                                        q("Found a non-integer staff (2.5) number", 4)}));
    EXPECT_TRUE(r.result.sound);
    // No as the last answer discontinues the file.
    r = check(file, {true, false});
    EXPECT_TRUE(r.result.discontinued);
    EXPECT_EQ(r.result.items, 3);
    // Both questions of item 3 were asked before the No took effect, and item 4 was never begun.
    EXPECT_EQ(r.events.size(), 2u);
}

TEST(ValidationCheck, CancelStopsAfterTheCurrentItem) {
    // The first poll already answers true, when one of the two items has been begun. A cancelled
    // check is not sound, yet it shows no message and offers no recovery.
    Checked r = check(twoItems().trailer().bytes(), {}, 1);
    EXPECT_EQ(r.result.items, 1);
    EXPECT_FALSE(r.result.sound);
    EXPECT_TRUE(r.events.empty());
}

TEST(ValidationCheck, FinaleHeader) {
    // The 18 characters and 14 blanks put the program's name at byte 32.
    std::string header = "ENIGMA BINARY FILE" + std::string(14, ' ') + "Finale(R) 2003";
    header.resize(96, '\0');
    EXPECT_EQ(IsFinale(header), "Finale");
    // These 40 bytes still hold the name, but they are too few to be accepted as a header.
    EXPECT_EQ(IsFinale(header.substr(0, 40)), "");
    // Byte 33 is the second letter of the name.
    header[33] = 'x';
    EXPECT_EQ(IsFinale(header), "");
}

TEST(ValidationCheck, EditDateTimePadsOneDigitFields) {
    struct Case {
        const char* system;
        const char* date;
        const char* time;
        const char* expected;
    };
    // A one-digit month or hour gets a blank in front, a one-digit minute a zero: 9:5:02 becomes "
    // 9:05:02". A time with seconds but no AM or PM ends in three blanks, the width of " PM".
    // Blanks around the system text are dropped, and 21.05 stays as it is because it lacks the
    // time separator ":".
    for (const Case& c : std::vector<Case>{
             {"12/25/2005 10:15:00 AM", "/", ":", "12/25/2005 10:15:00 AM"},
             {"3/7/2005 9:05:02 PM", "/", ":", " 3/07/2005  9:05:02 PM"},
             {"12/5/2005 9:5:02", "/", ":", "12/5/2005  9:05:02   "},
             {"  12-25-2005  ", "-", ":", "12-25-2005"},
             {"3.7.2005 21.05", ".", ":", " 3.07.2005 21.05"},
         })
        EXPECT_EQ(EditDateTime(c.system, c.date, c.time), c.expected) << c.system;
}

}  // namespace
}  // namespace kiv::maintenance
