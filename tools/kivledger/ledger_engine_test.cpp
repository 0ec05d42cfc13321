/*
 * Tests the ledger-line engine stage by stage and then as a whole. Small tables built by hand pin
 * the exact limits of the scan, the analysis, the report and the rewrite, with values on both
 * sides of a tolerance. Where a fast path has a general counterpart, such as number reading or
 * trace lines, the two are compared over many inputs. The last tests run real EPS fixtures through
 * scan, analysis and rewrite, and scan the result again to see that the ledger lines survive.
 */
#include "ledger_analysis.h"
#include "ledger_report.h"
#include "ledger_rewrite.h"
#include "ledger_scan.h"

#include "common/print_line.h"
#include "common/vb_numbers.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>

namespace kivledger {
namespace {

using Lines = std::vector<std::string>;

// Feeds the lines as a run does: numbered from 1 and trimmed of blanks. The line numbers matter,
// since later stages pair lines by them.
LedgerTables scan(const Lines& lines, ScanOptions options = {}) {
    LedgerScan s(std::move(options));
    std::int32_t n = 0;
    for (const std::string& line : lines) s.line(++n, kiv::eps::trimBlanks(line));
    return s.tables();
}

// `padding` lines, then each pair: a move on one line, its draw on the next.
Lines drawn(std::initializer_list<std::array<int, 3>> lines, int padding = 0) {
    Lines out(padding, "%");
    for (auto [x1, x2, y] : lines) {
        out.push_back(std::to_string(x1) + " " + std::to_string(y) + " m");
        out.push_back(std::to_string(x2) + " " + std::to_string(y) + " l");
    }
    return out;
}

TEST(LedgerScan, ClassifiesHorizontalLinesByLength) {
    // The limits are tight: 10000 is long enough for a staff line and 9999 is not, while 998 is a
    // ledger line and 999 is neither. A line drawn leftwards, with length -50, still counts as a
    // ledger line.
    struct Case {
        int length;
        std::size_t staff, ledger;
    } cases[] = {{12000, 1, 0}, {10000, 1, 0}, {9999, 0, 0}, {998, 0, 1}, {999, 0, 0}, {-50, 0, 1}};
    for (const Case& c : cases) {
        LedgerTables t = scan(drawn({{100, 100 + c.length, 200}}, 39));
        EXPECT_EQ(t.lines.size(), c.staff) << c.length;
        EXPECT_EQ(t.ledgers.size(), c.ledger) << c.length;
    }
    LedgerTables t = scan(drawn({{100, 12100, 200}}, 39));
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].hite, 200);
    EXPECT_EQ(t.lines[0].left, 100);
    EXPECT_EQ(t.lines[0].rite, 12100);
    EXPECT_EQ(t.lines[0].epsLine, 40);
}

TEST(LedgerScan, NeedsTheMoveOnTheLineBeforeAtTheSameHeight) {
    // The line between move and draw breaks the pair, although both heights are 200.
    EXPECT_TRUE(scan({"100 200 m", "x", "12100 200 l"}).lines.empty());
    // A fraction in the height rejects the line even when move and draw agree on it; the next case
    // shows that a fraction in x does not.
    EXPECT_TRUE(scan({"100.4 200.6 m", "12100 200.6 l"}).lines.empty());
    EXPECT_EQ(scan({"100.4 200 m", "12100 200 l"}).lines.size(), 1u);
}

