/*
 * Drives the reading and rewriting of KIVCNTRL.INI through real files in a test folder. Most tests
 * write a file, call ReadControlIni or readControlSettings, and compare the settings, the
 * resulting file and the message boxes. Two complete files serve as the reference: one as first
 * use leaves it, and the same file after one counted start. Later tests cover failed writes, the
 * exact-key reader, and the log cycling that follows a rewrite.
 */
#include "common/settings/control_settings.h"

#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/testkit/file_size_limit.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kiv::settings {
namespace {

using testkit::endsProgram;
using testkit::RecordedBoxes;

// The long osCode shows the cut to two characters, and the version differs from the one in
// kFirstUseFile, so that its replacement can be seen.
const StartRecord kStart{"01-07-2016", "13:05:09", "ENGRAVER", "XP Professional", "32", "v7.0.0.178"};

using testkit::crlf;

// The file as the first-use wizard writes it.
const std::string kFirstUseFile = crlf({
    "[KivVariables]",
    "FirstExecuted=12-31-2015,23:59:58",
    "LastExecuted=12-31-2015,23:59:58",
    "TimesExecuted=0",
    "LastVersionExecuted=v7.0.0.177",
    "[UserSettings]",
    "MaxLogRecords=1000",
    "WorkDrive=C:\\",
    "ScorePath=C:\\SCORE\\SCORE.EXE",
    "PagePath=C:\\SCORE\\PAGE.EXE",
    "ScorlasPath=C:\\SCORE\\SCORLAS.EXE",
    "JustPath=",
    "libPath=C:\\LIB",
    "hlpPath=C:\\HLP",
    "PreferenceFilePath=C:\\LIB\\PREF.SCR",
    "AFMfilesPath=",
    "NotepadPath=notepad.exe",
    "WordpadPath=wordpad.exe",
    "ScoreEngineProgramPath=",
    "WinScoreProgramPath=",
    "WinScoreScorLibPath=",
    "WinScoreFontLibPath=",
    "WinScorePrefPath=",
    "BypassLibTest1=False",
    "ACCSPath=",
    "LJPath=",
    "BeamPath=",
    "MidiScorPath=",
    "LascorPath=",
    "Seps4idProgramPath=",
});

// Differs from kFirstUseFile in three lines only: LastExecuted, TimesExecuted and
// LastVersionExecuted.
const std::string kRewritten = crlf({
    "[KivVariables]",
    "FirstExecuted=12-31-2015,23:59:58",
    "LastExecuted=01-07-2016,13:05:09,ENGRAVER,XP,32",
    "TimesExecuted=1",
    "LastVersionExecuted=v7.0.0.178",
    "[UserSettings]",
    "MaxLogRecords=1000",
    "WorkDrive=C:\\",
    "ScorePath=C:\\SCORE\\SCORE.EXE",
    "PagePath=C:\\SCORE\\PAGE.EXE",
    "ScorlasPath=C:\\SCORE\\SCORLAS.EXE",
    "JustPath=",
    "libPath=C:\\LIB",
    "hlpPath=C:\\HLP",
    "PreferenceFilePath=C:\\LIB\\PREF.SCR",
    "AFMfilesPath=",
    "NotepadPath=notepad.exe",
    "WordpadPath=wordpad.exe",
    "ScoreEngineProgramPath=",
    "WinScoreProgramPath=",
    "WinScoreScorLibPath=",
    "WinScoreFontLibPath=",
    "WinScorePrefPath=",
    "BypassLibTest1=False",
    "ACCSPath=",
    "LJPath=",
    "BeamPath=",
    "MidiScorPath=",
    "LascorPath=",
    "Seps4idProgramPath=",
});

// Holds the folder, boxes and settings that a test works on. The settings start at their defaults,
// and a second read within one test goes on from the values of the first.
class ControlIni : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    ControlSettings settings;

    void write(const std::string& text) const { folder.write("KIV/KIVCNTRL.INI", text); }
    std::string file() const { return folder.read("KIV/KIVCNTRL.INI"); }
    // "C:\KIV" is the folder that write and file reach as "KIV/", so a rewrite can be checked by
    // reading the file back.
    void rewrite() { ReadControlIni("C:\\KIV", settings, true, kStart); }
    void read() { ReadControlIni("C:\\KIV", settings, false, kStart); }
};

