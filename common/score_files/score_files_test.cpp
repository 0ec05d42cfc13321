/*
 * Each test lays out files in a folder of its own, calls one of the score_files or launch
 * functions, and compares the returned values, the recorded message boxes and the files left
 * behind. The folder helper takes names such as "KIV/KIVCNTRL.INI", while the code under test
 * opens the same file as "C:\KIV\KIVCNTRL.INI". Answers for the message boxes have to be queued
 * before the call. A call that ends the program is wrapped in endsProgram, so that the test can go
 * on and look at the files.
 */
#include "common/launch/folder_answer.h"
#include "common/score_files/code_lookup.h"
#include "common/score_files/font_metrics.h"
#include "common/score_files/intl_format.h"
#include "common/score_files/library_check.h"
#include "common/score_files/text_tables.h"

#include "platform/dialogs.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::score_files {
namespace {

using launch::clearFolderAnswer;
using launch::kFolderAnswerFile;
using launch::SetFolderResult;

using testkit::endsProgram;
using testkit::RecordedBoxes;

// GoogleTest builds a new fixture for each test, so written files, queued answers and recorded
// boxes do not carry over from one test to the next.
class ScoreFiles : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
};

// LibPrefTest

const std::string kNoLib =
    "You have not defined a LIB directory.\r\nPlease be aware that many KIV utilities require information from "
    "the library.";
// The texts are compared whole, line breaks included, so a change of wording in LibPrefTest has to
// be made here as well.
const std::string kBypassQuestion =
    "You can bypass the previous message on subsequent executions of KIV.\r\nBypass this message from now on? "
    "(KIV will need to be restarted if yes)";

TEST_F(ScoreFiles, LibraryAndPreferenceFolderAgreeIgnoringCase) {
    folder.write("SCORE/LIB/PREF.SCR", "x");
    // Without its file name the preference path is "c:\score\lib", which differs from the library
    // folder only in case, so no box appears.
    LibPrefTest({"C:\\SCORE\\LIB", "c:\\score\\lib\\PREF.SCR", false}, "C:\\KIV\\KIVCNTRL.INI");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScoreFiles, ATrailingBackslashOnTheLibraryMakesThemDiffer) {
    folder.write("SCORE/LIB/PREF.SCR", "x");
    // The message prints both folders as "C:\SCORE\LIB\", yet the notice still comes. This is why
    // libPath has to be given without its last backslash.
    LibPrefTest({"C:\\SCORE\\LIB\\", "C:\\SCORE\\LIB\\PREF.SCR", false}, "C:\\KIV\\KIVCNTRL.INI");
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"You defined the Score library directory as: \r\nC:\\SCORE\\LIB\\\r\n"
                                       "while the PREF file prefix is:\r\nC:\\SCORE\\LIB\\\r\n"
                                       "The PREFerence file path was defined as: \r\nC:\\SCORE\\LIB\\PREF.SCR"});
}

TEST_F(ScoreFiles, BypassSilencesTheMissingLibrary) {
    // The library is empty here as in the next test, but the flag suppresses both the notice and
    // the question.
    LibPrefTest({"", "PREF.SCR", true}, "C:\\KIV\\KIVCNTRL.INI");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScoreFiles, NoToTheBypassQuestionGoesOn) {
    folder.write("KIV/KIVCNTRL.INI", "[UserSettings]\r\n");
    // Answers are used up in the order of the boxes: OK closes the notice, No answers the
    // question.
    boxes.answers = {platform::Answer::OK, platform::Answer::No};
    LibPrefTest({"", "", false}, "C:\\KIV\\KIVCNTRL.INI");
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{kNoLib, kBypassQuestion}));
    EXPECT_EQ(boxes.boxes[1].style, 4 + 48);
    // After No the control file is unchanged, so the question comes again at the next start.
    EXPECT_EQ(folder.read("KIV/KIVCNTRL.INI"), "[UserSettings]\r\n");
}

TEST_F(ScoreFiles, YesAppendsTheBypassOnALineOfItsOwnAndEnds) {
    // The last line has no line break. The append must close it first, or the flag would become
    // part of the value of Seps4idProgramPath.
    folder.write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nSeps4idProgramPath=");
    boxes.answers = {platform::Answer::OK, platform::Answer::Yes};
    // "C:\NOLIB" is set but was never created in the test folder. It leads to the same question as
    // an empty library path.
    EXPECT_TRUE(endsProgram([] { LibPrefTest({"C:\\NOLIB", "", false}, "C:\\KIV\\KIVCNTRL.INI"); }));
    EXPECT_EQ(folder.read("KIV/KIVCNTRL.INI"), "[UserSettings]\r\nSeps4idProgramPath=\r\nBypassLibTest1=TRUE\r\n");
}

