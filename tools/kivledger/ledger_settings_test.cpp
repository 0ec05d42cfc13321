/*
 * Checks the rules for input boxes and profiles, and the count of font metric files, mostly by
 * tables of cases run through one loop. Profile tests start from designSettings(), so that a field
 * a profile does not touch has a known value.
 */
#include "ledger_settings.h"

#include <gtest/gtest.h>

namespace kivledger {
namespace {

// Both outcomes are checked together: the text that ends up in the box and whether a failure text
// comes with it. In the Percent case the design value is 110, so the expected 100 shows that the
// fallback is used and not the current text.
TEST(LedgerSettings, EachBoxTestsItsAnswer) {
    struct Case {
        Text setting;
        std::optional<std::string> answer;
        std::string text;
        bool failed;
    } cases[] = {
        {MinStaffLine, "12000", "12000", false},
        {MinStaffLine, "1.5", "10000", true},
        {MinStaffLine, "", "10000", true},
        {MinStaffLine, std::nullopt, "10000", false},
        {Percent, "abc", "100", true},
        {PlusMinus, "-25", "-25", false},
        {PlusMinus, "25-", "0", true},
        {PlusMinus, "+25", "0", true},
        {Grace, ".5", ".5", false},
        {Grace, "1E2", "1E2", false},
        {Grace, "", "0.6", true},
        {BeginEndMark, "  ", "@ledger", true},
        {BeginEndMark, " @x ", " @x ", false},
    };
    for (const Case& c : cases) {
        // The design value stands as the box's current text, which is why the Cancel case expects
        // it back.
        Entered e = enter(kTextSettings[c.setting], std::string(kTextSettings[c.setting].design), c.answer);
        EXPECT_EQ(e.text, c.text) << kTextSettings[c.setting].control << " " << c.answer.value_or("(Cancel)");
        EXPECT_EQ(e.failure.has_value(), c.failed);
    }
}

TEST(LedgerSettings, TheProfileKeepsEverySetting) {
    LedgerSettings s = designSettings();
    s.text[Percent] = "120";
    s.relativePercent = true;
    // Cleared by hand, because the fields of a group are tied together in applyProfile and not in
    // the struct.
    s.fixed = false;
    s.audit = 1;
    s.pcsendPath = "C:\\SCORE\\PCSEND.EXE";
    std::vector<std::string> lines = profileLines(s, "v1.0.0.7", "12-19-2026", "14:05:09");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "* KivLedger profile, created 12-19-2026 at 14:05:09");
    // Two heading lines and four text settings come before Percent, which puts it at index 6.
    EXPECT_EQ(lines[6], "Percent=120");
    EXPECT_EQ(lines[12], "RelativePercent=True");
    EXPECT_EQ(lines[19], "GraceRelation=0.6");
    LedgerSettings read = designSettings();
    applyProfile(read, lines);
    // Compares the written lines, since the struct has no equality of its own. The changed values
    // differ from the design, so a key that was not read back would show.
    EXPECT_EQ(profileLines(read, "v1.0.0.7", "12-19-2026", "14:05:09"), lines);

    LedgerSettings odd = designSettings();
    // The first key differs in letter case and is passed over, though 500 would pass the test.
    // Both options of a group can be set to False, which leaves the group without a choice.
    applyProfile(odd, {"minstaffline=500", "MinStaffLine=abc", "All=False", "Between=False", "Trace=x", "Audit=1",
                       "Fixed=maybe"});
    EXPECT_EQ(odd.text[MinStaffLine], "10000") << "a value that fails its test takes the fallback";
    EXPECT_FALSE(odd.all);
    EXPECT_FALSE(odd.between);
    EXPECT_EQ(odd.audit, 1);
    EXPECT_EQ(odd.trace, 0);
    EXPECT_TRUE(odd.fixed);
}

}  // namespace
}  // namespace kivledger

#include "ledger_panel.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"

namespace kivledger {
namespace {

// A gap in the numbers is passed over (FM00 and FM02 count 2), but an invalid file ends the count:
// with FM01 of the wrong size, the valid FM02 behind it is not counted.
TEST(FontMetricFiles, CountsUpToTheFirstInvalidFile) {
    auto metric = [](char second, std::size_t size) { return kiv::testkit::fontMetricFile("", second, size); };
    const std::string valid = metric('\x81', 694);
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        int count;
    } cases[] = {
        {{{"FM00.PSC", valid}, {"FM02.PSC", valid}}, 2},
        {{{"FM00.PSC", valid}, {"FM01.PSC", metric('\x81', 700)}, {"FM02.PSC", valid}}, 1},
        {{{"FM05.PSC", metric('\x80', 694)}}, 0},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that files of one case are not counted in the next.
        kiv::testkit::ProgramFolder folder;
        for (const auto& [name, bytes] : c.files) folder.write("LIB/" + name, bytes);
        EXPECT_EQ(fontMetricFiles("C:\\LIB"), c.count);
    }
    EXPECT_EQ(fontMetricFiles(""), 0);
}

// The first "=" parts key from value, so "C:\A=B" survives whole. A star, a leading blank, another
// letter case or a missing "=" keeps a line from replacing the first path, while a later entry
// with an empty value does replace it.
TEST(LedgerSettings, WhichLinesAreEntries) {
    struct Case {
        std::vector<std::string> lines;
        std::string pcsendPath;
    } cases[] = {
        {{"", "PathToPCsend=C:\\A=B"}, "C:\\A=B"},
        {{"PathToPCsend=C:\\A", "*PathToPCsend=C:\\B", " PathToPCsend=C:\\C", "pathtopcsend=C:\\D", "PathToPCsend"},
         "C:\\A"},
        {{"PathToPCsend=C:\\A", "PathToPCsend="}, ""},
    };
    for (const Case& c : cases) {
        LedgerSettings s = designSettings();
        applyProfile(s, c.lines);
        EXPECT_EQ(s.pcsendPath, c.pcsendPath) << c.lines.back();
    }
}

}  // namespace
}  // namespace kivledger
