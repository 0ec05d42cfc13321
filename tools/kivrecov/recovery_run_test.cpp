/*
 * Runs whole recoveries in a test folder with recorded message boxes, and checks the files, the
 * log and the prompts they leave behind. The fixture's run() calls recover through endsProgram,
 * since recover does not return, and hands back the log split into lines. Answers are queued in
 * boxes before a run and taken by the questions in turn. The damaged input comes from
 * damagedChorale, which breaks a good file at a known item. The RecoveredFile tests call
 * recoveredBytes directly and look at single words of its result.
 */
#include "recovery_run.h"

#include "common/music/music_file_builder.h"
#include "common/music/music_walk.h"
#include "common/music/variants.h"
#include "platform/files.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/read_back.h"
#include "tests/testkit/recorded_boxes.h"

#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <bit>
#include <cstdlib>

namespace kivrecov {
namespace {

using kiv::testkit::readBack;

using kiv::music::MusicFileBuilder;
using kiv::platform::Answer;
using kiv::testkit::musicFixture;

// Reads four bytes, low byte first: 0F 30 3D 00 gives 0x3D300F, which is 4009999. The cast to
// unsigned char keeps a byte such as FF from spreading its sign. Four bytes must be there from the
// offset on.
std::uint32_t wordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t w = 0;
    for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return w;
}

class Recovery : public ::testing::Test {
protected:
    // Fixes the clock so that the log's "Run at" line can be compared as text.
    void SetUp() override { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    void TearDown() override { ::unsetenv("KIV_CLOCK"); }

    // Runs the recovery of C:\MUS\P01.MUS; the log's lines.
    std::vector<std::string> run(bool toBackup, int itemLimit = 0) {
        RecoveryRequest request{"C:\\MUS\\P01.MUS", itemLimit, 32, false, toBackup, "C:\\KIV\\KIVRECOV.PRN"};
        RecoveryUi ui;
        ui.showLog = [this](const std::string& log) { shownLog = log; };
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { recover(request, ui); }));
        std::vector<std::string> lines;
        std::string text = folder.exists("KIV/KIVRECOV.PRN") ? folder.read("KIV/KIVRECOV.PRN") : "";
        // The CR LF that RecoveryLog::line puts after each entry is what moves the loop on, so the
        // text must end in one.
        for (std::size_t at = 0; at < text.size();) {
            auto end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    std::string shownLog;
};

// chor005 with its 200th item's count word destroyed: the front walk stops there.
std::string damagedChorale() {
    std::string bytes = musicFixture("chor005");
    kiv::music::MusicWalk walk(bytes, false, kiv::music::switchboardMusic().reader.walk);
    for (int i = 0; i < 199; ++i) walk.readItem();
    // The file opens with two bytes and then holds words of four. After 199 items the next word is
    // the 200th item's count; with all bits set it is a NaN as a float, so no count can be read
    // from it.
    std::size_t at = 2 + 4 * static_cast<std::size_t>(walk.wordsRead());
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = '\xff';
    return bytes;
}

TEST_F(Recovery, ToRecoverMusTheDamagedFileStaysAsItWas) {
    std::string damaged = damagedChorale();
    folder.write("MUS/P01.MUS", damaged);
    auto log = run(false);
    EXPECT_EQ(folder.read("MUS/P01.MUS"), damaged);
    ASSERT_TRUE(folder.exists("MUS/RECOVER.MUS"));
    std::string out = folder.read("MUS/RECOVER.MUS");
    auto items = readBack(out);
    // The 199 items before the break come from the front; at least six more must come from the
    // end.
    EXPECT_GE(items.size(), 199u + 6u);
    // The trailer is the last six words, 24 bytes; the creator is its second word, hence 20 bytes
    // from the end.
    EXPECT_EQ(wordAt(out, out.size() - 20), 0x3D300Fu) << "the creator number of the trailer";
    EXPECT_EQ(shownLog, "C:\\KIV\\KIVRECOV.PRN");
    std::string size = std::to_string(damaged.size());
    // The stamp line depends on when the file was written, so log.at(3) is compared with itself
    // here and only its label is checked further down.
    std::vector<std::string> head = {
        "KIVRECOV - MUS File Recovery - v1.088",
        "Run at  . . . . . . . . . . . . . . 12-21-2026 10:00:00",
        "File to be recovered  . . . . . . . C:\\MUS\\P01.MUS",
        log.at(3),
        "File size . . . . . . . . . . . . . " + size,
        "Highest staff (set by user) . . . . 32",
        "Ignore wordcount (set by user)  . . Off",
        " ",
        "Number of items forward recovery  . 199",
        "Bypassed words following trailer  . 0",
        "Inches/Metrics established as . . . INCHES",
        "Version/license established as  . . 4009999",
    };
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 12), head);
    EXPECT_EQ(log.at(3).rfind("File date/time stamp  . . . . . . . ", 0), 0u);
    EXPECT_EQ(log.at(log.size() - 5), " ");
    EXPECT_EQ(log.at(log.size() - 4), "Output directed to  . . . . . . . . C:\\MUS\\RECOVER.MUS");
    EXPECT_EQ(log.at(log.size() - 2), "File size . . . . . . . . . . . . . " + std::to_string(out.size()));
    EXPECT_EQ(log.back().rfind("Total number of items recovered . . ", 0), 0u);
    EXPECT_EQ(boxes.prompts().front(), "Version/license could be established as \n4009999\nContinue recovery?");
}