TEST(LedgerScan, KeepsWidthTranslationAndMarksAndSkipsEmbeddedFonts) {
    // clang-format off
    LedgerTables t = scan({"/size .018 def /wdl 2 def", "size dup scale wdl lw 1 setlinejoin", "-50 -80 tr",
                           "100 200 m", "600 200 l", "%%BeginFont: Foo", "100 300 m", "600 300 l", "%%EndFont",
                           "35.6 lw 1 2 .75 P00 wdl lw", "100 400 m", "600 400 l",
                           "2000 3000 m save (@ledger) show", "2000 3000 m save (@LEDGER) show"},
                          {.collectMarks = true});
    // clang-format on
    ASSERT_EQ(t.ledgers.size(), 2u) << "nothing inside the font";
    // The width comes from the wdl definition in the first line, through the later "wdl lw".
    EXPECT_EQ(t.ledgers[0].thick, 2.0f);
    EXPECT_EQ(t.ledgers[0].trX, -50);
    EXPECT_EQ(t.ledgers[0].trY, -80);
    EXPECT_EQ(t.ledgers[1].hite, 400);
    ASSERT_EQ(t.marks.size(), 1u) << "the mark's case counts";
    EXPECT_EQ(t.marks[0].epsLine, 13);
    EXPECT_TRUE(scan({"2000 3000 m save (@ledger) show"}).marks.empty()) << "marks only with optBetween";
}

TEST(LedgerScan, EveryFileStartsWithAFreshState) {
    LedgerScan first({});
    // Had the font state or the translation leaked into the second scan, its line would be skipped
    // or would carry trX -50.
    first.line(1, "%%BeginFont: Foo");  // a file that ends inside a font
    first.line(2, "-50 -80 tr");
    LedgerScan second({});
    second.line(1, "100 200 m");
    second.line(2, "600 200 l");
    ASSERT_EQ(second.tables().ledgers.size(), 1u);
    EXPECT_EQ(second.tables().ledgers[0].trX, 0);
}

// Five staff lines 350 apart from `bottom` on EPS lines 40, 42, ...
LedgerTables staffLines(std::initializer_list<int> hites, std::initializer_list<int> epsLines = {40, 42, 44, 46, 48}) {
    LedgerTables t;
    auto e = epsLines.begin();
    // The EPS line numbers advance in step with the heights, so the second list must be at least
    // as long as the first.
    for (int h : hites) t.lines.push_back({h, 500, 12000, 2, 0, 0, *e++});
    return t;
}

// Checks tokenNumber against the general routines for three things: whether a text is a number at
// all, its value, and its rounding to a 32-bit integer.
TEST(LedgerScan, ReadsATokenNumberAsTheGeneralReadingDoes) {
    std::vector<std::string> tokens = {
        "0",          "-0",          "7",   "007", "-2147", "123456789", "-123456789", "999999999", "1234567890",
        "2147483648", "-2147483649", "+5",  "1.5", "-1.5",  "2.5",       "1e3",        "1E3",       "1d2",
        "&h10",       "&o17",        " 5",  "5 ",  "",      "-",         "--1",        "1-",        "12a",
        "0.0",        ".5",          "-.5", "1,5", "\t5",   "5\t",       "-00",        "9.",        "a1"};
    // The fixed seed gives the same tokens on each run, so a failure can be repeated.
    std::mt19937 random(61);
    for (int i = 0; i < 5000; ++i) {
        // About a third of the tokens get a minus, followed by 0 to 11 digits, which covers the
        // empty text, a lone "-" and numbers beyond 32 bits. One in seven also gets a stray
        // character at a random place.
        std::string t = random() % 3 == 0 ? "-" : "";
        for (std::size_t n = random() % 12; n > 0; --n) t += static_cast<char>('0' + random() % 10);
        if (random() % 7 == 0) t.insert(random() % (t.size() + 1), 1, ".-e x"[random() % 5]);
        tokens.push_back(t);
    }
    for (const std::string& t : tokens) {
        auto n = tokenNumber(t);
        ASSERT_EQ(n.has_value(), kiv::isNumericText(t)) << t;
        if (!n) continue;
        double v = kiv::vbVal(t);
        // Comparing bits rather than values tells -0 from 0, which compare equal as doubles.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(n->value), std::bit_cast<std::uint64_t>(v)) << t;
        ASSERT_EQ(n->rounded, kiv::vbCLng(v)) << t;
    }
}

