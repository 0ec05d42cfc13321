/*
 * Checks the report from the single line up to the menu entry, on a folder tree, file dates and
 * settings that the tests set up through the ShellTest base. The expected lines are mostly written
 * out in full, so a change of a width or of the padding shows up here. The whole report is checked
 * by positions relative to its section lines and by line counts, which follow the tables in the
 * report's code. The last test runs the dialog, the written file and the call of the viewer
 * together.
 */
#include "control/shell/report/support_report.h"

#include "control/shell/buttons/shell_test_support.h"
#include "platform/text_lines.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv::shell {
namespace {

using kiv::testkit::RecordedBoxes;

class SupportReportTest : public testkit::ShellTest {
protected:
    // FileTest adds exactly one line on each call, so front() of a fresh report is the line for
    // this name.
    std::string fileLine(std::string_view name) {
        SupportReport r;
        r.FileTest(name);
        return r.lines().front();
    }
};

TEST_F(SupportReportTest, FileLinesAreDottedTo54ColumnsThenDateOrNotLocated) {
    folder.write("KIV/KIV.EXE", "x");
    // Stored in lower case so that asking for KIVPROJ.PRO finds it under another spelling.
    folder.write("KIV/kivproj.pro", "x");
    folder.write("SCORE/SCORE.EXE", "x");
    date("C:\\KIV\\KIV.EXE", 2007, 3, 1, 10, 11, 12);
    date("C:\\KIV\\kivproj.pro", 2007, 3, 1, 10, 11, 12);
    date("C:\\SCORE\\SCORE.EXE", 2006, 1, 2, 3, 4, 5);
    const std::string when = "03-01-2007 10:11:12             ";  // padded to 32
    // The 60 letters are past column 54 and even in number, so they get neither dots nor a blank.
    // The path in SCORE has 18 characters and 18 pairs, and its listed name follows because the
    // listing leaves out the folder.
    struct Case {
        std::string name;
        std::string line;
    } cases[] = {
        // 7 characters: one blank and 23 pairs; the date starts at column 55.
        {"KIV.EXE", "KIV.EXE " + std::string(". . . . . . . . . . . . . . . . . . . . . . . ") + when + "  "},
        {"KIVCUT.EXE", "KIVCUT.EXE. . . . . . . . . . . . . . . . . . . . . . not located"},  // 10: 22 pairs
        {"KIVCLEAN.EXE", "KIVCLEAN.EXE. . . . . . . . . . . . . . . . . . . . . not located"},
        {"KIVXREF.PRO", "KIVXREF.PRO . . . . . . . . . . . . . . . . . . . . . not located"},  // 11: blank, 21 pairs
        {std::string(60, 'A'), std::string(60, 'A') + "not located"},
        {"", ". . . . . . . . . . . . . . . . . . . . . . . . . . . not located"},  // an empty setting
        // The listing's spelling follows when it differs from the name passed in.
        {"KIVPROJ.PRO", "KIVPROJ.PRO . . . . . . . . . . . . . . . . . . . . . " + when + "  kivproj.pro"},
        {"C:\\SCORE\\SCORE.EXE",
         "C:\\SCORE\\SCORE.EXE. . . . . . . . . . . . . . . . . . 01-02-2006 03:04:05               SCORE.EXE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileLine(c.name), c.line);
    }
}

TEST_F(SupportReportTest, SectionLinesAre89Characters) {
    // One blank, 45 hyphens, the title between two blanks and 34 hyphens: 1 + 45 + 9 + 34 = 89.
    EXPECT_EQ(sectionLine("General"), " " + std::string(45, '-') + " General " + std::string(34, '-'));
    EXPECT_EQ(sectionLine("MidiScor, Lascor").size(), 89u);
}

TEST_F(SupportReportTest, TheWholeReport) {
    folder.write("KIV/KIV.EXE", "x");
    folder.write("KIV/NAMES.KIV", "x");
    folder.write("ACCS/ACCS.EXE", "x");
    folder.write("WINDOWS/NOTEPAD.EXE", "x");
    // The four files share one date, so a single expected text serves for all their lines.
    for (const char* f : {"C:\\KIV\\KIV.EXE", "C:\\KIV\\NAMES.KIV", "C:\\ACCS\\ACCS.EXE", "C:\\WINDOWS\\NOTEPAD.EXE"})
        date(f, 2007, 3, 1, 10, 11, 12);
    write("KIV/KIVCNTRL.INI", {"[KivVariables]", "TimesExecuted=3", "[UserSettings]", "NotepadPath=notepad.exe"});
    values.versionText = "v7.0.0.178";
    values.control.accsPath = "C:\\ACCS\\ACCS.EXE";
    const std::string when = "03-01-2007 10:11:12             ";

    auto lines = supportReportLines(values);
    // An ASSERT, because the fixed indexes below would read past the end of a shorter report.
    ASSERT_GT(lines.size(), 190u);
    // The header: the date ends at column 83, the time starts at column 85.
    EXPECT_EQ(lines[0], "Debug summary for Support . . . . . . . . . . . . . . v7.0.0.178 Stamp = 03-03-2007 14:05:09");
    // find counts from 0, so 84 is column 85.
    EXPECT_EQ(lines[0].find("14:05:09"), 84u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Current directory . . . . . . . . . . . . . . . . . . C:\\KIV");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], sectionLine("General"));
    EXPECT_EQ(lines[5], "KIV.EXE . . . . . . . . . . . . . . . . . . . . . . . " + when + "  ");
    EXPECT_EQ(lines[6], "KIVCNTRL.HLP. . . . . . . . . . . . . . . . . . . . . not located");
    EXPECT_EQ(lines[12], "NAMES.KIV . . . . . . . . . . . . . . . . . . . . . . " + when + "  ");
    EXPECT_EQ(lines[15], "KIVVERSION.EXE. . . . . . . . . . . . . . . . . . . . not located");
    EXPECT_EQ(lines[16], sectionLine("Service"));

    // Gives lines.size() when the line is missing. It captures lines by reference, so after the
    // second report is assigned below it searches that one.
    auto at = [&](const std::string& line) {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    };
    std::size_t score = at(sectionLine("SCORE"));
    ASSERT_LT(score, lines.size());
    // JustPath is empty after a first use: 27 pairs, then "not located".
    EXPECT_EQ(lines[score + 4], std::string(". . . . . . . . . . . . . . . . . . . . . . . . . . . not located"));
    std::size_t editors = at(sectionLine("Editors"));
    // The path is matched without regard to case, and the line ends with the spelling on the disk.
    EXPECT_EQ(lines[editors + 2], "c:\\windows\\notepad.EXE. . . . . . . . . . . . . . . . " + when + "  NOTEPAD.EXE");
    // One section line and seven files, three from the start of the list and the four fixed paths
    // after it, put the next section at +8.
    EXPECT_EQ(lines[editors + 8], sectionLine("Anlib")) << "7 lines without LascorPath";

    std::size_t thirdParty = at(sectionLine("3rd party"));
    EXPECT_EQ(lines[thirdParty - 1], "");
    EXPECT_EQ(lines[thirdParty + 1], "");
    EXPECT_EQ(lines[thirdParty + 2], sectionLine("ACCS"));
    EXPECT_EQ(lines[thirdParty + 3], "C:\\ACCS\\ACCS.EXE. . . . . . . . . . . . . . . . . . . " + when + "  ACCS.EXE");
    EXPECT_EQ(lines[thirdParty + 4], "C:\\ACCS\\ACCS.BIN. . . . . . . . . . . . . . . . . . . not located");
    // Eight ACCS files stand at +3 to +10. KIVLJ.EXE follows the LJ heading at +12, which puts
    // LJ.EXE at +13.
    EXPECT_EQ(lines[thirdParty + 11], sectionLine("LJ"));
    EXPECT_EQ(lines[thirdParty + 13], "LJ.EXE. . . . . . . . . . . . . . . . . . . . . . . . not located")
        << "an empty LJPath tests the bare name";

    // The settings copy closes the report.
    std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"", "File contents of KIVCNTRL.INI:", std::string(29, '-'), "[KivVariables]",
                                        "TimesExecuted=3", "[UserSettings]", "NotepadPath=notepad.exe"}));

