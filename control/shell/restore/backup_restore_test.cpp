/*
 * Checks how selected music files are replaced by their newest backup generation, and how the
 * report on those generations reads. Each restore test puts files and a names file into a test
 * folder, sets the answers to the message boxes, runs the restore, then compares prompts and file
 * contents. Files hold their own names, so a content shows which file ended up where. The report
 * tests let a recorded notepad.exe keep a copy of the report, or take its lines directly. Names
 * and answers must be in place before the call under test.
 */
#include "control/shell/restore/backup_restore.h"

#include "control/shell/buttons/shell_test_support.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

using kiv::testkit::RecordedBoxes;
using platform::Answer;

constexpr int kYesNoExclamation = 4 + 48;

class BackupRestore : public testkit::ShellTest {
protected:
    // Replaces the names file; each line is a full path followed by " 1".
    void select(const std::vector<std::string>& names) {
        std::vector<std::string> lines;
        for (const auto& n : names) lines.push_back(n + " 1");
        write("KIV/NAMES.KIV", lines);
    }
    // C:\MUS\<name> holding its name, and its generations holding their suffixes.
    void music(const std::string& name, const std::string& generations) {
        folder.write("MUS/" + name, name);
        // Cut at the first dot, so MARCH.PAG gets MARCH.BKU and not MARCH.PAG.BKU. An empty
        // generations string writes the music file alone.
        std::string base = name.substr(0, name.find('.'));
        for (char g : generations) folder.write("MUS/" + base + ".BK" + g, base + ".BK" + g);
    }
    std::string content(const std::string& name) {
        // A missing file yields "(none)", so a comparison fails with a readable value and is not
        // confused with an empty file.
        return folder.exists("MUS/" + name) ? folder.read("MUS/" + name) : "(none)";
    }
};

// The suffix runs from the first dot of the file name, so A.B.BKU has the suffix ".B.BKU" and is
// no backup file. U and Z are accepted as generation letters, T is not. A name without a dot gets
// the suffix ".".
TEST_F(BackupRestore, NamesSplitIntoFolderSuffixAndBase) {
    struct Case {
        const char* name;
        const char* folder;
        const char* suffix;
        const char* base;
        bool backup;
    } cases[] = {
        {"C:\\MUS\\A.MUS", "C:\\MUS\\", ".MUS", "A", false},
        {"C:\\MUS\\MARCH.PAG", "C:\\MUS\\", ".PAG", "MARCH", false},
        {"C:\\MUS\\A.BKU", "C:\\MUS\\", ".BKU", "A", true},
        {"C:\\MUS\\A.BKZ", "C:\\MUS\\", ".BKZ", "A", true},
        {"C:\\MUS\\A.B.BKU", "C:\\MUS\\", ".B.BKU", "A", false},
        {"C:\\MUS\\A.BKT", "C:\\MUS\\", ".BKT", "A", false},
        {"C:\\MUS\\NOSUFFIX", "C:\\MUS\\", ".", "NOSUFFIX", false},
    };
    for (const Case& c : cases) {
        SelectedName n = splitSelectedName(c.name);
        EXPECT_EQ(n.folder, c.folder);
        EXPECT_EQ(n.suffix, c.suffix) << c.name;
        EXPECT_EQ(n.base, c.base);
        EXPECT_EQ(isBackupFile(n), c.backup) << c.name;
    }
    // The whole suffix ".B.MUS" gives way to ".BKW", leaving the base A.
    EXPECT_EQ(generationPath(splitSelectedName("C:\\MUS\\A.B.MUS"), 'W'), "C:\\MUS\\A.BKW");
}