TEST(LedgerAnalysis, FindsFiveLineStaves) {
    // The second and third cases sit on either side of the tolerance of 2 around the first
    // spacing. The fourth breaks the step of 2 between EPS lines, and the last has a first spacing
    // one above the limit of 810.
    struct Case {
        std::initializer_list<int> hites;
        std::initializer_list<int> lines;
        std::size_t staves;
    } cases[] = {
        {{1000, 1350, 1700, 2050, 2400}, {40, 42, 44, 46, 48}, 1},
        {{1000, 1350, 1702, 2050, 2400}, {40, 42, 44, 46, 48}, 1},
        {{1000, 1350, 1703, 2050, 2400}, {40, 42, 44, 46, 48}, 0},
        {{1000, 1350, 1700, 2050, 2400}, {40, 42, 44, 47, 49}, 0},
        {{2000, 1189, 378, -433, -1244}, {40, 42, 44, 46, 48}, 0},  // first spacing 811
    };
    for (const Case& c : cases) {
        LedgerTables t = staffLines(c.hites, c.lines);
        establishStaves(t);
        EXPECT_EQ(t.staves.size(), c.staves);
    }
    LedgerTables t = staffLines({1000, 1350, 1700, 2050, 2400});
    establishStaves(t);
    ASSERT_EQ(t.staves.size(), 1u);
    EXPECT_EQ(t.staves[0].bottom, 1000);
    EXPECT_EQ(t.staves[0].top, 2400);
    EXPECT_EQ(t.staves[0].apart, 350);
    // Two staves directly after each other in the table. After the first is found the search must
    // resume at its sixth row, height 5000, to find the second.
    LedgerTables two = staffLines({1000, 1350, 1700, 2050, 2400, 5000, 5350, 5700, 6050, 6400},
                                  {40, 42, 44, 46, 48, 50, 52, 54, 56, 58});
    establishStaves(two);
    EXPECT_EQ(two.staves.size(), 2u);
}

TEST(LedgerAnalysis, GivesLedgerLinesTheirStaffAndLevel) {
    LedgerTables t = staffLines({1000, 1350, 1700, 2050, 2400});
    establishStaves(t);
    struct Row {
        int hite, epsLine, staff, level;
    } rows[] = {{650, 100, 1, -1}, {654, 200, 1, -1}, {655, 300, 0, 0}, {2750, 400, 1, 1},
                {300, 102, 1, -2}, {296, 202, 0, 0},  {303, 98, 0, 0}};
    for (const Row& r : rows) t.ledgers.push_back(LedgerLine{{r.hite, 1000, 1675, 2, 0, 0, r.epsLine}});
    qualifyLedgers(t);
    for (std::size_t i = 0; i < t.ledgers.size(); ++i) {
        EXPECT_EQ(t.ledgers[i].staff, rows[i].staff) << rows[i].hite;
        EXPECT_EQ(t.ledgers[i].level, rows[i].level) << rows[i].hite;
    }
}

TEST(LedgerAnalysis, MarksPairsAndGraceNotes) {
    LedgerTables t = staffLines({1000, 1350, 1700, 2050, 2400});
    establishStaves(t);
    // The left edge doubles as the EPS line number. All four lines lie at level -1, so only their
    // position between the marks decides.
    for (int left : {100, 101, 899, 900}) t.ledgers.push_back(LedgerLine{{650, left, left + 675, 2, 0, 0, left}});
    // The heights of 1500 put both marks inside the staff, between 1000 and 2400.
    t.marks = {{100, 1500, 0, 0, 0, 1}, {900, 1500, 0, 0, 0, 2}};
    ASSERT_FALSE(analyse(t, true));
    std::vector<int> staves;
    for (const LedgerLine& l : t.ledgers) staves.push_back(l.staff);
    // The lines that start exactly at 100 and 900, where the marks stand, are left out because the
    // range excludes its ends.
    EXPECT_EQ(staves, (std::vector<int>{0, 1, 1, 0}));

    // The first fault has a mark at height 1000, on the bottom line itself, which counts as
    // outside. The second has one mark only, and the third has its begin to the right of its end.
    struct Fault {
        std::vector<Mark> marks;
        const char* begins;
    } faults[] = {
        {{{100, 1000, 0, 0, 0, 1}, {900, 1500, 0, 0, 0, 2}}, "Begin/End mark found outside a staff."},
        {{{100, 1500, 0, 0, 0, 1}}, "Odd number of Begin/End marks."},
        {{{900, 1500, 0, 0, 0, 1}, {100, 1500, 0, 0, 0, 2}}, "Begin/End marks not in pair (right < left)."},
    };
    for (const Fault& f : faults) {
        t.marks = f.marks;
        // No fault gives the empty string here, which fails the prefix test instead of reading an
        // empty optional.
        EXPECT_TRUE(qualifyMarks(t).value_or("").starts_with(f.begins)) << f.begins;
    }

    // Around the normal length of 675 a difference of 6 is still normal and one of 7 is grace, on
    // both sides.
    for (int width : {668, 669, 681, 682}) {
        LedgerTables g = staffLines({1000, 1350, 1700, 2050, 2400});
        establishStaves(g);
        g.ledgers.push_back(LedgerLine{{650, 0, width, 2, 0, 0, 100}});
        qualifyLedgers(g);
        detectGraceNotes(g);
        EXPECT_EQ(g.ledgers[0].grace, width == 668 || width == 682) << width;
    }
}