TEST_F(Recovery, ToTheBackupTheResultTakesTheName) {
    std::string damaged = damagedChorale();
    folder.write("MUS/P01.MUS", damaged);
    auto log = run(true);
    EXPECT_EQ(folder.read("MUS/P01.BAK"), damaged);
    EXPECT_FALSE(readBack(folder.read("MUS/P01.MUS")).empty());
    EXPECT_FALSE(folder.exists("MUS/RECOVER.MUS"));
    EXPECT_EQ(log.at(log.size() - 4), "Backup file created . . . . . . . . C:\\MUS\\P01.BAK");
    // The closing lines describe the backup in this mode, so the size is that of the damaged file,
    // not of the result.
    EXPECT_EQ(log.at(log.size() - 2), "File size . . . . . . . . . . . . . " + std::to_string(damaged.size()));
}

// A read-only output: the damaged file keeps its name and bytes, no backup is left.
TEST_F(Recovery, AResultThatCannotBeWrittenLeavesEverythingAsBefore) {
    std::string damaged = damagedChorale();
    for (bool toBackup : {true, false}) {
        folder.write("MUS/P01.MUS", damaged);
        folder.write("MUS/RECOVER.MUS", "old");
        kiv::platform::setReadOnly(toBackup ? "C:\\MUS\\P01.MUS" : "C:\\MUS\\RECOVER.MUS", true);
        // With RECOVER.MUS as output the Yes goes to the overwrite question. In backup mode no
        // P01.BAK exists, so it answers the version question, where ask takes Yes as well as OK.
        boxes.answers = {Answer::Yes};
        run(toBackup);
        EXPECT_EQ(boxes.prompts().back(), "Would not write output MUS file, error=70") << toBackup;
        EXPECT_EQ(folder.read("MUS/P01.MUS"), damaged) << toBackup;
        EXPECT_EQ(folder.read("MUS/RECOVER.MUS"), "old") << toBackup;
        EXPECT_FALSE(folder.exists("MUS/P01.BAK")) << toBackup;
        kiv::platform::setReadOnly("C:\\MUS\\P01.MUS", false);
        kiv::platform::setReadOnly("C:\\MUS\\RECOVER.MUS", false);
    }
}

