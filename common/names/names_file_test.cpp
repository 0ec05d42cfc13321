/*
 * Runs names files through LoadNamesTable inside a made-up program folder and compares the table,
 * the boxes shown, the viewer calls and the file left on disk with what each row of options
 * promises. The parameterized cases write one file, load it once and check all of these together.
 * The tests after them change options, links or the viewer by hand, or read several times into one
 * table to see what outlives a read. Two tests cover the clean-up at start, and the last one holds
 * the reader's existence check against FileExists.
 */
#include "common/names/names_file.h"

#include "common/file_paths.h"
#include "common/names/names_cleanup.h"
#include "common/strings.h"
#include "platform/files.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kiv::names {
namespace {

using testkit::RecordedBoxes;

// The same file that the tests write as KIV/NAMES.KIV through the folder fixture.
constexpr const char* kPath = "C:\\KIV\\NAMES.KIV";

// One names file with the outcome expected under one row of options.
struct Case {
    // Becomes part of the GoogleTest name, so it must be letters and digits and unique within its
    // suite.
    const char* name;
    NamesReaderOptions options;
    std::string file;  // lines, each ended here by CR LF
    // 0 after a fault, even where names still holds entries.
    int count;
    std::vector<std::string> names;  // the whole list, a bad name included
    std::vector<std::string> boxes;
    // One flag is enough here: no row used in the cases turns deleteFaulty off, so a file that is
    // viewed is also deleted.
    bool viewedAndDeleted;
    // Left empty, the longest name is not checked.
    std::string longest = {};
};

// Shared by the parameterized cases and, through Names, by the single tests. The table lives as
// long as one test, so a second load within a test meets the state of the first.
class Reader : public ::testing::TestWithParam<Case> {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    NamesTable table;
    std::vector<std::string> viewed;

