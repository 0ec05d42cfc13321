/*
 * Checks the splitting of the start text, the choice of a name and the folder of a command. The
 * names and folder tests work with a ProgramFolder, where KIV/NAMES.KIV is read as
 * C:\KIV\NAMES.KIV, and RecordedBoxes collects the messages so that their wording can be compared.
 */
#include "recovery_start.h"

#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivrecov {
namespace {

TEST(RecoveryStart, TheCountIsTheWholeNumberAfterTheLastBlank) {
    struct Case {
        const char* text;
        std::string path;
        int limit;
    };
    for (const Case& c :
         {Case{"C:\\MUSIC\\P01.MUS 57", "C:\\MUSIC\\P01.MUS", 57}, Case{"C:\\MUSIC\\P01.MUS", "C:\\MUSIC\\P01.MUS", 0},
          Case{"C:\\MUSIC\\P01.MUS abc", "C:\\MUSIC\\P01.MUS abc", 0},
          Case{"C:\\MY MUSIC\\PAGE 1.MUS 57", "C:\\MY MUSIC\\PAGE 1.MUS", 57},
          Case{"C:\\MY MUSIC\\PAGE 1.MUS", "C:\\MY MUSIC\\PAGE 1.MUS", 0},
          Case{"C:\\MUSIC\\P01.MUS 57  ", "C:\\MUSIC\\P01.MUS", 57},
          Case{"C:\\MUSIC\\P01.MUS 99999999999", "C:\\MUSIC\\P01.MUS", 32767}, Case{"", "", 0}}) {
        StartRequest r = parseCommandText(c.text);
        EXPECT_EQ(r.path, c.path) << c.text;
        EXPECT_EQ(r.itemLimit, c.limit) << c.text;
    }
}

TEST(RecoveryStart, TheFirstNameIsTheFirstLineEndedByOne) {
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    // The lines meet the rules in turn: a comment, a leading blank, a missing 1, then a name with
    // a blank in it and blanks after its 1. The LATER line shows that reading stops at the first
    // match.
    folder.write("KIV/NAMES.KIV",
                 "* comment\r\n C:\\MUS\\SKIP.MUS 1\r\nC:\\MUS\\Open.MUS\r\nC:\\MUS\\Page 2.MUS 1  \r\n"
                 "C:\\MUS\\LATER.MUS 1\r\n");
    EXPECT_EQ(readFirstName("C:\\KIV\\NAMES.KIV"), "C:\\MUS\\Page 2.MUS");
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{
                  "Filename [C:\\MUS\\Open.MUS] in Names file not terminated by ' 1'. Hit enter to continue."});
    EXPECT_EQ(boxes.boxes.front().style, 0);
    EXPECT_EQ(readFirstName("C:\\KIV\\NONE.KIV"), "");
}

TEST(RecoveryStart, ACommandRunsInItsProgramsFolder) {
    kiv::testkit::ProgramFolder folder;
    // A bare program name gives the current folder; the backslashes of its argument come after
    // .EXE and are ignored.
    EXPECT_EQ(SetPathName("NOTEPAD.EXE C:\\KIV\\KIVRECOV.PRN"), "C:\\KIV");
    EXPECT_EQ(SetPathName("C:\\TOOLS\\VIEW.EXE C:\\A\\B.TXT"), "C:\\TOOLS");
    kiv::testkit::RecordedBoxes boxes;
    EXPECT_TRUE(kiv::testkit::endsProgram([] { SetPathName("NOTEPAD C:\\A.TXT"); }));
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Programming error in SetPathName. Only EXE/BAT allowed:\nNOTEPAD C:\\A.TXT"});
}

}  // namespace
}  // namespace kivrecov
