/*
 * Resolves Windows names against real files in a temporary program folder and compares both the
 * host spelling reached and the work it took. The answers come through toHost, componentIn and
 * caseInsensitiveMatch, while the folder is changed by this process, by a forked child or by
 * making it anew. The work is read from folderNameStats, whose counts run on for the whole
 * process, so a test compares two readings, or checks an absolute count only when no folder was
 * under watch as it began. Steps within a test build on one another: a lookup often serves to get
 * the folder's names read before the counted part begins.
 */
#include "platform/folder_names.h"

#include "platform/files.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <ctime>

#include <sys/stat.h>

#include <fcntl.h>

#include <functional>
#include <optional>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

// Gives each test its own program folder, with the pages in lower case while the tests ask for
// them in capitals. A lookup of a page therefore has to go by the folder's names, as the spelling
// asked for is not there.
class FolderNames : public ::testing::Test {
protected:
    void SetUp() override {
        // Without notifications each lookup looks on the host and the expected counts would not
        // hold, so the tests are skipped. The probe is closed at once because inotify instances
        // are limited per user.
        int fd = ::inotify_init1(IN_CLOEXEC);
        if (fd < 0) GTEST_SKIP() << "no change notifications on this host";
        ::close(fd);
        for (int i = 0; i < 200; ++i) folder.write("MUS/page" + std::to_string(i) + ".mus", "x");
    }
    long listings() const { return folderNameStats().listings; }
    // Joins the expected path by hand, without a lookup, so a wrong answer from the code under
    // test cannot also slip into the expected value.
    fs::path mus(const std::string& name) const { return folder.driveC() / "MUS" / name; }

    testkit::ProgramFolder folder;
};

TEST_F(FolderNames, ABigFolderIsListedOnceForEveryLookupAndNewFile) {
    long before = listings();
    for (int i = 0; i < 200; ++i) {
        std::string n = std::to_string(i);
        ASSERT_EQ(toHost("C:\\MUS\\PAGE" + n + ".MUS"), mus("page" + n + ".mus"));
        ASSERT_TRUE(copyFile("C:\\MUS\\PAGE" + n + ".MUS", "C:\\MUS\\PAGE" + n + ".KAD"));
        // Has to write through to page<n>.mus. The copy was taken before this, so it still holds
        // "x" when the page reads "y".
        ASSERT_TRUE(replaceFile("C:\\MUS\\PAGE" + n + ".MUS", "y"));
    }
    EXPECT_EQ(listings() - before, 1);
    EXPECT_EQ(folder.read("MUS/page7.mus"), "y");
    EXPECT_EQ(folder.read("MUS/PAGE7.KAD"), "x");
    // 200 pages and 200 copies; replacing a page under its capital spelling adds no second name.
    EXPECT_EQ(listFolder("C:\\MUS").size(), 400u);
}