    // NONE.MUS is left out on purpose: the tests use it as the name of a missing file.
    void SetUp() override {
        for (const char* f : {"MUS/A.MUS", "MUS/B.MUS", "MUS/LONGER.MUS", "MUS/LONGEST.MUS", "MUS/SUB/C.MUS"})
            folder.write(f, "x");
    }
    // The viewer given here just notes the path and returns, so when the names file is gone
    // afterwards, the reader deleted it.
    void load(const NamesReaderOptions& options) {
        LoadNamesTable(table, kPath, options, [&](const std::string& p) { viewed.push_back(p); });
    }
};

TEST_P(Reader, LoadsAndChecks) {
    const Case& c = GetParam();
    folder.write("KIV/NAMES.KIV", testkit::crlfText(c.file));
    load(c.options);
    EXPECT_EQ(table.count, c.count);
    // Holds for faults too: the reader sets valid to false first and returns with count 0 before
    // it could become true.
    EXPECT_EQ(table.valid, c.count > 0);
    // Compares the whole vector, not the first count entries, because a fault resets count but
    // leaves the names read so far, the bad one last.
    EXPECT_EQ(table.names, c.names);
    EXPECT_EQ(boxes.prompts(), c.boxes);
    EXPECT_EQ(!viewed.empty(), c.viewedAndDeleted);
    EXPECT_EQ(folder.exists("KIV/NAMES.KIV"), !c.viewedAndDeleted);
    if (!c.longest.empty()) {
        EXPECT_EQ(table.longestName, c.longest);
    }
}

// A std::string, so that it can be joined with + to the literals in the expected boxes.
const std::string kDeleted = "Names file will be deleted after view.";

// Upper-casing comes before all checks, so the expected names are in capitals. A line that starts
// with a blank or a star is skipped, even when a good name follows the blank. "C:\MUS\A.MUS 2"
// does not end in " 1", so the whole line is taken as the name, and it then fails as a missing
// file: two boxes for one line. In the last case B.MUS has no folder and would earn its own box;
// the single box shows that the read stopped at the line before.
INSTANTIATE_TEST_SUITE_P(
    Switchboard, Reader,
    ::testing::Values(
        Case{"OnlyCommentsSelectNothing",
             kSwitchboardNames,
             "* selection\n\n   \n C:\\MUS\\A.MUS 1\n",
             0,
             {},
             {},
             false},
        Case{"NamesAreUpperCasedAndTrailingBlanksGo",
             kSwitchboardNames,
             "c:\\mus\\a.mus 1   \nC:\\MUS\\B.MUS 1\n",
             2,
             {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"},
             {},
             false},
        Case{"LineWithoutOneIsAssumedCorrect",
             kSwitchboardNames,
             "C:\\MUS\\A.MUS\n",
             1,
             {"C:\\MUS\\A.MUS"},
             {"Filename [C:\\MUS\\A.MUS] in Names file not terminated by ' 1'. Hit enter to continue (Assumed "
              "correct)."},
             false},
        Case{"BlankAndTwoBecomePartOfTheName",
             kSwitchboardNames,
             "C:\\MUS\\A.MUS 2\n",
             0,
             {"C:\\MUS\\A.MUS 2"},
             {"Filename [C:\\MUS\\A.MUS 2] in Names file not terminated by ' 1'. Hit enter to continue (Assumed "
              "correct).",
              "Name in Names file [C:\\MUS\\A.MUS 2] refers to non-existing or unaccessable file\r\n" + kDeleted},
             true},
        Case{"NameWithoutFolderIsAFault",
             kSwitchboardNames,
             "A.MUS 1\n",
             0,
             {"A.MUS"},
             {"Invalid record format in Names file.\r\nName must have a path prefix:\r\nA.MUS\r\n" + kDeleted},
             true},
        Case{"SubfolderIsAnotherFolder",
             kSwitchboardNames,
             "C:\\MUS\\A.MUS 1\nC:\\MUS\\SUB\\C.MUS 1\n",
             0,
             {"C:\\MUS\\A.MUS", "C:\\MUS\\SUB\\C.MUS"},
             {"Names in Names file do not all have the same path prefix.\r\nThis is a requirement for printing "
              "with SCORLAS.\r\nCompared names are: C:\\MUS\\\r\nAnd: C:\\MUS\\SUB\\\r\n\r\n" +
              kDeleted},
             true},
        Case{"MissingFileOnFloppyIsShownAndDeleted",
             kSwitchboardNames,
             "A:\\X.MUS 1\n",
             0,
             {"A:\\X.MUS"},
             {"Name in names file [A:\\X.MUS] refers to non-existing or unaccessable file\r\nDefine a new names "
              "file by music file selection."},
             true},
        Case{"FirstOfEqualLongestStays",
             kSwitchboardNames,
             "C:\\MUS\\A.MUS 1\nC:\\MUS\\LONGER.MUS 1\nC:\\MUS\\B.MUS 1\n",
             3,
             {"C:\\MUS\\A.MUS", "C:\\MUS\\LONGER.MUS", "C:\\MUS\\B.MUS"},
             {},
             false,
             "C:\\MUS\\LONGER.MUS"},
        Case{"FaultStopsTheCheckOfLaterLines",
             kSwitchboardNames,
             "C:\\MUS\\NONE.MUS 1\nB.MUS 1\n",
             0,
             {"C:\\MUS\\NONE.MUS"},
             {"Name in Names file [C:\\MUS\\NONE.MUS] refers to non-existing or unaccessable file\r\n" + kDeleted},
             true}),
    [](const auto& info) { return std::string(info.param.name); });

// These rows keep case, so "c:\mus\" and "C:\MUS\" count as different folders. A line without " 1"
// is not stored but its folder is still checked: under kToolNames it sets the common folder while
// count is 0, whereas kCleanerNames compares it with an empty folder and faults with no name
// stored. CutLastTwo turns "C:\MUS\B.MUS" into "C:\MUS\B.M", which is missing. The floppy case
// ends with count 0 like any fault, yet the file is neither viewed nor deleted.
INSTANTIATE_TEST_SUITE_P(
    Tools, Reader,
    ::testing::Values(
        Case{"RulesBLeaveOutALineWithoutOne",
             kToolNames,
             "C:\\MUS\\A.MUS 1\nC:\\MUS\\B.MUS\n",
             1,
             {"C:\\MUS\\A.MUS"},
             {"Filename [C:\\MUS\\B.MUS] in Names file not terminated by ' 1'. Hit enter to continue."},
             false},
        Case{"RulesBCompareFoldersWithCase",
             kToolNames,
             "C:\\MUS\\A.MUS 1\nc:\\mus\\B.MUS 1\n",
             0,
             {"C:\\MUS\\A.MUS", "c:\\mus\\B.MUS"},
             {"Names in Names file do not all have the same path prefix.\r\nThis is a requirement for "
              "Print.\r\n" +
              kDeleted},
             true},
        Case{"RulesBKeepTheFileOfAMissingFloppyName",
             kToolNames,
             "B:\\X.MUS 1\n",
             0,
             {"B:\\X.MUS"},
             {"Name in names file [B:\\X.MUS] refers to non-existing or unaccessable file\r\nDefine a new names "
              "file by music file selection."},
             false},
        Case{"RulesBTakeTheFolderOfALineLeftOutFirst",
             kToolNames,
             "C:\\MUS\\A.MUS\nC:\\MUS\\B.MUS 1\n",
             1,
             {"C:\\MUS\\B.MUS"},
             {"Filename [C:\\MUS\\A.MUS] in Names file not terminated by ' 1'. Hit enter to continue."},
             false},
        Case{"CleanerRefusesALineLeftOutBeforeAnyName",
             kCleanerNames,
             "C:\\MUS\\A.MUS\nC:\\MUS\\B.MUS 1\n",
             0,
             {},
             {"Filename [C:\\MUS\\A.MUS] in Names file not terminated by ' 1'. Hit enter to continue.",
              "Names in Names file do not all have the same path prefix.\r\nThis is a requirement for "
              "Print.\r\n" +
                  kDeleted},
             true},
        Case{"SecondTableSaysNames2File",
             kToolNames2,
             "A.MUS 1\n",
             0,
             {"A.MUS"},
             {"Invalid record format in Names2 file.\r\nName must have a path prefix:\r\nA.MUS\r\n" + kDeleted},
             true},
        Case{"SortedRowSortsByCharacterCodes",
             kToolNamesSorted,
             "C:\\MUS\\B.MUS 1\nC:\\MUS\\A.MUS 1\n",
             2,
             {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"},
             {},
             false},
        Case{"CutLastTwoCutsWhateverStandsThere",
             kCutLastTwoNames,
             "C:\\MUS\\A.MUS 1\nC:\\MUS\\B.MUS\n",
             0,
             {"C:\\MUS\\A.MUS", "C:\\MUS\\B.M"},
             {"Name in Names file [C:\\MUS\\B.M] refers to non-existing or unaccessable file\r\n" + kDeleted},
             true}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the tests without a parameter their own suite on the same fixture. They must not call
// GetParam, which has no value here.
class Names : public Reader {};

// Repeats are found by the identity of the file on disk, not by comparing text, so links and
// relative steps count as well as case.
TEST_F(Names, AFileNamedTwiceInAnySpellingIsSelectedOnce) {
    namespace fs = std::filesystem;
    fs::create_directory_symlink(folder.driveC() / "MUS", folder.driveC() / "LINKED");
    // A hard link shares no path with A.MUS beyond the folder; the identity alone ties the two
    // together.
    fs::create_hard_link(folder.driveC() / "MUS" / "A.MUS", folder.driveC() / "MUS" / "HARD.MUS");
    // Drive D is a link to the MUS folder, so D:\A.MUS is the file C:\MUS\A.MUS.
    fs::create_directory_symlink(folder.driveC() / "MUS", folder.addDrive('D', false));
    NamesReaderOptions anyFolder = kToolNames;
    anyFolder.sameFolderPurpose = {};
    for (const char* again : {"C:\\MUS\\A.MUS", "c:\\mus\\a.mus", "C:\\MUS\\..\\MUS\\A.MUS", "C:\\MUS\\.\\A.MUS",
                              "C:\\LINKED\\A.MUS", "C:\\MUS\\HARD.MUS", "D:\\A.MUS"}) {
        // The repeat stands in the middle, so B.MUS shows that the read goes on and that the name
        // left out leaves no gap in the table.
        folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n" + std::string(again) + " 1\r\nC:\\MUS\\B.MUS 1\r\n");
        // The recorder gathers boxes over all loads of a test; without this, each turn would also
        // see those of the turns before.
        boxes.boxes.clear();
        load(anyFolder);
        EXPECT_EQ(table.names, (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"})) << again;
        EXPECT_EQ(table.count, 2) << again;
        EXPECT_EQ(boxes.prompts(),
                  std::vector<std::string>{"These files are named twice in Names file:\r\nC:\\MUS\\A.MUS\r\n"
                                           "  and " +
                                           std::string(again) + "\r\nEach is processed once."})
            << again;
    }
    // The counter-check: two different files bring no box.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    boxes.boxes.clear();
    load(anyFolder);
    EXPECT_EQ(table.count, 2);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Names, ANamesFileFarTooBigIsToldAndSelectsNothing) {
    testkit::writeHugePage(folder.driveC() / "KIV" / "NAMES.KIV");
    load(kToolNames);
    EXPECT_EQ(table.count, 0);
    EXPECT_FALSE(table.valid);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Names file C:\\KIV\\NAMES.KIV is far larger than a names file "
                                                        "can be: it is taken as damaged and selects nothing."});
    // Viewing and deleting belong to a fault in a line; this box is shown before any line is
    // looked at, so the file stays.
    EXPECT_TRUE(folder.exists("KIV/NAMES.KIV"));
}

TEST_F(Names, ABoxQuotesTheStartOfALongLine) {
    // The name is well over the 260 characters that a box quotes, and its file does not exist.
    const std::string line = "C:\\MUS\\" + std::string(100000, 'A') + ".MUS";
    folder.write("KIV/NAMES.KIV", line + " 1\r\n");
    load(kToolNames);
    // ASSERT rather than EXPECT, since the next lines index the first box.
    ASSERT_EQ(boxes.prompts().size(), 1u);
    // With 260 characters and "..." quoted, the message comes to 20 + 263 + 45 + 2 + 38 = 368
    // characters.
    EXPECT_LT(boxes.prompts()[0].size(), 400u);
    EXPECT_NE(boxes.prompts()[0].find(line.substr(0, 260) + "..."), std::string::npos);
}

TEST_F(Names, MissingNamesFileIsNoSelectionAndNoMessage) {
    // Stale values in every field checked below, to tell what a read clears from what it leaves.
    // The clearing happens before the file is opened, so it takes place even when there is no
    // file; commonFolder is replaced only when a name is checked and therefore keeps its old
    // value.
    table.commonFolder = "C:\\OLD\\";
    table.names = {"stale"};
    table.count = 1;
    table.separatorText = "----";
    load(kSwitchboardNames);
    EXPECT_EQ(table.count, 0);
    EXPECT_FALSE(table.valid);
    EXPECT_TRUE(table.names.empty());
    EXPECT_TRUE(table.separatorText.empty());
    EXPECT_EQ(table.commonFolder, "C:\\OLD\\");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Names, ToolRowsKeepTheLongestNameOfEarlierReads) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\LONGEST.MUS 1\r\n");
    load(kToolNames);
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    load(kToolNames);
    // The tool row does not clear longestName, and A.MUS with 12 characters does not beat the 18
    // of the earlier read.
    EXPECT_EQ(table.longestName, "C:\\MUS\\LONGEST.MUS");
    // The same file again, but this row clears longestName first, so the shorter name wins.
    load(kSwitchboardNames);
    EXPECT_EQ(table.longestName, "C:\\MUS\\A.MUS");
}

TEST_F(Names, CutLastTwoKeepsTheTwoCharactersOfTheLastLine) {
    // Neither line ends in " 1". Cutting "12" and " 3" leaves two existing files, so there is no
    // fault and no warning.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS12\r\nC:\\MUS\\B.MUS 3\r\n");
    load(kCutLastTwoNames);
    EXPECT_EQ(table.count, 2);
    // Each line kept overwrites lastCut, so the "12" of the first line is gone.
    EXPECT_EQ(table.lastCut, " 3");
}

TEST_F(Names, LJRowNamesANamesFileThatWasNotDeleted) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\NONE.MUS 1\r\n");
    // The user removes the file in the viewer, so the reader's deletion fails.
    LoadNamesTable(table, kPath, kLJNames, [&](const std::string&) { platform::removeFile(kPath); });
    // The second box needs all three: a failed deletion, reportFailedDelete and a missing-file
    // fault. Its ending is chosen by looking at the path again, and as the viewer has removed the
    // file it reads "File not found".
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{
                  "Name in Names file [C:\\MUS\\NONE.MUS] refers to non-existing or unaccessable file\r\n" + kDeleted,
                  "C:\\KIV\\NAMES.KIV\r\nFile note deleted, Error = File not found"}));
    EXPECT_EQ(table.count, 0);
}

TEST_F(Names, AFaultyFileIsShownAndKeptWhenItIsNotToBeDeleted) {
    folder.write("KIV/NAMES.KIV", "A.MUS 1\r\n");
    NamesReaderOptions keep = kToolNames;
    // Stops the deletion alone; the message and the viewer still come, and the selection is still
    // emptied.
    keep.deleteFaulty = false;
    int viewed = 0;
    LoadNamesTable(table, kPath, keep, [&](const std::string&) { ++viewed; });
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_EQ(table.count, 0);
}

// The EPS and XML lists are opened by bare file name, so this relies on KIV being the current
// folder.
TEST_F(Names, CleanAtStartDeletesListsThatNameMissingFiles) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    folder.write("KIV/NAMESEPS.KIV", "* EPS selection\r\nC:\\MUS\\A.MUS 1\r\n");
    auto counts = CleanNamesFilesAtStart(table, kPath, {});
    // The count is returned although the list is deleted: one of its two lines names an existing
    // file, and 1 against 2 removes it.
    EXPECT_EQ(counts.eps, 1);
    // No NAMESXML.KIV was written; a list that cannot be read counts as 0.
    EXPECT_EQ(counts.xml, 0);
    EXPECT_FALSE(folder.exists("KIV/NAMESEPS.KIV"));  // its comment line names no existing file
    EXPECT_TRUE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_EQ(table.count, 1);
}

