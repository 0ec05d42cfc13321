/*
 * Checks the text side of the program without files or a window: number fields, character codes,
 * the user profile, and the two reports built from hand-made analysis data. The report tests
 * compare many lines by index, so a changed heading, column width or trailer shows up here. The
 * analysis test starts from table entries, while the extraction test fills in lyric lines
 * directly, which are what printLyrics would leave behind.
 */
#include "analysis_report.h"
#include "extraction_report.h"
#include "report_fields.h"
#include "score_codes.h"
#include "xlyr_profile.h"

#include <gtest/gtest.h>

namespace kivxlyr {
namespace {

// The shift to column 5 decides these texts. For 1 the text "1." is padded to eight characters,
// shifted left three times and then loses its bare point; 12345.5 needs two shifts and so loses
// its leading 1. Zero would end up all blank and has a text of its own.
TEST(ReportFields, NumbersAsTheReportsPrintThem) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, "   1    "},
                                           {0.8f, "    .8  "},
                                           {12.5f, "  12.5  "},
                                           {-7.5f, "  -7.5  "},
                                           {0, "   0.0  "},
                                           {12345.5f, "2345.5  "},
                                           {-6.125f, "  -6.125"}})
        EXPECT_EQ(myFormatR(c.value), c.text) << c.value;
    // 7 fits width 2 with a blank before it, the three digits of 100 do not; a minus sign counts
    // as a character.
    EXPECT_EQ(myFormatI(7, 2), " 7");
    EXPECT_EQ(myFormatI(100, 2), "**");
    EXPECT_EQ(myFormatI(-3, 4), "  -3");
}

TEST(ScoreCodes, CodesBecomeTheirCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In "!?ll" the row for "?l" first gives "!ll", whose "!l" a later row then turns into "fl",
    // so the result is "fll". Marks that begin no code, as in "%%x", stay as they are.
    for (const Case& c : std::vector<Case>{{"J%%ager", "J\xE4ger"},
                                           {"Bl<<E", "Bl\xC9"},
                                           {"Se~nor", "Se\xF1or"},
                                           {"gar##con", "gar\xE7on"},
                                           {"%%a%%a", "\xE4\xE4"},
                                           {"%%x <<b %%", "%%x <<b %%"},
                                           {"?l!8?-", "l'-"},
                                           {"!i!l", "fifl"},
                                           {"!?ll", "fll"},
                                           {"%%A", "\xC4"}})
        EXPECT_EQ(translateScoreToInternal(c.in), c.out) << c.in;
}

TEST(XlyrProfile, RefrainFilters) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> refrains;
    };
    // An empty list means no filter, so ALL, 0 and an empty text agree. A blank does not separate
    // numbers, which makes "1 2" twelve; a semicolon refuses the text.
    for (const Case& c : std::vector<Case>{{"ALL", true, {}},
                                           {"1, 3,12", true, {1, 3, 12}},
                                           {"2,,5", true, {2, 5}},
                                           {"0", true, {}},
                                           {"1 2", true, {12}},
                                           {"1;2", false, {}},
                                           {"", true, {}}}) {
        RefrainCheck r = checkRefrains(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.refrains, c.refrains) << c.text;
        }
    }
}

TEST(XlyrProfile, WrittenAndReadBack) {
    XlyrProfile p;
    auto lines = profileLines(p, "v1.0.0.7", "12-21-2026 - 10:00:00");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "* KivXlyr user profile - 12-21-2026 - 10:00:00");
    EXPECT_EQ(lines[2], "TimesExecuted=0");
    EXPECT_EQ(lines[10], "SortBySystem=True");
    EXPECT_EQ(lines[11], "SortByRefrain=False");
    XlyrProfile q;
    readProfileLines({"TimesExecuted=4", "maxSyllable=12", "SpaceAnalyze=x", "SortByRefrain=True", "Overwrite=1",
                      "IncludeRefrains=1,2", "sortbysystem=True"},
                     q);
    // Reading counts this start, so 4 becomes 5. A value that is no number gives 0, and
    // "sortbysystem=True" does not undo SortByRefrain because its letter case differs from the
    // key.
    EXPECT_EQ(q.timesExecuted, 5);
    EXPECT_EQ(q.maxSyllable, "12");
    EXPECT_EQ(q.spaceAnalyze, 0);
    EXPECT_FALSE(q.sortBySystem);
    EXPECT_EQ(q.overwrite, 1);
    EXPECT_EQ(q.includeRefrains, "1,2");
}

