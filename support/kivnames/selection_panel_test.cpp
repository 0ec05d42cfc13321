// The selection panel on screens that the session tests' identities do not give.
#include "kivnames.h"

#include "common/program_version.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"

#include <gtest/gtest.h>

namespace kivnames {
namespace {

namespace forms = kiv::forms;

class PanelScreen : public ::testing::Test {
protected:
    void SetUp() override {
        kiv::testkit::startAs("KIVNAMES.EXE", "STARTDIR=*,SUFFIX=MUS,MUSFOLDER=*,NAMESFILE=NAMES.KIV,DEBUG=NO");
        folder.write("KIV/NAMES.KIV", "C:\\OLD.MUS 1\r\n");
    }
    void TearDown() override { forms::app().setScreen(std::nullopt); }

    kiv::testkit::ProgramFolder folder;
};

TEST_F(PanelScreen, AWorkAreaThatCannotBeReadEndsTheProgram) {
    forms::app().setScreen(forms::Screen{.width = 1920, .height = 1080, .twipsPerPixel = 15, .workArea = std::nullopt});
    auto r = forms::runInProcess("click Command1\nanswer OK\n", [] { KivNames().run(); });
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Critical OK title \"KivNames " + kiv::versionText(kiv::thisProgramVersion()) +
                                "\" \"Call to SystemParametersInfo failed.\" -> OK\n"),
              std::string::npos)
        << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
}

}  // namespace
}  // namespace kivnames
