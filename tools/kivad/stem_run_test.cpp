/*
 * Runs the tool over music files in a test program folder and compares the bytes on disk, the
 * final message, the message boxes and the progress with what is expected. The built files with a
 * beam are small enough to work out by hand; the real scores are checked against stemLength
 * applied to the same table in memory. The fixture's paths under C:\MUS and its folder MUS name
 * the same place. Written music is read back through the music core, not taken from the tool's own
 * table.
 */
#include "stem_run.h"

#include "stem_length.h"

#include "common/music/music_file_builder.h"
#include "common/music/variants.h"
#include "common/strings.h"
#include "common/tools/tool_music_rows.h"
#include "platform/files.h"
#include "tests/testkit/adjusted_stems.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace kivad {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::testkit::musicFixture;

TEST(KadBackup, IsNamedFromTheFileName) {
    EXPECT_EQ(kadBackupPath("C:\\SCORE\\SONG.MUS"), "C:\\SCORE\\SONG.KAD");
    EXPECT_EQ(kadBackupPath("C:\\MY.DIR\\SONG.MUS"), "C:\\MY.DIR\\SONG.KAD");
    // The cut is at the first ".", so SONG.MUS and SONG.V2.MUS share one backup name. The last
    // test of the run relies on such a clash.
    EXPECT_EQ(kadBackupPath("C:\\MY.DIR\\SONG.V2.MUS"), "C:\\MY.DIR\\SONG.KAD");
    EXPECT_EQ(kadBackupPath("C:\\SCORE\\SONG"), "C:\\SCORE\\SONG.KAD");
}

