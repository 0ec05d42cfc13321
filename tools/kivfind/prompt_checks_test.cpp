/*
 * Runs tables of answers through the prompt checks and compares the resulting field and the exact
 * list of messages. Each case is a plain call without a panel or stored state, so the order of the
 * cases does not matter. The tables cover name masks, the criteria fields, dates and the day and
 * month counts, with values on both sides of many limits.
 */
#include "prompt_checks.h"

#include <gtest/gtest.h>

namespace kivfind {
namespace {

using Messages = std::vector<std::string>;

// Besides plain lists, the cases hold the two fallbacks to "*.*", a trailing comma that yields an
// empty mask, and the note that appears when a comma follows "*.*" but not when it stands alone.
TEST(NamedPrompt, MasksFieldAndMessages) {
    struct Case {
        const char* answer;
        std::vector<std::string> masks;
        const char* field;
        Messages messages;
    } cases[] = {
        {"*.MUS, *.PAG", {"*.MUS", "*.PAG"}, "*.MUS, *.PAG", {}},
        {"*.*,*.MUS", {"*.*", "*.MUS"}, "*.*,*.MUS", {"Note that looking for '*.*' can take VERY long..."}},
        {"*.*", {"*.*"}, "*.*", {}},
        {"my file.mus", {"*.*"}, "*.*", {"Blank in filename not allowed. Assumed '*.*'"}},
        {"", {"*.*"}, "*.*", {"Missing input. Assumed '*.*'"}},
        {"opus???.pag,", {"opus???.pag", ""}, "opus???.pag,", {}},
    };
    for (const Case& c : cases) {
        NamedAnswer r = namedAnswer(c.answer);
        EXPECT_EQ(r.masks, c.masks) << c.answer;
        EXPECT_EQ(r.field, c.field) << c.answer;
        // Whole lists are compared, so a surplus message fails as well as a missing one.
        EXPECT_EQ(r.messages, c.messages) << c.answer;
    }
}

TEST(CriteriaPrompts, FieldsAndRefusals) {
    using Check = Checked (*)(std::string_view);
    // These lambdas fix the decimal symbol. They capture nothing, so they convert to the same
    // function pointer type as the checks that take the answer alone.
    auto number = [](std::string_view a) { return numberAnswer(a, '.'); };
    auto commaNumber = [](std::string_view a) { return numberAnswer(a, ','); };
    auto value = [](std::string_view a) { return parValueAnswer(a, '.'); };
    auto margin = [](std::string_view a) { return marginAnswer(a, '.'); };
    struct Case {
        Check check;
        const char* answer;
        // Empty for each refusal, but also for the empty symbol answer, which is accepted; the
        // message tells the two apart.
        const char* field;
        const char* message;  // empty: none
    } cases[] = {
        {fontAnswer, " 2? ", "2?", ""},
        {fontAnswer, "?3", "?3", ""},
        {fontAnswer, "?\?", "?\?", ""},
        {fontAnswer, "12", "12", ""},
        {fontAnswer, "1", "", "Expecting 2 characters. Input ignored"},
        {fontAnswer, "A1", "", "Invalid font ignored"},
        {number, "1.23456", "1.235", ""},
        {number, " -2 ", "-2.000", ""},
        {number, "abc", "", "Input not numeric"},
        {number, "1e99", "", "Input not numeric"},
        {commaNumber, "1,5", "1,500", ""},
        {symbolAnswer, "9998", "9998", ""},
        {symbolAnswer, "9999", "", "Value out of range"},
        {symbolAnswer, "", "", ""},
        {symbolAnswer, "9a", "", "Value not numeric"},
        {libraryAnswer, "libra", "LIBRA", ""},
        {libraryAnswer, "lib", "", "I said 5 characters..."},
        {par1Answer, "18", "18", ""},
        {par1Answer, "0", "", "Par1 value must be 1 through 18"},
        {par1Answer, "19", "", "Par1 value must be 1 through 18"},
        {par1Answer, "", "", "Par1 value must be 1 through 18"},
        {par1Answer, "2.5", "", "Par1 value must be integer"},
        {par1Answer, "000000000000000001", "000000000000000001", ""},
        {parNumberAnswer, "20", "20", ""},
        {parNumberAnswer, "1", "", "Parameter value must be 2 through 20"},
        {parNumberAnswer, "x", "", "Parameter value must be integer"},
        {value, "-1.5", "-1.5", ""},
        {value, "a", "", "Parameter value must be numeric"},
        {margin, ".001", ".001", ""},
        {margin, "", "", "margin must be numeric"},
    };
    for (const Case& c : cases) {
        Checked r = c.check(c.answer);
        EXPECT_EQ(r.field, c.field) << c.answer;
        // An empty text in the table means an empty list of messages, not a list holding one empty
        // message.
        EXPECT_EQ(r.messages, *c.message ? Messages{c.message} : Messages{}) << c.answer;
    }
    // Line ends and tabs vanish without a blank in their place, so the words run together.
    EXPECT_EQ(pastedText("one\r\ntwo\tthree\n"), "onetwothree");
}

TEST(DatePrompts, FormRangeCalendarAndDefaults) {
    // In the three settings the entry order and the system order vary separately, which shows
    // which of them picks the reading of the answer and which the default.
    DateEntry dayFirst{".", true, true};
    DateEntry monthFirst{".", false, true};
    DateEntry monthFirstSystem{"/", false, false};
    struct Case {
        const DateEntry* entry;
        // Matters once an answer has the right form but names no real date: 31.02.1999 becomes
        // 01.01.1900 as a lower bound, while 29.02.1999 becomes 31.12.9999 as an upper one.
        bool lower;
        const char* answer;
        // A malformed answer empties the field; a well-formed but impossible date puts the default
        // there.
        const char* field;
        Messages messages;
    } cases[] = {
        {&dayFirst, true, "15.03.1999", "15.03.1999", {}},
        {&dayFirst, true, "", "", {"Invalid date format (length error or non-numeric characters)"}},
        {&dayFirst, true, "1.5.1999", "", {"Invalid date format (length error or non-numeric characters)"}},
        {&dayFirst, true, "01/05/1999", "", {"Invalid date format (length error or non-numeric characters)"}},
        {&dayFirst, true, "31.02.1999", "01.01.1900", {"Date format error"}},
        {&dayFirst, false, "15.13.1999", "31.12.9999", {"Date or Month error"}},
        {&dayFirst, false, "29.02.2000", "29.02.2000", {}},
        {&dayFirst, false, "29.02.1999", "31.12.9999", {"Date format error"}},
        {&monthFirst, false, "12.31.1999", "12.31.1999", {}},
        {&monthFirst, false, "31.12.1999", "31.12.9999", {"Date or Month error"}},  // the system's order decides
        {&monthFirstSystem, false, "13/01/1999", "12/31/9999", {"Date or Month error"}},
    };
    for (const Case& c : cases) {
        Checked r = dateAnswer(c.answer, c.lower, *c.entry);
        EXPECT_EQ(r.field, c.field) << c.answer;
        EXPECT_EQ(r.messages, c.messages) << c.answer;
    }
    EXPECT_EQ(swappedDayMonth("12.31.1999", "."), "31.12.1999");
    // Equal day and month come back unchanged.
    EXPECT_EQ(swappedDayMonth("01.01.1900", "."), "01.01.1900");
    // With no characters to pick, the two separators are what remains.
    EXPECT_EQ(swappedDayMonth("", "."), "..");
}

TEST(CountPrompts, DaysAndMonths) {
    struct Case {
        // The upper limit goes in with each case: 30 for days and 12 for months, each tried at the
        // limit and one above it.
        int most;
        const char* answer;
        // A refused answer becomes "1", while "2.5" stays as it is, since a fraction within the
        // limits is accepted.
        const char* field;
        Messages messages;
    } cases[] = {
        {30, "30", "30", {}},
        {30, "2.5", "2.5", {}},
        {30, "31", "1", {"Value beyond limits"}},
        {30, "0", "1", {"Value beyond limits"}},
        {30, "abc", "1", {"Value not numeric"}},
        {30, "", "1", {"Value not numeric"}},
        {12, "12", "12", {}},
        {12, "13", "1", {"Value beyond limits"}},
    };
    for (const Case& c : cases) {
        Checked r = countAnswer(c.answer, c.most, '.');
        EXPECT_EQ(r.field, c.field) << c.answer;
        EXPECT_EQ(r.messages, c.messages) << c.answer;
    }
}

}  // namespace
}  // namespace kivfind
