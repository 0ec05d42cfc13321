// The font-prefix changer KIVEDIT2.EXE as the batch editor starts it: no
// command line, in the program folder, on the selection NAMES.KIV as it finds it.
#include "common/music/music_file_builder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// Builds a page with one text item. The last number of the item is the length of the text with its
// font prefix, 10 for "_50Allegro". The tests use it for the input and for the expected result, so
// comparing whole files shows that nothing but the prefix changed.
std::string music(const std::string& text) {
    return music::MusicFileBuilder()
        .item({8, 1, 0, 0, 1})
        .textItem({16, 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<float>(text.size())}, text)
        .trailer()
        .bytes();
}

// Writes the two pages but no names file, so a test that wants a selection has to write it, and
// one that does not starts without any.
class KivEdit2 : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("MUS/A.MUS", music("_50Allegro"));
        runner.folder().write("MUS/B.MUS", music("_50Adagio"));
    }
    testkit::SessionRunner runner;
};

// The first click on cmdRun comes too early and is refused, after which the program carries on.
// "Allegro" matches A and not B, so the message counts one change but both files: it counts the
// files gone through, not the ones altered.
TEST_F(KivEdit2, RunChangesTheFontOfTheTextInEverySelectedFile) {
    runner.folder().write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    auto r = runner.run("KIVEDIT2.EXE", "",
                        "click cmdRun\n"
                        "expect msgbox \"No text was defined...\"\n"
                        "answer OK\n"
                        "click txtText\n"
                        "expect inputbox \"Enter a string of characters (excluding font prefix).<CR><LF>"
                        "Blanks at the right end are ignored.<CR><LF>Left or embedded blanks are significant.\"\n"
                        "answer \"Allegro\"\n"
                        "click txtTarget\n"
                        "answer \"52\"\n"
                        "click cmdRun\n"
                        "expect msgbox \" 1 changes in 2 file(s).\"\n"
                        "answer OK\n"
                        "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(runner.folder().read("MUS/A.MUS"), music("_52Allegro"));
    EXPECT_EQ(runner.folder().read("MUS/B.MUS"), music("_50Adagio"));
}

// A text is entered first, because without one cmdRun would stop at the message about the text and
// never reach the one about the selection.
TEST_F(KivEdit2, NoSelectionIsZeroFiles) {
    auto r = runner.run("KIVEDIT2.EXE", "",
                        "click txtText\n"
                        "answer \"Allegro\"\n"
                        "click cmdRun\n"
                        "expect msgbox \"Zero files selected...\"\n"
                        "answer OK\n"
                        "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