TEST_F(BackupRestore, SeveralGenerationsAreRestoredNewestFirst) {
    for (const char* n : {"A.MUS", "B.MUS", "C.MUS"}) music(n, "UVW");
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"});
    // Only this date is set, because the question shows the backup details of the first file
    // alone.
    date("C:\\MUS\\A.BKW", 2007, 2, 1, 9, 30, 0);
    RecordedBoxes boxes;
    // One answer is enough: the first box asks, the second only reports the result.
    boxes.answers = {Answer::Yes};
    restoreNewestGeneration(values);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].prompt,
              "The current group of selected files has 3 name(s)\r\n"
              "The most recent backup for this group appears to have suffix .BKW\r\n"
              "Do you want to replace the current group by the files with this suffix?\r\n"
              "\r\n"
              "First file's backup details:\r\n"
              "C:\\MUS\\A.BKW - 02-01-2007 09:30:00");
    EXPECT_EQ(boxes.boxes[0].style, kYesNoExclamation);
    EXPECT_EQ(boxes.boxes[1].prompt, "Successfully restored 3 file(s)");
    // The generation is moved, not copied: A.MUS now holds "A.BKW" and A.BKW is gone. That is what
    // lets the next restore reach .BKV.
    for (const char* b : {"A", "B", "C"}) {
        EXPECT_EQ(content(std::string(b) + ".MUS"), std::string(b) + ".BKW");
        EXPECT_FALSE(folder.exists(std::string("MUS/") + b + ".BKW"));
    }
    // The next restore walks back one generation.
    boxes.boxes.clear();
    boxes.answers = {Answer::Yes};
    restoreNewestGeneration(values);
    EXPECT_NE(boxes.boxes[0].prompt.find("suffix .BKV"), std::string::npos);
    EXPECT_EQ(content("B.MUS"), "B.BKV");
}

// The restored file takes the suffix of the selected name, so MARCH.BKV becomes MARCH.PAG and not
// MARCH.MUS. The older MARCH.BKU stays where it is.
TEST_F(BackupRestore, OneGenerationOfAPageFileTakesTheSelectedName) {
    music("MARCH.PAG", "UV");
    select({"C:\\MUS\\MARCH.PAG"});
    RecordedBoxes boxes;
    boxes.answers = {Answer::Yes};
    restoreNewestGeneration(values);
    EXPECT_EQ(content("MARCH.PAG"), "MARCH.BKV");
    EXPECT_EQ(content("MARCH.BKU"), "MARCH.BKU");
    EXPECT_EQ(boxes.prompts().back(), "Successfully restored 1 file(s)");
}

