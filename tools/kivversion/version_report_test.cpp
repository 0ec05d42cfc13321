/*
 * Checks the version order, the choice of newer modules, the report and table texts, and the
 * reading of the project options. The report tests fill a small case with a table, the files
 * present and the answer about ACCS; the case turns these into the report's input, with lambdas in
 * place of disk access, so no files are needed. Whole texts are compared where the layout matters,
 * single lines where one rule is tested. The tests of the project options do write real files, in
 * a folder from the test kit.
 */
#include "version_report.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace kivversion {
namespace {

// The order is name, category, current version, installed flag, installed version. The two
// versions are both strings, so swapping them compiles and turns the comparison round.
ModuleRow row(std::string name, std::string category, std::string current, bool installed, std::string version) {
    return {std::move(name), std::move(category), std::move(current), installed, std::move(version)};
}

TEST(VersionCompare, ComparesPartByPartWithMissingPartsHigh) {
    EXPECT_EQ(versionKey("7.0.0.178"), "000007000000000000000178");
    // Only the first and last parts are given; the nines fill the middle. In the next line the
    // lone "5" lands in the last part, not the first.
    EXPECT_EQ(versionKey("1.2"), "000001999999999999000002");
    EXPECT_EQ(versionKey("5"), "999999999999999999000005");
    EXPECT_EQ(versionKey(""), "999999999999999999000000");
    // The fourth part takes everything after the third dot, so "4.5" is padded as one text to
    // "0004.5".
    EXPECT_EQ(versionKey("1.22.333.4.5"), "0000010000220003330004.5");
    // A part of more than six digits is neither cut nor padded, which makes this key 25 characters
    // long instead of 24.
    EXPECT_EQ(versionKey("1234567.1.1.1"), "1234567000001000001000001");
    EXPECT_EQ(sixLong("1234567"), "1234567");
    struct Case {
        const char* installed;
        const char* current;
        bool older, newer;
    } cases[] = {
        {"7.0.0.180", "7.0.0.178", false, true},  {"7.0.0.99", "7.0.0.178", true, false},
        {"7.0.0.178", "7.0.0.178", false, false}, {"11.0.0.2", "9.0.0.2", false, true},
        {"0.0.21.5", "2.0.0.0", true, false},     {"0.0.21.5", "0.0.20.37", false, true},
        {"0.0.20.5", "0.0.20.37", true, false},   {"", "7.0.0.178", false, true},
    };
    for (const auto& c : cases) {
        ModuleRow r = row("X.EXE", "V", c.current, true, c.installed);
        EXPECT_EQ(IsOlderVersion(r), c.older) << c.installed << " " << c.current;
        EXPECT_EQ(IsNewerVersion(r), c.newer) << c.installed << " " << c.current;
    }
    // Every pair, versions of any length among them, compares as its keys do.
    const std::string versions[] = {"",
                                    "5",
                                    "1.2",
                                    "7.0.0.178",
                                    "7.0.0.1780",
                                    "1.22.333.4.5",
                                    "1234567.1.1.1",
                                    "7.0.0." + std::string(40, '9'),
                                    "7.0.0.1" + std::string(40, '0'),
                                    std::string(30, '1') + "." + std::string(30, '2'),
                                    "7.0.0.2"};
    // Three of the eleven versions are longer than 40 characters and so do not fit the fixed key
    // buffer. The pairs thus cover two short versions, two long ones and one of each, and the
    // order must match versionKey in all of them.
    for (const auto& installed : versions)
        for (const auto& current : versions) {
            ModuleRow r = row("X.EXE", "V", current, true, installed);
            EXPECT_EQ(IsOlderVersion(r), versionKey(installed) < versionKey(current)) << installed << " " << current;
            EXPECT_EQ(IsNewerVersion(r), versionKey(installed) > versionKey(current)) << installed << " " << current;
        }
}

// Four rows for four reasons: A is newer, B has no version though its key would rank as newer, C
// is flagged as not installed despite a higher version, and D is equal. Only A may remain.
TEST(NewerModules, LeaveOutEmptyAndAbsentVersions) {
    ModuleTable table{row("A.EXE", "V", "1.0.0.0", true, "2.0.0.0"), row("B.EXE", "V", "1.0.0.0", true, ""),
                      row("C.EXE", "V", "1.0.0.0", false, "3.0.0.0"), row("D.EXE", "V", "1.0.0.0", true, "1.0.0.0")};
    auto newer = newerModules(table);
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(newer[0].name, "A.EXE");
    EXPECT_EQ(newerNotification(1),
              "Your installation contains one newer KIV module than the one known to KivVersion.");
    EXPECT_EQ(newerNotification(3), "Your installation contains 3 newer KIV modules than those known to KivVersion.");
}

// The defaults describe a folder without files on XP, with readable project options and no ACCS.
// `newer` is not worked out from `table`; a test that wants the first section filled must set it.
struct ReportCase {
    ModuleTable table;
    std::vector<NewerModule> newer;
    std::set<std::string> present;
    // Three states: true and false are answers about ACCS, nullopt stands for project options that
    // cannot be read.
    std::optional<bool> accs = false;
    std::string os = "XP";
    bool upToDate = false;