TEST(FinalMessage, NamesTheFirstAndLastFile) {
    EXPECT_EQ(finalMessage({"C:\\MUS\\A.MUS"}, {}), "Processed 1 file: C:\\MUS\\A.MUS");
    // Only the ends of the selection are named, so B.MUS does not appear here; files left alone
    // are listed with their reasons after a blank line.
    EXPECT_EQ(finalMessage({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"}, {}),
              "Processed 3 files from C:\\MUS\\A.MUS  to  C:\\MUS\\C.MUS");
    EXPECT_EQ(finalMessage({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"},
                           {{"C:\\MUS\\A.MUS", Outcome::LoadFailed}, {"C:\\MUS\\B.MUS", Outcome::BackupFailed}}),
              "Processed 2 files from C:\\MUS\\A.MUS  to  C:\\MUS\\B.MUS\r\n\r\n"
              "These files were left as they were:\r\n"
              "C:\\MUS\\A.MUS (it could not be read whole)\r\n"
              "C:\\MUS\\B.MUS (its backup C:\\MUS\\B.KAD could not be made)");
}

// Reads a file back through the music core.
struct ReadBack {
    kiv::music::ReadStatus status;
    ItemTable table{5000};
    kiv::music::TrailerInfo trailer;
};
ReadBack readBack(const std::string& path) {
    ReadBack r;
    // The reader takes the switchboard's settings rather than the tool's, so the output has to be
    // readable outside the tool's own variant. The trailer is asked for only after the load.
    kiv::music::MusicReader kivAd(kiv::music::switchboardMusic().reader);
    r.status = kiv::music::loadMusFile(kivAd, path, r.table);
    r.trailer = kivAd.trailer();
    return r;
}

// The members are new for each test, but within one test a second run adds to shown and progress
// instead of starting them afresh, and it uses the same StemRun with its table again.
class Run : public ::testing::Test {
protected:
    static std::string path(const std::string& name) { return "C:\\MUS\\" + name; }
    void put(const std::string& name, const std::string& bytes) { folder.write("MUS/" + name, bytes); }
    std::string read(const std::string& name) const { return folder.read("MUS/" + name); }

    std::string run(const std::vector<std::string>& names, RunSettings settings = {}) {
        return stems.run(
            names, settings,
            {[this](const std::string& p) { shown.push_back(p); }, [this](int p) { progress.push_back(p); }});
    }

    // Declared before stems, so the folder and the box recorder exist before StemRun is made and
    // are destroyed after it.
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    StemRun stems;
    std::vector<std::string> shown;
    std::vector<int> progress;
};

// One beam with an end note and an inside note (the worked example), a staff and
// a text, in a metric file.
std::string beamedFile(float units = 1.0f) {
    // The rows become 1 staff, 2 beam from (50, 12) to (70, 14), 3 end note, 4 inside note, 5
    // text. Both notes start with 3 in Par8, so 7 and 9 are real changes. The staff size 0.75 does
    // not show in them, because it scales offsets and there are none. Units of 1 make the file
    // metric, units of 0 do not.
    return MusicFileBuilder()
        .item({8, 1, 0, 0, 0.75f})
        .item({6, 1, 50, 12, 14, 70, 11})
        .item({1, 1, 50, 5, 10, 0, 0, 3})
        .item({1, 1, 60, 4, 10, 0, 0, 3})
        .textItem({16, 1, 40, 20, 0, 0, 0, 0, 0, 0, 0, 5}, "dolce")
        .trailer(4009999, units)
        .bytes();
}

TEST_F(Run, RewritesWithAdjustedStemsKeepingABackupAndTheUnits) {
    put("SONG.MUS", beamedFile());
    EXPECT_EQ(run({path("SONG.MUS")}), "Processed 1 file: C:\\MUS\\SONG.MUS");
    // The backup is byte for byte the input, which holds only because it is copied before the
    // rewrite.
    EXPECT_EQ(read("SONG.KAD"), beamedFile());
    ReadBack r = readBack(path("SONG.MUS"));
    ASSERT_EQ(r.status, kiv::music::ReadStatus::End);
    ASSERT_EQ(r.table.count(), 5);
    EXPECT_EQ(r.table.row(3).par[8], 7);
    EXPECT_EQ(r.table.row(3).par[19], kDoneMark);
    EXPECT_EQ(r.table.row(4).par[8], 12 + 1 - 4);
    EXPECT_EQ(r.table.row(5).text, "dolce");
    EXPECT_TRUE(r.trailer.metric()) << "the units word survives";
    EXPECT_EQ(r.trailer.units, 1.0f);
    EXPECT_EQ(r.trailer.creator, 0u);
    EXPECT_EQ(shown, std::vector<std::string>{path("SONG.MUS")});
    EXPECT_EQ(progress, std::vector<int>{100});
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Run, ASecondRunLeavesEndNotesAloneUnlessPar19WasErased) {
    put("SONG.MUS", beamedFile());
    run({path("SONG.MUS")});
    std::string once = read("SONG.MUS");
    // The end note now carries -1 and is skipped. The inside note is worked out again from the
    // beam and its position, not from its old Par8, so it comes to 9 once more and the bytes stay
    // equal.
    run({path("SONG.MUS")});
    EXPECT_EQ(read("SONG.MUS"), once);
    EXPECT_EQ(read("SONG.KAD"), once) << "the backup is replaced by the adjusted file";

    put("SONG.MUS", beamedFile());
    // The mark still does its work during the run: the length is 7, and only the written note has
    // Par19 at 0. A later run would therefore take this note in pass 1 again.
    run({path("SONG.MUS")}, {"", true});
    ReadBack r = readBack(path("SONG.MUS"));
    EXPECT_EQ(r.table.row(3).par[8], 7);
    EXPECT_EQ(r.table.row(3).par[19], 0) << "erased in the result";
}

TEST_F(Run, FilesThatCannotBeReadWholeAreLeftAlone) {
    // The item with code 19 stops the load after two good items. Writing the table at that point
    // would cut the file down to those two.
    std::string broken =
        MusicFileBuilder().item({6, 1, 50, 12, 14, 70, 11}).item({1, 1, 50, 5, 10}).item({19, 1}).trailer().bytes();
    put("BROKEN.MUS", broken);
    put("GOOD.MUS", beamedFile(0));
    std::string message = run({path("BROKEN.MUS"), path("MISSING.MUS"), path("GOOD.MUS")});
    EXPECT_EQ(message,
              "Processed 3 files from C:\\MUS\\BROKEN.MUS  to  C:\\MUS\\GOOD.MUS\r\n\r\n"
              "These files were left as they were:\r\n"
              "C:\\MUS\\BROKEN.MUS (it could not be read whole)\r\n"
              "C:\\MUS\\MISSING.MUS (it could not be read whole)");
    EXPECT_EQ(read("BROKEN.MUS"), broken);
    // The load fails before the backup is asked for, so no .KAD appears.
    EXPECT_FALSE(folder.exists("MUS/BROKEN.KAD"));
    EXPECT_FALSE(folder.exists("MUS/MISSING.MUS"));
    EXPECT_FALSE(folder.exists("MUS/MISSING.KAD"));
    EXPECT_NE(read("GOOD.MUS"), beamedFile(0)) << "the run went on";
    // Files left alone count as well: 1/3 and 2/3 of the selection are rounded to 33 and 67.
    EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
    // The broken file and the missing one bring the same box, one each.
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>(2, "Structural error in MUS file. Try to recover with KivValid/KivRecover."));
}

TEST_F(Run, AFileTooBigForTheTableIsLeftAloneAndTheRunGoesOn) {
    MusicFileBuilder big;
    // 5001 items are more than the table holds, so the load ends with TableFull.
    for (int i = 0; i < 5001; ++i) big.item({14, 1, static_cast<float>(i)});
    std::string bytes = big.trailer().bytes();
    put("BIG.MUS", bytes);
    put("GOOD.MUS", beamedFile());
    EXPECT_EQ(run({path("BIG.MUS"), path("GOOD.MUS")}),
              "Processed 2 files from C:\\MUS\\BIG.MUS  to  C:\\MUS\\GOOD.MUS\r\n\r\n"
              "This file was left as it was:\r\n"
              "C:\\MUS\\BIG.MUS (it has more items than the tool can take)");
    EXPECT_EQ(read("BIG.MUS"), bytes);
    EXPECT_FALSE(folder.exists("MUS/BIG.KAD"));
    EXPECT_EQ(read("GOOD.KAD"), beamedFile());
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"MUS file too big for operation. It is left as it was:\r\nC:\\MUS\\BIG.MUS"});
}