TEST(LedgerReport, CountsLevelsAndOverlaps) {
    LedgerTables t = staffLines({1000, 1350, 1700, 2050, 2400});
    establishStaves(t);
    // Three lines without a staff and two with one: the report counts 2 ledger lines, so the
    // unqualified ones are left out.
    t.ledgers = {LedgerLine{{650, 0, 0, 0, 0, 0, 0}, 0, 0}, LedgerLine{{650, 0, 0, 0, 0, 0, 0}, 0, 0},
                 LedgerLine{{650, 0, 0, 0, 0, 0, 0}, 0, 0}, LedgerLine{{2750, 1000, 1675, 2, 0, 0, 0}, 1, 3},
                 LedgerLine{{2750, 1690, 2365, 2, 0, 0, 0}, 1, 1}};
    // The second line starts at 1690, 15 after the first ends at 1675. A limit of 20 reports the
    // pair, while the limit of 10 further down doesn't.
    Lines report = analysisReport(t, "C:\\EPS\\A.EPS", 20);
    EXPECT_EQ(report,
              (Lines{"Analysis of ledger lines for file . . . C:\\EPS\\A.EPS", "",
                     "Ledger line overlap in staff 1            level=3       pixels=675    Par3= 11.27   "
                     "L/R(p=4)=1000/1675          L/R(q=5)=1690/2365",
                     "Number of staves. . . . . . . . . . . . 1 ", "Number of ledger lines. . . . . . . . . 2 ",
                     "Highest ledger line level . . . . . . . 3 ", "Lowest ledger line level. . . . . . . . 0 ", ""}));
    EXPECT_TRUE(overlapLines(t, 10).empty());
    EXPECT_EQ(traceLine(7, 3, "1 2 m"), " 7" + std::string(12, ' ') + " 3" + std::string(12, ' ') + "1 2 m");
    // Numbers of every width, up to those that pass into the next zone.
    for (long long tokens : {0LL, 9LL, 10LL, 99999999999LL, 100000000000LL, 999999999999LL, 12345678901234LL})
        for (std::int32_t number : {0, 1, 12345, 2147483647}) {
            // The expected text is put together with the general zone printing, so the trace line
            // must match it at each width.
            std::string expected =
                kiv::PrintLine().number(number).zone().number(static_cast<double>(tokens)).zone().str();
            EXPECT_EQ(traceLine(number, static_cast<std::size_t>(tokens), "x"), expected + "x")
                << number << " " << tokens;
        }
}

