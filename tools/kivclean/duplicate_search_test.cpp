/*
 * Runs the folder walk, the search, the control file text and the deletion against real files in a
 * test folder that stands for drive C:, and checks the path, stamp and number helpers beside them.
 * Most tests follow the program's own order: write files with fixed times, take some as listed,
 * search the folders, then compare control lines or try a deletion. Where the index and the table
 * have a simpler equivalent, a plain scan or a standard stable sort builds the expected result.
 */
#include "duplicate_search.h"
#include "clean_common.h"
#include "clean_program.h"

#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/text_lines.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <tuple>

namespace kivclean {
namespace {
namespace fs = std::filesystem;

// The control file's lines.
std::vector<std::string> controlLines(const FoundTable& found) {
    // controlText needs somewhere to put the total; the tests read it from the last line instead.
    std::int64_t total = 0;
    return kiv::platform::splitLines(controlText(found, total));
}

// Lets whole tables be compared, and printed on failure, in a single expectation.
std::vector<FoundTable::Row> rowsOf(const FoundTable& found) {
    std::vector<FoundTable::Row> rows;
    for (std::size_t i = 0; i < found.size(); ++i) rows.push_back(found[i]);
    return rows;
}

// GoogleTest builds a new fixture for each test, so files written by one are not there for the
// next.
class Cleaner : public ::testing::Test {
protected:
    // A file below C: with a given modification time.
    void file(const std::string& relative, const std::string& bytes, std::int64_t modified = 1700000000) {
        // The bytes go first, because writing would move the modification time again. Files
        // written without a time share one stamp and so count as alike.
        folder.write(relative, bytes);
        kiv::platform::setModifiedTime("C:\\" + winName(relative), modified);
    }
    static std::string winName(std::string relative) {
        for (char& c : relative)
            if (c == '/') c = '\\';
        return relative;
    }
    // Phase 3 over the folders of a walk, sorted.
    static FoundTable searchAll(const std::vector<std::string>& folders, const std::vector<ListedFile>& names) {
        FoundTable found;
        const ListedNames listed(names);
        for (std::string f : folders) {
            if (!f.ends_with("\\")) f += "\\";
            compareFolderItems(f, listed, found);
        }
        sortDeleteTable(found);
        return found;
    }
    kiv::testkit::ProgramFolder folder;
};

// The link C:\C\loop points at A, so a walk that followed it would list C:\C\loop and C:\C\loop\B
// as well. The hidden folder does belong in the list.
TEST_F(Cleaner, TheWalkListsEachFolderAfterItsSubtreeAndFollowsNoLink) {
    fs::create_directories(folder.driveC() / "A" / "B");
    fs::create_directories(folder.driveC() / "C" / ".hidden");
    fs::create_directory_symlink(folder.driveC() / "A", folder.driveC() / "C" / "loop");
    // Removed so that the expected list holds just the folders made here.
    fs::remove_all(folder.driveC() / "KIV");
    fs::remove_all(folder.driveC() / "WINDOWS");
    Walk walk = findSubDirs("C:\\", [](std::int64_t) { return true; });
    EXPECT_EQ(walk.folders, (std::vector<std::string>{"C:\\", "C:\\A\\B", "C:\\A", "C:\\C\\.hidden", "C:\\C"}));
    EXPECT_FALSE(walk.cancelled);
}

TEST_F(Cleaner, AnUnreadableFolderIsSkippedAndCounted) {
    // Permissions do not hold root back, so A would be listed and the count would stay 0.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    fs::create_directories(folder.driveC() / "A" / "B");
    fs::permissions(folder.driveC() / "A", fs::perms::none);
    Walk walk = findSubDirs("C:\\", [](std::int64_t) { return true; });
    // The rights come back before the expectation, so the folder can be cleaned up whether or not
    // the test passes.
    fs::permissions(folder.driveC() / "A", fs::perms::owner_all);
    // A counts once; B below it is not reached and so is not counted.
    EXPECT_EQ(walk.unreadable, 1);
}

TEST_F(Cleaner, CopiesAlikeByNameStampAndLengthAreFoundTheListedFileFirst) {
    file("A/X.MUS", "12345");
    file("B/X.MUS", "12345");
    file("C/X.MUS", "12345");
    file("D/X.MUS", "123456");             // another length
    file("E/X.MUS", "12345", 1700000100);  // another stamp
    file("F/x.mus", "12345");              // another name
    std::vector<ListedFile> names{listedFile("C:\\A\\X.MUS")};
    // The folders are given out of order on purpose: the order of the control lines must come from
    // the sort.
    FoundTable found = searchAll({"C:\\C\\", "C:\\A\\", "C:\\B\\", "C:\\D\\", "C:\\E\\", "C:\\F\\"}, names);
    // The total of 10 is two copies of 5 bytes; the listed file's own 5 bytes are left out.
    EXPECT_EQ(controlLines(found),
              (std::vector<std::string>{"1,X.MUS,C:\\A\\", "0,X.MUS,C:\\B\\", "0,X.MUS,C:\\C\\",
                                        "*Total space which can be saved by deleting these duplicates: 10"}));
    EXPECT_EQ(deleteList(controlLines(found), names[0]), (std::vector<std::string>{"C:\\B\\X.MUS", "C:\\C\\X.MUS"}));
    // Without control lines the list holds the notice alone.
    EXPECT_EQ(deleteList({}, names[0]), std::vector<std::string>{std::string(kNoDuplicates)});
}

// Changes three of four copies in different ways after the search, so that each is stopped by
// another check in removeDuplicate, and leaves B as the one that may go.
TEST_F(Cleaner, OnlyAnUnchangedCopyIsDeletedAndNeverAListedFile) {
    for (const char* f : {"A/X.MUS", "B/X.MUS", "C/X.MUS", "D/X.MUS", "E/X.MUS"}) file(f, "12345");
    std::vector<ListedFile> names{listedFile("C:\\A\\X.MUS")};
    FoundTable found = searchAll({"C:\\A\\", "C:\\B\\", "C:\\C\\", "C:\\D\\", "C:\\E\\"}, names);
    ASSERT_EQ(found.size(), 5u);
    // Passes on the identity the search recorded for that path, or nullopt for a path it did not
    // find.
    auto remove = [&](const std::string& line) { return removeDuplicate(line, names[0], names, foundAs(found, line)); };
    // The length is still 5; the stamp is what gives this one away.
    file("C/X.MUS", "12399", 1700000050);  // changed after the search
    file("D/NEW.MUS", "12345");            // another file in its place, alike in every respect
    // The rename puts a different file at the old path with the same name, stamp, length and
    // bytes, so the identity is all that differs. Writing over X.MUS would not show this, as the
    // case of E keeps its identity.
    fs::rename(folder.driveC() / "D" / "NEW.MUS", folder.driveC() / "D" / "X.MUS");
    // Written in place with the default time, so identity, stamp and length still fit and the
    // comparison of the bytes has to catch it.
    file("E/X.MUS", "12399");  // other bytes, the same name, stamp and length
    // C:\a\x.mus and C:\A\.\X.MUS reach the listed file by other spellings and are refused by its
    // identity, before the search result is looked at. The notice names no file, so it ends at the
    // first check with no reason added.
    struct Case {
        std::string line, failure;
    } refused[] = {
        {"C:\\C\\X.MUS", "C:\\C\\X.MUS\r\nFailed to remove this file.\r\nIt has changed since it was found."},
        {"C:\\D\\X.MUS", "C:\\D\\X.MUS\r\nFailed to remove this file.\r\nIt has changed since it was found."},
        {"C:\\E\\X.MUS",
         "C:\\E\\X.MUS\r\nFailed to remove this file.\r\nIt is not a copy of C:\\A\\X.MUS: their bytes differ."},
        {"C:\\a\\x.mus", "C:\\a\\x.mus\r\nFailed to remove this file.\r\nIt is one of the listed files."},
        {"C:\\A\\.\\X.MUS", "C:\\A\\.\\X.MUS\r\nFailed to remove this file.\r\nIt is one of the listed files."},
        {std::string(kNoDuplicates), std::string(kNoDuplicates) + "\r\nFailed to remove this file."},
    };
    for (const Case& c : refused) {
        Removal r = remove(c.line);
        EXPECT_EQ(r.failure, c.failure) << c.line;
        EXPECT_EQ(r.freed, 0) << c.line;
    }
    // A refusal must leave the disk as it was, so the files are looked for as well as the
    // messages.
    for (const char* f : {"A/X.MUS", "C/X.MUS", "D/X.MUS", "E/X.MUS"}) EXPECT_TRUE(folder.exists(f)) << f;
    Removal copy = remove("C:\\B\\X.MUS");
    EXPECT_EQ(copy.freed, 5);
    EXPECT_FALSE(folder.exists("B/X.MUS"));
}

// L4 and l4 are two folders on a host where case counts. Comparing paths without case would take
// the copy for the listed file and refuse it; because the listed file has an identity,
// removeDuplicate skips that comparison.
TEST_F(Cleaner, ACopyInAFolderWhoseNameDiffersOnlyInCaseIsACopy) {
    file("L4/X4.MUS", "12345");
    file("l4/X4.MUS", "12345");
    std::vector<ListedFile> names{listedFile("C:\\L4\\X4.MUS")};
    FoundTable found = searchAll({"C:\\L4\\", "C:\\l4\\"}, names);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(deleteList(controlLines(found), names[0]), std::vector<std::string>{"C:\\l4\\X4.MUS"});
    Removal copy = removeDuplicate("C:\\l4\\X4.MUS", names[0], names, foundAs(found, "C:\\l4\\X4.MUS"));
    EXPECT_EQ(copy.failure, "");
    EXPECT_EQ(copy.freed, 5);
    EXPECT_FALSE(folder.exists("l4/X4.MUS"));
    // The listed file must survive the deletion of its near namesake.
    EXPECT_EQ(folder.read("L4/X4.MUS"), "12345");
}

// The new file in A has the same name, stamp, length and bytes as the one that was listed, so only
// its identity tells that it was replaced. The copy in B is unchanged and must still stay.
TEST_F(Cleaner, NoCopyIsDeletedOnceTheListedFileIsAnotherFile) {
    file("A/X.MUS", "12345");
    file("B/X.MUS", "12345");
    std::vector<ListedFile> names{listedFile("C:\\A\\X.MUS")};
    FoundTable found = searchAll({"C:\\A\\", "C:\\B\\"}, names);
    file("A/NEW.MUS", "12345");
    fs::rename(folder.driveC() / "A" / "NEW.MUS", folder.driveC() / "A" / "X.MUS");
    Removal r = removeDuplicate("C:\\B\\X.MUS", names[0], names, foundAs(found, "C:\\B\\X.MUS"));
    EXPECT_EQ(r.failure,
              "C:\\B\\X.MUS\r\nFailed to remove this file.\r\nThe listed file C:\\A\\X.MUS is no longer "
              "the file that was listed.");
    EXPECT_TRUE(folder.exists("B/X.MUS"));
}

// What the three phases make of a tree: the spelling of each listed file, and
// the control file of the search.
TEST_F(Cleaner, TheListTheWalkAndTheSearchOfATree) {
    fs::remove_all(folder.driveC() / "KIV");
    fs::remove_all(folder.driveC() / "WINDOWS");
    file("Music/Songs/Score.Mus", "12345");
    file("Music/Songs/Other.mus", "abc");
    file("Music/Songs/Third.MUS", "xyz", 1700000300);
    file("Backup/Songs/Score.Mus", "12345");
    file("Backup/Songs/SCORE.MUS", "12345");  // another name: case counts
    file("Backup/Other.mus", "abc");
    file("Backup/Old/Other.mus", "abc", 1600000000);  // another stamp
    file("Backup/Old/Third.MUS", "xyz", 1700000300);
    file("Zeta/Score.Mus", "123456");  // another length
    // The drive letter stays as given, while folders and file take the case stored on disk. A
    // doubled backslash ends the result before it: C:\MUSIC\\SONGS\SCORE.MUS gives C:\Music.
    struct Spelling {
        std::string given, stored;
    } spellings[] = {
        {"C:\\MUSIC\\SONGS\\SCORE.MUS", "C:\\Music\\Songs\\Score.Mus"},
        {"c:\\music\\songs\\other.MUS", "c:\\Music\\Songs\\Other.mus"},
        {"C:\\Music\\Songs\\Third.MUS", "C:\\Music\\Songs\\Third.MUS"},
        {"C:\\BACKUP\\other.mus", "C:\\Backup\\Other.mus"},
        {"C:\\BACKUP", "C:\\Backup"},
        {"C:\\MUSIC\\NONE\\SCORE.MUS", ""},
        {"C:\\MUSIC\\SONGS\\NONE.MUS", ""},
        {"C:\\MUSIC\\.\\SONGS\\SCORE.MUS", ""},
        {"C:\\MUSIC\\SONGS\\SCORE.MUS.", ""},
        {"C:\\", "C:"},
        {"C:\\MUSIC\\\\SONGS\\SCORE.MUS", "C:\\Music"},
        {"C:\\MUSIC\\SONGS\\\\SCORE.MUS", "C:\\Music\\Songs"},
        {"C:\\\\MUSIC", "C:"},
        {"C:\\MUSIC\\SONGS\\", "C:\\Music\\Songs"},
        {"C:\\music\\songs\\third.mus", "C:\\Music\\Songs\\Third.MUS"},
        {"C:\\MUSIC\\SONGS\\OTHER.MUS", "C:\\Music\\Songs\\Other.mus"},
    };
    std::vector<std::string> given;
    for (const Spelling& c : spellings) {
        EXPECT_EQ(ExactCasePath(c.given), c.stored) << c.given;
        given.push_back(c.given);
    }
    // A list is spelt as each of its names is.
    std::vector<ListedFile> list = listedFiles(given);
    ASSERT_EQ(list.size(), given.size());
    // listedFiles must give the same entries as listedFile called for each name alone. The members
    // are tied because ListedFile has no comparison of its own.
    for (std::size_t i = 0; i < given.size(); ++i) {
        ListedFile one = listedFile(given[i]);
        EXPECT_EQ(std::tie(list[i].path, list[i].stamp, list[i].length, list[i].identity),
                  std::tie(one.path, one.stamp, one.length, one.identity))
            << given[i];
    }
    // Given in capitals on purpose: the search compares names with case, so it finds Other.mus
    // only if listedFile has restored the stored spelling.
    std::vector<ListedFile> names;
    for (const char* listed :
         {"C:\\MUSIC\\SONGS\\OTHER.MUS", "C:\\MUSIC\\SONGS\\SCORE.MUS", "C:\\MUSIC\\SONGS\\THIRD.MUS"})
        names.push_back(listedFile(listed));
    Walk walk = findSubDirs("C:\\", [](std::int64_t) { return true; });
    // Old and Songs come before Backup, their parent, while the root stays first.
    EXPECT_EQ(walk.folders, (std::vector<std::string>{"C:\\", "C:\\Backup\\Old", "C:\\Backup\\Songs", "C:\\Backup",
                                                      "C:\\Music\\Songs", "C:\\Music", "C:\\Zeta"}));
    FoundTable found = searchAll(walk.folders, names);
    // The listed file leads its name although C:\Backup sorts before C:\Music. The total is 3 + 5
    // + 3 = 11, one copy each of Other.mus, Score.Mus and Third.MUS.
    EXPECT_EQ(controlLines(found),
              (std::vector<std::string>{"1,Other.mus,C:\\Music\\Songs\\", "0,Other.mus,C:\\Backup\\",
                                        "1,Score.Mus,C:\\Music\\Songs\\", "0,Score.Mus,C:\\Backup\\Songs\\",
                                        "1,Third.MUS,C:\\Music\\Songs\\", "0,Third.MUS,C:\\Backup\\Old\\",
                                        "*Total space which can be saved by deleting these duplicates: 11"}));
    EXPECT_EQ(deleteList(controlLines(found), names[1]), std::vector<std::string>{"C:\\Backup\\Songs\\Score.Mus"});
}

// The search, in whatever order a folder gives its files, makes the table that
// a search of every folder in its sorted listing's order makes, once sorted:
// over names in every case, host names that are not ASCII, two host names of
// one Windows name, and a table that fills up within a folder.
TEST_F(Cleaner, TheTableIsTheOneTheSortedListingsGive) {
    // Some names differ only in case, so a listing that ordered or matched them without case would
    // show up in the result.
    const std::vector<std::string> hostNames{
        "Plain.mus", "St\xC3\xA4ndchen.mus",   "\xC3\xA9.mus",           "\xE9.mus", "upper.MUS", "UPPER.mus",
        "Dot.mus",   "Brahms-op76n7-p1-7.mus", "brahms-op76n7-p1-7.mus", "B.MUS",    "b.mus",     "A",
        "z"};
    for (const char* in : {"Music", "Backup", "Backup/Old", "Ascii"})
        for (const std::string& name : hostNames) {
            bool ascii =
                std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            // The folder Ascii gets only the names made of ASCII characters; the other three get
            // them all.
            if (std::string_view(in) != "Ascii" || ascii) file(std::string(in) + "/" + name, "12345");
        }
    // Enough files that a sort of one folder's moves its twins of one key.
    for (const char* in : {"Music", "Backup", "Ascii"})
        for (int i = 0; i < 60; ++i) file(std::string(in) + "/N" + std::to_string(i * 7919 % 1000) + ".mus", "12345");
    file("Backup/Old/Plain.mus", "123456");  // another length
    std::vector<ListedFile> names;
    auto music = kiv::platform::listFolderNames("C:\\Music\\");
    ASSERT_TRUE(music);
    for (const std::string& name : music->files) names.push_back(listedFile("C:\\Music\\" + name));
    // Lists every third of the numbered files a second time, in another folder: i = 0, 3, 6 give
    // N0, N757, N514. These names now have two entries alike, so the rule that the first one
    // counts is put to the test.
    for (int i = 0; i < 60; i += 3)
        names.push_back(listedFile("C:\\ASCII\\N" + std::to_string(i * 7919 % 1000) + ".MUS"));
    const std::vector<std::string> folders{"C:\\Backup\\Old\\", "C:\\Ascii\\", "C:\\Backup\\", "C:\\Music\\"};
    // Each folder's files in its sorted listing's order, each with the first
    // listed entry alike; the search ends at the file that fills the table.
    auto listedOrder = [&](FoundTable& table) {
        for (const std::string& f : folders) {
            // Checked before the folder is listed too, because the break further down leaves only
            // the loop over the files.
            if (table.size() >= std::size_t(kMostNames)) break;
            auto files = kiv::platform::FolderFiles::list(f);
            ASSERT_TRUE(files);
            for (std::size_t i = 0; i < files->names().size(); ++i) {
                auto facts = files->facts(i);
                auto alike = std::find_if(names.begin(), names.end(), [&](const ListedFile& n) {
                    return justName(n.path) == files->names()[i] && n.stamp == stampOf(facts->modified) &&
                           n.length == facts->size;
                });
                if (alike == names.end()) continue;
                table.add({files->names()[i], f, alike->identity == facts->identity, facts->identity, facts->size});
                if (table.size() >= std::size_t(kMostNames)) break;
            }
        }
    };
    FoundTable expected;
    listedOrder(expected);
    // More rows than the largest room tried below, 30, so that the table is sure to fill up in
    // each round.
    ASSERT_GT(expected.size(), 40u);
    sortDeleteTable(expected);
    EXPECT_EQ(rowsOf(searchAll(folders, names)), rowsOf(expected));
    // A table that fills up keeps the files that come first in the sorted listings.
    for (std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{30}}) {
        FoundTable full, kept;
        for (std::size_t i = 0; i + room < std::size_t(kMostNames); ++i) {
            full.add({"X.MUS", "C:\\", false, std::nullopt});
            kept.add({"X.MUS", "C:\\", false, std::nullopt});
        }
        const ListedNames listed(names);
        for (const std::string& f : folders) compareFolderItems(f, listed, full);
        listedOrder(kept);
        EXPECT_EQ(full.size(), std::size_t(kMostNames)) << room;  // never more rows than the table holds
        // Sorted before they are compared, since the two may find the files of one folder in a
        // different order; what must agree is which files were kept.
        sortDeleteTable(full);
        sortDeleteTable(kept);
        EXPECT_EQ(rowsOf(full), rowsOf(kept)) << room;
    }
}

// A list read from a names file is spelt through the folder that the read
// opened, as each of its names is spelt alone; a list of another folder is
// spelt through its own.
TEST_F(Cleaner, AListReadFromANamesFileIsSpeltAsEachOfItsNames) {
    // TWIN.MUS and twin.mus differ in length, so an entry that picked the wrong one of the two
    // would show in its length as well as its path.
    file("Music/Songs/Score.Mus", "12345");
    file("Music/Songs/Other.mus", "abc");
    file("Music/Songs/TWIN.MUS", "1");
    file("Music/Songs/twin.mus", "22");
    file("Music/Other/Score.Mus", "x");
    const std::vector<std::vector<std::string>> lists{
        {"C:\\MUSIC\\SONGS\\SCORE.MUS", "C:\\MUSIC\\SONGS\\other.mus", "C:\\MUSIC\\SONGS\\Twin.mus",
         "C:\\MUSIC\\SONGS\\twin.mus"},
        {"C:\\Music\\Songs\\Score.Mus"},
        {"c:\\music\\songs\\OTHER.MUS", "c:\\music\\songs\\TWIN.MUS"},
    };
    const std::vector<std::string> other{"C:\\MUSIC\\OTHER\\SCORE.MUS"};
    for (const auto& list : lists) {
        // Each names file is followed once by its own list, whose folder the read has opened, and
        // once by a list from another folder, for which the kept one is of no use.
        for (const auto* spelt : {&list, &other}) {
            std::string text;
            for (const std::string& name : list) text += name + " 1\r\n";
            folder.write("KIV/NAMES.KIV", text);
            // Declared anew for each round, as a matching call to listedFiles empties it.
            std::optional<kiv::platform::OpenFolder> kept;
            auto read = readNamesFile(
                "C:\\KIV\\NAMES.KIV", [](const std::string&) {}, &kept);
            ASSERT_EQ(read, list);
            // The read must hand over the open folder, or the next call would have nothing to take
            // and the test would prove little.
            EXPECT_TRUE(kept);
            std::vector<ListedFile> entries = listedFiles(*spelt, &kept);
            // Taken when the folder is the right one, left alone for the other list.
            EXPECT_EQ(kept.has_value(), spelt == &other) << "the names' own folder is taken over";
            ASSERT_EQ(entries.size(), spelt->size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                ListedFile one = listedFile((*spelt)[i]);
                EXPECT_EQ(std::tie(entries[i].path, entries[i].stamp, entries[i].length, entries[i].identity),
                          std::tie(one.path, one.stamp, one.length, one.identity))
                    << (*spelt)[i];
            }
        }
    }
}

// The small helpers: stored spelling, the last part of a path, its drive, the stamp and the
// grouping of digits.
TEST_F(Cleaner, PathsStampsAndNumbers) {
    file("Music/Score.Mus", "x");
    EXPECT_EQ(ExactCasePath("C:\\MUSIC\\SCORE.MUS"), "C:\\Music\\Score.Mus");
    EXPECT_EQ(ExactCasePath("c:\\music\\score.mus"), "c:\\Music\\Score.Mus");
    EXPECT_EQ(ExactCasePath("C:\\NONE\\SCORE.MUS"), "");
    EXPECT_EQ(justName("C:\\A\\B.MUS"), "B.MUS");
    EXPECT_EQ(justName("B.MUS"), "B.MUS");
    EXPECT_EQ(justDrive("C:\\A\\B.MUS"), "C:");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 49500 seconds lie within the first day in UTC, the zone set just above, so the stamp is 0.
    // The next file, at 86460 seconds, is one minute into the second day and keeps its time.
    file("T/NEW.MUS", "x", 3600 * 13 + 45 * 60);  // 1 January 1970, 13:45
    EXPECT_EQ(fileStamp("C:\\T\\NEW.MUS"), 0);
    file("T/NEXT.MUS", "x", 86400 + 60);
    EXPECT_EQ(fileStamp("C:\\T\\NEXT.MUS"), 86400 + 60);
    EXPECT_EQ(withGroups(1234567), "1,234,567");
    EXPECT_EQ(withGroups(2000), "2,000");
    EXPECT_EQ(withGroups(0), "0");
}

// The listed entries of a file name are all those whose path ends in it after
// its last "\\", in table order; case counts.
TEST(ListedNamesTable, GivesTheEntriesOfANameInTableOrder) {
    // The 40 generated paths use the names N0 to N12 again and again over seven folders. N0.MUS
    // falls on entries 0, 13, 26 and 39, and on the last one added by hand, 44, which must come
    // out in that order.
    std::vector<ListedFile> names;
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i)
        paths.push_back("C:\\F" + std::to_string(i % 7) + "\\N" + std::to_string(i % 13) + ".MUS");
    paths.insert(paths.end(), {"C:\\A\\n0.MUS", "C:\\A\\", "NOFOLDER.MUS", "C:\\B\\NOFOLDER.MUS", "C:\\A\\N0.MUS"});
    for (const std::string& p : paths) {
        ListedFile f;
        f.path = p;
        names.push_back(f);
    }
    const ListedNames listed(names);
    // Besides names that are there, asks for N13.MUS, which the remainder by 13 does not reach,
    // for N0.MU, a mere prefix, and for a full path, which is not a file name. n0.MUS must not
    // bring up N0.MUS.
    std::vector<std::string> asked{"",        "N0.MUS",  "n0.MUS", "NOFOLDER.MUS",
                                   "N12.MUS", "N13.MUS", "N0.MU",  "C:\\A\\N0.MUS"};
    for (const std::string& name : asked) {
        std::vector<std::size_t> expected;
        // A scan of the whole list gives the entries in table order by itself, without groups or
        // index.
        for (std::size_t j = 0; j < names.size(); ++j)
            if (justName(names[j].path) == name) expected.push_back(j);
        auto entries = listed.withName(name);
        EXPECT_EQ(std::vector<std::size_t>(entries.begin(), entries.end()), expected) << name;
    }
}

