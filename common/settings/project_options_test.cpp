/*
 * Checks how the project options file is created, read and written back, in the program folder
 * that each test gets from its fixture. The fixture also records message boxes, so a test can tell
 * which prompt was shown when the program ended. Two parameterised suites build on it: one feeds
 * single lines through ReadProjectOptions, the other through the master profile reading, which
 * treats the same lines differently. The last tests work on the entries themselves, from the key
 * order up to a write that fails.
 */
#include "common/settings/project_options.h"

#include "platform/files.h"
#include "tests/testkit/file_size_limit.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::settings {
namespace {

using testkit::endsProgram;
using testkit::RecordedBoxes;

// A fixed date and time, so that header lines can be compared character by character.
const Stamp kStamp{"12-31-2004", "13:05:09"};
constexpr const char* kPath = "C:\\KIV\\KIVPROJ.PRO";

// The complete default file with its CR LF line ends. It is both the expected result of creating
// the file and the old content that a failed write has to leave alone.
const std::string kDefaultFile =
    "* Global KIV Options settings - generated 12-31-2004 at 13:05:09 by v7.0.0.178\r\n"
    "DisplayOptions=NO\r\nProject=Installation verification\r\nPref=NO\r\nMusDirectory=C:\\KIV\r\n"
    "NamesFile=NAMES.KIV\r\nResolution=600\r\nPreferedSuffix=MUS\r\nPageNumberPlace=Side\r\n"
    "PageNumberSize=201.1\r\nPageNumberFont=0\r\nPageNumberLength=2\r\nBarNumberPlace=First\r\n"
    "BarNumberFont=1\r\nBarNumberSize=201\r\nRehearsalFont=0\r\nRehearsalSize=1\r\nPlateNumber=\r\n"
    "PlateNumberFont=_00\r\nPlateNumberSize=.8\r\nFingerFontLH=0\r\nFingerSizeLH=.75\r\nFingerFontRH=_26\r\n"
    "FingerSizeRH=.75\r\nLyricsFont=_00\r\nLyricsSize=1\r\nStaffRange=32\r\nFontPreference=PSC\r\n"
    "ScoreEnginePreference=3\r\n";

class ProjectOptions : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    // The test cases rely on the starting state: a setting that no line of the file names keeps
    // the value it had before the read.
    ProjectOptionValues values;

    // Names the same file as kPath, but relative to the test's program folder.
    void write(const std::string& text) const { folder.write("KIV/KIVPROJ.PRO", text); }
    void read() { ReadProjectOptions(kPath, "C:\\LIB", values); }
};

TEST_F(ProjectOptions, DefaultFileIsWrittenWhenMissingAndReadsBack) {
    EnsureDefaultProjectOptions(kPath, kStamp, "v7.0.0.178", "C:\\KIV");
    EXPECT_EQ(folder.read("KIV/KIVPROJ.PRO"), kDefaultFile);
    read();
    EXPECT_EQ(values.musicFolder, "C:\\KIV");
    EXPECT_EQ(values.preferredSuffix, "MUS");
    EXPECT_EQ(values.staffRange, 32);
    // The default file has no PanelPreference line and no bypass lines, so these three show the
    // starting values.
    EXPECT_EQ(values.panelPreference, 0);
    EXPECT_EQ(values.bypassDecimalTest, 0);
    EXPECT_EQ(values.bypassPlatformTest, 0);
    EXPECT_EQ(values.lyricsFont, "_00");
    EXPECT_FLOAT_EQ(values.lyricsSize, 1);
    // The plate number size is kept as text and comes back as ".8", without a leading zero,
    // whereas the lyrics size is compared as a number.
    EXPECT_EQ(values.plateNumberSize, ".8");
    // This path comes from the folder passed to the read, C:\LIB, and not from a line of the file.
    EXPECT_EQ(values.code9Path, "C:\\LIB\\CODE9.DAT");
}

TEST_F(ProjectOptions, AnExistingFileIsNeverReplacedByTheDefaults) {
    write("* mine\r\nProject=Mine\r\n");
    EnsureDefaultProjectOptions(kPath, kStamp, "v7.0.0.178", "C:\\KIV");
    // The keys that the user's file lacks are not added to it either.
    EXPECT_EQ(folder.read("KIV/KIVPROJ.PRO"), "* mine\r\nProject=Mine\r\n");
}