TEST_F(ScoreFiles, YesOnAFileThatEndsInALineBreakAddsOnlyTheLine) {
    // This file already ends in a line break, so a second one would leave a blank line before the
    // flag.
    folder.write("KIV/KIVCNTRL.INI", "A=1\r\n");
    boxes.answers = {platform::Answer::OK, platform::Answer::Yes};
    EXPECT_TRUE(endsProgram([] { LibPrefTest({"", "", false}, "C:\\KIV\\KIVCNTRL.INI"); }));
    EXPECT_EQ(folder.read("KIV/KIVCNTRL.INI"), "A=1\r\nBypassLibTest1=TRUE\r\n");
}

TEST(SetAnlibToolTip, NamesThePreferenceFilesFolder) {
    EXPECT_EQ(SetAnlibToolTip("C:\\SCORE\\LIB\\PREF.SCR"),
              "Analyze SCORE libraries. The current library folder is C:\\SCORE\\LIB. ");
    // A name without a backslash has no folder part to cut off, so the whole text stands as the
    // folder.
    EXPECT_EQ(SetAnlibToolTip("PREF.SCR"), "Analyze SCORE libraries. The current library folder is PREF.SCR. ");
}

// ReadIntlFormat, SetFolderResult

TEST_F(ScoreFiles, IntlSectionAndKeysInAnyCase) {
    // There is no WIN.INI yet, so the default separator is returned.
    EXPECT_EQ(ReadIntlFormat().dateSeparator, "-");
    // The entries under [KIV] and [other] are decoys. The section still counts with a blank after
    // its bracket, and STIME matches in capitals.
    folder.write("WINDOWS/WIN.INI", "[KIV]\r\nsDate=x\r\n[intl] \r\nsDate=/\r\nSTIME=.\r\n[other]\r\nsTime=!\r\n");
    IntlFormat f = ReadIntlFormat();
    EXPECT_EQ(f.dateSeparator, "/");
    EXPECT_EQ(f.timeSeparator, ".");
}

TEST_F(ScoreFiles, IntlLinesThatAreEntries) {
    // A value starts after the first "=", which gives "a=b", and the later "sDate" without "="
    // does not disturb it. The unclosed "[Intl" does not count as the section, so the sTime below
    // it is not taken.
    folder.write("WINDOWS/WIN.INI", "[intl]\r\n sTime=x\r\n*sTime=y\r\n\r\nsDate=a=b\r\nsDate\r\n[Intl\r\nsTime=z\r\n");
    IntlFormat f = ReadIntlFormat();
    EXPECT_EQ(f.dateSeparator, "a=b");
    EXPECT_EQ(f.timeSeparator, IntlFormat{}.timeSeparator) << "blank- and star-led keys are other keys";
}

TEST_F(ScoreFiles, FolderAnswerIsTheLastFolderLine) {
    EXPECT_EQ(SetFolderResult(), "");
    // The answer is "C:\MUS\AFM": the blank line after it is passed over, its trailing blanks are
    // cut, and the older folder above it loses. By default the answer file stays in place.
    folder.write("KIV/KIVFOLDR.KIV", "* KIV folder selection\r\nC:\\OLD\r\nC:\\MUS\\AFM   \r\n\r\n");
    EXPECT_EQ(SetFolderResult(), "C:\\MUS\\AFM");
    EXPECT_TRUE(folder.exists("KIV/KIVFOLDR.KIV"));
    // A canceled selection leaves no folder line, so the caller gets the same empty text as when
    // the file is missing.
    folder.write("KIV/KIVFOLDR.KIV", "* KIV folder selection - user canceled\r\n   \r\n");
    EXPECT_EQ(SetFolderResult(), "");
}

TEST_F(ScoreFiles, StaleAnswerIsClearedBeforeThePickerRuns) {
    folder.write("KIV/KIVFOLDR.KIV", "* old\r\nC:\\STALE\r\n");
    // Without this call the folder of an earlier selection would be returned as if it had just
    // been chosen.
    clearFolderAnswer();
    EXPECT_EQ(SetFolderResult(), "");
}

TEST_F(ScoreFiles, FolderAnswerRowThatDeletesAndStrips) {
    folder.write("KIV/KIVFOLDR.KIV", "* x\r\nC:\\MUS\\\r\n");
    // clang-format off
    EXPECT_EQ(SetFolderResult(kFolderAnswerFile, {.deleteAfterRead = true, .dropTrailingBackslash = true}),
              "C:\\MUS");
    // clang-format on
    EXPECT_FALSE(folder.exists("KIV/KIVFOLDR.KIV"));
}