// The value is everything after the first equals sign. A star, a leading blank, another letter
// case or a missing equals sign makes a line no entry, so the 7 stays; an empty value does count
// and clears it.
TEST(XlyrProfile, WhichLinesAreEntries) {
    struct Case {
        std::vector<std::string> lines;
        std::string maxSyllable;
    } cases[] = {
        {{"", "maxSyllable=a=b"}, "a=b"},
        {{"maxSyllable=7", "*maxSyllable=8", " maxSyllable=9", "maxsyllable=10", "maxSyllable"}, "7"},
        {{"maxSyllable=7", "maxSyllable="}, ""},
    };
    for (const Case& c : cases) {
        XlyrProfile p;
        readProfileLines(c.lines, p);
        EXPECT_EQ(p.maxSyllable, c.maxSyllable) << c.lines.back();
    }
}

// Entries of one file, already sorted, as the analysis leaves them.
LyricEntry entry(std::string text, int system, float vertical, float size = 1, int staff = 1) {
    return {1, std::move(text), staff, vertical, vertical, 0, system, size};
}

// The last field, where analyze passes its font names, is null here: the report has to do without
// them.
ReportSettings settings(const std::string& size = "1", const std::string& font = "_05") {
    return {"v1.0.0.7",
            "12-21-2026 - 10:00:00",
            "C:\\MUS\\SONG.MUS",
            "20",
            false,
            size,
            font,
            "Times",
            {"C:\\MUS\\SONG.MUS"},
            nullptr};
}

// Entries of the same system and height form one line, so the seven entries make three. The dash
// is printed but not counted, which leaves six syllables, and "rie" at size 0.8 makes the second
// line mixed.
TEST(AnalysisReport, LinesFontsAndTheFilter) {
    Analysis a;
    a.table = {entry("_05Glo", 1, -6), entry("[dash]", 1, -6),       entry("_05ri", 1, -6), entry("_05a", 1, -6),
               entry("_05Ky", 1, -9),  entry("_05rie", 1, -9, 0.8f), entry("Ho", 2, -6)};
    a.table[1].size = 0;
    AnalysisReport r = printLyrics(a, settings());
    ASSERT_FALSE(r.noSyllables);
    EXPECT_EQ(r.lines[0], "KivXlyr v1.0.0.7 - Analysis report - 12-21-2026 - 10:00:00");
    EXPECT_EQ(r.lines[2], "File prefix . . . . . . . . . . . . . . C:\\MUS\\");
    EXPECT_EQ(r.lines[10], "SONG.MUS       1");
    auto printed = [](const char* system, const char* number, const char* font, const char* vertical,
                      const char* warning, const char* text) {
        return std::string(20, ' ') + system + "  " + number + " " + "   1    " + "  " + font + "  " + vertical + " " +
               warning + "  " + text;
    };
    EXPECT_EQ(r.lines[11], printed("   1", "   1", "05", "  -6    ", "       ", "Glo - ri a "));
    EXPECT_EQ(r.lines[12], printed("   1", "   2", "05", "  -9    ", "**MSF**", "Ky rie "));
    // Without a prefix the font is the first two characters of the size field: blanks.
    EXPECT_EQ(r.lines[13], printed("   2", "   3", "  ", "  -6    ", "       ", "Ho "));
    EXPECT_EQ(a.mixedLines, 1);
    // Two lines pass the filter of size 1 and font _05; the mixed one stays because its first
    // syllable fits. Refrains count from the top of the system, so -6 is refrain 1 and -9 is
    // refrain 2.
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines[0].refrain, 1);
    EXPECT_EQ(a.lines[1].refrain, 2);
    EXPECT_EQ(a.lines[1].text, "Ky rie ");
    ASSERT_EQ(a.rejected.size(), 1u);
    EXPECT_EQ(a.rejected[0].file, "SONG.MUS    ");
    auto has = [&](const std::string& l) { return std::find(r.lines.begin(), r.lines.end(), l) != r.lines.end(); };
    // "Ho" has no prefix and counts with the font before it.
    EXPECT_TRUE(has("Number of fonts for potential syllables: 2"));
    EXPECT_TRUE(has("          5     1       05     "));
    EXPECT_TRUE(has("Number of syllables . . . . . . . . . . 6"));
    EXPECT_TRUE(has("Number of lines with mixed size/fonts . 1"));
    EXPECT_TRUE(has("SONG.MUS        2      1  Ho "));

    Analysis none;
    // A table with just a line in it has an entry but no syllable.
    none.table = {entry("[line]", 1, 0)};
    EXPECT_TRUE(printLyrics(none, settings()).noSyllables);
}

