/*
 * Runs the field checks, the table of boxes and the cue-name check on fixed answers and compares
 * the exact texts and messages. A small lookup function supplies the code-table lines that the
 * begin indicators need. Field answers and cue entries are listed as rows and run through one loop
 * each, so a new case is a new row. The expectations in the loops print the answer they concern,
 * because the failing line alone would not tell which row it was.
 */
#include "control/companions/split_fields.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

// 3101 has a line, a string of three or more characters starting with _ is its own line, and
// anything else, such as 3999 or an empty answer, finds none and is refused.
std::string lookup(const std::string& code) {
    if (code == "3101") return "3101 a2 sign";
    return code.size() >= 3 && code[0] == '_' ? code : std::string();
}

struct Case {
    const char* field;
    const char* answer;  // "" is a cancelled box as well
    // Changes the result only for a zero in panSplitStavesInSystem; the rows of the other fields
    // set it to true.
    bool byInstrumentId;
    const char* text;
    // Compared as a whole, so an extra or missing message fails the row as much as a wrong one.
    std::vector<std::string> messages;
    // Rows that leave it out expect voice separation to be kept, and the loop checks that too.
    bool clearVoice = false;
};

// A row's text is the value after the whole chain of steps: 10000 for panSplitInstrumentId is out
// of range, becomes 1 and yields one message. 12.6 stays as it is, which shows that a number field
// does not round.
TEST(SplitFields, EachAnswerIsCheckedStepByStep) {
    // panSplitStavesInSystem with 0 comes twice, as byInstrumentId alone decides between 0 and the
    // assumed 3. An empty panSplitSkip expects its assumed value but no message, unlike an empty
    // panSplitCount.
    const Case cases[] = {
        {.field = "panSplitInstrumentId", .answer = "12.6", .byInstrumentId = true, .text = "12.6", .messages = {}},
        {.field = "panSplitInstrumentId",
         .answer = "",
         .byInstrumentId = true,
         .text = "1",
         .messages = {"Invalid input (not numeric), assumed 1."}},
        {.field = "panSplitInstrumentId",
         .answer = "10000",
         .byInstrumentId = true,
         .text = "1",
         .messages = {"Invalid input (<0, >9999), assumed 1."}},
        {.field = "panSplitPart",
         .answer = "0",
         .byInstrumentId = true,
         .text = "1",
         .messages = {"Invalid input (<1, >99), assumed 1."}},
        {.field = "panSplitStavesInSystem", .answer = "0", .byInstrumentId = true, .text = "0", .messages = {}},
        {.field = "panSplitStavesInSystem",
         .answer = "0",
         .byInstrumentId = false,
         .text = "3",
         .messages = {"Zero (French scoring) only allowed when extraction by Instrument Id. Assumed 3."}},
        {.field = "panSplitStavesInSystem",
         .answer = "x",
         .byInstrumentId = false,
         .text = "3",
         .messages = {"Invalid input (not numeric), assumed 3."}},
        {.field = "panSplitStavesInPart",
         .answer = "2",
         .byInstrumentId = true,
         .text = "2",
         .messages = {},
         .clearVoice = true},
        {.field = "panSplitStavesInPart", .answer = "1.0", .byInstrumentId = true, .text = "1", .messages = {}},
        {.field = "panSplitSkip", .answer = "", .byInstrumentId = true, .text = "0", .messages = {}},
        {.field = "panSplitSkip", .answer = "-3", .byInstrumentId = true, .text = "-3", .messages = {}},
        {.field = "panSplitSkip",
         .answer = "100",
         .byInstrumentId = true,
         .text = "0",
         .messages = {"Invalid input (>99), assumed 0."}},
        {.field = "panSplitCount",
         .answer = "",
         .byInstrumentId = true,
         .text = "99",
         .messages = {"Invalid input (not numeric), assumed 99."}},
        {.field = "panSplitPrefix", .answer = "abc", .byInstrumentId = true, .text = "ABC", .messages = {}},
        {.field = "panSplitPrefix",
         .answer = "",
         .byInstrumentId = true,
         .text = "A",
         .messages = {"Wrong length, assumed A"}},
        {.field = "panSplitPrefix",
         .answer = "A1",
         .byInstrumentId = true,
         .text = "A",
         .messages = {"Invalid character in prefix, assumed A"}},
        {.field = "panSplitSequence", .answer = "007", .byInstrumentId = true, .text = "007", .messages = {}},
        {.field = "panSplitSequence",
         .answer = "7",
         .byInstrumentId = true,
         .text = "01",
         .messages = {"Wrong length, assumed 01"}},
        {.field = "panSplitSequence",
         .answer = "1a",
         .byInstrumentId = true,
         .text = "01",
         .messages = {"Non-numeric character, assumed 01"}},
        {.field = "panSplitSuffix", .answer = "m1", .byInstrumentId = true, .text = "M1", .messages = {}},
        {.field = "panSplitSuffix",
         .answer = "",
         .byInstrumentId = true,
         .text = "MUS",
         .messages = {"Wrong length, assumed MUS"}},
        {.field = "panSplitSuffix",
         .answer = "M.S",
         .byInstrumentId = true,
         .text = "MUS",
         .messages = {"Invalid character in suffix, assumed MUS"}},
        {.field = "panSplitPassFonts", .answer = "12,26", .byInstrumentId = true, .text = "12,26", .messages = {}},
        {.field = "panSplitPassFonts",
         .answer = "12;26",
         .byInstrumentId = true,
         .text = "",
         .messages = {"Invalid input (only digits and commas allowed), assumed omitted."}},
        {.field = "panSplitNoteSize",
         .answer = "0,5",
         .byInstrumentId = true,
         .text = ".70",
         .messages = {"Invalid input (comma not allowed, though it may be shown) - use decimal point. Assumed 0.7."}},
        {.field = "panSplitNoteSize", .answer = "2", .byInstrumentId = true, .text = "2.00", .messages = {}},
        {.field = "panSplitRestSize",
         .answer = "11",
         .byInstrumentId = true,
         .text = ".70",
         .messages = {"Invalid input (<0, >10), assumed 0.7."}},
        {.field = "panSplitSlur",
         .answer = "",
         .byInstrumentId = true,
         .text = ".80",
         .messages = {"Invalid input (not numeric), assumed 0.8."}},
        {.field = "panSplitA2",
         .answer = "",
         .byInstrumentId = true,
         .text = "",
         .messages = {"Invalid input. Assumed omitted."}},
        {.field = "panSplitDiv", .answer = "_01div", .byInstrumentId = true, .text = "_01div", .messages = {}},
        {.field = "panSplitUnis",
         .answer = "3999",
         .byInstrumentId = true,
         .text = "",
         .messages = {"Invalid input. Assumed omitted."}}};
    // EXPECT lets the loop go on after a failure, so one run reports all the rows that fail.
    for (const Case& c : cases) {
        FieldAnswer a = checkField(c.field, c.answer, c.byInstrumentId, lookup);
        EXPECT_EQ(a.text, c.text) << c.field << " " << c.answer;
        EXPECT_EQ(a.messages, c.messages) << c.field << " " << c.answer;
        EXPECT_EQ(a.clearVoice, c.clearVoice) << c.field << " " << c.answer;
    }
    // The loop does not compare the tool tip, so the line found by the lookup is checked here.
    EXPECT_EQ(checkField("panSplitA2", "3101", true, lookup).toolTip, "3101 a2 sign");
}

