#include "control/companions/split_fields.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

std::string lookup(const std::string& code) {
    if (code == "3101") return "3101 a2 sign";
    return code.size() >= 3 && code[0] == '_' ? code : std::string();
}

struct Case {
    const char* field;
    const char* answer;  // "" is a cancelled box as well
    bool byInstrumentId;
    const char* text;
    std::vector<std::string> messages;
    bool clearVoice = false;
};

TEST(SplitFields, EachAnswerIsCheckedStepByStep) {
    const Case cases[] = {
        {"panSplitInstrumentId", "12.6", true, "12.6", {}},
        {"panSplitInstrumentId", "", true, "1", {"Invalid input (not numeric), assumed 1."}},
        {"panSplitInstrumentId", "10000", true, "1", {"Invalid input (<0, >9999), assumed 1."}},
        {"panSplitPart", "0", true, "1", {"Invalid input (<1, >99), assumed 1."}},
        {"panSplitStavesInSystem", "0", true, "0", {}},
        {"panSplitStavesInSystem",
         "0",
         false,
         "3",
         {"Zero (French scoring) only allowed when extraction by Instrument Id. Assumed 3."}},
        {"panSplitStavesInSystem", "x", false, "3", {"Invalid input (not numeric), assumed 3."}},
        {"panSplitStavesInPart", "2", true, "2", {}, true},
        {"panSplitStavesInPart", "1.0", true, "1", {}},
        {"panSplitSkip", "", true, "0", {}},
        {"panSplitSkip", "-3", true, "-3", {}},
        {"panSplitSkip", "100", true, "0", {"Invalid input (>99), assumed 0."}},
        {"panSplitCount", "", true, "99", {"Invalid input (not numeric), assumed 99."}},
        {"panSplitPrefix", "abc", true, "ABC", {}},
        {"panSplitPrefix", "", true, "A", {"Wrong length, assumed A"}},
        {"panSplitPrefix", "A1", true, "A", {"Invalid character in prefix, assumed A"}},
        {"panSplitSequence", "007", true, "007", {}},
        {"panSplitSequence", "7", true, "01", {"Wrong length, assumed 01"}},
        {"panSplitSequence", "1a", true, "01", {"Non-numeric character, assumed 01"}},
        {"panSplitSuffix", "m1", true, "M1", {}},
        {"panSplitSuffix", "", true, "MUS", {"Wrong length, assumed MUS"}},
        {"panSplitSuffix", "M.S", true, "MUS", {"Invalid character in suffix, assumed MUS"}},
        {"panSplitPassFonts", "12,26", true, "12,26", {}},
        {"panSplitPassFonts", "12;26", true, "", {"Invalid input (only digits and commas allowed), assumed omitted."}},
        {"panSplitNoteSize",
         "0,5",
         true,
         ".70",
         {"Invalid input (comma not allowed, though it may be shown) - use decimal point. Assumed 0.7."}},
        {"panSplitNoteSize", "2", true, "2.00", {}},
        {"panSplitRestSize", "11", true, ".70", {"Invalid input (<0, >10), assumed 0.7."}},
        {"panSplitSlur", "", true, ".80", {"Invalid input (not numeric), assumed 0.8."}},
        {"panSplitA2", "", true, "", {"Invalid input. Assumed omitted."}},
        {"panSplitDiv", "_01div", true, "_01div", {}},
        {"panSplitUnis", "3999", true, "", {"Invalid input. Assumed omitted."}},
    };
    for (const Case& c : cases) {
        FieldAnswer a = checkField(c.field, c.answer, c.byInstrumentId, lookup);
        EXPECT_EQ(a.text, c.text) << c.field << " " << c.answer;
        EXPECT_EQ(a.messages, c.messages) << c.field << " " << c.answer;
        EXPECT_EQ(a.clearVoice, c.clearVoice) << c.field << " " << c.answer;
    }
    EXPECT_EQ(checkField("panSplitA2", "3101", true, lookup).toolTip, "3101 a2 sign");
}

TEST(SplitFields, EveryFieldOpensItsBox) {
    ASSERT_EQ(boxedFields().size(), 18u);
    const FieldBox* box = fieldBox("panSplitSequence");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "KivSplit - Sequence");
    EXPECT_FALSE(box->offered) << "the sequence box offers the field's text";
    EXPECT_EQ(fieldBox("panSplitUnis")->prompt,
              "'Unis' begin indicator (Code9 3xxx symbol number or character string '_ffccc')");
    EXPECT_EQ(fieldBox("lstSplitCueNames"), nullptr);
}

TEST(SplitFields, CueEntries) {
    const std::vector<std::string> list{"12,Oboe"};
    struct Entry {
        const char* answer;
        std::optional<std::string> entry;
        const char* refusal;
    };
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
