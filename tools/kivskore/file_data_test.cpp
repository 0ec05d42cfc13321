/*
 * Checks the lines and the error flag for built music files: an empty one, one with three kinds of
 * items and one with a code that is not accepted. Each case overwrites the same file on disk, and
 * getScoreData is then tried on what the last case left there.
 */
#include "file_data.h"

#include "skore_test_support.h"

#include "common/music/music_file_builder.h"
#include "platform/files.h"

namespace kivskore {
namespace {

using kiv::music::MusicFileBuilder;

class FileDataTest : public kiv::testkit::SkoreTest {};

TEST_F(FileDataTest, TheFourLinesOfTheFirstFile) {
    struct Case {
        std::string bytes;
        std::string items;
        std::string created;
        bool structural;
    };
    std::vector<Case> cases{
        {MusicFileBuilder().trailer(1234567, 0).bytes(), "Score items = 0", "Created by 1234567   (Inches)", false},
        {MusicFileBuilder()
             .item({1, 1, 10, 0, 1})
             .item({19, 1, 20})
             .textItem({16, 1, 30, 0, 0, 1, 0, 0, 0, 0, 0, 3}, "abcdef")
             .trailer(7, 1)
             .bytes(),
         "Score items = 3", "Created by 7   (Metric)", false},
        // Code 23 lies beyond the codes accepted: the walk stops with the item before counted.
        {MusicFileBuilder().item({8, 1, 0, 0, 1, 100}).item({23, 1}).trailer().bytes(), "Score items = 1",
         "Created by   ", true},
    };
    music({"MUS/A.MUS"});
    for (const Case& c : cases) {
        kiv::platform::replaceFile("C:\\MUS\\A.MUS", c.bytes);
        kiv::platform::setModifiedTime("C:\\MUS\\A.MUS", 1766311200);  // 12-21-2025 10:00:00 UTC
        FileData d = fileData("C:\\MUS\\A.MUS");
        ASSERT_EQ(d.lines.size(), 4u);
        // The size is that of the whole file, also where the walk stopped early.
        EXPECT_EQ(d.lines[1], "Size = " + std::to_string(c.bytes.size()));
        EXPECT_EQ(d.lines[2], c.items);
        EXPECT_EQ(d.lines[3], c.created);
        EXPECT_EQ(d.structuralError, c.structural);
    }
    // Even the structural case shows no box through fileData.
    EXPECT_TRUE(boxes.boxes.empty());
    // Relies on the structural case being the last in the list, as its bytes are still in A.MUS.
    getScoreData("C:\\MUS\\A.MUS");
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
}

}  // namespace
}  // namespace kivskore