TEST(LedgerReport, TraceLinesOneAfterTheOtherAreTheLinesWrittenAlone) {
    // Runs of numbers counted on across each change of width, jumps back and
    // forward, the 32-bit end, and lines whose counts take the general path.
    std::vector<std::pair<std::int32_t, std::size_t>> lines;
    for (std::int32_t n = 0; n < 1200; ++n) lines.emplace_back(n, static_cast<std::size_t>(n % 13));
    // The 64-bit counter lets the last run, from 2147483640, pass the 32-bit maximum without
    // overflow; the second condition then stops it at 2147483647.
    for (std::int64_t from : {5, 1, 99990, 999999990, 2147483640})
        for (std::int64_t n = from; n < from + 15 && n <= std::numeric_limits<std::int32_t>::max(); ++n)
            lines.emplace_back(static_cast<std::int32_t>(n), 3);
    lines.insert(lines.end(), {{7, 100000000000}, {8, 2}, {9, 2}, {-1, 2}, {0, 2}, {1, 2}});
    // One writer serves all the lines, so whatever it carries over from the line before is tested
    // too.
    TraceLineWriter writer;
    for (auto [number, tokens] : lines) {
        // The 16 bytes beyond the head room hold the five characters of the text and the line end.
        char out[kTraceHeadRoom + 16];
        char* end = writer.write(out, number, tokens, "1 2 m");
        // The writer returns the end of what it wrote, so the string is built from the range and
        // needs no terminating zero.
        ASSERT_EQ(std::string(out, end), traceLine(number, tokens, "1 2 m") + "\r\n") << number;
    }
}

TEST(LedgerRewrite, DrawsEachQualifiedLedgerLineAtItsNewLength) {
    LedgerTables t = staffLines({1000, 1350, 1700, 2050, 2400});
    establishStaves(t);
    t.ledgers.push_back(LedgerLine{{650, 1000, 1675, 2, 0, 0, 3}, 1, -1});
    t.marks.push_back({2000, 3000, 0, 0, 1, 5});
    std::vector<kiv::eps::EpsLine> lines = kiv::eps::splitEpsLines(
        "%!PS\r\n%%EndComments\r\n 1000 650 m\r\n 1675 650 l\r\n2000 3000 m save (@ledger) show\r\nend");
    // One length rule and its value (fixed pixels, percent or plus-minus).
    auto rule = [](LengthRule r, int value) {
        RewriteSettings settings;
        settings.rule = r;
        if (r == LengthRule::Fixed) settings.fixedPixels = value;
        if (r == LengthRule::RelativePercent) settings.percent = value;
        if (r == LengthRule::RelativePlus) settings.plusMinus = value;
        return settings;
    };
    // The new line keeps the middle of the old one, 1000 to 1675. Fixed 301 and 303 have halves of
    // 150.5 and 151.5, which go to the even 150 and 152, so the lines come out 300 and 304 long. A
    // grace line gets 180 of the 300. At 110 percent 675 becomes 742.5, drawn as 966 to 1708, and
    // -25 gives 650.
    struct Case {
        RewriteSettings settings;
        bool grace;
        std::string m, l;
    } cases[] = {
        {rule(LengthRule::Fixed, 300), false, "  1187 650 m", "  1487 650 l"},
        {rule(LengthRule::Fixed, 301), false, "  1187 650 m", "  1487 650 l"},
        {rule(LengthRule::Fixed, 303), false, "  1185 650 m", "  1489 650 l"},
        {rule(LengthRule::Fixed, 300), true, "  1247 650 m", "  1427 650 l"},
        {rule(LengthRule::RelativePercent, 110), false, "  966 650 m", "  1708 650 l"},
        {rule(LengthRule::RelativePlus, -25), false, "  1012 650 m", "  1662 650 l"},
    };
    for (const Case& c : cases) {
        t.ledgers[0].grace = c.grace;
        Rewritten r = rewriteLedgerLines(lines, t, c.settings, {"v1.0.0.7", "12-19-2026", "13:50:40"});
        EXPECT_EQ(r.adapted, 1);
        // The old lines stay in the output as comments in front of their replacements, the mark is
        // drawn as a blank, and the note goes in before %%EndComments. The last line had no line
        // end and gets none.
        EXPECT_EQ(r.bytes,
                  "%!PS\r\n%% Post-Processing by KivLedger - v1.0.0.7 - 12-19-2026 - 13:50:40\r\n"
                  "%%EndComments\r\n% 1000 650 m\r\n% 1675 650 l\r\n" +
                      c.m + "\r\n" + c.l +
                      "\r\n     2000  3000 m save ( ) show\r\n%2000 3000 m save (@ledger) show\r\nend");
    }
    // The same lines, each held apart from the others, give the same bytes.
    std::vector<std::string> held;
    // The views made below point into these strings. Without the reserve a growing vector would
    // move short strings and leave the earlier views dangling.
    held.reserve(lines.size());
    std::vector<kiv::eps::EpsLine> apart;
    for (const kiv::eps::EpsLine& l : lines) {
        const std::string& h = held.emplace_back(std::string(l.text) + std::string(l.end));
        apart.push_back({std::string_view(h).substr(0, l.text.size()), std::string_view(h).substr(l.text.size())});
    }
    EXPECT_EQ(rewriteLedgerLines(apart, t, cases[0].settings, {"v", "d", "t"}).bytes,
              rewriteLedgerLines(lines, t, cases[0].settings, {"v", "d", "t"}).bytes);
    // The note is trimmed and starts after 119 characters: 2 of text and 117 blanks. With false
    // the text comes back without it.
    EXPECT_EQ(rj("ab", "  % note ", true), "ab" + std::string(117, ' ') + "% note");
    EXPECT_EQ(rj("ab", "  % note ", false), "ab");
    // The folder is kept, and the name is replaced by EPS and the number filled up to five digits.
    EXPECT_EQ(numberedOutput("C:\\EPS\\A.EPS", 12), "C:\\EPS\\EPS00012.EPS");
}