TEST_F(Names, CleanAtStartKeepsAWholeList) {
    folder.write("KIV/NAMESXML.KIV", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    // NAMES.KIV is absent here as well. Its read selects nothing without a box, which the last
    // check relies on.
    auto counts = CleanNamesFilesAtStart(table, kPath, {});
    EXPECT_EQ(counts.xml, 2);
    EXPECT_TRUE(folder.exists("KIV/NAMESXML.KIV"));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Whether a name's file is there is FileExists's answer for every row, however
// the name reaches its host file: one name a file, and all of them in one file
// (the later ones looked at in the folder the earlier ones opened).
TEST_F(Names, ANameIsThereExactlyWhenFileExistsFindsIt) {
    folder.write("MUS/St\xC3\xA4ndchen.mus", "x");  // UTF-8 host name of a 1252 one
    folder.write("MUS/\xE9.mus", "x");              // a host name that is not UTF-8: its bytes
    folder.write("MUS/Dot.mus", "x");
    folder.write("MUS/Twin.mus", "x");
    // Twin.mus and TWIN.MUS differ in case alone: an exact spelling reaches its own entry, any
    // other spelling reaches the folder, which is no file.
    std::filesystem::create_directories(folder.driveC() / "MUS" / "TWIN.MUS");  // the smaller twin, a folder
    folder.write("MUS/mixed.Mus", "x");
    std::filesystem::create_symlink(folder.driveC() / "MUS" / "A.MUS", folder.driveC() / "MUS" / "Link.mus");
    // The target GONE.MUS is not created, so the link itself is there but leads to nothing.
    std::filesystem::create_symlink(folder.driveC() / "MUS" / "GONE.MUS", folder.driveC() / "MUS" / "Dead.mus");
    // The flags hold for the names as spelled here, not for their upper-case forms.
    const struct {
        const char* name;
        bool there;
    } kNames[] = {
        {"C:\\MUS\\A.MUS", true},
        {"C:\\MUS\\a.mus", true},
        {"C:\\mus\\sub\\c.Mus", true},
        {"C:\\MUS\\MIXED.MUS", true},
        {"C:\\MUS\\St\xE4ndchen.mus", true},
        {"C:\\MUS\\ST\xC4NDCHEN.MUS", true},
        {"C:\\MUS\\\xE9.mus", true},
        {"C:\\MUS\\\xC9.MUS", true},
        {"C:\\MUS\\Dot.mus.", true},
        {"C:\\MUS\\Link.mus", true},
        {"C:\\MUS/B.MUS", true},
        {"C:\\MUS\\SUB\\..\\LONGER.MUS", true},
        {"C:\\MUS\\Twin.mus", true},
        {"C:\\MUS\\twin.mus", false},  // the folder TWIN.MUS is the one its path reaches
        {"C:\\MUS\\NONE.MUS", false},
        {"C:\\MUS\\Dead.mus", false},
        {"C:\\MUS\\SUB", false},
        {"C:\\MUS\\A.MUS\\B.MUS", false},
        {"C:\\NONE\\A.MUS", false},
        {"C:\\MUS\\What?.mus", false},
        {"C:\\MUS\\\\A.MUS", false},
        {"Q:\\MUS\\A.MUS", false},
        {"C:\\MUS\\", false},
    };
    // The names on drive Q get this text too: the other wording is for A: and B: alone.
    auto missing = [](const std::string& name) {
        return "Name in Names file [" + name + "] refers to non-existing or unaccessable file\r\n" + kDeleted;
    };
    for (const NamesReaderOptions& row : {kSwitchboardNames, kToolNames, kCleanerNames}) {
        std::string all;
        std::vector<std::string> read;
        for (const auto& n : kNames) {
            // Does to the name what the reader will do to the line, so that FileExists is asked
            // about the same spelling.
            std::string name = row.upperCase ? upperCase(n.name) : std::string(n.name);
            bool there = FileExists(name);
            // Upper-casing can change the answer: "Twin.mus" is a file, but "TWIN.MUS" is the
            // folder beside it. For such a row FileExists alone gives the expected value.
            if (!row.upperCase) {
                EXPECT_EQ(there, n.there) << name;
            }
            // First each name alone in a file, so no other name can set the folder or end the read
            // early.
            folder.write("KIV/NAMES.KIV", name + " 1\r\n");
            boxes.boxes.clear();
            load(row);
            EXPECT_EQ(table.valid, there) << name;
            EXPECT_EQ(boxes.prompts(), there ? std::vector<std::string>{} : std::vector<std::string>{missing(name)})
                << name;
            if (!there || justPath(name) != "C:\\MUS\\") continue;
            all += name + " 1\r\n";
            // Another spelling of a file named before leaves the selection.
            if (std::none_of(read.begin(), read.end(), [&](const std::string& r) {
                    // Mirrors the reader's rule for repeats: "C:\MUS\a.mus" after "C:\MUS\A.MUS"
                    // has the same identity and is not expected again.
                    return platform::fileIdentity(r) == platform::fileIdentity(name);
                }))
                read.push_back(name);
        }
        // Ends the joint file with a name that is not there, to show that the folder already
        // opened still gives the right answer for a missing file.
        all += std::string(row.upperCase ? "C:\\MUS\\TWIN.MUS" : "C:\\MUS\\twin.mus") + " 1\r\n";
        folder.write("KIV/NAMES.KIV", all);
        boxes.boxes.clear();
        load(row);
        // The bad name stays last in the table, hence one more than expected. ASSERT guards end()
        // - 1 and back() below, which need a table that is not empty.
        ASSERT_EQ(table.names.size(), read.size() + 1);
        EXPECT_EQ(std::vector<std::string>(table.names.begin(), table.names.end() - 1), read);
        // Repeats were dropped on the way, but their box is shown only after a read without a
        // fault, so the missing name's box stands alone.
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{missing(table.names.back())});
    }
}

}  // namespace
}  // namespace kiv::names