TEST(ExtractionReport, RefrainFiltersAndOrders) {
    Analysis a;
    for (int system : {1, 2})
        for (int refrain : {1, 2, 3})
            a.lines.push_back({system, refrain, "s" + std::to_string(system) + "r" + std::to_string(refrain) + " ", 1});
    a.systems.rows = {{1, 1, 1}, {2, 1, 1}};
    ExtractionSettings s{"v1.0.0.7", "12-21-2026 - 10:00:00", "C:\\MUS\\SONG.MUS", "2", {2}, false, false, "1", "_05",
                         "Times",    {"C:\\MUS\\SONG.MUS"}};
    auto lines = editRefrains(a, s);
    std::vector<std::string> body(lines.begin() + 10, lines.end() - 4);
    // The name is left out after a row of the same file, also one that the filter did not write.
    EXPECT_EQ(body, (std::vector<std::string>{" ", std::string(14, ' ') + " 1      1      2     s1r2 ", " ",
                                              std::string(14, ' ') + " 1      2      2     s2r2 "}));
    // The trailer counts the six lines of the analysis, not the two that the filter let through.
    EXPECT_EQ(lines.back(), "Number of lyric lines generated  . 6");
    EXPECT_EQ(lines[lines.size() - 3], "Number of systems inspected  . . . 2");

    s.refrains = {};
    s.byRefrain = true;
    lines = editRefrains(a, s);
    body.assign(lines.begin() + 10, lines.end() - 4);
    // Sorted by refrain, each of the three groups has a blank line and one line for each of the
    // two systems: 3 * 3 = 9.
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(body[0], " ");
    EXPECT_EQ(body[1].substr(35), "s1r1 ");
    EXPECT_EQ(body[2].substr(35), "s2r1 ");
    EXPECT_EQ(body[3], " ");

    s.byRefrain = false;
    s.commented = true;
    // The commented form puts the place of a lyric line in a bracketed row above it and closes
    // with a star; the codes in the text are translated.
    a.lines = {{1, 1, "J%%ager ", 3}};
    lines = editRefrains(a, s);
    EXPECT_EQ(lines[0], "*KivXlyr v1.0.0.7 - Lyrics extraction (commented for postprocessing) - 12-21-2026 - 10:00:00");
    EXPECT_EQ(lines[8], " ");
    EXPECT_EQ(lines[9], "[Fil=SONG.MUS    ,Sta=3,Sys=1,Ref=1]");
    EXPECT_EQ(lines[10], std::string(50, ' ') + "J\xE4ger ");
    EXPECT_EQ(lines[11], "*");
}

}  // namespace
}  // namespace kivxlyr
