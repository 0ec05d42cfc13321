/*
 * Checks the result texts character by character, since their column positions are what the work
 * files and the report depend on. Each test builds its rows with the row helper, which fixes the
 * date and leaves size, counts, creator and path to the test. The sort test runs its steps on one
 * table, so each expected order depends on the step before it.
 */
#include "result_report.h"

#include <gtest/gtest.h>

namespace kivfind {
namespace {

ResultRow row(std::string path, std::int64_t size, int items, int occurs, std::string creator = "7 ") {
    // The values are placed by position in ResultRow, occurrences second and items last, which is
    // not the order of the helper's parameters.
    return {std::move(path), occurs, std::move(creator), size, "3/5/1999 10:04:05 PM", "19990305220405", items};
}

TEST(ResultLists, EntriesOfTheSevenColumns) {
    auto e = listEntries(row("C:\\MUS\\CHOPIN.MUS", 1234, 56, 3));
    EXPECT_EQ(e, (std::array<std::string, 7>{"CHOPIN.MUS    ", " 1234", "  56", "3/5/1999 10:04:05 PM          ",
                                             "7         ", "   3", "C:\\MUS\\CHOPIN.MUS"}));
    // The name has 15 characters, over the limit of 12, and 150000 has six digits, over the five
    // of the size list; zero items give an empty entry, not a padded one.
    e = listEntries(row("C:\\MUS\\A LONG NAME.MUS", 150000, 0, 12345));
    EXPECT_EQ(e[0], "????????.???  ");
    EXPECT_EQ(e[1], "*****");
    EXPECT_EQ(e[2], "");
    EXPECT_EQ(e[5], "2345");  // the last four characters
}

TEST(WorkFiles, FixedColumnsAndTheWayBack) {
    ResultRow r = row("C:\\MUS\\CHOPIN.MUS", 1234, 56, 3);
    std::string line = workLine(r, false);
    EXPECT_EQ(
        line,
        "CHOPIN.MUS     1234      563/5/1999 10:04:05 PM        7                  319990305220405C:\\MUS\\CHOPIN.MUS");
    // Index 89 is position 90, the first one after the 14 characters of the date key.
    EXPECT_EQ(line.substr(89), "C:\\MUS\\CHOPIN.MUS");  // the path from position 90
    ResultRow back = rowFromWorkLine(line);
    EXPECT_EQ(back.path, r.path);
    EXPECT_EQ(back.size, 1234);
    EXPECT_EQ(back.items, 56);
    EXPECT_EQ(back.occurs, 3);
    EXPECT_EQ(back.dateKey, r.dateKey);
    // Each number is just past its limit or beyond it, so the 7 places of size and the 8 of items
    // make 15 stars in a row after the name.
    std::string big = workLine(row("c:\\mus\\a long name.mus", 150000, 10000, 10000, "Finale"), true);
    EXPECT_EQ(big.substr(0, 27), "????????.???***************");
    EXPECT_EQ(big.substr(55, 11), "FINALE     ");
    EXPECT_EQ(big.substr(66, 9), "*********");
    // Stars hold no digits, so the size is lost on the way back.
    EXPECT_EQ(rowFromWorkLine(big).size, 0);
}

TEST(SortRows, EachColumnAscendingAndDescendingStable) {
    ResultTable rows{row("C:\\B\\Z.MUS", 30, 1, 2), row("C:\\A\\Y.MUS", 10, 3, 2), row("C:\\C\\x.MUS", 20, 2, 1)};
    // A date key of another year, so that one row is clearly the earliest; the others share the
    // helper's key.
    rows[1].dateKey = "19980101";
    auto order = [&] {
        std::string s;
        // Character 3 of the path is the folder letter, which names the row whatever its file is
        // called.
        for (const ResultRow& r : rows) s += r.path.substr(3, 1);
        return s;
    };
    sortRows(rows, '2', 'A', false);
    EXPECT_EQ(order(), "ACB");
    sortRows(rows, '2', 'D', false);
    EXPECT_EQ(order(), "BCA");
    // The table stands at BCA with counts 2, 1, 2: C moves to the front, and B stays before A.
    sortRows(rows, '6', 'A', false);
    EXPECT_EQ(order(), "CBA");  // equal counts keep their order
    sortRows(rows, '1', 'A', false);
    EXPECT_EQ(order(), "ABC");  // "x" after the capitals
    // Upper-cased, the names are X, Y and Z, so the row in folder C moves from last to first.
    sortRows(rows, '1', 'A', true);
    EXPECT_EQ(order(), "CAB");
    sortRows(rows, '4', 'A', false);
    EXPECT_EQ(order().front(), 'A');
    sortRows(rows, '7', 'D', false);
    EXPECT_EQ(order(), "CBA");
}

TEST(Report, HeadingRowsAndTheUnmatchSummary) {
    ResultTable rows{row("C:\\MUS\\CHOPIN.MUS", 1234, 56, 3)};
    ReportContext c{.versionText = "v1.0.0.122",
                    .date = "12-21-2026",
                    .time = "10:00:00",
                    .named = "*.MUS,*.PAG",
                    .lookIn = "C:\\,",
                    .tab = "Library",
                    .scanNote = "",
                    .optionsLine = " Options . . . . . . Library=LIBRA",
                    .dateFilter = "All",
                    .upper = false,
                    .unmatches = {"C:\\MUS\\X.MUS"},
                    .unreadableFolders = {}};
    // No folder was unreadable, so that section is absent, and the empty scan note brings the
    // summary of unmatched files.
    EXPECT_EQ(reportLines(rows, c),
              (std::vector<std::string>{
                  "KIVFIND v1.0.0.122 - List of Score MUS files - 12-21-2026 - 10:00:00",
                  " ",
                  " Named . . . . . . . *.MUS,*.PAG",
                  " Look in . . . . . . C:\\,",
                  " Tab . . . . . . . . Library",
                  " Options . . . . . . Library=LIBRA",
                  " Date filter . . . . All ",
                  " ",
                  "---Name----  -Size- -Items- ---------Date/time---------  -License- -Occurs-  --Path--",
                  "CHOPIN.MUS    1234      56  3/5/1999 10:04:05 PM          7              3   C:\\MUS\\CHOPIN.MUS",
                  "",
                  "Number of files listed: 1",
                  "",
                  "Summary of files which do not have a Score MUS file structure",
                  " ",
                  "C:\\MUS\\X.MUS",
                  " ",
                  "Number of scanned files not having a Score MUS file structure: 1",
                  "Use KivValid to verify structure and optionally recover damaged Score files.",
              }));
    ResultTable none;
    c.tab = "All";
    c.scanNote = ", Scan=OFF";
    c.optionsLine.clear();
    c.unreadableFolders = {"C:\\LOCKED"};
    auto lines = reportLines(none, c);
    EXPECT_EQ(lines[4], " Tab . . . . . . . . All, Scan=OFF");
    // Without the options line and without rows, the count moves up to index 9.
    EXPECT_EQ(lines[9], "Number of files listed: 0");
    // The context still holds an unmatched file, but with Scan=OFF the report ends after the
    // folder section.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Folders that could not be searched", " ", "C:\\LOCKED", " "}));
    c.scanNote = ", Scan=ON";
    c.unmatches.clear();
    c.upper = true;
    ResultTable lower{row("c:\\mus\\a.mus", 1, 0, 1)};
    lines = reportLines(lower, c);
    EXPECT_EQ(lines.back(), "All scanned files have a Score MUS file structure.");
    EXPECT_EQ(lower[0].path, "C:\\MUS\\A.MUS");  // stored back upper-cased
}

}  // namespace
}  // namespace kivfind
