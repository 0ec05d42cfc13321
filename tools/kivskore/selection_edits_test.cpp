/*
 * Drives Pop, Push and the steps against a names file in a test folder and compares its text
 * afterwards, together with the messages shown. Since some edits change only the file, the tests
 * call started or loadNames where the next edit must begin from the new contents.
 */
#include "selection_edits.h"

#include "skore_test_support.h"

namespace kivskore {
namespace {

using kiv::testkit::crlf;

// Gives the tests the raw text of the names file, so the " 1" endings and line breaks are checked
// too.
class SelectionEdits : public kiv::testkit::SkoreTest {
protected:
    std::string names() { return folder.read("KIV/NAMES.KIV"); }
};

TEST_F(SelectionEdits, PopTakesTheFirstNameOffWhenThereAreMore) {
    music({"MUS/A.MUS", "MUS/B.MUS", "MUS/C.MUS"});
    selected({"C:\\MUS\\A.MUS"});
    SkoreState s = started();
    popName(s);
    // A single name is left alone.
    EXPECT_EQ(names(), "C:\\MUS\\A.MUS 1\r\n");
    selected({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"});
    s = started();
    popName(s);
    EXPECT_EQ(names(), crlf({"C:\\MUS\\B.MUS 1", "C:\\MUS\\C.MUS 1"}));
}

TEST_F(SelectionEdits, PushPutsTheFileNumberedOneBelowInFrontWhenItExists) {
    music({"MUS/P01.MUS", "MUS/P02.MUS"});
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\P01.MUS 1\r\nC:\\MUS\\P02.MUS 1\r\n");
    SkoreState s = started();
    pushName(s);  // P00.MUS is not there
    EXPECT_EQ(names(), "C:\\MUS\\P01.MUS 1\r\nC:\\MUS\\P02.MUS 1\r\n");
    music({"MUS/P00.MUS"});
    // No reload is needed in between: the first push changed neither the file nor the table, so
    // P01 is still the first name.
    pushName(s);
    EXPECT_EQ(names(), crlf({"C:\\MUS\\P00.MUS 1", "C:\\MUS\\P01.MUS 1", "C:\\MUS\\P02.MUS 1"}));
    EXPECT_TRUE(boxes.boxes.empty());

    music({"MUS/SONG.MUS"});
    selected({"C:\\MUS\\SONG.MUS"});
    s = started();
    pushName(s);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"No numeric part found in file prefix."});
    // The refused push leaves the names file untouched.
    EXPECT_EQ(names(), "C:\\MUS\\SONG.MUS 1\r\n");
}

TEST_F(SelectionEdits, StepsReplaceTheFirstNameOrSayWhyNot) {
    music({"MUS/A1.MUS", "MUS/A4.MUS"});
    selected({"C:\\MUS\\A1.MUS"});
    SkoreState s = started();
    int waits = 0;
    stepName(s, +1, [&] {
        ++waits;
        return false;
    });
    EXPECT_EQ(names(), "C:\\MUS\\A4.MUS 1\r\n");
    EXPECT_EQ(waits, 2);  // A2 and A3 were missed
    loadNames(s);
    // A5 to A9 do not exist, so this step fails and A4 stays first; the step down then passes A3
    // and A2 and reaches A1.
    stepName(s, +1, {});
    stepName(s, -1, {});
    EXPECT_EQ(names(), "C:\\MUS\\A1.MUS 1\r\n");
    loadNames(s);
    // Only A0 is left to try below A1, and it is not there.
    stepName(s, -1, {});
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"No files above C:\\MUS\\A4.MUS", "No files below C:\\MUS\\A1.MUS"}));
    EXPECT_EQ(names(), "C:\\MUS\\A1.MUS 1\r\n");
}

TEST_F(SelectionEdits, TheSelectionKeepsItsCaseAndEveryFaultDeletesTheNamesFile) {
    music({"MUS/a.mus", "OTHER/B.MUS"});
    // The comment and the blank line are skipped, and the name without " 1" is accepted after a
    // message, so one name is counted.
    folder.write("KIV/NAMES.KIV", "* comment\r\n\r\nC:\\MUS\\a.mus\r\n");
    SkoreState s = started();
    ASSERT_EQ(s.names.count, 1);
    EXPECT_EQ(s.names.names[0], "C:\\MUS\\a.mus");
    EXPECT_EQ(s.names.commonFolder, "C:\\MUS\\");
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Filename [C:\\MUS\\a.mus] in Names file not terminated by "
                                                        "' 1'. Hit enter to continue (Assumed correct)."});
    // Two folders in one selection break the common path rule: the load empties the table and
    // removes the file.
    selected({"C:\\MUS\\a.mus", "C:\\OTHER\\B.MUS"});
    loadNames(s);
    EXPECT_EQ(s.names.count, 0);
    EXPECT_TRUE(
        boxes.prompts().back().starts_with("Names in Names file do not all have the same path prefix.\r\n"
                                           "This is a requirement for printing with SCORLAS.\r\n"
                                           "Compared names are: C:\\MUS\\\r\nAnd: C:\\OTHER\\"));
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
    // The faulty file was shown in the viewer before it went.
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\NAMES.KIV");
}

}  // namespace
}  // namespace kivskore
