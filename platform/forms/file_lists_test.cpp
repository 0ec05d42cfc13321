// Drive, folder and file lists over a temporary program folder.
#include "platform/forms/file_lists.h"
#include "platform/forms/forms_test_support.h"

#include <gtest/gtest.h>

namespace kiv::forms {
namespace {

// "README" has no point and still matches "*.*", while "A.MUSX" shows that a pattern must cover
// the whole name and not just its start.
TEST(FilePattern, MatchesAsWindowsDoes) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"A.MUS", "*.MUS", true}, {"a.mus", "*.MUS", true},        {"A.MUSX", "*.MUS", false},
        {"README", "*.*", true},  {"A.B.C", "*.C", true},          {"AB.MUS", "?.MUS", false},
        {"A.MUS", "?.MUS", true}, {"DRAW0001.MUS", "DRAW*", true}, {"XDRAW", "DRAW*", false},
    };
    for (const Case& c : cases) EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

class FileListsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // A.MUS and b.pag fit the "*.MUS;*.PAG" of the control test in differing case, and
        // notes.txt must stay out of that list.
        folder.write("KIV/Mus/A.MUS", "a");
        folder.write("KIV/Mus/b.pag", "b");
        folder.write("KIV/Mus/notes.txt", "c");
        folder.write("KIV/Mus/Sub/C.MUS", "d");
        folder.write("KIV/Other/.hidden", "e");
    }
};

TEST_F(FileListsTest, FolderAsListedKeepsTheStoredSpelling) {
    EXPECT_EQ(folderAsListed("c:\\kiv\\MUS\\"), "C:\\KIV\\Mus");
    EXPECT_EQ(folderAsListed("C:\\"), "C:\\");
    EXPECT_EQ(folderAsListed("c:"), "C:\\KIV");  // the drive's current folder
    // A path without a drive starts from the current folder, C:\KIV; ".." then takes Sub away
    // again.
    EXPECT_EQ(folderAsListed("Mus\\Sub\\.."), "C:\\KIV\\Mus");
    EXPECT_EQ(folderAsListed("C:\\KIV\\Nothing"), std::nullopt);
    // A.MUS exists but is a file, and the walk accepts folders alone for each part.
    EXPECT_EQ(folderAsListed("C:\\KIV\\Mus\\A.MUS"), std::nullopt);
    EXPECT_EQ(folderAsListed("Q:\\"), std::nullopt);
}

TEST_F(FileListsTest, ListControlsShowTheFolders) {
    Form f({.name = "frmFiles",
            .caption = "Files",
            .clientWidth = 9000,
            .clientHeight = 6000,
            .controls = {{.kind = Kind::DriveList, .name = "drvFolder"},
                         {.kind = Kind::FolderList, .name = "dirFolder"},
                         {.kind = Kind::FileList, .name = "filFiles", .multiSelect = 2, .pattern = "*.MUS;*.PAG"}}});
    std::vector<std::string> changes;
    // The handlers form a chain: a new drive sets the folder list's path, whose Change in turn
    // sets the file list's path. `changes` records the order in which they run.
    f.on("drvFolder", Event::Change, [&] {
        changes.push_back("drive " + f["drvFolder"].drive());
        f["dirFolder"].setPath(f["drvFolder"].drive());
    });
    f.on("dirFolder", Event::Change, [&] {
        changes.push_back("folder " + f["dirFolder"].path());
        f["filFiles"].setPath(f["dirFolder"].path());
    });
    auto r = runInProcess(
        "expect drvFolder items c: z:\n"
        "expect drvFolder drive c:\n"
        "expect dirFolder path C:\\KIV\n"
        "expect dirFolder items C:\\KIV\\Mus C:\\KIV\\Other\n"
        "open dirFolder mus\n"
        "expect filFiles items A.MUS b.pag\n"
        "select filFiles b.pag a.mus\n"
        "expect filFiles selected A.MUS b.pag\n"
        "select dirFolder Sub\n"
        "expect dirFolder listindex 0\n"
        "select dirFolder C:\\\n"
        "expect dirFolder listindex -3\n"
        "dblclick dirFolder\n"
        "expect dirFolder path C:\\\n"
        "select drvFolder z\n"
        "select drvFolder c:\n"
        "open dirFolder C:\\NoSuchFolder\n",
        [&] {
            f.show();
            run();
        });
    // The last of the 17 script lines names a missing folder, so a failed session is the expected
    // outcome here.
    EXPECT_EQ(r.status, kSessionFailed);
    EXPECT_NE(r.transcript.find("FAILED at line 17 (open dirFolder C:\\NoSuchFolder): there is no folder "
                                "\"C:\\NoSuchFolder\""),
              std::string::npos)
        << r.transcript;
    // The two selections in dirFolder and the failed open add no entry. Going back to "c:" yields
    // C:\KIV, the current folder, and not C:\, which the list showed before the change to z:.
    EXPECT_EQ(changes, (std::vector<std::string>{"folder C:\\KIV\\Mus", "folder C:\\", "drive z:", "folder Z:\\",
                                                 "drive c:", "folder C:\\KIV"}));
}

}  // namespace
}  // namespace kiv::forms
