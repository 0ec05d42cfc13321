/*
 * Checks the profile lines, the backup rules and the names and preference lines of lj_files. Tests
 * that need real files use a ProgramFolder, written through relative names such as "MUS/A.MUS" and
 * handed to the code as "C:\MUS\A.MUS". File dates are set by hand to small numbers of seconds, so
 * that older, equal and newer can be told apart without waiting. The remaining tests work on
 * values alone.
 */
#include "lj_files.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kivlj {
namespace {

TEST(LJFiles, TheProfileWrittenAndReadBack) {
    LJProfile profile{"C:\\LIB\\MY.PRF", 1, 0, 2};
    std::vector<std::string> lines = profileLines({"12-21-2026", "10:00:00"}, "v1.0.0.122", profile);
    EXPECT_EQ(lines, (std::vector<std::string>{"* KivLJ user profile - 12-21-2026 - 10:00:00", "Version=v1.0.0.122",
                                               "CurrentPreference=C:\\LIB\\MY.PRF", "DisplayResult=1", "ViewCommand=0",
                                               "ViewReport=2"}));
    // Each state starts different from the one written, so a key that is not applied shows up as a
    // failure.
    LJProfile read{"", 0, 1, 0};
    applyProfileLines(lines, read);
    EXPECT_EQ(read.currentPreference, "C:\\LIB\\MY.PRF");
    EXPECT_EQ(read.displayResult, 1);
    EXPECT_EQ(read.viewCommand, 0);
    EXPECT_EQ(read.viewReport, 2);

    LJProfile kept{"C:\\KEPT.PRF", 1, 1, 1};
    // Each line is refused for its own reason: a comment, a value that is no number, a key in the
    // wrong case, a state above 2.
    applyProfileLines({"*CurrentPreference=C:\\NO.PRF", "ViewCommand=yes", "viewreport=0", "DisplayResult=7"}, kept);
    EXPECT_EQ(kept.currentPreference, "C:\\KEPT.PRF");
    EXPECT_EQ(kept.viewCommand, 1) << "a value that is not a number";
    EXPECT_EQ(kept.viewReport, 1) << "keys in exact case";
    EXPECT_EQ(kept.displayResult, 1) << "no such state";
}

TEST(LJFiles, WhichProfileLinesAreEntries) {
    LJProfile profile{"C:\\KEPT.PRF", 1, 1, 1};
    // Only the second line is an entry. The one with a leading blank would otherwise win, as it
    // comes later.
    applyProfileLines({"", "CurrentPreference=C:\\A=B.PRF", " CurrentPreference=C:\\NO.PRF", "CurrentPreference"},
                      profile);
    EXPECT_EQ(profile.currentPreference, "C:\\A=B.PRF");
}

TEST(LJFiles, BackupNames) {
    // The first dot of the name decides, so PAGE.1.MUS gives PAGE.LJ. The dot in the folder MY.DIR
    // does not count, and a name already ending in .LJ has no backup of its own.
    struct {
        const char* path;
        std::optional<std::string> backup;
    } cases[] = {{"C:\\MUS\\PAGE1.MUS", "C:\\MUS\\PAGE1.LJ"},
                 {"C:\\MUS\\PAGE.1.MUS", "C:\\MUS\\PAGE.LJ"},
                 {"C:\\MY.DIR\\PAGE1", std::nullopt},
                 {"C:\\MUS\\PAGE1.LJ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(backupName(c.path), c.backup) << c.path;
}

// Gives each test its own folder with music files and backups of chosen dates.
class LJBackups : public ::testing::Test {
protected:
    // The date is set after the write, which would otherwise leave the current time on the file.
    void file(const std::string& name, const std::string& text, std::int64_t time) {
        folder.write("MUS/" + name, text);
        kiv::platform::setModifiedTime("C:\\MUS\\" + name, time);
    }
    std::string text(const std::string& name) { return folder.read("MUS/" + name); }
    kiv::testkit::ProgramFolder folder;
};

TEST_F(LJBackups, UndoNeedsAnOlderBackupOfEveryFile) {
    file("A.MUS", "a new", 2000);
    file("A.LJ", "a old", 1000);
    file("B.MUS", "b new", 2000);
    file("B.LJ", "b old", 1000);
    std::vector<std::string> both{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"};
    EXPECT_TRUE(everyFileHasAnOlderBackup(both));
    // Writes B.LJ again with the date of B.MUS; that one tie is enough to refuse both files.
    file("B.LJ", "b old", 2000);
    EXPECT_FALSE(everyFileHasAnOlderBackup(both)) << "a backup as new as its file";
    // C.MUS was never written and has no backup, so the good pair A does not save the list.
    EXPECT_FALSE(everyFileHasAnOlderBackup({"C:\\MUS\\A.MUS", "C:\\MUS\\C.MUS"}));
    // A backup given as a file is refused, because backupName has no name for it.
    EXPECT_FALSE(everyFileHasAnOlderBackup({"C:\\MUS\\A.LJ"}));
    EXPECT_FALSE(everyFileHasAnOlderBackup({}));
}

TEST_F(LJBackups, RestoreTakesTheBackupAndNeverLosesAFileWithoutOne) {
    file("A.MUS", "a new", 2000);
    file("A.LJ", "a old", 1000);
    file("C.MUS", "c only", 2000);
    // A.MUS has a backup and C.MUS none: the first must be restored and the second reported with
    // its contents unchanged.
    auto failed = restoreFromBackups({"C:\\MUS\\A.MUS", "C:\\MUS\\C.MUS"});
    EXPECT_EQ(failed, (std::vector<std::string>{"C:\\MUS\\C.MUS"}));
    EXPECT_EQ(text("A.MUS"), "a old");
    EXPECT_EQ(kiv::platform::modifiedTime("C:\\MUS\\A.MUS"), 1000) << "the backup's date, as a rename keeps it";
    EXPECT_FALSE(folder.exists("MUS/A.LJ"));
    EXPECT_EQ(text("C.MUS"), "c only");
}

TEST_F(LJBackups, TheCandidatesOfTheRestoreAreTheFilesChangedSinceTheRun) {
    // All five pages have a backup dated 900, so only the page's own date decides: P2 and P4 have
    // 5000, the others 1000.
    for (const char* n : {"P1", "P2", "P3", "P4", "P5"}) {
        bool changed = std::string(n) == "P2" || std::string(n) == "P4";
        file(std::string(n) + ".MUS", "new", changed ? 5000 : 1000);
        file(std::string(n) + ".LJ", "old", 900);
    }
    std::vector<std::string> all;
    for (const char* n : {"P1", "P2", "P3", "P4", "P5"}) all.push_back("C:\\MUS\\" + std::string(n) + ".MUS");
    EXPECT_EQ(changedSince(all, 5000), (std::vector<std::string>{"C:\\MUS\\P2.MUS", "C:\\MUS\\P4.MUS"}));
    // One second later the same two files fall out, which fixes the limit as inclusive.
    EXPECT_TRUE(changedSince(all, 5001).empty());
}

TEST(LJFiles, TilingValuesAndNamesLines) {
    EXPECT_EQ(tilingValue(" 1"), "1");
    EXPECT_EQ(tilingValue(" 3"), "3");
    kiv::testkit::ProgramFolder folder;
    // The file must exist on disk, since the stored spelling "Music\Page1.mus" is taken from
    // there.
    folder.write("Music/Page1.mus", "x");
    EXPECT_EQ(exactCaseNamesLines({"C:\\MUSIC\\PAGE1.MUS 3", "* comment", ""}),
              (std::vector<std::string>{"C:\\Music\\Page1.mus 1", "* comment", ""}));
    // Two of the four count: blanks after the tiling are trimmed, the comment line is passed over,
    // and tiling 3 is not the ordinary one.
    EXPECT_EQ(linesWithOrdinaryTiling({"C:\\A.MUS 1", "C:\\B.MUS 1  ", "* C:\\C.MUS 1", "C:\\D.MUS 3"}), 2);
}

TEST(LJFiles, PreferenceFilesAndNewFiles) {
    EXPECT_TRUE(looksLikePreference({"[pref]", "x LineUpBarAfterBar=1"}));
    EXPECT_FALSE(looksLikePreference({"lineupbarafterbar"}));
    // Dates lie before, at and just after the limit 200. The folder and the hidden file are late
    // enough at 300, so only their kind can keep them out.
    std::vector<kiv::platform::FolderEntry> entries{{.name = "OLD.PRF", .modified = 100},
                                                    {.name = "SAME.PRF", .modified = 200},
                                                    {.name = "NEW.PRF", .modified = 201},
                                                    {.name = "DIR", .isFolder = true, .modified = 300},
                                                    {.name = ".HIDDEN", .modified = 300, .hidden = true}};
    EXPECT_EQ(newFiles(entries, 200), (std::vector<std::string>{"NEW.PRF"}))
        << "a file of the same second does not count";
}

}  // namespace
}  // namespace kivlj