TEST_F(Run, AFailedBackupStopsTheRewriteOfThatFile) {
    put("SONG.MUS", beamedFile());
    put("SONG.KAD", "an old backup");
    // The read-only .KAD makes the copy fail, and processFile returns before it writes; OTHER.MUS
    // is still processed after it.
    kiv::platform::setReadOnly(path("SONG.KAD"), true);
    put("OTHER.MUS", beamedFile());
    std::string message = run({path("SONG.MUS"), path("OTHER.MUS")});
    EXPECT_EQ(message,
              "Processed 2 files from C:\\MUS\\SONG.MUS  to  C:\\MUS\\OTHER.MUS\r\n\r\n"
              "This file was left as it was:\r\n"
              "C:\\MUS\\SONG.MUS (its backup C:\\MUS\\SONG.KAD could not be made)");
    EXPECT_EQ(read("SONG.MUS"), beamedFile());
    EXPECT_EQ(read("SONG.KAD"), "an old backup");
    EXPECT_EQ(read("OTHER.KAD"), beamedFile());
    // A file that would be its own backup is not rewritten either.
    put("TAKE.KAD", beamedFile());
    // The backup name of TAKE.KAD is TAKE.KAD itself. The refusal comes before any copy, and it is
    // worded like a failed copy because the file to be replaced is the one being processed.
    message = run({path("TAKE.KAD")});
    EXPECT_NE(message.find("TAKE.KAD (its backup C:\\MUS\\TAKE.KAD could not be made)"), std::string::npos);
    EXPECT_EQ(read("TAKE.KAD"), beamedFile());
}

TEST_F(Run, DeveloperModeWritesResultMusOnly) {
    put("A.MUS", beamedFile());
    put("B.MUS", beamedFile(0));
    // Both files go to the same path one after the other, so only the second one's result remains:
    // units 0, hence not metric. showFile is called only for a rewrite in place, so shown stays
    // empty.
    run({path("A.MUS"), path("B.MUS")}, {"C:\\KIV\\RESULT.MUS", false});
    EXPECT_EQ(read("A.MUS"), beamedFile());
    EXPECT_EQ(read("B.MUS"), beamedFile(0));
    EXPECT_FALSE(folder.exists("MUS/A.KAD"));
    EXPECT_FALSE(folder.exists("MUS/B.KAD"));
    ReadBack r = readBack("C:\\KIV\\RESULT.MUS");
    EXPECT_EQ(r.table.row(3).par[8], 7);
    EXPECT_FALSE(r.trailer.metric()) << "the last file's result";
    EXPECT_TRUE(shown.empty());
}

TEST_F(Run, AnEmptyFileIsBackedUpAndNotWritten) {
    std::string empty = MusicFileBuilder().trailer(7, 1.0f).bytes();
    put("EMPTY.MUS", empty);
    // The writer writes nothing for an empty table, yet the outcome is Rewritten, so the message
    // counts the file as processed, and the backup taken before the write stays.
    EXPECT_EQ(run({path("EMPTY.MUS")}), "Processed 1 file: C:\\MUS\\EMPTY.MUS");
    EXPECT_EQ(read("EMPTY.MUS"), empty);
    EXPECT_EQ(read("EMPTY.KAD"), empty);
}

