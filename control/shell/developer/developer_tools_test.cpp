// The developer tools: the text helpers and line conversions as tables, the
// bar-table report, a conversion over its fixed files and the counter.
#include "developer_tools.h"
#include "control/shell/buttons/text_helpers.h"

#include "tests/testkit/switchboard_panel.h"

#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kiv::shell {
namespace {

// Pins the casing at its edges: in "O.K. JAZZ" the K follows a dot and not a blank, so it is
// lowered, and the dash that ends "ENSEMBLE-" has no letter after it to raise.
TEST(DeveloperText, NameCase) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"SONG-BOOK OF TUNES", "Song-Book Of Tunes"},
        {"\xC9TUDE", "\xC9tude"},        // the first character is never changed
        {"LA \xC9TUDE", "La \xE9tude"},  // an accented capital is lowered even after a blank
        {"GIVEN FAMILY", "Given Family"},
        {"O.K. JAZZ", "O.k. Jazz"},
        {"ENSEMBLE-", "Ensemble-"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lowercase(c.in), c.out) << c.in;
}

// The last two lines are the edges: a last field without its tab is still found, and a field
// number past the end gives an empty text.
TEST(DeveloperText, TabFields) {
    EXPECT_EQ(fldnr("a\tb\tc\t", 1), "a");
    EXPECT_EQ(fldnr("a\tb\tc\t", 2), "b");
    EXPECT_EQ(fldnr("a\tb\tc\t", 3), "c");
    EXPECT_EQ(fldnr("\tx\t", 1), "");
    EXPECT_EQ(fldnr("\tx\t", 2), "x");
    EXPECT_EQ(fldnr("a\tb", 2), "b");
    EXPECT_EQ(fldnr("a\t", 5), "");
}

TEST(DeveloperText, LineConversions) {
    EXPECT_EQ(parensLine("Song title (arranged)"), "Song title");
    // The quotes vanish, but "(1)" stays because the line does not end in ")"; the two blanks at
    // the end are trimmed.
    EXPECT_EQ(parensLine("\"Song\" (1) title  "), "Song (1) title");
    EXPECT_EQ(m2Line("  alpha beta "), "beta alpha,");
    EXPECT_EQ(m2Line("alpha"), std::nullopt);
    // The first three lines are kept for GUIT, for GN-ID at the start and for CHIT, in mixed or
    // small letters; the last has GN-ID in the middle and is refused.
    EXPECT_TRUE(catconvKeeps("12;Electric guitar;x"));
    EXPECT_TRUE(catconvKeeps("gn-id;a"));
    EXPECT_TRUE(catconvKeeps("Chitarra"));
    EXPECT_FALSE(catconvKeeps("Piano;GN-ID"));
    EXPECT_EQ(catconvOldLine("1\t2\t3\tSONG-BOOK OF TUNES\t  five  \t6\t7\t8\t9\t10\t11\t12\t13\t14"),
              "1\t2\t3\tSong-Book Of Tunes\tfive\t6\t7\t8\t9\t10\t11\t12\t13\t14");
}

// Covers the bracket, the single word, the empty field and several given names, then a whole line.
// There fields 4 to 6 are turned round, the empty sixth stays empty, and fields 9 to 14 are gone
// while the eighth still ends in a tab.
TEST(DeveloperText, XlsconvNames) {
    EXPECT_EQ(surnameFirst("GIVEN FAMILY (editor)"), "Family, Given");
    EXPECT_EQ(surnameFirst("ENSEMBLE"), "Ensemble, ");
    EXPECT_EQ(surnameFirst(""), "");
    EXPECT_EQ(surnameFirst("ANNA MARIA SMITH"), "Smith, Anna Maria");
    EXPECT_EQ(xlsconvLine("1\t2\t3\tJOHN DOE\tENSEMBLE\t\t7\t8\t9\t10\t11\t12\t13\t14"),
              "1\t2\t3\tDoe, John\tEnsemble, \t\t7\t8\t");
}

