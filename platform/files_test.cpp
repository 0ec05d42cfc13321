/*
 * Exercises the file functions of files.h against real files on the host: folders, symbolic links,
 * pipes, permission bits and killed processes. A test sets up its files by host path, calls the
 * functions by Windows path, then looks at the host again to see what is really there. Besides the
 * result of a call, the tests check what a refused or interrupted call left behind. State that
 * belongs to the process, such as the user id, and the moment of a kill are handled in forked
 * children, whose results come back as exit statuses.
 */
#include "platform/files.h"

#include "platform/opened_file.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace kiv::platform {
namespace {

namespace fs = std::filesystem;

// The test framework builds a new fixture for each test, so tests share no files through it. A
// bare name such as "A.MUS" given to the functions under test is found in the KIV folder, where
// the tests put it with a relative host name.
class Files : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    fs::path host(const std::string& rel) const { return folder.driveC() / rel; }
    mode_t modeOf(const std::string& rel) const {
        // Zeroed first, so a stat that fails shows as mode 0 and not as stray memory. The mask in
        // the return drops the file type bits and leaves only permissions, so results compare
        // directly with values such as 0640.
        struct stat st {};
        ::stat(host(rel).c_str(), &st);
        return st.st_mode & 07777;
    }
};

TEST_F(Files, ExistenceTellsFilesFromFolders) {
    folder.write("KIV/A.MUS", "x");
    EXPECT_TRUE(fileExists("C:\\KIV\\A.MUS"));
    // The lower-case name must find A.MUS although the host keeps the two spellings apart.
    EXPECT_TRUE(fileReadable("a.mus"));
    EXPECT_FALSE(fileExists("C:\\KIV"));
    EXPECT_FALSE(fileReadable("C:\\KIV"));
    EXPECT_TRUE(folderExists("C:\\KIV"));
    EXPECT_FALSE(folderExists("C:\\KIV\\A.MUS"));
    EXPECT_FALSE(fileExists("C:\\KIV\\B.MUS"));
    EXPECT_EQ(fileSize("A.MUS"), 1);
    EXPECT_FALSE(fileSize("C:\\KIV"));
}

TEST_F(Files, AFileThatCannotBeOpenedIsNotReadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    folder.write("KIV/A.MUS", "x");
    // With no permission bits the file can still be seen through its folder, but it cannot be
    // opened. This is where existing and being readable part.
    fs::permissions(host("KIV/A.MUS"), fs::perms::none);
    EXPECT_TRUE(fileExists("A.MUS"));
    EXPECT_FALSE(fileReadable("A.MUS"));
    EXPECT_FALSE(readFile("A.MUS"));
}

// What opening a name for reading finds: the answer the readable test must give.
ReadableAt openFinds(int folder, const char* name) {
    // Without O_NONBLOCK the open of a pipe that has no writer would wait forever, and the table
    // below holds such a pipe.
    int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // Only a name that leads nowhere counts as missing. A path that goes on below a plain file
    // (ENOTDIR) or that permissions bar (EACCES) is Other.
    if (fd < 0) return errno == ENOENT ? ReadableAt::Missing : ReadableAt::Other;
    struct stat st {};
    // The type is asked of the open descriptor, not of the name, so it belongs to the very thing
    // that was opened.
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? ReadableAt::Regular : ReadableAt::Other;
}

// One name and the answer expected for it, which differs between the two kinds of user only where
// permissions decide.
struct ReadableCase {
    const char* name;
    ReadableAt ordinary;   // as a user who is not the files' owner sees it
    ReadableAt superuser;  // as the superuser does
};