TEST_F(ControlIni, FirstUseFileIsRewrittenWithTheRunCounters) {
    write(kFirstUseFile);
    rewrite();
    // Comparing the whole text checks the order of the lines and the spelling of the keys along
    // with the values.
    EXPECT_EQ(file(), kRewritten);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(settings.scoreFolder, "C:\\SCORE\\");
}

TEST_F(ControlIni, OlderWizardOrderComesOutInTheThirtyLineLayout) {
    // No JustPath, BypassLibTest1 twice, another order, an unknown key, a lower-case key.
    write(crlf({"[KivVariables]",
                "FirstExecuted=12-31-2015,23:59:58",
                "LastExecuted=12-31-2015,23:59:58",
                "TimesExecuted=0",
                "LastVersionExecuted=",
                "[UserSettings]",
                "MaxLogRecords=1000",
                "WorkDrive=C:\\",
                "ScorePath=C:\\SCORE\\SCORE.EXE",
                "PagePath=C:\\SCORE\\PAGE.EXE",
                "ScorlasPath=C:\\SCORE\\SCORLAS.EXE",
                "libpath=C:\\LIB",
                "hlpPath=C:\\HLP",
                "PreferenceFilePath=C:\\LIB\\PREF.SCR",
                "AFMfilesPath=",
                "NotepadPath=notepad.exe",
                "WordpadPath=wordpad.exe",
                "ScoreEngineProgramPath=",
                "BypassLibTest1=True",
                "WinScoreProgramPath=",
                "WinScoreScorLibPath=",
                "WinScoreFontLibPath=",
                "WinScorePrefPath=",
                "BypassLibTest1=False",
                "ScorPrevPath=C:\\OLD",
                "ACCSPath=",
                "LJPath=",
                "BeamPath=",
                "MidiScorPath=",
                "LascorPath=",
                "Seps4idProgramPath="}));
    // The rewrite adds the missing JustPath as an empty line, drops ScorPrevPath, and restores the
    // spelling "libPath". BypassLibTest1 is written once, as False, because the later of its two
    // lines wins.
    rewrite();
    EXPECT_EQ(file(), kRewritten);
}

TEST_F(ControlIni, ReadingRuleKeepsValuesAsWrittenAndLetsTheLastLineWin) {
    // LIBPATH is found although the table spells it "libPath", and the blank after "ScorePath="
    // stays in the value. 101 is the lowest MaxLogRecords that lets the reading finish.
    write(crlf({"[UserSettings]", "MaxLogRecords=101", "LIBPATH=C:\\A", "ScorePath= C:\\S\\SCORE.EXE",
                "TimesExecuted=41.5", "BypassLibTest1=False", "* BypassLibTest1=False", "BypassLibTest1=TRUE"}));
    read();
    EXPECT_EQ(settings.libPath, "C:\\A");
    EXPECT_EQ(settings.scorePath, " C:\\S\\SCORE.EXE");
    EXPECT_EQ(settings.timesExecuted, 42);
    EXPECT_TRUE(settings.bypassLibTest1);
    EXPECT_EQ(settings.maxLogRecords, 101);
}

TEST_F(ControlIni, ABadBooleanLeavesThePreviousValue) {
    // Set to true first because false is the default: a bad value that cleared the flag would
    // otherwise go unnoticed.
    settings.bypassLibTest1 = true;
    // MaxLogRecords has to be in the file, or the reading would end the program at its check.
    write(crlf({"MaxLogRecords=500", "BypassLibTest1=maybe"}));
    read();
    EXPECT_TRUE(settings.bypassLibTest1);
}

TEST_F(ControlIni, MaxLogRecordsOfHundredOrLessEndsTheProgram) {
    // The second file has no MaxLogRecords, so the field stays at 0 and fails the same test as 100
    // does.
    for (const char* value : {"MaxLogRecords=100", "WorkDrive=C:\\"}) {
        // New settings for each pass, so that the 100 from the first file cannot stand in for the
        // missing value in the second.
        ControlSettings fresh;
        write(crlf({value}));
        EXPECT_TRUE(endsProgram([&] { ReadControlIni("C:\\KIV", fresh, false, kStart); })) << value;
    }
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].prompt, "MaxLogRecords value in KivCntrl.ini is 100 or less.\r\nMust be be >100.");
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
}