TEST_F(Recovery, AStopAtAQuestionLeavesEverythingAsBefore) {
    struct Case {
        bool toBackup;
        std::vector<Answer> answers;
        std::string line;
    };
    // Six items in all, under the ten that run accepts without asking, so the second question
    // comes up once the first is answered with OK.
    MusicFileBuilder small;
    small.item({8, 1, 0, 0, 0.7f});
    for (int i = 1; i <= 5; ++i) small.item({1, 1, 10.0f * static_cast<float>(i), 5});
    small.trailer();
    for (const Case& c :
         {Case{false, {Answer::Cancel}, "User instructed not to recover. No output created."},
          Case{true, {Answer::Cancel}, "User instructed not to recover. Backup file restored."},
          Case{true, {Answer::OK, Answer::Cancel}, "Did not recover less than 10 items. No backup file created."},
          Case{false, {Answer::OK, Answer::Cancel}, "Did not recover less than 10 items. No output generated."}}) {
        folder.write("MUS/P01.MUS", small.bytes());
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        auto log = run(c.toBackup);
        EXPECT_EQ(log.back(), c.line);
        EXPECT_EQ(folder.read("MUS/P01.MUS"), small.bytes()) << c.line;
        EXPECT_FALSE(folder.exists("MUS/P01.BAK")) << c.line;
        EXPECT_FALSE(folder.exists("MUS/RECOVER.MUS")) << c.line;
    }
    EXPECT_EQ(boxes.prompts().back(), "Less than 10 items recovered. Sure you wanna go on with this?");
}

TEST_F(Recovery, TheOutputPreparationRefusesWhatWouldLoseAFile) {
    folder.write("MUS/RECOVER.MUS", "old");
    folder.write("MUS/P01.MUS", musicFixture("chor005"));
    boxes.answers = {Answer::No};
    auto log = run(false);
    EXPECT_EQ(boxes.prompts().front(), "File C:\\MUS\\RECOVER.MUS exists.\nOverwrite?");
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"User instructed not to overwrite C:\\MUS\\RECOVER.MUS",
                                        "User instructed not to recover."}));
    EXPECT_EQ(folder.read("MUS/RECOVER.MUS"), "old");

    boxes.boxes.clear();
    // The name is compared without regard to case, and the refusal comes before the overwrite
    // question, so it is the only box.
    RecoveryRequest named{"C:\\MUS\\recover.mus", 0, 32, false, false, "C:\\KIV\\KIVRECOV.PRN"};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { recover(named, {}); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Filename may not be RECOVER.???"});
    EXPECT_EQ(folder.read("MUS/RECOVER.MUS"), "old");

    boxes.boxes.clear();
    folder.write("MUS/P01.BAK", musicFixture("chor005"));
    // The backup name built from P01.BAK is P01.BAK itself. The OK agrees to the overwrite, yet
    // the rename is still refused.
    RecoveryRequest itself{"C:\\MUS\\P01.BAK", 0, 32, false, true, "C:\\KIV\\KIVRECOV.PRN"};
    boxes.answers = {Answer::OK};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { recover(itself, {}); }));
    EXPECT_EQ(boxes.prompts().back(), "Rename of file C:\\MUS\\P01.BAK to C:\\MUS\\P01.BAK failed");
    EXPECT_EQ(folder.read("MUS/P01.BAK"), musicFixture("chor005"));
}

TEST_F(Recovery, AnInputThatReachesTheOutputUnderAnotherNameIsNeverWrittenOver) {
    folder.write("MUS/RECOVER.MUS", musicFixture("chor005"));
    // LINKED.MUS gets past the check on the name RECOVER; only following the link shows that input
    // and output are one file. The refusal comes before the overwrite question.
    std::filesystem::create_symlink(folder.driveC() / "MUS/RECOVER.MUS", folder.driveC() / "MUS/LINKED.MUS");
    RecoveryRequest linked{"C:\\MUS\\LINKED.MUS", 0, 32, false, false, "C:\\KIV\\KIVRECOV.PRN"};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { recover(linked, {}); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"The output file C:\\MUS\\RECOVER.MUS would replace its input "
                                                        "C:\\MUS\\LINKED.MUS.\r\nNothing was written."});
    EXPECT_EQ(folder.read("MUS/RECOVER.MUS"), musicFixture("chor005"));

    boxes.boxes.clear();
    folder.write("MUS/P01.BAK", musicFixture("chor005"));
    // Here the names P01.MUS and P01.BAK differ, so the plain name comparison finds nothing and
    // the link check has to stop the run.
    std::filesystem::create_symlink(folder.driveC() / "MUS/P01.BAK", folder.driveC() / "MUS/P01.MUS");
    RecoveryRequest backup{"C:\\MUS\\P01.MUS", 0, 32, false, true, "C:\\KIV\\KIVRECOV.PRN"};
    boxes.answers = {Answer::OK};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { recover(backup, {}); }));
    EXPECT_EQ(boxes.prompts().back(), "Rename of file C:\\MUS\\P01.MUS to C:\\MUS\\P01.BAK failed");
    EXPECT_EQ(folder.read("MUS/P01.BAK"), musicFixture("chor005"));
}