// The second file has bars but a blank name, so "Last = " and the second file row show nothing in
// its place. Its two bars carry on as numbers 4 and 5 of the one bar table.
TEST(DeveloperBars, TwoFilesOfThreeAndTwoBars) {
    std::vector<std::string> bars{
        "           2           5           2           0           0",
        "  3  2",
        "FILE1.TMP               " + std::string(24, ' '),
        "    100    200    300    400    500",
        "   10.5   20.5   30.5   40.5   50.5",
        "   25   50   75  100  125",
        "     1.5     2.5",
        "     3.5    -4.5",
    };
    // Print zones are 14 columns wide, and a number takes a sign place before it and a blank after
    // it. A bar row therefore starts with 28 blanks for two empty zones, and -4.5 stands where "
    // 3.5" has its blank.
    std::vector<std::string> expected{
        "Analysis of BARS.TMP - KIV developers, 12-21-2026 ",
        std::string(50, '='),
        "",
        "Number of TMP files: 2      First = FILE1.TMP  Last = ",
        "Bar table. Number of entries: 5",
        std::string(45, ' ') + "V" + std::string(43, '-') + "ideal width? in unknown unit",
        std::string(58, ' ') + "V" + std::string(30, '-') + "right barline position",
        std::string(72, ' ') + "V" + std::string(16, '-') +
            "flexibility to contract? in unknown unit but always multiple of 25 ",
        " 1            FILE1.TMP (3)",
        std::string(28, ' ') + " 1" + std::string(12, ' ') + " 100" + std::string(10, ' ') + " 10.5" +
            std::string(9, ' ') + " 25 ",
        std::string(28, ' ') + " 2" + std::string(12, ' ') + " 200" + std::string(10, ' ') + " 20.5" +
            std::string(9, ' ') + " 50 ",
        std::string(28, ' ') + " 3" + std::string(12, ' ') + " 300" + std::string(10, ' ') + " 30.5" +
            std::string(9, ' ') + " 75 ",
        " 2             (2)",
        std::string(28, ' ') + " 4" + std::string(12, ' ') + " 400" + std::string(10, ' ') + " 40.5" +
            std::string(9, ' ') + " 100 ",
        std::string(28, ' ') + " 5" + std::string(12, ' ') + " 500" + std::string(10, ' ') + " 50.5" +
            std::string(9, ' ') + " 125 ",
        "",
        "Table of unknown meaning. Number of entries: 2",
        " 1" + std::string(12, ' ') + " 1.5" + std::string(10, ' ') + " 3.5 ",
        " 2" + std::string(12, ' ') + " 2.5" + std::string(10, ' ') + "-4.5 ",
    };
    EXPECT_EQ(barTableReport(bars), expected);
}

// Negative counts are printed as they stand but run no loop, so neither a file nor a bar row
// appears. In the third table 1E+39 and -1E+39 lie beyond a single and print as 0, next to .5 and
// -2.5, which stay.
TEST(DeveloperBars, CountsShowAsReadAndValuesBeyondASingleReadAsZero) {
    std::vector<std::string> bars{
        "          -1          -2           2", "", "", "", "", "", "   1E+39    -2.5", "      .5  -1E+39",
    };
    std::vector<std::string> report = barTableReport(bars);
    // Eight lines down to the three markers, a blank line, the title of the third table and its
    // two rows make 12. The check stops the test here, before a shorter report is indexed out of
    // range.
    ASSERT_EQ(report.size(), 12u);
    EXPECT_EQ(report[3], "Number of TMP files:-1      First =   Last = ");
    EXPECT_EQ(report[4], "Bar table. Number of entries:-2");
    EXPECT_EQ(report[9], "Table of unknown meaning. Number of entries: 2");
    EXPECT_EQ(report[10], " 1" + std::string(12, ' ') + " 0" + std::string(12, ' ') + " .5 ");
    EXPECT_EQ(report[11], " 2" + std::string(12, ' ') + "-2.5" + std::string(10, ' ') + " 0 ");
}

// Gives each test a fresh program folder with a drive D and a recorder in place of the viewer, so
// that a test can check which file would have been shown.
class DeveloperFiles : public ::testing::Test {
protected:
    DeveloperFiles() : recorder(folder) {
        testkit::startAs("KIV.EXE");
        folder.addDrive('D');
        recorder.install("NOTEPAD.EXE");
    }
    // The order of the members matters: recorder is built from folder, and shell refers into
    // shellStore, so folder and shellStore must be declared, and so built, first.
    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
};