TEST_F(ControlIni, MissingFileEndsTheProgram) {
    EXPECT_TRUE(endsProgram([&] { read(); }));
    // Exactly one box: the program ends at the failed opening and does not go on to complain about
    // MaxLogRecords as well.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt, "Failed to open KIVCNTRL.INI. Hit OK to terminate");
}

TEST_F(ControlIni, OneReadingOrTheCallersLinesAnswerAsTheFileReadTwice) {
    // The files range from complete ones to values that do not convert, a line without "=", a
    // MaxLogRecords that is too low, and an empty file. The last two end the program, and they
    // must do so with the same box whichever way they are read.
    const std::string files[] = {
        kFirstUseFile,
        kRewritten,
        crlf({"[UserSettings]", "MaxLogRecords=101", "LIBPATH=C:\\A", "ScorePath= C:\\S\\SCORE.EXE",
              "TimesExecuted=41.5", "BypassLibTest1=False", "* BypassLibTest1=False", "BypassLibTest1=TRUE"}),
        crlf({"MaxLogRecords=500", "BypassLibTest1=maybe", "TimesExecuted=x", "ScorePath=SCORE.EXE", "no key"}),
        crlf({"MaxLogRecords=100"}),
        "",
    };
    enum class How { Twice, Once, FromLines };
    for (const std::string& text : files) {
        // Runs one file through one way of reading and returns what can be observed afterwards, so
        // that the ways can be compared as tuples.
        auto run = [&](How how) {
            // The file is put back each time because the run before may have rewritten it.
            write(text);
            boxes.boxes.clear();
            ControlSettings s;
            // Starts as true to show that "maybe", or a file without the key, leaves the flag
            // alone in each of the ways.
            s.bypassLibTest1 = true;
            bool ended = endsProgram([&] {
                if (how == How::Twice) ReadControlIni("C:\\KIV", s, false, kStart);
                // The else belongs to this second if, so Twice first reads without a rewrite and
                // then falls into the last call, which reads again and rewrites. Once makes only
                // that last call.
                if (how == How::FromLines)
                    ReadControlIni("C:\\KIV", s, true, kStart, *platform::readLines("C:\\KIV\\KIVCNTRL.INI"));
                else
                    ReadControlIni("C:\\KIV", s, true, kStart);
            });
            // Turning the settings into lines brings the fields of [UserSettings] into the
            // comparison without naming them one by one.
            return std::tuple(ended, boxes.prompts(), file(), s.scoreFolder, s.firstExecuted, s.timesExecuted,
                              controlIniLines(rewriteHistory(s, kStart), s));
        };
        auto twice = run(How::Twice);
        EXPECT_EQ(run(How::Once), twice) << text;
        EXPECT_EQ(run(How::FromLines), twice) << text;
    }
}

TEST_F(ControlIni, AFailedRewriteLeavesTheOldFileWhole) {
    write(kFirstUseFile);
    // Declared outside the block because the result is checked after the size limit is gone.
    bool ended;
    {
        // 64 bytes is far less than the 30 lines need, so the write fails partway. The inner block
        // lifts the limit before the file is read back.
        testkit::FileSizeLimit limit(64);
        ended = endsProgram([&] { rewrite(); });
    }
    EXPECT_TRUE(ended);
    // The old text must still be complete, with neither a shortened file nor a mix of old and new
    // lines.
    EXPECT_EQ(file(), kFirstUseFile);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt, "Failed to rewrite KIVCNTRL.INI. Hit OK to terminate.");
}

TEST_F(ControlIni, AReadOnlyFileIsNotRewritten) {
    write(kFirstUseFile);
    // Reading still works on a read-only file, so the program gets as far as the rewrite and fails
    // there.
    platform::setReadOnly("C:\\KIV\\KIVCNTRL.INI", true);
    EXPECT_TRUE(endsProgram([&] { rewrite(); }));
    EXPECT_EQ(file(), kFirstUseFile);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Failed to rewrite KIVCNTRL.INI. Hit OK to terminate."});
}