// The names of the table that give another answer than an open, or than the table.
int readableMismatches(const fs::path& kiv, const std::vector<ReadableCase>& cases) {
    bool superuser = ::geteuid() == 0;
    int folder = ::open(kiv.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Mismatches are counted rather than reported by an EXPECT, because this also runs in a forked
    // child that can hand back only an exit status.
    int mismatches = 0;
    for (const ReadableCase& c : cases) {
        std::string path = (kiv / c.name).string();
        ReadableAt inFolder = readableAt(folder, c.name);
        ReadableAt byPath = readableAt(AT_FDCWD, path.c_str());
        // Both ways of naming the file are compared with a real open, and the answer is also held
        // against the table: if only the open were asked, a mistake in the set-up would change
        // both sides alike and go unseen.
        bool same = inFolder == openFinds(folder, c.name) && byPath == openFinds(AT_FDCWD, path.c_str()) &&
                    inFolder == (superuser ? c.superuser : c.ordinary);
        if (!same) ++mismatches;
    }
    if (folder >= 0) ::close(folder);
    return mismatches;
}

TEST_F(Files, TheReadableTestFindsWhatAnOpenForReadingFinds) {
    fs::path kiv = folder.programFolder();
    folder.write("KIV/A.MUS", "x");
    folder.write("KIV/SECRET.MUS", "s");
    fs::permissions(kiv / "SECRET.MUS", fs::perms::none);
    folder.write("KIV/SHUT/IN.MUS", "i");
    fs::permissions(kiv / "SHUT", fs::perms::owner_all);
    fs::create_directories(kiv / "FOLDER.MUS");
    ASSERT_EQ(::mkfifo((kiv / "PIPE.MUS").c_str(), 0644), 0);
    fs::create_symlink(kiv / "A.MUS", kiv / "LINK.MUS");
    // An open follows the link and finds nothing at its end, so a dangling link answers as a
    // missing file does.
    fs::create_symlink(kiv / "GONE.MUS", kiv / "DANGLING.MUS");
    fs::create_symlink(kiv / "FOLDER.MUS", kiv / "TOFOLDER.MUS");
    // The device opens for reading without trouble, so only the check for a regular file can turn
    // it away.
    fs::create_symlink("/dev/null", kiv / "DEVICE.MUS");
    using enum ReadableAt;
    // The last two kinds of path are easily confused: "A.MUS/X" goes through a file and gives
    // Other, while "FOLDER.MUS/X" goes through a real folder that lacks the name and gives
    // Missing.
    const std::vector<ReadableCase> cases{
        {"A.MUS", Regular, Regular},        {"LINK.MUS", Regular, Regular}, {"SECRET.MUS", Other, Regular},
        {"SHUT/IN.MUS", Other, Regular},    {"FOLDER.MUS", Other, Other},   {"TOFOLDER.MUS", Other, Other},
        {"PIPE.MUS", Other, Other},         {"DEVICE.MUS", Other, Other},   {"MISSING.MUS", Missing, Missing},
        {"DANGLING.MUS", Missing, Missing}, {"A.MUS/X", Other, Other},      {"FOLDER.MUS/X", Missing, Missing},
    };
    EXPECT_EQ(readableMismatches(kiv, cases), 0);
    if (::geteuid() != 0) return;
    // The same table as a user who owns none of it: the tree is opened to others down to the folder.
    for (fs::path p = kiv; p != folder.root().parent_path(); p = p.parent_path())
        fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // The change of user happens in a child, because a superuser who has given up the id cannot
    // take it back for the tests that follow.
    pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is dropped, the right to change the group is
        // gone. The exit status carries the count, capped at 100 so that it fits and stays apart
        // from 101, which says the change of user failed. Leaving by _exit runs none of the
        // destructors copied from the parent.
        bool other = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(other ? std::min(readableMismatches(kiv, cases), 100) : 101);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this must hold before the count is
    // looked at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Files, ReadOnlyIsTheMissingOwnerWriteBitAndWritersRefuseIt) {
    folder.write("KIV/A.MUS", "old");
    EXPECT_FALSE(isReadOnly("A.MUS"));
    ASSERT_TRUE(setReadOnly("A.MUS", true));
    EXPECT_TRUE(isReadOnly("A.MUS"));
    // Read-only takes the write bit from owner, group and others alike, though isReadOnly asks for
    // the owner's alone.
    EXPECT_EQ(modeOf("KIV/A.MUS") & 0222, 0);
    EXPECT_FALSE(replaceFile("A.MUS", "new"));
    EXPECT_FALSE(appendFile("A.MUS", "new"));
    EXPECT_FALSE(removeFile("A.MUS"));
    folder.write("KIV/B.MUS", "b");
    // The read-only file is the target here; the source is an ordinary file, so the refusal can
    // only come from the target.
    EXPECT_FALSE(copyFile("B.MUS", "A.MUS"));
    EXPECT_EQ(folder.read("KIV/A.MUS"), "old");
    ASSERT_TRUE(setReadOnly("A.MUS", false));
    EXPECT_FALSE(isReadOnly("A.MUS"));
    EXPECT_TRUE(replaceFile("A.MUS", "new"));
    EXPECT_TRUE(removeFile("A.MUS"));
}

TEST_F(Files, AFolderWithoutItsWriteBitTakesNoNewOrReplacedFile) {
    folder.write("KIV/A.MUS", "old");
    // There is no skip for the superuser, whom the host's permissions do not bind, so the refusals
    // below must come from the functions' own look at the folder's bit.
    ASSERT_TRUE(setReadOnly("C:\\KIV", true));
    EXPECT_FALSE(replaceFile("A.MUS", "new"));
    EXPECT_FALSE(replaceFile("B.MUS", "new"));
    EXPECT_FALSE(appendFile("C.MUS", "new"));
    EXPECT_FALSE(copyFile("A.MUS", "D.MUS"));
    EXPECT_TRUE(appendFile("A.MUS", "+"));  // an existing file still takes an append
    // The bit is given back before the contents are checked, and the last replace shows that the
    // refusals ended with it.
    ASSERT_TRUE(setReadOnly("C:\\KIV", false));
    EXPECT_EQ(folder.read("KIV/A.MUS"), "old+");
    EXPECT_FALSE(folder.exists("KIV/B.MUS"));
    EXPECT_FALSE(folder.exists("KIV/C.MUS"));
    EXPECT_TRUE(replaceFile("B.MUS", "new"));
}

TEST_F(Files, ModificationTimesAreWholeSeconds) {
    folder.write("KIV/A.MUS", "x");
    // The pair is access time and modification time. The last nanosecond of a second tells cutting
    // from rounding: rounded, the time would read 1700000001.
    struct timespec times[2] = {{1700000000, 999999999}, {1700000000, 999999999}};
    ::utimensat(AT_FDCWD, host("KIV/A.MUS").c_str(), times, 0);
    EXPECT_EQ(modifiedTime("A.MUS"), 1700000000);
    ASSERT_TRUE(setModifiedTime("A.MUS", 1600000000));
    EXPECT_EQ(modifiedTime("A.MUS"), 1600000000);
    EXPECT_EQ(listFolder("C:\\KIV").at(0).modified, 1600000000);
    EXPECT_FALSE(modifiedTime("B.MUS"));
}

TEST_F(Files, OneFileHasOneIdentityUnderEverySpellingAndItsBytesAreCompared) {
    // The three files have the same size, 100003 bytes, and C differs only in the last three, so
    // neither the size nor the first part of the contents can settle the comparison.
    folder.write("A/X.MUS", std::string(100000, 'a') + "end");
    folder.write("B/X.MUS", std::string(100000, 'a') + "end");
    folder.write("C/X.MUS", std::string(100000, 'a') + "END");
    fs::create_directory_symlink(host("A"), host("LINK"));
    auto id = fileIdentity("C:\\A\\X.MUS");
    ASSERT_TRUE(id);
    // The spellings differ by a linked folder, by case with a "." step, and by a ".." step.
    for (const char* same : {"C:\\LINK\\X.MUS", "C:\\a\\.\\x.mus", "C:\\B\\..\\A\\X.MUS"})
        EXPECT_EQ(fileIdentity(same), id) << same;
    // Equal contents do not make one file: B holds the same bytes as A and still has an identity
    // of its own.
    EXPECT_NE(fileIdentity("C:\\B\\X.MUS"), id);
    EXPECT_FALSE(fileIdentity("C:\\A"));
    EXPECT_FALSE(fileIdentity("C:\\A\\NONE.MUS"));
    setModifiedTime("C:\\A\\X.MUS", 1700000000);
    auto facts = fileFacts("C:\\LINK\\X.MUS");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->identity, *id);
    EXPECT_EQ(facts->size, 100003);
    EXPECT_EQ(facts->modified, 1700000000);
    EXPECT_EQ(sameBytes("C:\\A\\X.MUS", "C:\\B\\X.MUS"), true);
    EXPECT_EQ(sameBytes("C:\\A\\X.MUS", "C:\\C\\X.MUS"), false);
    // D is A without its last three bytes. A comparison that stopped at the end of the shorter
    // file would call them equal.
    folder.write("D/X.MUS", std::string(100000, 'a'));
    EXPECT_EQ(sameBytes("C:\\A\\X.MUS", "C:\\D\\X.MUS"), false);
    EXPECT_EQ(sameBytes("C:\\A\\X.MUS", "C:\\A\\NONE.MUS"), std::nullopt);
}