TEST_F(Run, AReadOnlyFileEndsTheRunWithItsMessage) {
    put("SONG.MUS", beamedFile());
    kiv::platform::setReadOnly(path("SONG.MUS"), true);
    // A failed backup skips one file, but a failed rewrite ends the program with the writer's
    // message, so files later in the selection would not be reached.
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { run({path("SONG.MUS")}); }));
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Attempt to rewrite Read-only file\r\nC:\\MUS\\SONG.MUS\r\nRun canceled"});
    EXPECT_EQ(read("SONG.MUS"), beamedFile());
}

// The real SCORE files.
namespace fs = std::filesystem;

bool near(float a, float b) { return std::fabs(a - b) < 0.1f; }

// A beam on the note's staff with the note's direction whose end or span holds it.
bool beamed(const ItemTable& table, const Item& note) {
    // A simpler check than the passes make: offsets, hundreds parts, sizes and the selector are
    // ignored. The test asks it only of notes that changed; a note for which it holds may still
    // have been left alone.
    for (const Item& b : table.rows()) {
        if (b.par[1] != 6 || b.par[2] != note.par[2] || directionCode(b.par[7]) != directionCode(note.par[5])) continue;
        if (near(b.par[3], note.par[3]) || near(b.par[6], note.par[3]) ||
            (b.par[3] < note.par[3] && note.par[3] < b.par[6]))
            return true;
    }
    return false;
}

TEST_F(Run, RealFilesGetTheirBackupsAndAdjustedStemsAndNothingElse) {
    const std::vector<std::string> names{"CHOR005", "BRAHMS-OP76N7-P1", "CHOPIN2801"};
    std::vector<std::string> paths;
    for (const std::string& n : names) {
        put(n + ".MUS", musicFixture(kiv::lowerCaseAZ(n)));
        paths.push_back(path(n + ".MUS"));
    }
    EXPECT_EQ(run(paths), "Processed 3 files from C:\\MUS\\CHOR005.MUS  to  C:\\MUS\\CHOPIN2801.MUS");
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        EXPECT_EQ(read(n + ".KAD"), musicFixture(kiv::lowerCaseAZ(n)));
        // Written after the run, so it is not part of the selection; each turn of the loop
        // replaces it.
        put("ORIGINAL.MUS", musicFixture(kiv::lowerCaseAZ(n)));
        ReadBack before = readBack(path("ORIGINAL.MUS"));
        ReadBack after = readBack(path(n + ".MUS"));
        ASSERT_EQ(before.status, kiv::music::ReadStatus::End);
        ASSERT_EQ(after.status, kiv::music::ReadStatus::End);
        ASSERT_EQ(after.table.count(), before.table.count());
        EXPECT_EQ(after.trailer.units, before.trailer.units);
        EXPECT_EQ(after.trailer.creator, 0u);

        EXPECT_TRUE(kiv::testkit::adjustedStems(path("ORIGINAL.MUS"), path(n + ".MUS"), kiv::lowerCaseAZ(n)));
        // The same calculation is done in memory, so a difference from the file points to the
        // writing and reading of it, not to the calculation.
        ItemTable expected = before.table;
        stemLength(expected);
        int endNotes = 0, insideNotes = 0, asScoreHadThem = 0;
        for (int i = 1; i <= before.table.count(); ++i) {
            const Item &was = before.table.row(i), &now = after.table.row(i);
            EXPECT_EQ(now, expected.row(i)) << "item " << i;
            // Par8 and Par19 are set back to their old values in a copy; whatever still differs is
            // a change the tool may not make.
            Item rest = now;
            rest.par[8] = was.par[8];
            rest.par[19] = was.par[19];
            EXPECT_EQ(rest, was) << "item " << i << ": only the stem and its mark change";
            if (now.par[8] == was.par[8] && now.par[19] == was.par[19]) continue;
            EXPECT_EQ(was.par[1], 1) << "item " << i;
            EXPECT_TRUE(beamed(before.table, was)) << "item " << i << " is under no beam of its direction";
            // Notes of pass 1 are known by their mark, and the other changed ones count as pass
            // 2's. A new length within 0.01 of the old one is taken as the same.
            if (now.par[19] == kDoneMark) {
                ++endNotes;
                if (std::fabs(now.par[8] - was.par[8]) < 0.01) ++asScoreHadThem;
            } else {
                ++insideNotes;
            }
        }
        // Without these counts the loop would also pass if no note had changed.
        EXPECT_GT(endNotes, 10);
        EXPECT_GT(insideNotes, 0);
        // SCORE gave nearly every end note a stem that reaches its beam end already;
        // a note whose beam lies 8 steps on the far side is set to reach it as well.
        EXPECT_GE(asScoreHadThem, endNotes - 2);
    }
}