TEST(SplitFields, EveryFieldOpensItsBox) {
    // The table's row count: a field added to it or taken from it has to change this number.
    ASSERT_EQ(boxedFields().size(), 18u);
    const FieldBox* box = fieldBox("panSplitSequence");
    // Ends the test on a null pointer before the lines below dereference it.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "KivSplit - Sequence");
    EXPECT_FALSE(box->offered) << "the sequence box offers the field's text";
    EXPECT_EQ(fieldBox("panSplitUnis")->prompt,
              "'Unis' begin indicator (Code9 3xxx symbol number or character string '_ffccc')");
    // The cue-name list has no row in the table of boxes; its entries go through checkCueEntry.
    EXPECT_EQ(fieldBox("lstSplitCueNames"), nullptr);
}

TEST(SplitFields, CueEntries) {
    // Number 12 is taken, so 12,Flute is refused though the name differs. The calls do not add to
    // the list, so the rows do not affect one another.
    const std::vector<std::string> list{"12,Oboe"};
    struct Entry {
        const char* answer;
        // Set only for an accepted entry, whose refusal is then an empty string.
        std::optional<std::string> entry;
        const char* refusal;
    };
    // After the two accepted rows, the refusals follow the order of the checks: comma, missing
    // number, non-digit, bounds, duplicate, name. 0,Horn counts as missing because leading zeros
    // are stripped first, and the entry 5, shows that the name may be empty.
    const Entry entries[] = {
        {"007,Horn%in%F", "7,Horn%in%F", ""},
        {"5,", "5,", ""},
        {"Horn", std::nullopt, "Comma missing, cannot accept this entry."},
        {"0,Horn", std::nullopt, "Numeric part missing, cannot accept this entry."},
        {"1x,Horn", std::nullopt, "Numeric part has non-digit, cannot accept this entry."},
        {"99999,Horn", std::nullopt, "Numeric part out of bounds, cannot accept this entry."},
        {"12,Flute", std::nullopt, "Instrument number already assigned. Cannot accept this entry"},
        {"3,Alto Sax", std::nullopt,
         "Instrument name not accepted because it contains an invalid character. Use % for space."},
        {"3,A=B", std::nullopt,
         "Instrument name not accepted because it contains an invalid character. Use % for space."},
    };
    for (const Entry& e : entries) {
        CueEntry c = checkCueEntry(e.answer, list);
        EXPECT_EQ(c.entry, e.entry) << e.answer;
        EXPECT_EQ(c.refusal, e.refusal) << e.answer;
    }
}

}  // namespace
}  // namespace kiv::companions