TEST_F(ProjectOptions, DefaultFileThatCannotBeWrittenEndsTheProgram) {
    bool ended;
    {
        // 16 bytes are less than the header line alone, so the default text cannot be written
        // completely. The inner block lifts the limit again before the results are checked.
        testkit::FileSizeLimit limit(16);
        ended = endsProgram([&] { EnsureDefaultProjectOptions(kPath, kStamp, "v7.0.0.178", "C:\\KIV"); });
    }
    EXPECT_TRUE(ended);
    // A partial file left here would count as an existing one at the next start, and the defaults
    // would not be written over it.
    EXPECT_FALSE(folder.exists("KIV/KIVPROJ.PRO"));
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"C:\\KIV\\KIVPROJ.PRO could not be opened for output. Hit Enter to abort"});
}

// One text and the settings expected after reading it; the last four fields are results, not
// input.
struct ReadCase {
    const char* name;
    std::string lines;
    std::int16_t staffRange;
    std::int16_t panelPreference;
    std::string musicFolder;
    std::string lyricsFont;
};

class ReadRules : public ProjectOptions, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRules, SetTheSharedValues) {
    const ReadCase& c = GetParam();
    // 7 is neither the starting value nor a result that the cases' lines give, so a 7 afterwards
    // means that the line was not taken.
    values.staffRange = 7;
    write("* header\r\n" + c.lines);
    read();
    EXPECT_EQ(values.staffRange, c.staffRange);
    EXPECT_EQ(values.panelPreference, c.panelPreference);
    EXPECT_EQ(values.musicFolder, c.musicFolder);
    EXPECT_EQ(values.lyricsFont, c.lyricsFont);
    // Values that cannot be used are passed over without a message.
    EXPECT_TRUE(boxes.boxes.empty());
}

// 99999 does not fit into 16 bits and leaves the 7, while "abc" reads as 0 and replaces it. Halves
// go to the even neighbour, so 1.5 and 2.5 both give 2. A key has to start its line and touch the
// equals sign, but its letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRules,
    ::testing::Values(ReadCase{"HeaderOnlyChangesNothing", "", 7, 0, "", ""},
                      ReadCase{"StaffRange200", "StaffRange=200\r\n", 200, 0, "", ""},
                      ReadCase{"OutOfRangeKeepsPrevious", "StaffRange=99999\r\n", 7, 0, "", ""},
                      ReadCase{"NoLeadingNumberGivesZero", "StaffRange=abc\r\n", 0, 0, "", ""},
                      ReadCase{"HalfRoundsToEven", "PanelPreference=1.5\r\n", 7, 2, "", ""},
                      ReadCase{"HalfRoundsToEvenDown", "PanelPreference=2.5\r\n", 7, 2, "", ""},
                      ReadCase{"LowerCaseKeyIsTaken", "musdirectory=c:\\mus\r\n", 7, 0, "c:\\mus", ""},
                      ReadCase{"LaterLineWins", "MusDirectory=A\r\nMusDirectory=B\r\n", 7, 0, "B", ""},
                      ReadCase{"LyricsFontLosesTrailingBlanks", "LyricsFont=_05   \r\n", 7, 0, "", "_05"},
                      ReadCase{"KeyWithoutEqualsIsSkipped", "StaffRange\r\n", 7, 0, "", ""},
                      ReadCase{"BlankBeforeEqualsMatchesNothing", "StaffRange =5\r\n", 7, 0, "", ""},
                      ReadCase{"BlankLedLineIsSkipped", " StaffRange=5\r\n", 7, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectOptions, MissingFileEndsTheProgramWithItsPath) {
    EXPECT_TRUE(endsProgram([&] { read(); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].prompt,
              "Project options [C:\\KIV\\KIVPROJ.PRO] could not be opened for input. Hit Enter to abort");
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
}

// Like ReadCase, for the settings in which the master profile reading differs.
struct MasterCase {
    const char* name;
    std::string lines;
    std::string musicFolder, suffix;
    std::int16_t staffRange;
};

class MasterProfile : public ProjectOptions, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MasterProfile, UpperCasesAndCutsValues) {
    const MasterCase& c = GetParam();
    values.staffRange = 7;
    write("* header\r\n" + c.lines);
    // Calls the reading itself with its own rules, where the fixture's read() would use those of
    // ReadProjectOptions.
    readProjectOptionValues(kPath, values, kMasterProfileReading);
    EXPECT_EQ(values.musicFolder, c.musicFolder);
    EXPECT_EQ(values.preferredSuffix, c.suffix);
    EXPECT_EQ(values.staffRange, c.staffRange);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Values come back in upper case and at most 99 characters long: 120 times "x" gives 99 times "X".
// 32.5 rounds to the even 32, and 40000 is above the 16-bit maximum of 32767, so the 7 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterProfile,
    ::testing::Values(
        MasterCase{"ValuesComeBackUpperCased", "musdirectory=c:\\mus\r\nPreferedSuffix=pag\r\n", "C:\\MUS", "PAG", 7},
        MasterCase{"ValuesAreCutTo99", "MusDirectory=" + std::string(120, 'x') + "\r\n", std::string(99, 'X'), "", 7},
        MasterCase{"BlankLedAndSectionLinesTakeNothing", " MusDirectory=A\r\n[UserSettings]\r\n", "", "", 7},
        MasterCase{"StaffRangeRoundsHalfToEven", "StaffRange=32.5\r\n", "", "", 32},
        MasterCase{"StaffRangeBeyond16BitsKeepsTheSetting", "StaffRange=40000\r\n", "", "", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectOptions, MasterProfileMissingEndsTheProgram) {
    EXPECT_TRUE(endsProgram([&] { readProjectOptionValues(kPath, values, kMasterProfileReading); }));
    // Differs from the reading above only in its message, which adds the path on a second line.
    EXPECT_TRUE(endsProgram([&] { readProjectOptionValues(kPath, values, kMasterProfileReadingWithPath); }));
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Logical error reading KIV project profile.",
                                        "Logical error reading KIV project profile:\r\n" + std::string(kPath)}));
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
}

