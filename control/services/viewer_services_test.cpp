/*
 * Checks the viewer's page and the settings reload against files in a test program folder, where
 * KIV/A.TXT is read back as C:\KIV\A.TXT, with message boxes recorded for comparison.
 */
#include "control/services/viewer_services.h"

#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::services {
namespace {

using kiv::testkit::endsProgram;
using kiv::testkit::RecordedBoxes;

TEST(ViewerPage, HoldsTheLinesAndTheCaption) {
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    folder.write("KIV/EMPTY.TXT", "");
    // The blanks around "two" must survive, and the closing line break must not add a third, empty
    // line.
    folder.write("KIV/A.TXT", "one\r\n  two \r\n");
    auto empty = viewerPage("C:\\KIV\\EMPTY.TXT");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->lines.empty());
    auto page = viewerPage("C:\\KIV\\A.TXT", "KIV file viewer - file C:\\KIV\\EMPTY.TXT");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->caption, "KIV file viewer - file C:\\KIV\\EMPTY.TXT - file C:\\KIV\\A.TXT");
    EXPECT_EQ(page->lines, (std::vector<std::string>{"one", "  two "}));
    EXPECT_FALSE(viewerPage("C:\\KIV\\NONE.TXT"));
    // One prompt in all: the empty file and the readable one raise no box.
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"View via KIV viewer of non-existing file: C:\\KIV\\NONE.TXT"});
}

TEST(ReloadEditedSettings, TakesUpTheEditAndEndsOnABadMaxLogRecords) {
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    folder.write("LIB/PREF.SCR", "x");
    folder.write("KIV/KIVCNTRL.INI",
                 "MaxLogRecords=1000\r\nlibPath=C:\\LIB\r\nPreferenceFilePath=C:\\LIB\\PREF.SCR\r\n");
    folder.write("KIV/KIVPROJ.PRO", "* h\r\nStaffRange=200\r\n");
    settings::ControlSettings control;
    settings::ProjectOptionValues project;
    EditedSettings edited{control, project, "C:\\KIV", {}};
    EXPECT_EQ(reloadEditedSettings(edited), "Analyze SCORE libraries. The current library folder is C:\\LIB. ");
    EXPECT_EQ(project.staffRange, 200);
    // Neither file names CODE9.DAT. The path follows from libPath=C:\LIB, which shows that the
    // project options are read with the library path just taken from KIVCNTRL.INI.
    EXPECT_EQ(project.code9Path, "C:\\LIB\\CODE9.DAT");
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(folder.read("KIV/KIVCNTRL.INI").find("TimesExecuted"), std::string::npos);  // not rewritten
    // The value 1000 above is accepted, while 50 ends the program during the reload.
    folder.write("KIV/KIVCNTRL.INI", "MaxLogRecords=50\r\n");
    EXPECT_TRUE(endsProgram([&] { reloadEditedSettings(edited); }));
}

}  // namespace
}  // namespace kiv::services
