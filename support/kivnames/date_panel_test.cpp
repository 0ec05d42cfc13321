/*
 * Checks which names the date panel's listing leaves out and in what order it returns the rest.
 * The first test needs no files, while the second writes a small music folder with fixed times and
 * reads it back through datedMusicFiles.
 */
#include "date_panel.h"

#include "common/music/music_file_builder.h"
#include "platform/files.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kivnames {
namespace {

TEST(DatePanel, NamesThatAreNeverOpened) {
    for (const char* skipped : {"A.EXE", "b.bat", "X.EPS", "Y.pdf", "Z.DOC", "P.PIF", "Q.XLS", "R.SCO", "names.kiv",
                                "T.ZIP", "U.ASM", "V.DRW", "W.INI", "A.PMX", "score.sav", "SCORE.SAV", ".KIV"})
        EXPECT_TRUE(skippedByName(skipped)) << skipped;
    // Near misses: SCORE.SAV must match as a whole name, and a suffix must be exactly the last
    // four characters.
    for (const char* opened : {"A.MUS", "A.PAG", "SCORE.SAVE", "MYSCORE.SAV", "README", "A.EXE2", "KIV"})
        EXPECT_FALSE(skippedByName(opened)) << opened;
}

TEST(DatePanel, ValidMusicFilesNewestFirstEqualTimesInListingOrder) {
    kiv::testkit::ProgramFolder folder;
    std::string music = kiv::music::MusicFileBuilder().item({1, 1, 10, 5, 20}).trailer().bytes();
    struct File {
        const char* name;
        std::string bytes;
        std::int64_t modified;
    } files[] = {
        {"a.mus", music, 1000},
        {"B.MUS", music, 3000},
        {"c.pag", music, 2000},
        {"D.MUS", music, 3000},
        {"notes.txt", "some text\r\n", 5000},
        {"names.kiv", music, 6000},
        {"score.sav", music, 6000},
        {"Damaged.MUS", music.substr(0, 20), 7000},
    };
    for (const File& f : files) {
        folder.write(std::string("MUS/") + f.name, f.bytes);
        kiv::platform::setModifiedTime(std::string("C:\\MUS\\") + f.name, f.modified);
    }
    std::vector<DatedFile> listed = datedMusicFiles("C:\\MUS");
    std::vector<std::string> names;
    for (const DatedFile& f : listed) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"B.MUS", "D.MUS", "c.pag", "a.mus"}));
    EXPECT_EQ(listed[0].size, static_cast<std::int64_t>(music.size()));
    EXPECT_EQ(listed[0].modified, 3000);
}

}  // namespace
}  // namespace kivnames