    // 156 file lines without LascorPath, 28 section lines, 4 empty lines before the copy.
    auto count = [&](auto pred) { return std::count_if(lines.begin(), lines.end() - 7, pred); };
    EXPECT_EQ(count([](const std::string& l) { return l.starts_with(" ---"); }), 28);
    EXPECT_EQ(count([](const std::string& l) { return l.empty(); }), 4);
    // The 2 stands for the header and the current directory line, which makes 190 lines before the
    // copy of the settings.
    EXPECT_EQ(lines.size() - 7, 2u + 28u + 4u + 156u);

    values.control.lascorPath = "C:\\LASCOR\\LASCOR.EXE";
    lines = supportReportLines(values);
    // Only two lines more, both under Editors: the last section has a line for lascorPath even
    // when it is empty.
    EXPECT_EQ(lines.size() - 7, 2u + 28u + 4u + 158u);
    editors = at(sectionLine("Editors"));
    EXPECT_EQ(lines[editors + 4], "C:\\LASCOR\\LASCOR.EXE. . . . . . . . . . . . . . . . . not located");
    EXPECT_EQ(lines[editors + 5], "C:\\LASCOR\\LASCOR.DAT. . . . . . . . . . . . . . . . . not located");
}

TEST_F(SupportReportTest, TheMenuAsksWritesTellsAndShows) {
    recorder.install("notepad.exe");
    RecordedBoxes boxes;
    boxes.answers = {platform::Answer::No};
    writeSupportReport(values);
    EXPECT_FALSE(folder.exists("KIV/KIVDEBUG.TXT"));
    EXPECT_EQ(boxes.boxes.at(0).prompt, "Do you want to generate file KIVDEBUG.TXT for a support request?");
    // The Windows message box values: 4 for the Yes and No buttons, 48 for the exclamation icon.
    EXPECT_EQ(boxes.boxes.at(0).style, 4 + 48);

    boxes.boxes.clear();
    // Yes answers the question and OK the message that the file was created.
    boxes.answers = {platform::Answer::Yes, platform::Answer::OK};
    writeSupportReport(values);
    EXPECT_EQ(boxes.prompts().back(), "Created file KIVDEBUG.TXT in directory \r\nC:\\KIV");
    EXPECT_TRUE(folder.exists("KIV/KIVDEBUG.TXT"));
    std::vector<testkit::RecordedRun> runs{{"notepad.exe", "C:\\KIV", " C:\\KIV\\KIVDEBUG.TXT"}};
    EXPECT_EQ(recorder.runs(), runs);
    // The report is built a second time for this comparison. It comes out equal only if the clock
    // gives the same moment, and because KIVDEBUG.TXT itself is listed in no section.
    EXPECT_EQ(platform::splitLines(folder.read("KIV/KIVDEBUG.TXT")), supportReportLines(values));
}

}  // namespace
}  // namespace kiv::shell