TEST_F(Files, ListingsAreSortedByNameIgnoringCase) {
    for (const char* name : {"b.mus", "A.MUS", "a.MUS", "C", "_x", "Z.txt", "\xC3\x84.mus"})
        folder.write(std::string("KIV/") + name, "x");
    fs::create_directory(host("KIV/m"));
    // This name has the form a replace gives its temporary file, so the listing must leave it out.
    folder.write("KIV/.kiv-1-2.tmp", "a replace in progress");
    std::vector<std::string> names;
    for (const auto& e : listFolder("C:\\KIV")) names.push_back(e.name);
    // "_x" comes after "Z.txt" because names compare as upper case: "_" is 0x5F, above "Z" at 0x5A
    // but below "a" at 0x61. The folder "m" stands among the files, not before them. The last name
    // is two UTF-8 bytes on the host and one 1252 byte in the listing.
    std::vector<std::string> expected{"A.MUS", "a.MUS", "b.mus", "C", "m", "Z.txt", "_x", "\xC4.mus"};
    EXPECT_EQ(names, expected);
    auto entries = listFolder("C:\\KIV");
    EXPECT_TRUE(entries.at(4).isFolder);
    EXPECT_FALSE(entries.at(0).isFolder);
    EXPECT_EQ(entries.at(0).size, 1);
    EXPECT_TRUE(listFolder("C:\\NOWHERE").empty());
}