// Every file of the music folder, by name; a link as the name of what it reaches.
std::map<std::string, std::string> drive(const kiv::testkit::ProgramFolder& folder) {
    // A link is given as "-> " and its target's name and is not read through, so a link that was
    // replaced by a file shows up as a difference.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder.driveC() / "MUS"))
        files[e.path().filename().string()] = e.is_symlink()
                                                  ? "-> " + std::filesystem::read_symlink(e).filename().string()
                                                  : folder.read("MUS/" + e.path().filename().string());
    return files;
}

TEST_F(Run, NoBackupReplacesAFileOfTheRunOrABackupMadeInIt) {
    const std::string chor = musicFixture("chor005"), chopin = musicFixture("chopin2801");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes ("->X": a link to X)
        std::vector<std::string> selected;
        std::string leftAlone;                    // the lines of the final message after its first
        std::map<std::string, std::string> kept;  // name: bytes it must hold after the run
    };
    const std::string refusedA =
        "C:\\MUS\\A.MUS (its backup C:\\MUS\\A.KAD would replace the selected file C:\\MUS\\A.KAD)";
    // The refusal looks at the whole selection, so A.MUS is refused whether A.KAD comes before or
    // after it. Where two pages share a backup name, the first gets it and the second is left
    // alone, because B.KAD by then holds the first one's bytes.
    const Case cases[] = {
        {"a page named as another's backup, that one first",
         {{"A.MUS", chor}, {"A.KAD", chopin}},
         {"A.KAD", "A.MUS"},
         "These files were left as they were:\r\nC:\\MUS\\A.KAD (its backup C:\\MUS\\A.KAD could not be made)\r\n" +
             refusedA,
         {{"A.MUS", chor}, {"A.KAD", chopin}}},
        {"a page named as another's backup, that one last",
         {{"A.MUS", chor}, {"A.KAD", chopin}},
         {"A.MUS", "A.KAD"},
         "These files were left as they were:\r\n" + refusedA +
             "\r\nC:\\MUS\\A.KAD (its backup C:\\MUS\\A.KAD could not be made)",
         {{"A.MUS", chor}, {"A.KAD", chopin}}},
        {"a backup name that links to another page of the run",
         {{"A.MUS", chor}, {"B.MUS", chopin}, {"A.KAD", "->B.MUS"}},
         {"A.MUS", "B.MUS"},
         "This file was left as it was:\r\nC:\\MUS\\A.MUS (its backup C:\\MUS\\A.KAD would replace the selected file "
         "C:\\MUS\\B.MUS)",
         {{"A.MUS", chor}, {"B.KAD", chopin}, {"A.KAD", "-> B.MUS"}}},
        {"two pages with one backup name",
         {{"B.MUS", chor}, {"B.V2.MUS", chopin}},
         {"B.MUS", "B.V2.MUS"},
         "This file was left as it was:\r\nC:\\MUS\\B.V2.MUS (its backup C:\\MUS\\B.KAD holds the backup of "
         "C:\\MUS\\B.MUS made in this run)",
         {{"B.KAD", chor}, {"B.V2.MUS", chopin}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder goes as a whole, so a case must start with a plain file: create_symlink needs
        // the folder to exist. The link case lists its link last.
        std::filesystem::remove_all(folder.driveC() / "MUS");
        for (const auto& [name, bytes] : c.files) {
            // The marker here is "->" without a space, as the target's name is cut out from
            // position 2; drive gives "-> " with a space, and the bytes in kept use that form.
            if (bytes.starts_with("->"))
                std::filesystem::create_symlink(folder.driveC() / "MUS" / bytes.substr(2),
                                                folder.driveC() / "MUS" / name);
            else
                put(name, bytes);
        }
        std::vector<std::string> paths;
        for (const std::string& name : c.selected) paths.push_back(path(name));
        std::string message = run(paths);
        // Skips the first line and the four characters of the line breaks after it. Had no file
        // been left alone, npos + 4 would wrap round to 3, and the comparison would fail rather
        // than throw.
        EXPECT_EQ(message.substr(message.find("\r\n\r\n") + 4), c.leftAlone);
        std::map<std::string, std::string> after = drive(folder);
        // A name that is gone gives an empty string from after[name] and so fails. EXPECT_TRUE on
        // the comparison keeps the scores' bytes out of the failure text.
        for (const auto& [name, bytes] : c.kept) EXPECT_TRUE(after[name] == bytes) << name;
    }
}

}  // namespace
}  // namespace kivad
