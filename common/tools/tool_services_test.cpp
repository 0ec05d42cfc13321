#include "common/tools/platform_probe.h"
#include "common/tools/tool_viewers.h"
#include "tests/testkit/tool_rows.h"
#include "tools/kivcbls/kivcbls_rows.h"

#include "common/launch/help_and_engine.h"
#include "tests/testkit/process_starts.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

using testkit::endsProgram;
using testkit::RecordedBoxes;

class ToolServices : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    testkit::Recorder recorder{folder};
    testkit::ProcessStarts processes;
};

struct ViewerCase {
    const char* name;
    const ToolViewer* viewer;
    std::string program, commandText;
    int windowStyle;
};

class Viewers : public ToolServices, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(Viewers, StartTheirProgramOnTheFile) {
    const ViewerCase& c = GetParam();
    recorder.install("NOTEPAD.EXE");
    recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    viewFile(*c.viewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, c.program);
    EXPECT_EQ(processes.starts[0].commandText, c.commandText);
    EXPECT_EQ(processes.starts[0].windowStyle, c.windowStyle);
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Viewers,
    ::testing::Values(ViewerCase{"KivAdTakesItsNotepadSetting", &kKivAdViewer, "notepad.exe", " C:\\KIV\\REPORT.TXT", 3},
                      ViewerCase{"KivProofMaximises", &kKivProofViewer, "NOTEPAD.EXE", " C:\\KIV\\REPORT.TXT", 3},
                      ViewerCase{"WindowsNotepadByItsPath", &kivcombi::kViewer, "C:\\WINDOWS\\NOTEPAD.EXE",
                                 " C:\\KIV\\REPORT.TXT", 1},
                      ViewerCase{"KivStackThroughTheShell", &kKivStackViewer, "NOTEPAD.EXE", " C:\\KIV\\REPORT.TXT",
                                 3},
                      ViewerCase{"KivCBLSThroughExecCmd", &kivcbls::kViewer, "NOTEPAD.EXE", " C:\\KIV\\REPORT.TXT", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolServices, ShellRowsDifferInTheirBatchRunnerAndRunErrorText) {
    recorder.install("CHILD.EXE");
    folder.write("KIV/RUN.BAT", "CHILD.EXE X\r\n");
    recorder.effect("*", "exit|255");
    launch::ShellAndWait("RUN.BAT", "XP", kivcut::kShell);  // the silent runner goes on
    EXPECT_TRUE(endsProgram([] { launch::ShellAndWait("RUN.BAT", "XP", launch::kKivAdShell); }));
    launch::ShellAndWait("C:\\X\\NOPE.EXE A", "XP", launch::kKivAdShell);
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Failed to execute RUN.BAT",
                                                         "Call to NOPE.EXE causes error: -2147024894\r\n"
                                                         "This could be the case when the physical screen is not "
                                                         "big enough.\r\nChange DPI setting to lower value."}));
    EXPECT_EQ(recorder.runs().size(), 2u);
}

TEST_F(ToolServices, KivProofsHelpInformsAndGoesOn) {
    launch::Help("KivProof", "W7", launch::kKivProofHelp);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Some problem calling KIVWINHELP KivProof"});
    EXPECT_EQ(boxes.boxes[0].style, testkit::kInformation);
}

// The probe as installed: it writes its answer file.
void probeWrites(const testkit::Recorder& recorder) {
    recorder.install("KIVGETOS.EXE");
    recorder.effect("KIVGETOS.EXE",
                    "write|%FOLDER%\\KIVGETOS.TXT|* KIVGETOS version v1.0.0.7 at 01-02-2026 - 10:00:00");
    recorder.effect("KIVGETOS.EXE", "append|%FOLDER%\\KIVGETOS.TXT|W7 Microsoft Windows 7 (Build 7601)");
    recorder.effect("KIVGETOS.EXE", "append|%FOLDER%\\KIVGETOS.TXT|64");
}

TEST_F(ToolServices, GetOsTakesTheCodeFromThePlatformLineAndDeletesTheAnswer) {
    probeWrites(recorder);
    ProbeAnswer answer = GetOs("XP", kKivStackGetOs);
    EXPECT_EQ(answer.osCode, "W7");
    EXPECT_EQ(answer.bits, "64");
    EXPECT_FALSE(folder.exists("KIV/KIVGETOS.TXT"));
    EXPECT_EQ(processes.starts[0].program, "KIVGETOS.EXE");
}

TEST_F(ToolServices, GetOsNeverTakesAStaleAnswer) {
    recorder.install("KIVGETOS.EXE");  // writes nothing
    folder.write("KIV/KIVGETOS.TXT", "XP Microsoft Windows XP\r\n32\r\n");
    EXPECT_TRUE(endsProgram([] { GetOs("XP", kKivStackGetOs); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Open error in GetOs"});
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
}

TEST_F(ToolServices, GetOsWithoutTheProbeEndsTheProgram) {
    EXPECT_TRUE(endsProgram([] { GetOs("XP", kKivStackGetOs); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Module KIVGETOS.EXE not properly installed"});
    EXPECT_TRUE(processes.starts.empty());
}

TEST(ProbeAnswer, LinesAsTheProbeWritesThem) {
    auto two = parseProbeAnswer({"* KIVGETOS version v1", "00 OS version could not be established"});
    EXPECT_EQ(two.osCode, "00");
    EXPECT_EQ(two.bits, "");
    auto none = parseProbeAnswer({"* KIVGETOS version v1"});
    EXPECT_EQ(none.osCode, "");
    EXPECT_EQ(parseProbeAnswer({"*", "SEMicrosoft Windows Server", "32"}).osCode, "SE");
    auto last = parseProbeAnswer({"* KIVGETOS", "2K Microsoft Windows 2000", "00", "*"}, PlatformLine::LastLine);
    EXPECT_EQ(last.osCode, "00");
    EXPECT_EQ(last.platformText, "00");
    auto first = parseProbeAnswer({"* KIVGETOS", "2K Microsoft Windows 2000", "00"});
    EXPECT_EQ(first.platformText, "2K Microsoft Windows 2000");
}

}  // namespace
}  // namespace kiv::tools