TEST_F(Recovery, AMissingInputEndsAtTheTrailerSearch) {
    auto log = run(false);
    // The walk of a missing file yields nothing, yet the run still reaches checkInputOpens, which
    // ends it before the version question is asked.
    EXPECT_EQ(boxes.prompts().back(), "C:\\MUS\\P01.MUS causes error 53. Recovery will be terminated.");
    EXPECT_FALSE(folder.exists("MUS/RECOVER.MUS"));
}

TEST(RecoveredFile, ItemsAreEncodedAsTheFormatHoldsThem) {
    RecoveredItems items;
    auto add = [&](std::vector<float> pars, std::string text = {}) {
        Item i;
        for (std::size_t n = 0; n < pars.size(); ++n) i.par[n + 1] = pars[n];
        i.text = std::move(text);
        items.rows.push_back(i);
    };
    add({1, 1, 10, 5, 0, 0, 0.5f});
    add({11, 1, 20}, "ABCDE");
    add({15, 1, 30}, "PICTURE.EPS ");
    add({16, 1, 40}, "");
    add({0, 1, 50});
    add({kiv::music::kDeletedCode, 1});
    RecoveryLog log;
    kiv::testkit::RecordedBoxes boxes;
    std::string bytes = recoveredBytes(items, 0x2710, 1, log);
    auto back = readBack(bytes);
    // Six rows go in; the one with code 0 and the deleted one are left out.
    ASSERT_EQ(back.size(), 4u);
    auto countOf = [&](std::size_t at) { return std::bit_cast<float>(wordAt(bytes, at)); };
    // The offsets add up the items before: the first takes 32 bytes, its count word and seven
    // parameters. The second takes 64: the count, 13 parameters and two words for ABCDE padded to
    // eight characters. The third takes 80, with six words of text.
    EXPECT_EQ(countOf(2), 7) << "up to the last parameter that is not 0";
    EXPECT_EQ(countOf(2 + 32), 15);
    EXPECT_EQ(bytes.substr(2 + 32 + 4 * 14, 8), "ABCDE   ");
    EXPECT_EQ(countOf(2 + 32 + 64), 19);
    EXPECT_EQ(back[2].text.size(), 24u);
    EXPECT_EQ(countOf(2 + 32 + 64 + 80), 14) << "an empty text still fills one word";
    // Row 5 is the one with code 0; the deleted row 6 leaves no entry.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Removed CIEL item number  . . . . .5"});
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"found an EPS file\nPICTURE.EPS             \n24"});
    std::size_t trailer = bytes.size() - 24;
    EXPECT_EQ(wordAt(bytes, trailer), 0u);
    EXPECT_EQ(wordAt(bytes, trailer + 4), 10000u);
    EXPECT_EQ(wordAt(bytes, trailer + 8), 0u);
    EXPECT_EQ(wordAt(bytes, trailer + 12), 1u) << "the units word as an integer";
    EXPECT_EQ(std::bit_cast<float>(wordAt(bytes, trailer + 16)), 5.0f);
    EXPECT_EQ(std::bit_cast<float>(wordAt(bytes, trailer + 20)), -9999.0f);
}

TEST(RecoveredFile, MoreWordsThanAMusicFileHoldsAreRefused) {
    RecoveredItems items;
    Item big;
    // Each item needs 21 words, its count and 20 parameters, so 1600 of them make 33600. The table
    // could hold that many items; it is the words that are too many.
    for (int n = 1; n <= 20; ++n) big.par[static_cast<std::size_t>(n)] = 1;
    items.rows.assign(1600, big);
    RecoveryLog log;
    EXPECT_TRUE(recoveredBytes(items, 0, 0, log).empty());
}

}  // namespace
}  // namespace kivrecov