TEST_F(ControlIni, ExactKeyReadersIgnoreAKeyInAnotherCase) {
    // The file has no MaxLogRecords, which neither of the two readings used here insists on.
    write(crlf({"scorepath=C:\\X.EXE", "libPath=C:\\LIB"}));
    readControlSettings("C:\\KIV\\KIVCNTRL.INI", settings, kExactKeyControlReading);
    EXPECT_EQ(settings.scorePath, "");
    EXPECT_EQ(settings.libPath, "C:\\LIB");
    // Reads the same file into the same settings. This time "scorepath" matches, and scoreFolder
    // follows from it as "C:\".
    readControlSettings("C:\\KIV\\KIVCNTRL.INI", settings, kToolControlReading);
    EXPECT_EQ(settings.scorePath, "C:\\X.EXE");
    EXPECT_EQ(settings.scoreFolder, "C:\\");
}

TEST_F(ControlIni, ExactKeyReaderNamesTheMissingFile) {
    EXPECT_TRUE(endsProgram([&] { readControlSettings("C:\\KIV\\KIVCNTRL.INI", settings, kExactKeyControlReading); }));
    // The path stands where the message of this reading has its "{path}" mark.
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Missing critical file: C:\\KIV\\KIVCNTRL.INI"});
}

// Log cycling on the hundredth starts.
struct LogCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique.
    const char* name;
    // The count in the file before the start, which decides on the cycling.
    int timesRead;
    int logLines;  // -1: no log
    bool cycled;
};

// Takes over the folder, boxes and helpers of ControlIni and adds one LogCase for each run.
class LogCycling : public ControlIni, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogCycling, OnEveryHundredthStart) {
    const LogCase& c = GetParam();
    // With a maximum of 101, a log of 102 lines is too long and one of 101 is not.
    write(crlf({"TimesExecuted=" + std::to_string(c.timesRead), "MaxLogRecords=101"}));
    std::string log;
    for (int i = 0; i < c.logLines; ++i) log += "line\r\n";
    if (c.logLines >= 0) folder.write("KIV/KIVLOG.LOG", log);
    // An older backup is there in each case: cycling has to replace it, and otherwise it must stay
    // untouched.
    folder.write("KIV/KIVLOG.BKP", "old backup\r\n");
    rewrite();
    // The settings keep the count that was read, while the file already holds the next one.
    EXPECT_EQ(settings.timesExecuted, c.timesRead);
    EXPECT_NE(file().find("TimesExecuted=" + std::to_string(c.timesRead + 1) + "\r\n"), std::string::npos);
    if (c.cycled) {
        // The log moves to the backup with its whole content, and no new log is started in its
        // place.
        EXPECT_FALSE(folder.exists("KIV/KIVLOG.LOG"));
        EXPECT_EQ(folder.read("KIV/KIVLOG.BKP"), log);
        EXPECT_EQ(boxes.prompts(),
                  std::vector<std::string>{"Cycled logging file C:\\KIV\\KIVLOG.LOG and saved previous to KIVLOG.BKP"});
    } else {
        EXPECT_EQ(folder.exists("KIV/KIVLOG.LOG"), c.logLines >= 0);
        EXPECT_EQ(folder.read("KIV/KIVLOG.BKP"), "old backup\r\n");
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// The first case has a long log and writes the count 100, but 99 was read, so nothing is cycled.
// The third is a hundredth start with a log exactly at the limit. The last shows that a missing
// log is not an error.
INSTANTIATE_TEST_SUITE_P(Starts, LogCycling,
                         ::testing::Values(LogCase{"NinetyNineIsNoCyclingStart", 99, 500, false},
                                           LogCase{"HundredWithLongLogCycles", 100, 102, true},
                                           LogCase{"LogOfExactlyMaxIsLeftAlone", 200, 101, false},
                                           LogCase{"HundredthStartWithoutLogGoesOn", 1000, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlIniLines, FirstUseHistoryStartsTheCounterAtZero) {
    ControlSettings s;
    s.maxLogRecords = 1000;
    s.notepadPath = "notepad.exe";
    auto lines = controlIniLines(firstUseHistory(kStart), s);
    // Six fixed lines and the 24 keys of the table.
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[1], "FirstExecuted=01-07-2016,13:05:09");
    EXPECT_EQ(lines[2], "LastExecuted=01-07-2016,13:05:09");
    EXPECT_EQ(lines[3], "TimesExecuted=0");
    // NotepadPath is at index 10 in the table, after the six fixed lines, hence 16. BypassLibTest1
    // is at index 17, hence 23.
    EXPECT_EQ(lines[16], "NotepadPath=notepad.exe");
    EXPECT_EQ(lines[23], "BypassLibTest1=False");
}

}  // namespace
}  // namespace kiv::settings