// The ledger line is qualified, but its draw is absent, so the move is neither replaced nor
// counted.
TEST(LedgerRewrite, AMoveLineThatEndsTheFileStaysAsItIs) {
    LedgerTables t = staffLines({1000, 1350, 1700, 2050, 2400});
    establishStaves(t);
    t.ledgers.push_back(LedgerLine{{650, 1000, 1675, 2, 0, 0, 1}, 1, -1});
    Rewritten r = rewriteLedgerLines(kiv::eps::splitEpsLines(" 1000 650 m"), t, {}, {});
    EXPECT_EQ(r.bytes, " 1000 650 m");
    EXPECT_EQ(r.adapted, 0);
}

// The progress of the rewrite is shown at its first step and at every step that
// gives a new percent, with the percents a count of every step's length gives.
TEST(LedgerRewrite, ProgressIsShownAtTheFirstStepAndAtEachNewPercent) {
    std::string bytes = kiv::testkit::scoreFixture("chor005.eps");
    std::vector<kiv::eps::EpsLine> lines = kiv::eps::splitEpsLines(bytes);
    struct Case {
        std::int64_t length;  // of the counter's file
        std::size_t firstLines;
    };
    // Besides the true length, the counter gets lengths of 3 and 0, which the lines overrun, and
    // the true length with one line or none.
    for (Case c :
         {Case{static_cast<std::int64_t>(bytes.size()), lines.size()}, Case{3, lines.size()}, Case{0, lines.size()},
          Case{static_cast<std::int64_t>(bytes.size()), 1}, Case{static_cast<std::int64_t>(bytes.size()), 0}}) {
        std::vector<kiv::eps::EpsLine> part(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(c.firstLines));
        // With no rows each line is one step of its text's length.
        std::vector<int> expected;
        kiv::eps::FileProgress reference(c.length);
        // The first step is recorded even if its percent is negative; later steps count only when
        // the counter gives a percent of 0 or more.
        for (std::size_t i = 0; i < part.size(); ++i)
            if (int percent = reference.line(part[i].text.size()); percent >= 0 || i == 0) expected.push_back(percent);
        kiv::eps::FileProgress counter(c.length);
        std::vector<int> shown;
        // Empty tables leave no row to replace, so the calls to the callback depend on the line
        // lengths alone.
        Rewritten r = rewriteLedgerLines(part, {}, {}, {"v", "d", "t"},
                                         {&counter, [&](int percent) { shown.push_back(percent); }});
        EXPECT_EQ(shown, expected) << c.length << " " << c.firstLines;
        EXPECT_EQ(counter.shown(), reference.shown());
    }
    // With the real tables: once at the first step, then each new percent up to the one the count ends at.
    for (const char* name : {"chor005", "chopin2801", "brahms-op76n7-p1"}) {
        std::string print = kiv::testkit::scoreFixture(std::string(name) + ".eps");
        std::vector<kiv::eps::EpsLine> all = kiv::eps::splitEpsLines(print);
        LedgerScan s({});
        std::int32_t n = 0;
        for (const auto& line : all) s.line(++n, kiv::eps::trimBlanks(line.text));
        LedgerTables t = s.tables();
        ASSERT_FALSE(analyse(t, false));
        kiv::eps::FileProgress counter(static_cast<std::int64_t>(print.size()));
        std::vector<int> shown;
        rewriteLedgerLines(all, t, {}, {"v", "d", "t"}, {&counter, [&](int percent) {
                                                             if (percent >= 0) {
                                                                 // At the time of the call the counter must already
                                                                 // hold the percent being shown. A negative value is
                                                                 // no new percent and isn't compared.
                                                                 EXPECT_EQ(percent, counter.shown());
                                                             }
                                                             shown.push_back(percent);
                                                         }});
        // Also keeps the order check below from passing on a nearly empty list.
        ASSERT_GT(shown.size(), 10u) << name;
        // The first entry may be negative, so the comparison uses at least 0: the second one must
        // then be above 0.
        for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], std::max(shown[i - 1], 0)) << name;
        EXPECT_EQ(shown.back(), counter.shown()) << name;
    }
}

