/*
 * Tests the font change on three levels: the refusal of bad inputs, the choice of items in a table
 * in memory, and the run over files. The file tests build small music files in a program folder,
 * let FontRun rewrite them by their Windows paths, then load the result with a separate reader, so
 * they judge what was stored and not what FontRun holds. Message boxes are recorded, so a test can
 * also tell whether the user was told.
 */
#include "font_change.h"

#include "kivedit2_rows.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivedit2 {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;

// The first row breaks two rules, a blank text and equal fonts, and expects the message about the
// text, which fixes the order of those checks. "5a" and "5b" have the right length, so only the
// digit check can refuse them.
TEST(Refusal, ChecksTheInputsInOrder) {
    struct {
        FontChange change;
        std::optional<std::string> message;
    } cases[] = {
        {{"   ", "50", "50"}, "No text was defined..."},
        {{"Allegro", "50", "50"}, "Source font is same as target font..."},
        {{"Allegro", "5", "51"}, "Invalid source font..."},
        {{"Allegro", "50", "511"}, "Invalid target font..."},
        {{"Allegro", "5a", "51"}, "Source font not numeric..."},
        {{"Allegro", "50", "5b"}, "Target font not numeric..."},
        {{" Allegro", "50", "51"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.change), c.message) << c.change.source << c.change.target;
}

TEST(ActualEdit, ChangesOnlyTheSameTextInTheSourceFont) {
    ItemTable table;
    // Only the first two items qualify. The others each miss by one thing: a blank after the font,
    // the case, another font, a second underscore, or a code other than 16.
    for (const Item& i :
         {kiv::music::itemOf({16, 1, 10}, "_50Allegro"), kiv::music::itemOf({16, 1, 10}, "_50Allegro   "),
          kiv::music::itemOf({16, 1, 10}, "_50 Allegro"), kiv::music::itemOf({16, 1, 10}, "_50allegro"),
          kiv::music::itemOf({16, 1, 10}, "_52Allegro"), kiv::music::itemOf({16, 1, 10}, "__50Allegro"),
          kiv::music::itemOf({15, 1, 10}, "_50Allegro"), kiv::music::itemOf({11, 1, 10}, "_50Allegro")})
        table.append(i);
    EXPECT_EQ(actualEdit(table, {"Allegro", "50", "51"}), 2);
    std::vector<std::string> texts;
    for (const Item& i : table.rows()) texts.push_back(i.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"_51Allegro", "_51Allegro   ", "_50 Allegro", "_50allegro", "_52Allegro",
                                               "__50Allegro", "_50Allegro", "_50Allegro"}));
    // The first call left "_50 Allegro" alone, so it is the one item that still matches here.
    EXPECT_EQ(actualEdit(table, {" Allegro", "50", "51"}), 1) << "a leading blank counts";
}

class FontRunFiles : public ::testing::Test {
protected:
    static std::string music(const std::string& textWithFont) {
        // The text is the second item, which is why text() reads row 2: rows count from 1.
        MusicFileBuilder b;
        b.itemWithCount(4, {1, 1, 20, 0});  // written back with its shorter count word
        b.textItem({16, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<float>(textWithFont.size())}, textWithFont);
        return b.trailer(9, 1.0f).bytes();
    }
    std::string text(const std::string& name) {
        kiv::music::MusicReader reader(kivEdit2Music().reader);
        ItemTable table;
        kiv::music::loadMusFile(reader, "C:\\MUS\\" + name, table);
        EXPECT_TRUE(reader.trailer().metric());
        return table.row(2).text;
    }
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    // Declared last, so it is constructed after the folder and the recorder are in place.
    FontRun fonts;
};

TEST_F(FontRunFiles, RewritesEveryFileAndCountsTheChanges) {
    folder.write("MUS/A.MUS", music("_50Allegro"));
    folder.write("MUS/B.MUS", music("_50Allegro"));
    folder.write("MUS/C.MUS", music("_50Adagio"));
    std::string c = folder.read("MUS/C.MUS");
    EXPECT_EQ(fonts.run({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"}, {"Allegro", "50", "51"}),
              " 2 changes in 3 file(s).");
    EXPECT_EQ(text("A.MUS"), "_51Allegro");
    EXPECT_EQ(text("B.MUS"), "_51Allegro");
    EXPECT_EQ(text("C.MUS"), "_50Adagio");
    // The bytes differ although no text changed, because the first item's count word comes back
    // shorter.
    EXPECT_NE(folder.read("MUS/C.MUS"), c) << "rewritten, also without a change";
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FontRunFiles, AFileNotReadWholeIsLeftAsItWas) {
    std::string broken = music("_50Allegro");
    // Cutting the end off makes the file unreadable as a whole. B follows it to show that the run
    // goes on, and A still counts among the 2 files.
    broken.resize(broken.size() - 30);
    folder.write("MUS/A.MUS", broken);
    folder.write("MUS/B.MUS", music("_50Allegro"));
    EXPECT_EQ(fonts.run({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}, {"Allegro", "50", "51"}),
              " 1 changes in 2 file(s).\r\n\r\nThis file was left as it was:\r\nC:\\MUS\\A.MUS (it could not be read "
              "whole)");
    EXPECT_EQ(folder.read("MUS/A.MUS"), broken);
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Structural error in MUS file. Try to recover with KivValid/KivRecover."});
}

}  // namespace
}  // namespace kivedit2