TEST_F(Files, AReadListingTellsLinksHiddenEntriesAndAFolderThatCannotBeRead) {
    folder.write("KIV/SUB/A.MUS", "x");
    folder.write("KIV/.hid", "x");
    fs::create_directory_symlink(host("KIV/SUB"), host("KIV/LINK"));
    fs::create_symlink(host("KIV/NONE"), host("KIV/BROKEN"));  // no status through it: not listed
    FolderListing listing = readFolder("C:\\KIV");
    ASSERT_TRUE(listing.readable);
    // These are .hid, LINK and SUB in that order, since "." sorts before the letters; the indexes
    // below rely on it.
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_TRUE(listing.entries[0].hidden);  // .hid
    EXPECT_TRUE(listing.entries[1].link);    // LINK, a folder through its link
    EXPECT_TRUE(listing.entries[1].isFolder);
    EXPECT_FALSE(listing.entries[2].link);  // SUB
    EXPECT_FALSE(readFolder("C:\\NOWHERE").readable);
    EXPECT_TRUE(readFolder("C:\\KIV\\SUB").readable);
    EXPECT_FALSE(readFolder("C:\\KIV\\SUB\\A.MUS").readable);  // a file is no folder
}

TEST_F(Files, ReplaceKeepsPermissionsAndCreatesWithTheDefault) {
    folder.write("KIV/A.MUS", "old");
    // Mode 0640 differs from what a new file gets under the common masks, so keeping the old bits
    // can be told from creating afresh.
    fs::permissions(host("KIV/A.MUS"), fs::perms(0640));
    ASSERT_TRUE(replaceFile("C:\\KIV\\A.MUS", "new"));
    EXPECT_EQ(modeOf("KIV/A.MUS"), 0640u);
    ASSERT_TRUE(replaceFile("C:\\KIV\\N.MUS", ""));
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file must have 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf("KIV/N.MUS"), 0666u & ~mask);
    EXPECT_EQ(folder.read("KIV/N.MUS"), "");
    EXPECT_FALSE(replaceFile("C:\\NOWHERE\\X", "x"));
    EXPECT_FALSE(replaceFile("C:\\KIV", "x"));
}

TEST_F(Files, AnUnsyncedReplaceSucceedsAndFailsAsTheDurableOne) {
    folder.write("KIV/RO.TXT", "old");
    ASSERT_TRUE(setReadOnly("RO.TXT", true));
    folder.write("DATA/real.txt", "old");
    fs::create_symlink(host("DATA/real.txt"), host("KIV/LINK.TXT"));
    folder.write("KIV/OLD.TXT", "old");
    fs::permissions(host("KIV/OLD.TXT"), fs::perms(0640));
    struct Case {
        const char* path;
        bool written;
    };
    // Three targets that take the write and three that refuse it: a read-only file, a missing
    // folder, and a name that is itself a folder.
    const Case cases[] = {{"C:\\KIV\\NEW.TXT", true}, {"OLD.TXT", true},         {"LINK.TXT", true},
                          {"RO.TXT", false},          {"C:\\NOWHERE\\X", false}, {"C:\\KIV", false}};
    using Write = bool (*)(std::string_view, std::string_view);
    // Naming the type picks the two-argument replaceFile from its overloads. Both writers go
    // through the same cases, so they may differ only in what the link checks below allow.
    for (Write write : {Write{replaceFile}, Write{replaceFileUnsynced}}) {
        const bool durable = write == Write{replaceFile};
        for (const auto& c : cases) EXPECT_EQ(write(c.path, ""), c.written) << c.path;
        EXPECT_EQ(folder.read("KIV/NEW.TXT"), "");
        EXPECT_EQ(folder.read("KIV/OLD.TXT"), "");
        EXPECT_EQ(modeOf("KIV/OLD.TXT"), 0640u);
        // A report or work file is a name of the program's own: a link there gives way.
        EXPECT_EQ(fs::is_symlink(host("KIV/LINK.TXT")), durable);
        EXPECT_EQ(folder.read("DATA/real.txt"), durable ? "" : "old");
        EXPECT_EQ(folder.read("KIV/RO.TXT"), "old");
        // The files are put back for the second writer. The linked file is rewritten under its own
        // name, and the link is made again because the unsynced writer leaves a plain file in its
        // place.
        ASSERT_TRUE(replaceFile("OLD.TXT", "old"));
        ASSERT_TRUE(replaceFile("C:\\DATA\\real.txt", "old"));
        fs::remove(host("KIV/LINK.TXT"));
        fs::create_symlink(host("DATA/real.txt"), host("KIV/LINK.TXT"));
    }
}

