/*
 * Checks that a folder opened once and asked about names agrees with opening each name by its full
 * path. The fixture lays out case variants, folders, links, an unreadable file and names outside
 * ASCII. One test sends a table of names through both routes from three starting folders; the
 * other compares shared counters around repeated questions, then removes a file while the folder
 * object is in use.
 */
#include "platform/listed_folder.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

class ListedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path kiv = folder.programFolder();
        folder.write("KIV/KIVAD.EXE", "a");
        folder.write("KIV/mixed.Exe", "m");
        folder.write("KIV/two.EXE", "t");  // beside the folder TWO.EXE: the smaller spelling is the folder
        fs::create_directories(kiv / "TWO.EXE");
        fs::create_directories(kiv / "FOLDER.EXE");
        fs::create_symlink(kiv / "KIVAD.EXE", kiv / "LINKED.EXE");
        // GONE.EXE is never created, so both links dangle; the lower-case one is asked for only in
        // another case.
        fs::create_symlink(kiv / "GONE.EXE", kiv / "DANGLING.EXE");
        fs::create_symlink(kiv / "GONE.EXE", kiv / "dangle.exe");
        folder.write("KIV/SECRET.EXE", "s");
        // The superuser can open a file whatever its permission bits, so the expected answer for
        // this one depends on who runs the test.
        fs::permissions(kiv / "SECRET.EXE", fs::perms::none);
        folder.write("KIV/Caf\xC3\xA9.EXE", "c");  // UTF-8 on the host
        folder.write("KIV/\xFF.EXE", "x");         // not UTF-8: its bytes are its Windows name
        folder.write("KIV/SUB/INNER.EXE", "i");
    }

    testkit::ProgramFolder folder;
};

struct Case {
    const char* name;
    bool readable;                 // as a user other than the superuser sees it
    bool fromOtherFolder = false;  // also from a folder of C: that is not there
};

TEST_F(ListedFolderTest, AnswersAsThePathOfEachNameDoes) {
    // Two.Exe matches neither spelling exactly, so the smaller one, TWO.EXE, is taken, and that is
    // a folder; two.EXE matches its file exactly. Bytes C9 and E9 are the upper- and lower-case
    // single-byte forms of the letter the host holds as C3 A9.
    const Case cases[] = {
        {"KIVAD.EXE", true},   {"kivad.exe", true},
        {"MIXED.EXE", true},   {"Mixed.exe", true},
        {"TWO.EXE", false},    {"Two.Exe", false},
        {"two.EXE", true},     {"MISSING.EXE", false},
        {"FOLDER.EXE", false}, {"folder.exe", false},
        {"LINKED.EXE", true},  {"DANGLING.EXE", false},
        {"DANGLE.EXE", false}, {"SECRET.EXE", false},
        {"CAF\xC9.EXE", true}, {"caf\xE9.exe", true},
        {"\xFF.EXE", true},    {"KIVAD.EXE.", true},
        {"KIVAD.EXE ", true},  {"SUB\\INNER.EXE", true},
        {"SUB", false},        {"A?.EXE", false},
        {".", false},          {"..", false},
        {"", false},           {"..\\KIV\\KIVAD.EXE", true, true},
    };
    bool superuser = ::geteuid() == 0;
    // From C:\MISSING the last row still succeeds, because C:\MISSING\..\KIV\KIVAD.EXE comes to
    // C:\KIV\KIVAD.EXE although the first folder does not exist.
    for (const char* at : {"C:\\KIV", "C:\\kiv\\", "C:\\MISSING"}) {
        ListedFolder listed(at);
        std::string prefix = std::string(at).ends_with('\\') ? at : std::string(at) + "\\";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(at) + " " + c.name);
            bool byPath = fileReadable(prefix + c.name);
            EXPECT_EQ(listed.readable(c.name), byPath);
            EXPECT_EQ(listed.ranges(c.name).opened(), byPath);
            EXPECT_EQ(listed.ranges(c.name).read(0, 100), readFileStart(prefix + c.name, 100));
            bool inKiv = prefix != "C:\\MISSING\\";
            bool expected =
                inKiv ? c.readable || (superuser && c.name == std::string("SECRET.EXE")) : c.fromOtherFolder;
            // Agreement alone would also pass if both routes were wrong alike, so the answer is
            // held against the table too.
            EXPECT_EQ(byPath, expected);
        }
    }
}

TEST_F(ListedFolderTest, OneReadingAnswersTheNamesAndAFileRemovedSinceIsNotThere) {
    ListedFolder listed("C:\\KIV");
    // Taken after the folder is opened, so the counters show only what the fifteen questions below
    // cost.
    FolderNameStats before = folderNameStats();
    for (int round = 0; round < 3; ++round)
        for (const char* name : {"KIVAD.EXE", "kivad.exe", "MISSING.EXE", "NOT.THERE", "Mixed.exe"})
            listed.readable(name);
    FolderNameStats after = folderNameStats();
    EXPECT_EQ(after.folderStats, before.folderStats);
    EXPECT_EQ(after.listings, before.listings);
    // The folder has already answered for this file, so a remembered yes would show up here.
    ASSERT_TRUE(removeFile("C:\\KIV\\MIXED.EXE"));
    EXPECT_FALSE(listed.readable("MIXED.EXE"));
    EXPECT_TRUE(listed.readable("KIVAD.EXE"));
}

}  // namespace
}  // namespace kiv::platform