// The line is split at its first equals sign only, so "Project=a=b" gives the value "a=b".
TEST_F(ProjectOptions, ASecondEqualsStaysInTheValue) {
    write("* h\r\nProject=a=b\r\n");
    auto entries = readKeyValueFile(kPath, kProjectOptionsRules, kProjectOptionsOpenFailure);
    EXPECT_EQ(lastValue(*entries, kProjectOptionsRules, "Project"), "a=b");
}

TEST_F(ProjectOptions, PanelFileHasTheKeysInOrderAndLeavesOutAnUnsetPlace) {
    ProjectEntries entries;
    // Entry i gets the value "v" and i + 1, so each line of the result shows which entry it came
    // from.
    for (std::size_t i = 0; i < kProjectKeys.size(); ++i)
        entries[i] = std::string(1, 'v').append(std::to_string(i + 1));
    entries[9].reset();  // BarNumberPlace without a choice
    auto lines = projectOptionsLines(panelHeaderLine(kStamp, "v7.0.0.178"), entries);
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "* Global KIV Options last updated 12-31-2004 at 13:05:09 by v7.0.0.178");
    EXPECT_EQ(lines[1], "Project=v1");
    EXPECT_EQ(lines[5], "PreferedSuffix=v5");
    EXPECT_EQ(lines[9], "PageNumberLength=v9");
    EXPECT_EQ(lines[10], "BarNumberFont=v11");
    EXPECT_EQ(lines[33], "ScoreEnginePreference=v34");
    ASSERT_TRUE(writeProjectOptions(kPath, lines));
    std::string file = folder.read("KIV/KIVPROJ.PRO");
    EXPECT_TRUE(
        file.starts_with("* Global KIV Options last updated 12-31-2004 at 13:05:09 by v7.0.0.178\r\n"
                         "Project=v1\r\n"));
    EXPECT_TRUE(file.ends_with("FontPreference=v33\r\nScoreEnginePreference=v34\r\n"));
}

TEST_F(ProjectOptions, AFailedWriteLeavesTheOldFileWhole) {
    write(kDefaultFile);
    ProjectEntries entries;
    // With 40 characters for each key the text is far longer than the 64 bytes allowed below.
    entries.fill(std::string(40, 'x'));
    bool ok;
    {
        testkit::FileSizeLimit limit(64);
        ok = writeProjectOptions(kPath, projectOptionsLines("* h", entries));
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(folder.read("KIV/KIVPROJ.PRO"), kDefaultFile);
    // The second way to fail: the file cannot be replaced because it is read-only, and its content
    // has to survive this as well.
    platform::setReadOnly(kPath, true);
    EXPECT_FALSE(writeProjectOptions(kPath, {"* h"}));
    EXPECT_EQ(folder.read("KIV/KIVPROJ.PRO"), kDefaultFile);
}

}  // namespace
}  // namespace kiv::settings