TEST(LedgerEngine, TheRealFilesHaveStavesAndLedgerLines) {
    for (const char* name : {"chor005", "chopin2801", "brahms-op76n7-p1"}) {
        std::string bytes = kiv::testkit::scoreFixture(std::string(name) + ".eps");
        std::vector<kiv::eps::EpsLine> lines = kiv::eps::splitEpsLines(bytes);
        LedgerScan s({});
        std::int32_t n = 0;
        for (const auto& line : lines) s.line(++n, kiv::eps::trimBlanks(line.text));
        LedgerTables t = s.tables();
        ASSERT_FALSE(analyse(t, false));
        EXPECT_GT(t.staves.size(), 0u) << name;
        Rewritten r = rewriteLedgerLines(lines, t, {}, {"v", "d", "t"});
        int qualified = 0;
        // The comparison adds 1 for each ledger line with a staff, which is what the rewrite
        // should report as adapted.
        for (const LedgerLine& l : t.ledgers) qualified += l.staff != 0;
        EXPECT_EQ(r.adapted, qualified) << name;
        // The rewrite read back: every qualified line is found again, now 300 long.
        LedgerScan again({});
        // The rewrite adds lines, so the result is numbered afresh instead of reusing the old
        // numbers.
        n = 0;
        for (const auto& line : kiv::eps::splitEpsLines(r.bytes)) again.line(++n, kiv::eps::trimBlanks(line.text));
        // The replaced lines are comments now; the unqualified ones are still there as they were.
        int expected = qualified;
        // An unqualified line that was 300 long from the start is found again too, and has to be
        // counted in.
        for (const LedgerLine& l : t.ledgers) expected += l.staff == 0 && l.rite - l.left == 300;
        int fixedLength = 0;
        for (const LedgerLine& l : again.tables().ledgers) fixedLength += l.rite - l.left == 300;
        EXPECT_EQ(fixedLength, expected) << name;
        // The commented-out originals must not be scanned as lines, or the total would grow by the
        // number of replaced ones.
        EXPECT_EQ(again.tables().ledgers.size(), t.ledgers.size()) << name;
    }
}

}  // namespace
}  // namespace kivledger