    // The input is built anew on each call, so a test may change a field and call again. It holds
    // pointers to this case and lambdas that capture it, which is sound because the input does not
    // outlive the call.
    ReportLines lines() const {
        ReportInput in{.caption = "KivVersion - v1.0.0.3",
                       .now = {2026, 12, 21, 9, 5, 7},
                       .table = &table,
                       .newer = &newer,
                       .listUpToDate = upToDate,
                       .osCode = os,
                       .exists = [this](const std::string& n) { return present.count(n) > 0; },
                       .foundACCS = [this] { return accs; },
                       .fileDateTime = [](const std::string&) { return std::string(" 3/19/1999 3:02:12 PM "); }};
        return versionReportLines(in);
    }
};

// Every line gets a newline, the last one too, so a search can span lines: a title without advice
// before a blank line shows as two newlines in a row.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(VersionReport, ListsEverySectionAndTheSuggestions) {
    ReportCase c;
    // One row for each fate: newer, superseded, not installed and up to date. The last row is
    // installed without a version and must appear in no section, although its key ranks above the
    // current one.
    c.table = {row("KIV.EXE", "V", "7.0.0.178", true, "7.0.0.180"), row("KIVAD.EXE", "O", "2.0.0.0", true, "0.0.9.5"),
               row("KIVFIND.EXE", "V", "4.0.0.2", false, ""), row("KIVOLE.EXE", "V", "3.0.0.0", true, "3.0.0.0"),
               row("KIVEPS01.EXE", "V", "9.0.0.2", true, "")};
    // Uses the real selection, so the first section is tested together with the comparison behind
    // it.
    c.newer = newerModules(c.table);
    // KIVXML07.EXE has both its companions and so reaches the ACCS advice. KIVSIB07.EXE has
    // neither, which is why its name stands without advice in the expected text.
    c.present = {"KIVHAND.ICO",  "KEYPUSH.DLL", "KIVXML.EXE",   "KIVXML07.EXE", "KIVXML2SCORE.EXE", "KIVXML05.EXE",
                 "KIVSIB07.EXE", "KIVXREF.EXE", "KIVXREF5.EXE", "KIVXREF.BAT",  "KIVXREF1.EXE",     "KIVXREF9.EXE"};
    c.accs = true;
    c.upToDate = true;
    ReportLines r = c.lines();
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(joined(r.lines),
              "KivVersion - v1.0.0.3\n"
              "12-21-2026 09:05:07\n"
              "\n"
              "List of modules which are newer than KivVersion\n"
              "--------------------------- Installed ---------\n"
              "KIV.EXE                     7.0.0.180     7.0.0.178\n"
              " 1 module(s) listed\n"
              "\n"
              "List of modules which are not installed\n"
              "---------------------------------------\n"
              "KIVFIND.EXE  Current version is 4.0.0.2\n"
              " 1 module(s) listed\n"
              "\n"
              "List of modules which are up to date\n"
              "------------------------------------\n"
              "KIVOLE.EXE               3.0.0.0\n"
              " 1 module(s) listed\n"
              "\n"
              "List of modules which have been superseded\n"
              "------------------------------------------\n"
              "KIVAD.EXE     Current version is 2.0.0.0  Installed version is 0.0.9.5\n"
              " 1 module(s) listed\n"
              "\n"
              "Installation optimization suggestions\n"
              "-------------------------------------\n"
              "KIVHAND.ICO\n"
              "            The file KIVHAND.ICO has been superseded by KIVICON.ICO\n"
              "            This new file KIVICON.ICO is NOT installed. Download it, apply the icon to KIV.EXE, then "
              "the file KIVHAND.ICO can be removed.\n"
              "KIVANLIB.EXE\n"
              "            No comment.\n"
              "KEYPUSH.DLL\n"
              "            You are running Windows XP. The version of this module cannot be checked. The Date/time "
              "stamp should be March 19, 1999, 3:02:12pm.\n"
              "            It is 3/19/1999 3:02:12 PM, verify this date keeping in mind your regional date format "
              "(It may be off by 1 hour).\n"
              "TABCTL32.OCX\n"
              "            This Microsoft module is now distributed as part of the Base Kit.\n"
              "KIVXML.EXE\n"
              "            You can safely remove KIVXML.EXE from the KIV folder as it has been superseded by "
              "KivXML2Score.EXE which is already installed.\n"
              "KIVXML07.EXE\n"
              "            You can safely remove KIVXML07.EXE from the KIV folder as it appears that you are a "
              "licensed ACCS user.\n"
              "KIVSIB07.EXE\n"
              "KIVXREF.EXE\n"
              "            KIVXREF.EXE has now replaced the DOS version which consisted of several modules.\n"
              "            KIVXREF5.EXE should NOT be removed\n"
              "            You can safely remove KIVXREF.BAT  from the KIV folder as it appears that you have "
              "KIVXREF.EXE.\n"
              "            You can safely remove KIVXREF1.EXE from the KIV folder as it appears that you have "
              "KIVXREF.EXE.\n"
              "            You can safely remove KIVXREF9.EXE from the KIV folder as it appears that you have "
              "KIVXREF.EXE.\n"
              "\n"
              " End of report\n");
}