TEST_F(Files, BytesKeptAsReadLeaveTheFileButFailAsTheReplace) {
    // A replace renames a new file into place, which changes the inode. An unchanged inode and
    // time together show that nothing was written.
    auto inodeAndTime = [this](const char* relative) {
        struct stat st {};
        ::stat(host(relative).c_str(), &st);
        return std::pair(st.st_ino, st.st_mtime);
    };
    folder.write("KIV/A.INI", "a=1\r\n");
    // A time well in the past, so a rewrite would also show as a newer time.
    struct timespec old[2] = {{1600000000, 0}, {1600000000, 0}};
    ::utimensat(AT_FDCWD, host("KIV/A.INI").c_str(), old, 0);
    auto before = inodeAndTime("KIV/A.INI");
    const ResolvedFile named("A.INI");
    const std::string read = named.read().value_or("");
    ASSERT_TRUE(named.keepAsRead(read));
    EXPECT_EQ(inodeAndTime("KIV/A.INI"), before);
    // A replace needs a writable file and a folder that takes its temporary file, so keepAsRead
    // must refuse when either one is read-only, even though it would write nothing.
    for (const char* readOnly : {"A.INI", "C:\\KIV"}) {
        ASSERT_TRUE(setReadOnly(readOnly, true));
        EXPECT_FALSE(named.keepAsRead(read)) << readOnly;
        ASSERT_TRUE(setReadOnly(readOnly, false));
    }
    fs::remove(host("KIV/A.INI"));  // gone since it was read: written anew
    ASSERT_TRUE(named.keepAsRead(read));
    EXPECT_EQ(folder.read("KIV/A.INI"), "a=1\r\n");
}

TEST_F(Files, ReplaceThroughASymbolicLinkRewritesItsFile) {
    folder.write("DATA/real.mus", "old");
    fs::create_symlink(host("DATA/real.mus"), host("KIV/A.MUS"));
    ASSERT_TRUE(replaceFile("A.MUS", "new"));
    EXPECT_TRUE(fs::is_symlink(host("KIV/A.MUS")));
    EXPECT_EQ(folder.read("DATA/real.mus"), "new");
}

TEST_F(Files, AReplaceUnderTheProgramsOwnNamePutsTheFileInTheLinksPlace) {
    folder.write("DATA/real.mus", "the user's page");
    fs::create_symlink(host("DATA/real.mus"), host("KIV/CUT.MUS"));
    fs::create_symlink(host("DATA/gone.mus"), host("KIV/GONE.MUS"));
    folder.write("KIV/OLD.MUS", "old");
    // In turn: a link to a file, a link to nothing, a plain file and no file at all. Each must end
    // as a plain file holding the result.
    for (const char* name : {"CUT.MUS", "GONE.MUS", "OLD.MUS", "NEW.MUS"}) {
        ASSERT_TRUE(replaceFile(name, "result", AtLink::Replace)) << name;
        EXPECT_FALSE(fs::is_symlink(host(std::string("KIV/") + name))) << name;
        EXPECT_EQ(folder.read(std::string("KIV/") + name), "result") << name;
    }
    EXPECT_EQ(folder.read("DATA/real.mus"), "the user's page");
    // Following the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(host("DATA/gone.mus")));
    ASSERT_TRUE(setReadOnly("OLD.MUS", true));
    EXPECT_FALSE(replaceFile("OLD.MUS", "again", AtLink::Replace));
    EXPECT_EQ(folder.read("KIV/OLD.MUS"), "result");
}

TEST_F(Files, AFailedWriteLeavesTheOldFileWhole) {
    folder.write("KIV/A.MUS", "the old contents");
    // The host refuses files above 8 bytes for a moment: the write fails half way.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error that the code under test can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
    // one again afterwards.
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The results are kept and checked after the limit is lifted, as the test's own output could
    // run into it too. The copy fails for the same reason: its source is 16 bytes long.
    bool written = replaceFile("A.MUS", "new contents longer than eight bytes");
    bool copied = copyFile("A.MUS", "B.MUS");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_FALSE(copied);
    EXPECT_EQ(folder.read("KIV/A.MUS"), "the old contents");
    EXPECT_FALSE(folder.exists("KIV/B.MUS"));
    std::size_t count = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(host("KIV"))) ++count;
    EXPECT_EQ(count, 1u) << "no temporary file is left behind";
}

TEST_F(Files, TheStartOfAFileIsReadUpToTheLimit) {
    folder.write("KIV/A.MUS", std::string(70000, 'a') + "bc");
    // The file is 70002 bytes long, so this limit falls between "b" and "c".
    EXPECT_EQ(readFileStart("A.MUS", 70001), std::string(70000, 'a') + "b");
    EXPECT_EQ(readFileStart("A.MUS", 1000000)->size(), 70002u);
    // A limit of 0 still gives an empty string, since nullopt is kept for a file that cannot be
    // read.
    EXPECT_EQ(readFileStart("A.MUS", 0), "");
    EXPECT_FALSE(readFileStart("B.MUS", 10));
    EXPECT_FALSE(readFileStart("C:\\KIV", 10));
    // A range from inside the file: across the read buffer's edge, cut at the end, past the end.
    EXPECT_EQ(readFileRange("A.MUS", 65530, 10), std::string(10, 'a'));
    // Offset 69999 is the last "a", so three bytes are left of the ten asked for.
    EXPECT_EQ(readFileRange("A.MUS", 69999, 10), "abc");
    EXPECT_EQ(readFileRange("A.MUS", 1, 70000)->size(), 70000u);
    EXPECT_EQ(readFileRange("A.MUS", 80000, 10), "");
    EXPECT_FALSE(readFileRange("B.MUS", 5, 10));
}