// Compares the table's own sort with std::stable_sort on the same rows.
TEST(DeleteTable, IsTheStableSortOfItsEntriesByNameListedFirstAndFolder) {
    // Names and folders that differ in case or by a prefix, each found listed
    // and not, three times over: the ties keep the order they were found in,
    // which the identities tell apart.
    std::vector<FoundTable::Row> rows;
    std::uint64_t n = 0;
    for (int round = 0; round < 3; ++round)
        for (const char* name : {"b.mus", "A.MUS", "a.mus", "B.MUS", "A.MU", "A.MUS"})
            for (const char* folder : {"C:\\Z\\", "C:\\A\\", "C:\\a\\", "C:\\A\\B\\", "C:\\A\\"})
                for (bool listed : {false, true})
                    rows.push_back({name, folder, listed, kiv::platform::FileIdentity{1, ++n}});
    // A fixed seed, so that a failing run can be repeated.
    std::mt19937 random(7);
    std::shuffle(rows.begin(), rows.end(), random);
    // Runs of one folder, as a search adds them, and folders that come back.
    std::stable_sort(rows.begin(), rows.begin() + 40,
                     [](const FoundTable::Row& a, const FoundTable::Row& b) { return a.folder < b.folder; });
    FoundTable found;
    for (const FoundTable::Row& row : rows) found.add(row);
    // Before the sort the table must give its rows back unchanged and in the order they were
    // added, also where a folder returns after others.
    EXPECT_EQ(rowsOf(found), rows);
    std::vector<FoundTable::Row> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [](const FoundTable::Row& a, const FoundTable::Row& b) {
        // Names compare with case, capitals first: A.MU, A.MUS, B.MUS, a.mus, b.mus. The folder
        // decides only between rows of one name that are both listed or both not.
        if (a.name != b.name) return a.name < b.name;
        if (a.listed != b.listed) return a.listed;
        return a.folder < b.folder;
    });
    sortDeleteTable(found);
    // Rows tied in all three keys must keep the order in which they were added; an unstable sort
    // would show in their identities.
    EXPECT_EQ(rowsOf(found), expected);
}

}  // namespace
}  // namespace kivclean