// LookupCodeLine

TEST_F(ScoreFiles, CodeLookup) {
    // "3abc" stands before "3ABC", so a search that ignored case would answer the wrong line. Of
    // the two lines for "3ABC" the first is the answer.
    folder.write("LIB/CODE9.DAT", "3100 first   \r\n3abc lower\r\n3ABC upper\r\n3ABC second\r\n");
    const char* code9 = "C:\\LIB\\CODE9.DAT";
    struct {
        const char* code;
        const char* line;
    } cases[] = {{"3ABC", "3ABC upper"},
                 {"3100", "3100 first"},
                 {"3999", ""},
                 {"_26", "_26"},
                 {"_2A", ""},
                 {"326", ""},
                 {"4ABC", ""}};
    // "_26" has no line in the file and comes back as itself, while "_2A" gives the empty text, as
    // do codes that are not found.
    for (const auto& c : cases) EXPECT_EQ(LookupCodeLine(c.code, code9), c.line) << c.code;
    // Repeated lookups must keep giving the same line. ASSERT ends the test at the first
    // difference instead of reporting it up to 300 times.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(LookupCodeLine("3abc", code9), "3abc lower");
    EXPECT_EQ(LookupCodeLine("3ABC", "C:\\LIB\\NONE.DAT"), "");
}

// LoadFontMetricTable

using testkit::fontMetricFile;

TEST(FontMetricHeader, IsCheckedWhole) {
    EXPECT_EQ(fontMetricName(fontMetricFile("  Times-Roman")), "Times-Roman");
    // Sizes 695 and 693 are both refused, so the length has to match exactly and is not just a
    // minimum.
    EXPECT_EQ(fontMetricName(fontMetricFile("Times-Roman", '\x81', 695)), std::nullopt);
    EXPECT_EQ(fontMetricName(fontMetricFile("Times-Roman", '\x81', 693)), std::nullopt);
    EXPECT_EQ(fontMetricName(fontMetricFile("Times-Roman", '\x80')), std::nullopt);
    std::string wrongMagic = fontMetricFile("X");
    // Only the first byte changes, so the refusal can come from nothing else.
    wrongMagic[0] = 'k';
    EXPECT_EQ(fontMetricName(wrongMagic), std::nullopt);
}

TEST_F(ScoreFiles, FontTableHasAnEntryPerValidFile) {
    folder.write("LIB/FM00.PSC", fontMetricFile("Times-Roman"));
    folder.write("LIB/FM03.PSC", fontMetricFile("Broken", '\x81', 695));
    folder.write("LIB/FM07.PSC", fontMetricFile("Helvetica-Bold"));
    // The number in the file name is the index in the table. The missing 01 and the refused 03
    // leave empty entries, and the load still reaches 07.
    FontNameTable table = LoadFontMetricTable("C:\\LIB");
    EXPECT_EQ(table[0], "Times-Roman");
    EXPECT_EQ(table[3], "");
    EXPECT_EQ(table[7], "Helvetica-Bold");
    EXPECT_EQ(table[1], "");
    // With stopAtInvalid the load ends before it reaches 07, but the name already read for 00 is
    // kept.
    FontNameTable stopped = LoadFontMetricTable("C:\\LIB", {.stopAtInvalid = true});
    EXPECT_EQ(stopped[0], "Times-Roman");
    EXPECT_EQ(stopped[7], "");
    EXPECT_EQ(LoadFontMetricTable("")[0], "");
}

TEST_F(ScoreFiles, TextTablesHoldEveryLineOrNone) {
    // A blank line keeps its place in the table, and the last line counts without a line break,
    // which makes three lines.
    folder.write("LIB/PREF.SCR", "a\r\n\r\nc");
    ScoreTextTables t = LoadScoreTextFiles("C:\\LIB\\PREF.SCR", "C:\\LIB\\CODE9.DAT", "C:\\LIB\\PREF.SCR");
    EXPECT_EQ(t.preference, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(t.code9.empty());
    EXPECT_EQ(t.printSettings.size(), 3u);
    // The missing preference file does not keep the second table from loading.
    WinScoreTextTables w = LoadWinScoreTextFiles("C:\\NONE", "C:\\LIB\\PREF.SCR");
    EXPECT_TRUE(w.preference.empty());
    EXPECT_EQ(w.code9.size(), 3u);
}

}  // namespace
}  // namespace kiv::score_files