TEST_F(Files, AFileOpenedForRangesReadsAsItIsAtEachRead) {
    // Opened at 100 bytes, then grown or cut short: each read gives what a
    // read of the path gives at that moment (from the offset on, to the file's end).
    struct Case {
        std::size_t sizeAfter;  // the file's size at the reads
        std::uint64_t offset;
        std::size_t maxBytes;
    };
    // Sizes above 100 check that the size seen at the open is no limit: {200, 90, 20} runs from
    // byte 90 to 109, across the old end. Sizes below it check the reverse: {40, 30, 20} gives 10
    // bytes, and {40, 50, 20} gives none although byte 50 existed at the open.
    const Case cases[] = {
        {100, 0, 1000},    {100, 90, 20},     {100, 100, 5},    {100, 150, 5},  {200, 0, 1000},
        {200, 90, 20},     {200, 100, 50},    {200, 150, 1000}, {200, 250, 10}, {70000, 10, 69995},
        {70000, 101, 200}, {70000, 69990, 5}, {40, 0, 1000},    {40, 30, 20},   {40, 50, 20},
        {40, 100, 20},     {0, 0, 10},        {0, 101, 10},     {100, 0, 0},    {200, 1, 0},
    };
    // The letters repeat every 26 bytes, so a read from a slightly wrong offset gives other bytes
    // and not just the right number of them.
    auto bytes = [](std::size_t n) {
        std::string s(n, '\0');
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sizeAfter) + " " + std::to_string(c.offset) + " " + std::to_string(c.maxBytes));
        folder.write("KIV/R.MUS", bytes(100));
        FileRanges opened("R.MUS");
        ASSERT_TRUE(opened.opened());
        // This relies on the file being rewritten in place. A new file renamed over the name would
        // leave the open descriptor on the old one.
        folder.write("KIV/R.MUS", bytes(c.sizeAfter));
        auto byPath = readFileRange("R.MUS", c.offset, c.maxBytes);
        ASSERT_TRUE(byPath);
        EXPECT_EQ(opened.read(c.offset, c.maxBytes), byPath);
        // A second read from the start after one from another offset shows that no file position
        // carries over between reads.
        EXPECT_EQ(opened.read(0, 1000000), readFileRange("R.MUS", 0, 1000000));
    }
}

TEST_F(Files, AppendCreatesAndExtends) {
    ASSERT_TRUE(appendFile("LOG.TXT", "a"));
    // The other spelling must find the first file and extend it, not create a second one beside
    // it.
    ASSERT_TRUE(appendFile("log.txt", "b"));
    EXPECT_EQ(folder.read("KIV/LOG.TXT"), "ab");
}

// A resolved file takes appends as appendFile does: each one opens the file
// again, so a removed file is made anew, and a read-only one takes none.
TEST_F(Files, AResolvedFileAppendsAsAppendFileDoes) {
    folder.write("KIV/LOG.TXT", "a");
    ResolvedFile log("log.txt");
    ASSERT_TRUE(log.append("b"));
    // An append by path comes between two by the resolved file, so the latter must write at the
    // file's present end and not where it last stopped.
    ASSERT_TRUE(appendFile("LOG.TXT", "c"));
    ASSERT_TRUE(log.append("d"));
    EXPECT_EQ(folder.read("KIV/LOG.TXT"), "abcd");
    fs::remove(host("KIV/LOG.TXT"));
    ASSERT_TRUE(log.append("e"));
    EXPECT_EQ(folder.read("KIV/LOG.TXT"), "e");
    ASSERT_TRUE(setReadOnly("LOG.TXT", true));
    EXPECT_FALSE(log.append("f"));
    ASSERT_TRUE(setReadOnly("LOG.TXT", false));
    EXPECT_EQ(folder.read("KIV/LOG.TXT"), "e");
    folder.write("KIV/SUB/X.TXT", "");
    EXPECT_FALSE(ResolvedFile("C:\\KIV\\SUB").append("x"));            // a folder
    EXPECT_FALSE(ResolvedFile("C:\\KIV\\NONE\\LOG.TXT").append("x"));  // no such folder
}

TEST_F(Files, CopyTakesTheSourcesTimeAndPermissions) {
    folder.write("KIV/A.MUS", "data");
    fs::permissions(host("KIV/A.MUS"), fs::perms(0600));
    setModifiedTime("A.MUS", 1500000000);
    ASSERT_TRUE(copyFile("A.MUS", "C:\\KIV\\A.BKU"));
    EXPECT_EQ(folder.read("KIV/A.BKU"), "data");
    EXPECT_EQ(modifiedTime("A.BKU"), 1500000000);
    EXPECT_EQ(modeOf("KIV/A.BKU"), 0600u);
    EXPECT_FALSE(copyFile("MISSING", "X"));
}

