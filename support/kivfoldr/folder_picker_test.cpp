// The panel's placement and sizing from the screen and its work area.
#include "folder_picker.h"

#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"

#include <gtest/gtest.h>

namespace kivfoldr {
namespace {

namespace forms = kiv::forms;

// Runs the panel inside the test process on a described screen, driven by a script.
class PickerScreen : public ::testing::Test {
protected:
    // The comma behind the FILE= value is needed: without it the value is ignored and a message
    // box about the default name would come up.
    void SetUp() override { kiv::testkit::startAs("KIVFOLDR.EXE", "STARTDIR=*,FILE=KIVFOLDR.KIV,"); }
    // The screen belongs to the shared application object and would otherwise stay set for later
    // tests.
    void TearDown() override { forms::app().setScreen(std::nullopt); }

    forms::InProcessSession pick(const forms::Screen& screen, const std::string& script) {
        // Set before the picker is made, because its load step reads the screen's width and work
        // area.
        forms::app().setScreen(screen);
        return forms::runInProcess(script, [] { FolderPicker().run(); });
    }

    kiv::testkit::ProgramFolder folder;
};

// The work area is 1024 - 30 = 994 pixels high, or 14910 twips; the buttons stand 1700 and 1200
// above that bottom edge. The left edge is (1280 * 15 - 10812) / 2 = 4194.
TEST_F(PickerScreen, CentredAndAsHighAsTheWorkArea) {
    forms::Screen small{
        .width = 1280, .height = 1024, .twipsPerPixel = 15, .workArea = kiv::platform::Rect{0, 30, 1280, 1024}};
    auto r = pick(
        small,
        "expect cmdSelect top 13210\nexpect cmdCancel top 13710\nexpect dirFolder height 13585\nclick cmdCancel\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("at 4194,0 size 10812x14910"), std::string::npos) << r.transcript;
}

// Comparing the whole transcript shows that nothing follows the critical box but the end with
// status 1.
TEST_F(PickerScreen, AWorkAreaThatCannotBeReadEndsTheProgram) {
    forms::Screen none{.width = 1920, .height = 1080, .twipsPerPixel = 15, .workArea = std::nullopt};
    auto r = pick(none, "answer OK\n");
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_EQ(r.transcript,
              "start KIVFOLDR.EXE \"STARTDIR=*,FILE=KIVFOLDR.KIV,\" in C:\\KIV\n"
              "msgbox Critical OK title \"KivFoldr " +
                  kiv::titleVersionText(kiv::thisProgramVersion()) +
                  "\" \"Call to SystemParametersInfo failed.\" -> OK\n"
                  "end KIVFOLDR.EXE status 1\n");
}

// 50 pixels are 750 twips, and 750 - 600 - 725 is below zero, so the list's height is held at 0.
TEST_F(PickerScreen, AWorkAreaTooLowForTheListLeavesItEmpty) {
    forms::Screen tiny{
        .width = 640, .height = 480, .twipsPerPixel = 15, .workArea = kiv::platform::Rect{0, 0, 640, 50}};
    auto r = pick(tiny, "expect dirFolder height 0\nclick cmdCancel\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

}  // namespace
}  // namespace kivfoldr