TEST_F(BackupRestore, RefusalsLeaveEveryFileAsItWas) {
    // In the second case both files have two generations, but the newest is W for A and V for B.
    // Equal counts are therefore not enough: the group is refused unless one suffix can serve as
    // the newest for both.
    struct Case {
        std::vector<std::pair<const char*, const char*>> files;  // name, generations
        std::vector<std::string> selection;
        std::string message;
        int style;
    } cases[] = {
        {{{"A.MUS", ""}, {"B.MUS", ""}},
         {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"},
         "There is no backup for the current group of 2 file(s).",
         64},
        {{{"A.MUS", "UW"}, {"B.MUS", "UV"}},
         {"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"},
         "Unequal number of backup generations in this group of files.\r\nRestore cannot be done automatically.",
         64},
        {{{"A.MUS", "U"}, {"A.BKU", ""}},
         {"C:\\MUS\\A.MUS", "C:\\MUS\\A.BKU"},
         "Names file should not have backup file(s). Ignored file: C:\\MUS\\A.BKU",
         0},
        // A .MUS and a .PAG of one base share their generations: restoring both would lose the second.
        {{{"A.MUS", "UV"}, {"A.PAG", ""}},
         {"C:\\MUS\\A.MUS", "C:\\MUS\\A.PAG"},
         "The files C:\\MUS\\A.MUS and C:\\MUS\\A.PAG share one series of backup generations.\r\nRestore cannot "
         "be done automatically.",
         64},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the generations of one case from being counted in the
        // next.
        testkit::ProgramFolder fresh;
        for (auto [name, gens] : c.files) {
            fresh.write(std::string("MUS/") + name, name);
            std::string base = std::string(name).substr(0, std::string(name).find('.'));
            // The content "gen" differs from any file name, so a music file replaced by mistake
            // shows up in the last check. In the third case A.BKU is first written here as "gen"
            // and then overwritten with its own name by the next entry, so the order of the
            // entries matters.
            for (const char* g = gens; *g; ++g) fresh.write("MUS/" + base + ".BK" + *g, "gen");
        }
        std::vector<std::string> lines;
        for (const auto& n : c.selection) lines.push_back(n + " 1");
        testkit::writeText(fresh, "KIV/NAMES.KIV", lines);
        RecordedBoxes boxes;
        restoreNewestGeneration(values);
        // No answer is prepared: a refusal shows its one message and never gets to the question.
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.message;
        EXPECT_EQ(boxes.boxes[0].prompt, c.message);
        EXPECT_EQ(boxes.boxes[0].style, c.style);
        for (auto [name, gens] : c.files) EXPECT_EQ(fresh.read(std::string("MUS/") + name), name);
    }
}

// A single box means that the question was asked and no success message followed.
TEST_F(BackupRestore, NoChangesNothing) {
    music("A.MUS", "U");
    select({"C:\\MUS\\A.MUS"});
    RecordedBoxes boxes;
    boxes.answers = {Answer::No};
    restoreNewestGeneration(values);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(content("A.MUS"), "A.MUS");
    EXPECT_EQ(content("A.BKU"), "A.BKU");
}

// A generation that vanished after the question: its file stays, and the restore stops there.
TEST_F(BackupRestore, AGenerationIsCheckedRightBeforeItsFileIsReplaced) {
    music("A.MUS", "UV");
    music("B.MUS", "UV");
    select({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    // A handler of its own is needed because the test must change the folder while the question is
    // up, after the generations were looked at and before the first file is replaced.
    class Handler final : public platform::DialogHandler {
    public:
        std::vector<std::string> prompts;
        Answer messageBox(const platform::MessageBoxRequest& r) override {
            prompts.push_back(r.prompt);
            platform::removeFile("C:\\MUS\\B.BKV");
            return Answer::Yes;
        }
        std::optional<std::string> inputBox(const platform::InputBoxRequest&) override { return {}; }
        platform::OpenFileAnswer openFile(const platform::OpenFileRequest&) override { return {}; }
        std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
    };
    auto owned = std::make_unique<Handler>();
    // The handler is handed over to the platform below; this reference is the test's way to its
    // prompts.
    Handler& handler = *owned;
    platform::setDialogHandler(std::move(owned));
    restoreNewestGeneration(values);
    // Copied before the handler is taken away, since the reference must not be used after that.
    std::vector<std::string> prompts = handler.prompts;
    platform::setDialogHandler(nullptr);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1],
              "The backup C:\\MUS\\B.BKV does not exist (any more). Restore stopped; C:\\MUS\\B.MUS is "
              "unchanged.");
    // Files are restored one by one without undoing: A was already replaced when B's generation
    // was found missing.
    EXPECT_EQ(content("A.MUS"), "A.BKV");
    EXPECT_EQ(content("B.MUS"), "B.MUS");
}

TEST_F(BackupRestore, AFileThatCannotBeDeletedStopsTheRestoreWithItsGenerationKept) {
    music("A.MUS", "U");
    select({"C:\\MUS\\A.MUS"});
    // Asserted, because without the read-only mark the restore would simply succeed and the test
    // would show nothing.
    ASSERT_TRUE(platform::setReadOnly("C:\\MUS\\A.MUS", true));
    RecordedBoxes boxes;
    boxes.answers = {Answer::Yes};
    restoreNewestGeneration(values);
    EXPECT_EQ(boxes.prompts().back(), "An error occurred during restore (Erase). Results unpredicatable");
    // Erasing the selected file comes before renaming its generation, so a failed erase leaves
    // both files as they were.
    EXPECT_EQ(content("A.MUS"), "A.MUS");
    EXPECT_EQ(content("A.BKU"), "A.BKU");
}

class BackupStatus : public testkit::ShellTest {
protected:
    BackupStatus() {
        recorder.install("notepad.exe");
        recorder.effect("notepad.exe", "copy|%COMMAND%|C:\\KIV\\SEEN.PRN");
    }
};

// Covers the three wordings of the count, "2 backups", "1 backup" and "No backups", and their
// total of 3. The count is indented by the length of the file's own line: LONGNAME.MUS is seven
// characters longer than A.MUS, so its count stands seven columns further right.
TEST_F(BackupStatus, TheReportForTheSelection) {
    folder.write("MUS/A.MUS", "a");
    folder.write("MUS/A.BKU", "u");
    folder.write("MUS/A.BKV", "v");
    folder.write("MUS/LONGNAME.MUS", "b");
    folder.write("MUS/LONGNAME.BKU", "u");
    folder.write("MUS/C.MUS", "c");
    write("KIV/NAMES.KIV", {"C:\\MUS\\A.MUS 1", "C:\\MUS\\LONGNAME.MUS 1", "C:\\MUS\\C.MUS 1"});
    date("C:\\KIV\\NAMES.KIV", 2007, 3, 2, 8, 0, 0);
    date("C:\\MUS\\A.MUS", 2007, 3, 1, 10, 11, 12);
    date("C:\\MUS\\A.BKU", 2007, 2, 1, 9, 0, 0);
    date("C:\\MUS\\A.BKV", 2007, 2, 15, 9, 0, 0);
    date("C:\\MUS\\LONGNAME.MUS", 2006, 12, 31, 23, 59, 59);
    date("C:\\MUS\\LONGNAME.BKU", 2006, 12, 30, 0, 0, 1);
    date("C:\\MUS\\C.MUS", 2007, 1, 5, 5, 5, 5);
    showBackupStatus(values);
    EXPECT_EQ(folder.read("KIV/SEEN.PRN"),
              "Backup status . . . . . . . 03-03-2007 14:05:09\r\n"
              "NAMES.KIV path  . . . . . . C:\\KIV\\NAMES.KIV\r\n"
              "Creation date . . . . . . . 03-02-2007 08:00:00\r\n"
              "Number of names in file . . 3 \r\n"
              " \r\n"
              "C:\\MUS\\A.MUS - 03-01-2007 10:11:12\r\n"
              "C:\\MUS\\A.BKU - 02-01-2007 09:00:00\r\n"
              "C:\\MUS\\A.BKV - 02-15-2007 09:00:00\r\n"
              "                                  2 backups\r\n"
              " \r\n"
              "C:\\MUS\\LONGNAME.MUS - 12-31-2006 23:59:59\r\n"
              "C:\\MUS\\LONGNAME.BKU - 12-30-2006 00:00:01\r\n"
              "                                         1 backup\r\n"
              " \r\n"
              "C:\\MUS\\C.MUS - 01-05-2007 05:05:05\r\n"
              "                                  No backups\r\n"
              " \r\n"
              "Total number of backup files: 3\r\n"
              " \r\n"
              "To restore backed up files automatically, press the small button on the right.\r\n"
              "The most recent backup will be taken (.BKV is assumed more recent than .BKU, etc.).\r\n"
              " \r\n"
              "To restore backed up files manually, erase the most recent version, then select the\r\n"
              "*.BK? files to be restored and use KivRenum to rename/renumber them.\r\n");
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.PRN"));
    std::vector<testkit::RecordedRun> runs{{"notepad.exe", "C:\\KIV", " C:\\KIV\\KIVWORK.PRN"}};
    EXPECT_EQ(recorder.runs(), runs);
}

TEST_F(BackupStatus, ABackupFileInTheSelectionIsNamedAndSkipped) {
    folder.write("MUS/A.BKU", "u");
    folder.write("MUS/B.MUS", "b");
    write("KIV/NAMES.KIV", {"C:\\MUS\\A.BKU 1", "C:\\MUS\\B.MUS 1"});
    date("C:\\KIV\\NAMES.KIV", 2007, 3, 2, 8, 0, 0);
    date("C:\\MUS\\B.MUS", 2007, 3, 1, 10, 11, 12);
    auto lines = backupStatusLines(values, loadSelection(values), true);
    // Skips the four heading lines and takes the next five. The backup file gets a message in
    // place of its date and count, and B.MUS is still reported.
    std::vector<std::string> names(lines.begin() + 4, lines.begin() + 9);
    EXPECT_EQ(names, (std::vector<std::string>{
                         " ", "Names file should not have backup file(s). Ignored file: C:\\MUS\\A.BKU", " ",
                         "C:\\MUS\\B.MUS - 03-01-2007 10:11:12", "                                  No backups"}));
}

// No names file is written here. Its message takes the place of the creation date and the number
// of names, and the report still ends in a total.
TEST_F(BackupStatus, AMissingNamesFileGivesItsLineAndATotalOfNone) {
    showBackupStatus(values);
    auto lines = platform::splitLines(folder.read("KIV/SEEN.PRN"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], "(File not existing - status cannot be provided without selected filenames)");
    EXPECT_EQ(lines[3], " ");
    EXPECT_EQ(lines[4], "Total number of backup files: 0");
}

TEST_F(BackupStatus, AReportThatCannotBeWrittenEndsTheProgram) {
    // The report is written into the start folder, so a folder that does not exist makes opening
    // it fail.
    values.startFolder = "C:\\NOWHERE";
    RecordedBoxes boxes;
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { showBackupStatus(values); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Failed to open C:\\NOWHERE\\KIVWORK.PRN for output"});
}

}  // namespace
}  // namespace kiv::shell