TEST_F(Files, TheCopyOfAReadOnlyFileIsWritable) {
    folder.write("KIV/A.MUS", "data");
    fs::permissions(host("KIV/A.MUS"), fs::perms(0444));
    ASSERT_TRUE(copyFile("A.MUS", "A.KAD"));
    // 0444 with the owner's write bit added is 0644; the source keeps its own mode.
    EXPECT_EQ(modeOf("KIV/A.KAD"), 0644u);
    EXPECT_TRUE(isReadOnly("A.MUS"));
    // The next backup over it goes through.
    fs::permissions(host("KIV/A.MUS"), fs::perms(0644));
    folder.write("KIV/A.MUS", "changed");
    ASSERT_TRUE(copyFile("A.MUS", "A.KAD"));
    EXPECT_EQ(folder.read("KIV/A.KAD"), "changed");
}

TEST_F(Files, AReplaceKeepingTheOldFileGivesItsBackupName) {
    folder.write("DATA/other.mus", "another page");
    struct Case {
        const char* what;
        const char* backupBefore;  // nullptr: none; "->": a link to another page
        KeptReplace result;
    };
    const Case cases[] = {{"no backup yet", nullptr, KeptReplace::Replaced},
                          {"an old backup", "stale", KeptReplace::Replaced},
                          {"a link under the backup name", "->", KeptReplace::Replaced}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("KIV/A.MUS", "old");
        // The round before left a backup. It must go first, or "no backup yet" would not be true
        // and the link could not be made under a name in use.
        fs::remove(host("KIV/A.BAK"));
        if (c.backupBefore && std::string(c.backupBefore) == "->")
            fs::create_symlink(host("DATA/other.mus"), host("KIV/A.BAK"));
        else if (c.backupBefore)
            folder.write("KIV/A.BAK", c.backupBefore);
        EXPECT_EQ(replaceFileKeepingOld("A.MUS", "new", "A.BAK"), c.result);
        EXPECT_EQ(folder.read("KIV/A.MUS"), "new");
        // The link gives way to a real file holding the old bytes, and the page it pointed to
        // stays as it was.
        EXPECT_FALSE(fs::is_symlink(host("KIV/A.BAK")));
        EXPECT_EQ(folder.read("KIV/A.BAK"), "old");
        EXPECT_EQ(folder.read("DATA/other.mus"), "another page");
    }
    // With no old file there is nothing to keep, so the new one is not created either.
    EXPECT_EQ(replaceFileKeepingOld("NONE.MUS", "new", "NONE.BAK"), KeptReplace::NotKept);
    EXPECT_FALSE(fs::exists(host("KIV/NONE.MUS")));
    EXPECT_FALSE(fs::exists(host("KIV/NONE.BAK")));
    ASSERT_TRUE(setReadOnly("A.MUS", true));
    // A.MUS still stands from the last round, so the result comes from its read-only bit and not
    // from a missing file.
    EXPECT_EQ(replaceFileKeepingOld("A.MUS", "newer", "A.BAK"), KeptReplace::NotWritten);
    EXPECT_EQ(folder.read("KIV/A.MUS"), "new");
}

TEST_F(Files, AReplaceKeepingTheOldFileKilledAtAnyMomentLeavesAWholeFileUnderTheName) {
    // The new contents are 24 MiB, so that writing them takes long enough for some of the kills to
    // fall within it.
    const std::string old(1 << 20, 'o'), fresh(24 << 20, 'n');
    // The delays run from an immediate kill to a tenth of a second, to catch the child before,
    // during and after its work. Whichever it is, the checks below must hold.
    for (int delayMicroseconds : {0, 100, 300, 1000, 3000, 10000, 30000, 100000}) {
        SCOPED_TRACE(delayMicroseconds);
        folder.write("KIV/A.MUS", old);
        fs::remove(host("KIV/A.BAK"));
        pid_t child = ::fork();
        if (child == 0) _exit(replaceFileKeepingOld("A.MUS", fresh, "A.BAK") == KeptReplace::Replaced ? 0 : 1);
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been killed and waited for, so nothing changes the folder while it is
        // examined.
        std::string under = folder.read("KIV/A.MUS");
        EXPECT_TRUE(under == old || under == fresh) << under.size() << " bytes under the name";
        bool backup = fs::exists(host("KIV/A.BAK"));
        EXPECT_TRUE(!backup || folder.read("KIV/A.BAK") == old);
        // The old file takes the backup name before the new one takes its place, so new contents
        // without a backup would mean the order was broken.
        EXPECT_TRUE(under == old || backup) << "the new file came with its backup";
    }
}