// With no rows and no files, the titles and counts must still be written, and the section of
// modules up to date must be absent because it was not asked for.
TEST(VersionReport, AnEmptyFolderHasEveryTitleAndZeroCounts) {
    ReportCase c;
    c.os = "2K";
    ReportLines r = c.lines();
    std::string text = joined(r.lines);
    EXPECT_EQ(text.find("up to date"), std::string::npos);
    for (const char* title : {"newer than KivVersion", "not installed", "superseded"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    // Three counts, not four: newer, not installed and superseded. The fourth would belong to the
    // section left out.
    EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), " 0 module(s) listed"), 3);
    EXPECT_NE(text.find("KEYPUSH.DLL\n            No comment.\n"), std::string::npos);
    // Without KIVXREF.EXE the block writes its name only, so the blank line before the closing
    // line follows at once.
    EXPECT_NE(text.find("KIVXREF.EXE\n\n End of report"), std::string::npos);
}

// KIVXML07.EXE is absent, so the question about ACCS first comes up at KIVSIB07.EXE. The report
// must end on that name, without advice or closing line.
TEST(VersionReport, StopsWhereTheProjectOptionsCannotBeRead) {
    ReportCase c;
    c.present = {"KIVSIB07.EXE", "KIVSIB.EXE", "KIVSIB05.EXE"};
    c.accs = std::nullopt;
    ReportLines r = c.lines();
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.lines.back(), "KIVSIB07.EXE");
    // The same files with readable options: a plain no is an answer, so the report runs to its end
    // and writes "No comment." for the module.
    c.accs = false;
    r = c.lines();
    EXPECT_FALSE(r.aborted);
    EXPECT_NE(joined(r.lines).find("KIVSIB07.EXE\n            No comment.\n"), std::string::npos);
}

// Several lines name the key, and the last one must win. Its value ends in a blank that has to
// survive, while the carriage return after it must go.
TEST(ProjectOptions, TakeTheLastAccsPathUntrimmed) {
    kiv::testkit::ProgramFolder folder;
    folder.write("KIV/KIVPROJ.PRO",
                 "*ACCSPATH=C:\\NO\r\n ACCSPATH=C:\\NO\r\nAccsPath=C:\\A\r\nOTHER=1\r\n"
                 "ACCSPATH=C:\\ACCS\\ACCS.EXE \r\n");
    EXPECT_EQ(getGlobalOptions("KIVPROJ.PRO"), "C:\\ACCS\\ACCS.EXE ");
    // A file without the key gives an empty string and a missing file gives nullopt; the report
    // stops only for the latter, so the two must not be merged.
    folder.write("KIV/KIVPROJ.PRO", "MUSDIR=C:\\MUS\r\n");
    EXPECT_EQ(getGlobalOptions("KIVPROJ.PRO"), "");
    EXPECT_EQ(getGlobalOptions("MISSING.PRO"), std::nullopt);
}

// The empty first line must not end the reading, the value must keep its own equals sign, and the
// last line, a bare key without one, must not replace the value found before it.
TEST(ProjectOptions, AnAccsPathWithEqualsAfterAnEmptyLine) {
    kiv::testkit::ProgramFolder folder;
    folder.write("KIV/KIVPROJ.PRO", "\r\nACCSPATH=C:\\A=B\r\nACCSPATH\r\n");
    EXPECT_EQ(getGlobalOptions("KIVPROJ.PRO"), "C:\\A=B");
}

// One row for each remark: a difference, no remark, and not installed.
TEST(TableListing, MarksDifferencesAndMissingModules) {
    ModuleTable table{row("KIV.EXE", "V", "7.0.0.178", true, "7.0.0.180"),
                      row("KIVOLE.EXE", "V", "3.0.0.0", true, "3.0.0.0"),
                      row("KIVFIND.EXE", "V", "4.0.0.2", false, "")};
    auto lines = tableListingLines("KivVersion - v1.0.0.3", table);
    // Four opening lines, the heading, its rule, three rows and the count make ten; the rows
    // therefore start at index 6.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4], "Name                Cat Version(current)  Version(installed) Remark ");
    EXPECT_EQ(lines[6], "KIV.EXE             V   7.0.0.178         7.0.0.180          Version difference");
    // The blanks at the end are expected: the installed version is padded to its full width even
    // when no remark follows.
    EXPECT_EQ(lines[7], "KIVOLE.EXE          V   3.0.0.0           3.0.0.0            ");
    EXPECT_EQ(lines[8], "KIVFIND.EXE         V   4.0.0.2                              Not installed");
    EXPECT_EQ(lines[9], " 3 module(s) listed");
}

}  // namespace
}  // namespace kivversion