TEST_F(FolderNames, KeptNamesFollowThisProcessAndOthers) {
    ASSERT_EQ(toHost("C:\\MUS\\PAGE1.MUS"), mus("page1.mus"));
    // Read after the first lookup, which may list the folder, so that the count at the end covers
    // the changes alone.
    long before = listings();
    // This process: a new file, a rename, a delete.
    ASSERT_TRUE(replaceFile("C:\\MUS\\New.Mus", "n"));
    EXPECT_EQ(toHost("C:\\MUS\\NEW.MUS"), mus("New.Mus"));
    ASSERT_TRUE(renameFile("C:\\MUS\\PAGE2.MUS", "C:\\MUS\\Moved.mus"));
    EXPECT_EQ(toHost("C:\\MUS\\MOVED.MUS"), mus("Moved.mus"));
    // A name the folder no longer holds comes back as it was asked for. The capitals here show
    // that page2.mus was dropped from the kept names; a stale entry would give the lower-case
    // path.
    EXPECT_EQ(toHost("C:\\MUS\\PAGE2.MUS"), mus("PAGE2.MUS"));
    ASSERT_TRUE(removeFile("C:\\MUS\\PAGE3.MUS"));
    EXPECT_EQ(toHost("C:\\MUS\\PAGE3.MUS"), mus("PAGE3.MUS"));
    // Another process.
    pid_t child = ::fork();
    // The child changes the folder by plain file system calls, so the parent can learn of it from
    // the host alone. It leaves by _exit so that the fixture's destructors and the exit handlers
    // it inherited do not run a second time.
    if (child == 0) {
        fs::rename(mus("page4.mus"), mus("page4.old"));
        fs::remove(mus("page5.mus"));
        fs::create_directory(mus("sub"));
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    folder.write("MUS/other.MUS", "o");
    EXPECT_EQ(toHost("C:\\MUS\\PAGE4.OLD"), mus("page4.old"));
    EXPECT_EQ(toHost("C:\\MUS\\PAGE4.MUS"), mus("PAGE4.MUS"));
    EXPECT_EQ(toHost("C:\\MUS\\PAGE5.MUS"), mus("PAGE5.MUS"));
    EXPECT_EQ(toHost("C:\\MUS\\SUB"), mus("sub"));
    EXPECT_EQ(toHost("C:\\MUS\\OTHER.MUS"), mus("other.MUS"));
    // The new answers came from notifications applied to the kept names, not from reading the
    // folder again.
    EXPECT_EQ(listings() - before, 0);
}

TEST_F(FolderNames, AForkedChildKeepsItsOwnNamesAndLeavesTheParentsChanges) {
    // Enough lookups to be past the first few dozen, so the folder is already kept when the
    // process forks.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(toHost("C:\\MUS\\PAGE1.MUS"), mus("page1.mus"));
    pid_t child = ::fork();
    if (child == 0) {
        // The child's lookups follow its own changes without taking the parent's notifications.
        bool ok = replaceFile("C:\\MUS\\Fresh.Mus", "f") && toHost("C:\\MUS\\FRESH.MUS") == mus("Fresh.Mus") &&
                  renameFile("C:\\MUS\\PAGE6.MUS", "C:\\MUS\\Six.mus") && toHost("C:\\MUS\\SIX.MUS") == mus("Six.mus");
        // A failed expectation in the child would not reach the parent's test result, so the exit
        // status carries the outcome.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // An inotify descriptor inherited over a fork shares one queue, and an event read by one
    // process is gone for the other. If the child had drained it, the parent would miss these
    // names and still find page6.mus.
    EXPECT_EQ(toHost("C:\\MUS\\FRESH.MUS"), mus("Fresh.Mus"));
    EXPECT_EQ(toHost("C:\\MUS\\SIX.MUS"), mus("Six.mus"));
    EXPECT_EQ(toHost("C:\\MUS\\PAGE6.MUS"), mus("PAGE6.MUS"));
}

TEST_F(FolderNames, AFolderMadeAnewIsListedAnew) {
    ASSERT_EQ(toHost("C:\\MUS\\PAGE1.MUS"), mus("page1.mus"));
    // The path stays the same but the folder behind it is another. Names kept from the old one
    // would answer page1.mus and page9.mus below.
    fs::remove_all(folder.driveC() / "MUS");
    folder.write("MUS/Page1.Mus", "again");
    EXPECT_EQ(toHost("C:\\MUS\\PAGE1.MUS"), mus("Page1.Mus"));
    EXPECT_EQ(toHost("C:\\MUS\\PAGE9.MUS"), mus("PAGE9.MUS"));
}

TEST_F(FolderNames, AFolderIsFoundOnceAndFoundAgainWhenItChanges) {
    folder.write("MUS/Sub/Deep.mus", "d");
    const fs::path mus = folder.driveC() / "MUS";
    // A process's first lookups look on the host (a short run sets no watches);
    // after them a folder is found once.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(toHost("C:\\MUS\\Sub\\Deep.mus"), mus / "Sub" / "Deep.mus");
    // Asked in another spelling before the count is read, so the looks needed to find the folders
    // are already done and the next 100 lookups must add none.
    ASSERT_EQ(toHost("C:\\MUS\\SUB\\DEEP.MUS"), mus / "Sub" / "Deep.mus");
    long looked = folderNameStats().folderStats;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(toHost("C:\\MUS\\SUB\\DEEP.MUS"), mus / "Sub" / "Deep.mus");
    EXPECT_EQ(folderNameStats().folderStats, looked);
    // Each change above a file is seen at the next lookup.
    struct Case {
        // Run in order, each case on the folders the one before left. After Sub becomes Other, SUB
        // is missing and its path comes back as asked, until a folder SUB is made. Later a file
        // named other takes the place of the folder Other, so DEEP.MUS below it keeps the spelling
        // asked for.
        std::function<void()> change;
        const char* windows;
        fs::path host;
    } cases[] = {
        {[&] { fs::rename(mus / "Sub", mus / "Other"); }, "C:\\MUS\\OTHER\\DEEP.MUS", mus / "Other" / "Deep.mus"},
        {[] {}, "C:\\MUS\\SUB\\DEEP.MUS", mus / "SUB" / "DEEP.MUS"},
        {[&] { fs::create_directory(mus / "SUB"); }, "C:\\MUS\\SUB\\DEEP.MUS", mus / "SUB" / "DEEP.MUS"},
        {[&] { fs::create_directory(mus / "sub"); }, "C:\\MUS\\sub\\DEEP.MUS", mus / "sub" / "DEEP.MUS"},
        {[&] { fs::rename(mus / "Other" / "Deep.mus", mus / "sub" / "deep.MUS"); }, "C:\\MUS\\sub\\DEEP.MUS",
         mus / "sub" / "deep.MUS"},
        {[&] {
             fs::remove_all(mus / "Other");
             folder.write("MUS/other", "a file now");
         },
         "C:\\MUS\\OTHER\\DEEP.MUS", mus / "other" / "DEEP.MUS"},
        {[&] {
             fs::rename(mus, folder.driveC() / "Old");
             folder.write("MUS/Other/Deep.mus", "new");
         },
         "C:\\MUS\\OTHER\\DEEP.MUS", mus / "Other" / "Deep.mus"},
        {[] {}, "C:\\OLD\\sub\\DEEP.MUS", folder.driveC() / "Old" / "sub" / "deep.MUS"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(toHost(c.windows), c.host) << c.windows;
    }
}

TEST_F(FolderNames, AShortRunLooksForMissingNamesAndCapitalsWithoutWatches) {
    folder.write("KIV/KIVSTAVES.EXE", "x");
    folder.write("KIV/Mixed.Ini", "x");
    folder.write("KIV/Two.txt", "x");
    folder.write("KIV/TWO.TXT", "x");
    // Watches set by an earlier test in the same process stay counted, so their absence can be
    // checked only if there were none at the start.
    bool fresh = folderNameStats().watches == 0;
    const fs::path kiv = folder.driveC() / "KIV";
    struct Case {
        const char* windows;
        fs::path host;
    } cases[] = {
        {"C:\\KIV\\KIVXREF5.ASM", kiv / "KIVXREF5.ASM"},    // not there
        {"C:\\KIV\\KivStaves.exe", kiv / "KIVSTAVES.EXE"},  // there in capitals
        {"C:\\kiv\\mixed.ini", kiv / "Mixed.Ini"},          // there in another spelling
        {"C:\\KIV\\MIXED.INI", kiv / "Mixed.Ini"},          // asked in capitals, there in another spelling
        {"C:\\KIV\\two.txt", kiv / "two.txt"},              // there as spelt
        {"C:\\KIV\\Two.Txt", kiv / "TWO.TXT"},              // the smallest spelling
        {"C:\\NOWHERE\\KIVXREF5.ASM", folder.driveC() / "NOWHERE" / "KIVXREF5.ASM"},
    };
    // Now three spellings stand side by side. "two.txt" is met as spelt, while "Two.Txt" matches
    // none exactly and takes the smallest by bytes: TWO.TXT, since 'W' (0x57) sorts before 'w'
    // (0x77).
    folder.write("KIV/two.txt", "x");
    for (const Case& c : cases) EXPECT_EQ(toHost(c.windows), c.host) << c.windows;
    EXPECT_EQ(caseInsensitiveMatch(kiv, "kivstaves.exe"), "KIVSTAVES.EXE");
    EXPECT_EQ(caseInsensitiveMatch(kiv, "two.TXT"), "TWO.TXT");
    EXPECT_EQ(caseInsensitiveMatch(kiv, "MIXED.INI"), "Mixed.Ini");
    EXPECT_FALSE(caseInsensitiveMatch(kiv, "KIVXREF5.ASM"));
    if (fresh) {
        EXPECT_EQ(folderNameStats().watches, 0);
    }
}

// A program asks again and again for names a folder does not hold (its
// library's files in a missing folder): the folder is read once, and a name
// made afterwards is seen.
TEST_F(FolderNames, MissingNamesAreKnownMissingAfterOneReadingUntilTheFolderChanges) {
    folder.write("SETTLED/A.MUS", "x");
    const fs::path settled = folder.driveC() / "SETTLED";
    // Access and modification time, both an hour back. Set after A.MUS is written, because making
    // a file renews the folder's modification time.
    struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, settled.c_str(), hourAgo, 0);
    const long before = folderNameStats().listings;
    const long looksBefore = folderNameStats().folderStats;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(toHost("C:\\SETTLED\\LIB\\FM" + std::to_string(i) + ".PSC"),
                  settled / "LIB" / ("FM" + std::to_string(i) + ".PSC"));
    // The drive's root and SETTLED, whose names show LIB missing, and a few first readings:
    // LIB itself and the names below it are not looked for (that would be three a path).
    EXPECT_LE(folderNameStats().folderStats - looksBefore, 2 * 50 + 5);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(caseInsensitiveMatch(settled, "NONE" + std::to_string(i) + ".MUS"));
    EXPECT_LE(folderNameStats().listings - before, 2) << "one reading for the paths, one for the matches";
    folder.write("SETTLED/lib/fm1.psc", "x");
    // LIB was known to be missing; the new folder lib has to overturn that for the path and for
    // the match alike.
    EXPECT_EQ(toHost("C:\\SETTLED\\LIB\\FM1.PSC"), settled / "lib" / "fm1.psc");
    EXPECT_EQ(caseInsensitiveMatch(settled, "LIB"), "lib");
}

TEST_F(FolderNames, OnlyAFolderHoldsNames) {
    folder.write("KIV/KIVAD.EXE", "x");
    const fs::path kiv = folder.driveC() / "KIV";
    fs::create_directory_symlink(kiv, folder.driveC() / "LINKED");
    fs::create_symlink(kiv / "KIVAD.EXE", folder.driveC() / "FILELINK");
    struct Case {
        fs::path in;
        const char* name;
        // Nullopt says that `in` is not a folder. A real folder lacking the name would give back
        // the name asked for instead.
        std::optional<std::string> found;
    } cases[] = {
        {kiv, "KIVAD.EXE", "KIVAD.EXE"},
        {folder.driveC() / "LINKED", "kivad.exe", "KIVAD.EXE"},  // through a link to a folder
        {kiv / "KIVAD.EXE", "KIVAD.EXE", std::nullopt},          // a file
        {folder.driveC() / "FILELINK", "KIVAD.EXE", std::nullopt},
        {folder.driveC() / "MISSING", "KIVAD.EXE", std::nullopt},
    };
    // The second pass asks again after the first has had its chance to keep something, and must
    // get the same answers.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) EXPECT_EQ(componentIn(c.in, c.name), c.found) << c.in << " " << c.name;
}

TEST_F(FolderNames, WhileFoundNamesAreKeptANameFoundAsSpeltIsLookedAtOnce) {
    folder.write("KIV/KIVAD.EXE", "x");
    folder.write("KIV/Mixed.Ini", "x");
    const fs::path kiv = folder.driveC() / "KIV";
    bool fresh = folderNameStats().watches == 0;
    // Has to outlive the lookups below, since found names are answered from memory only while it
    // lives.
    KeepFoundNames keep;
    long before = folderNameStats().folderStats;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(toHost("C:\\KIV\\KIVAD.EXE"), kiv / "KIVAD.EXE");
        EXPECT_EQ(toHost("C:\\KIV\\MIXED.INI"), kiv / "Mixed.Ini");  // in another spelling: looked for each time
        EXPECT_EQ(toHost("C:\\KIV\\NEW.TXT"), kiv / "NEW.TXT");      // not there: looked for each time
    }
    // KIV and KIVAD.EXE once, the other two three times each.
    if (fresh) {
        EXPECT_EQ(folderNameStats().folderStats - before, 8);
    }
    // A file made meanwhile is seen in its own spelling; a found file removed gives
    // the answer of a lookup.
    folder.write("KIV/New.txt", "n");
    EXPECT_EQ(toHost("C:\\KIV\\NEW.TXT"), kiv / "New.txt");
    fs::remove(kiv / "KIVAD.EXE");
    EXPECT_EQ(toHost("C:\\KIV\\KIVAD.EXE"), kiv / "KIVAD.EXE");
    // The path above is the same whether the name is remembered or missing, so this is the check
    // that shows the file is gone.
    EXPECT_FALSE(fileExists("C:\\KIV\\KIVAD.EXE"));
}

TEST_F(FolderNames, OfSeveralSpellingsTheSmallestIsTaken) {
    folder.write("MUS/Twice.mus", "1");
    folder.write("MUS/twice.MUS", "2");
    // Neither file is spelt as asked, so byte order decides: 'T' (0x54) comes before 't' (0x74).
    EXPECT_EQ(caseInsensitiveMatch(folder.driveC() / "MUS", "TWICE.MUS"), "Twice.mus");
    fs::remove(mus("Twice.mus"));
    // With the smallest gone the other spelling takes over, so one spelling's removal must not
    // drop the rest.
    EXPECT_EQ(caseInsensitiveMatch(folder.driveC() / "MUS", "TWICE.MUS"), "twice.MUS");
    EXPECT_FALSE(caseInsensitiveMatch(folder.driveC() / "MUS", "NONE"));
    EXPECT_FALSE(caseInsensitiveMatch(folder.driveC() / "NOWHERE", "X"));
}

}  // namespace
}  // namespace kiv::platform