// The heading has only four fields and must come out untouched, which shows that the first line
// skips the conversion. The second line is turned round and cut to eight closed fields, and the
// viewer is started once with the output path.
TEST_F(DeveloperFiles, XlsconvWritesItsFixedOutputAndShowsIt) {
    platform::writeLines("D:\\XLS.TXT", {"No\tA\tB\tNAME", "1\t2\t3\tJOHN DOE (ed.)\t\t\t7\t8\t9\t10\t11\t12\t13\t14"});
    auto r = forms::runInProcess("", [&] { cmdXlsconv(shell); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(platform::readFile("D:\\XLSOUT.TXT"), "No\tA\tB\tNAME\r\n1\t2\t3\tDoe, John\t\t\t7\t8\t\r\n");
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, " d:\\XLSOUT.TXT");
}

// The fixture adds no drive E, so e:\in.TXT cannot be read. The status is 0 here as well; it is
// the "?" box followed by the end line in the transcript that proves the program stopped.
TEST_F(DeveloperFiles, AConversionWithoutItsInputEndsTheProgram) {
    auto r = forms::runInProcess("expect msgbox \"?\"\nanswer OK\n", [&] { cmdParens(); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Information OK title \"KIV\" \"?\" -> OK\nend KIV.EXE status 0"),
              std::string::npos)
        << r.transcript;
}

// Runs the tool twice, first without BARS.TMP and then with it. The single recorded viewer start
// belongs to the second run, so the failed one showed nothing.
TEST_F(DeveloperFiles, TheBarAnalysisOfTheCurrentFolder) {
    auto r = forms::runInProcess("answer OK\n", [&] { cmdBars(shell); });
    EXPECT_NE(r.transcript.find("msgbox Critical OK title \"KIV\" \"Failed to open BARS.TMP for input.\""),
              std::string::npos)
        << r.transcript;
    // One file, one bar and no entries in the third table, so the six lines written here are all
    // that the report needs.
    folder.write("KIV/BARS.TMP",
                 "           1           1           0\r\n  1\r\nA.TMP\r\n     10\r\n      5\r\n   25\r\n");
    r = forms::runInProcess("", [&] { cmdBars(shell); });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(folder.exists("KIV/KivBARScontents.txt"));
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\KivBARScontents.txt");
}

// Counts a project through the files it names and single modules directly. PROJ.VBP gets 2 lines
// from FRMMAIN.FRM, whose blank line does not count, and 3 from MODONE.BAS; the form that is gone
// adds nothing but a message. With 3, 1 and 0 for the other entries the total is 9.
TEST_F(DeveloperFiles, TheCounterListsProjectsAndCountsTheirModules) {
    platform::setClock([] { return platform::LocalDateTime{2026, 12, 21, 10, 0, 0}; });
    folder.write("SRC/A/PROJ.VBP", "Form=frmMain.frm\r\nModule=modOne; modOne.bas\r\nForm=frmGone.frm\r\nName=x\r\n");
    folder.write("SRC/A/FRMMAIN.FRM", "line 1\r\n   \r\nline 2\r\n");
    folder.write("SRC/A/MODONE.BAS", "a\r\nb\r\nc\r\n");
    folder.write("SRC/B/MODONE.BAS", "x\r\n");
    folder.write("KIV/KIVSOURCE.TXT",
                 "* list\r\nC:\\SRC\\A\\PROJ.VBP\r\nC:\\SRC\\A\\MODONE.BAS\r\nC:\\SRC\\B\\MODONE.BAS\r\n"
                 "C:\\SRC\\MISSING.VBP\r\n");
    settings::ProjectOptionValues options;
    names::NamesTable names;
    auto r = forms::runInProcess(
        "expect msgbox \"Want to add another filename?\"\n"
        "answer No\n"
        "expect msgbox \"Want to run the counting phase?\"\n"
        "answer Yes\n"
        "expect msgbox \"Failed to open file for counting: C:\\SRC\\A\\FRMGONE.FRM\"\n"
        "answer OK\n",
        [&] {
            cmdCount({shell, options, names, {}});
        });
    // The fixed clock is given back before the checks, so an ASSERT that leaves the test early
    // cannot leave it set.
    platform::setClock({});
    EXPECT_EQ(r.status, 0) << r.transcript;
    for (const char* box : {"msgbox Exclamation YesNo title \"KIV\" \"Want to add another filename?<CR><LF>"
                            "(or maintain the file by hand?)\" -> No",
                            "msgbox Exclamation YesNo title \"KIV\" \"Want to run the counting phase?\" -> Yes",
                            "msgbox Information OK title \"KIV\" \"Failed to open file for counting: "})
        EXPECT_NE(r.transcript.find(box), std::string::npos) << box << "\n" << r.transcript;
    auto summary = platform::readLines("C:\\KIV\\KIVSOURCE.PRN").value_or(std::vector<std::string>{});
    // Rebuilds the print zones of the summary: the name starts at column 14 and the exact name at
    // column 70, which is 14 plus 56.
    auto row = [](const std::string& count, const std::string& name, const std::string& exact) {
        return count + std::string(14 - count.size(), ' ') + name + std::string(56 - name.size(), ' ') + exact;
    };
    // The duplicate is reported once, for the two listed modules; the same module inside the
    // project is not an entry and takes no part.
    std::vector<std::string> expected{
        "Lines of Code summary - 12-21-2026 -  10:00:00",
        "",
        row("5", "C:\\SRC\\A\\PROJ.VBP", "C:\\SRC\\A\\PROJ.VBP"),
        row("3", "C:\\SRC\\A\\MODONE.BAS", "C:\\SRC\\A\\MODONE.BAS"),
        row("1", "C:\\SRC\\B\\MODONE.BAS", "C:\\SRC\\B\\MODONE.BAS"),
        row("0", "C:\\SRC\\MISSING.VBP", "---> file not located <---"),
        "   Total number Lines of Code:  9 ",
        "   Duplicate module name: MODONE.BAS",
    };
    EXPECT_EQ(summary, expected);
    // The first start showed the list before the question, the second shows the summary.
    ASSERT_EQ(recorder.runs().size(), 2u);
    EXPECT_EQ(recorder.runs()[1].commandText, " C:\\KIV\\KIVSOURCE.PRN");
}

// Selects the same two files twice. The first round adds both to a list that cmdCount has just
// created; the second finds both there, reports each and adds neither. Counting is then declined.
TEST_F(DeveloperFiles, TheCounterGrowsItsListThroughTheSelector) {
    platform::setClock([] { return platform::LocalDateTime{2026, 12, 21, 10, 0, 0}; });
    folder.write("SRC/A/PROJ.VBP", "x\r\n");
    folder.write("SRC/A/MODONE.BAS", "x\r\n");
    recorder.install("KIVNAMES.EXE");
    // Two effects of one start: the first writes the names file anew and the second appends, so
    // each run of the selector leaves the same two names.
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\SRC\\A\\PROJ.VBP 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\NAMES.KIV|C:\\SRC\\A\\MODONE.BAS 1");
    settings::ProjectOptionValues options;
    options.musicFolder = "C:\\SRC";
    names::NamesTable names;
    int hidden = 0;
    auto r = forms::runInProcess(
        "answer Yes\n"
        "answer Yes\n"
        "expect msgbox \"The name C:\\SRC\\A\\PROJ.VBP is already in the file KIVSOURCE.TXT\"\n"
        "answer OK\n"
        "expect msgbox \"The name C:\\SRC\\A\\MODONE.BAS is already\"\n"
        "answer OK\n"
        "answer No\n"
        "answer No\n",
        [&] {
            cmdCount({shell, options, names, {[&] { ++hidden; }, {}}});
        });
    platform::setClock({});
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The launcher is hidden once for each of the two selections.
    EXPECT_EQ(hidden, 2);
    auto runs = recorder.runs();
    // The list is viewed before each of the three questions, with a selector run after the first
    // two: view, select, view, select, view.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].program, "KIVNAMES.EXE");
    EXPECT_EQ(runs[1].commandText, " STARTDIR=C:\\KIV,SUFFIX=VBP,MUSFOLDER=C:\\SRC,NAMESFILE=NAMES.KIV,DEBUG=NO");
    // The name is filled to 50 characters and the next print zone starts at column 56, where the
    // exact name follows.
    auto pad = [](const std::string& name) { return name + std::string(56 - name.size(), ' ') + name; };
    std::vector<std::string> list{
        "* Names file for counting Lines of Code - 12-21-2026 -  10:00:00",
        "* Close this view to add a line. Any line may be deleted by hand.",
        "*",
        pad("C:\\SRC\\A\\PROJ.VBP"),
        pad("C:\\SRC\\A\\MODONE.BAS"),
    };
    EXPECT_EQ(platform::readLines("C:\\KIV\\KIVSOURCE.TXT"), list);
    EXPECT_FALSE(folder.exists("KIV/KIVSOURCE.PRN"));
}

// An earlier selection is still in the names table when the selector is refused. maintainList
// empties the table first; without that, PROJ.VBP would be taken for a new choice and land in the
// list.
TEST_F(DeveloperFiles, ARefusedSelectionAddsNoEarlierNames) {
    platform::setClock([] { return platform::LocalDateTime{2026, 12, 21, 10, 0, 0}; });
    // The selector's arguments are separated by commas, so a start folder with a comma in it
    // cannot be handed over.
    shellStore.startFolder = "C:\\KIV,OLD";
    settings::ProjectOptionValues options;
    names::NamesTable names;  // the launcher's earlier selection
    names.names = {"C:\\SRC\\A\\PROJ.VBP"};
    names.count = 1;
    auto r = forms::runInProcess(
        "answer Yes\n"
        "expect msgbox \"Cannot hand this name to KIVNAMES.EXE\"\n"
        "answer OK\n"
        "answer No\n"
        "answer No\n",
        [&] {
            cmdCount({shell, options, names, {}});
        });
    platform::setClock({});
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The second line has the wording of writeList and not that of cmdCount, so the list was
    // rewritten after the refusal, still without entries.
    std::vector<std::string> list{
        "* Names file for counting Lines of Code - 12-21-2026 -  10:00:00",
        "* Close this view to add a line. Any line may be deleted by hand.",
        "*",
    };
    EXPECT_EQ(platform::readLines("C:\\KIV\\KIVSOURCE.TXT"), list);
}

}  // namespace
}  // namespace kiv::shell