// The id of a process that has ended.
pid_t endedProcess() {
    // Waiting for the child matters: until then an ended process keeps its id and would still seem
    // to exist.
    pid_t child = ::fork();
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Sorted, because a directory iterator gives names in no set order and the callers compare whole
// lists.
std::vector<std::string> hostNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Files, AWriteRemovesTheTemporaryFilesOfEndedWriters) {
    std::string ended = ".kiv-" + std::to_string(endedProcess()) + "-17.tmp";
    // The parent process is sure to be running and is not this one, so its temporary file may
    // still be in use.
    std::string running = ".kiv-" + std::to_string(::getppid()) + "-18.tmp";
    std::string mine = ".kiv-" + std::to_string(::getpid()) + "-19.tmp";
    // The last two names only resemble temporary files: one has no process id, the other lacks the
    // leading dot. They must be left alone.
    for (const std::string& name : {ended, running, mine, std::string(".kiv-x-1.tmp"), std::string("kiv-1-2.tmp")})
        folder.write("MUS/" + name, "half");
    std::string endedFolder = ".kiv-" + std::to_string(endedProcess()) + "-20.tmp";  // not a file: left
    fs::create_directories(folder.driveC() / "MUS" / endedFolder);
    folder.write("KIV/OTHER.MUS", "x");
    ASSERT_TRUE(replaceFile("C:\\KIV\\OTHER.MUS", "y"));  // another folder: untouched
    EXPECT_TRUE(folder.exists("MUS/" + ended));
    ASSERT_TRUE(replaceFile("C:\\MUS\\A.MUS", "new"));
    std::vector<std::string> left{running, mine, endedFolder, ".kiv-x-1.tmp", "A.MUS", "kiv-1-2.tmp"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(hostNames(folder.driveC() / "MUS"), left);
}

TEST_F(Files, AWriterKilledMidReplaceLeavesTheOldOrTheNewFile) {
    const std::string oldBytes(4 << 20, 'o'), newBytes(4 << 20, 'n');
    fs::path mus = folder.driveC() / "MUS";
    bool staleSeen = false;
    // Whether a kill lands inside a replace is chance, so the test tries up to 20 times and stops
    // once a temporary file was left behind.
    for (int attempt = 0; attempt < 20 && !staleSeen; ++attempt) {
        folder.write("MUS/A.MUS", oldBytes);
        pid_t writer = ::fork();
        if (writer == 0) {
            // The writer replaces without end, so the kill finds it at work.
            for (;;) replaceFile("C:\\MUS\\A.MUS", newBytes);
        }
        // Killed as soon as a temporary file shows, while the replace is under way.
        for (int wait = 0; wait < 100000; ++wait) {
            bool temp = false;
            for (const auto& e : fs::directory_iterator(mus)) temp = temp || e.path().extension() == ".tmp";
            if (temp) break;
        }
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        std::string now = folder.read("MUS/A.MUS");
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "a mix of old and new bytes";
        // Anything beside A.MUS is the temporary file that the killed writer left.
        staleSeen = hostNames(mus).size() > 1;
        // The next program that writes into the folder.
        pid_t next = ::fork();
        // A new child does this write because the clean-up belongs to a process's first replace in
        // a folder. Its exit status says whether the replace succeeded.
        if (next == 0) _exit(replaceFile("C:\\MUS\\B.MUS", "b") ? 0 : 1);
        // It starts at -1 so that a failed wait cannot pass for a clean exit.
        int status = -1;
        ::waitpid(next, &status, 0);
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(fs::remove(mus / "B.MUS"));
        EXPECT_EQ(hostNames(mus), std::vector<std::string>{"A.MUS"});
        fs::remove_all(mus);
        fs::create_directory(mus);
    }
    // Without one such kill the checks above would have passed without testing any clean-up.
    EXPECT_TRUE(staleSeen) << "no kill fell within a replace";
}

TEST_F(Files, RenameRefusesAnExistingTargetButAllowsAChangeOfCase) {
    folder.write("KIV/a.mus", "a");
    folder.write("KIV/B.MUS", "b");
    EXPECT_FALSE(renameFile("a.mus", "B.MUS"));
    EXPECT_FALSE(renameFile("MISSING", "C.MUS"));
    // Ignoring case, the target name finds the source itself, so the refusal of existing targets
    // must make an exception here.
    ASSERT_TRUE(renameFile("a.mus", "A.MUS"));
    // Checked on the host, which keeps the two spellings apart; a Windows path would find the file
    // under either.
    EXPECT_TRUE(fs::exists(host("KIV/A.MUS")));
    EXPECT_FALSE(fs::exists(host("KIV/a.mus")));
    ASSERT_TRUE(renameFile("A.MUS", "C:\\KIV\\C.MUS"));
    EXPECT_EQ(folder.read("KIV/C.MUS"), "a");
}

TEST_F(Files, FoldersAreMadeAndRemovedWhenEmpty) {
    EXPECT_TRUE(makeFolder("C:\\NEW"));
    // The name differs only in case from the folder just made, so it counts as taken.
    EXPECT_FALSE(makeFolder("C:\\new"));
    folder.write("NEW/X", "x");
    // The folder still holds X. Only after the file is removed does the same call succeed.
    EXPECT_FALSE(removeFolder("C:\\NEW"));
    EXPECT_FALSE(removeFile("C:\\NEW"));
    EXPECT_TRUE(removeFile("C:\\NEW\\X"));
    EXPECT_TRUE(removeFolder("C:\\new"));
    EXPECT_FALSE(folderExists("C:\\NEW"));
}

}  // namespace
}  // namespace kiv::platform
