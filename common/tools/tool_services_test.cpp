// The viewers, shell runners, help and platform probe of the tools, on
// neutral rows of this test; each tool tests its own rows.
#include "common/tools/platform_probe.h"
#include "common/tools/tool_viewers.h"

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

// clang-format off
constexpr std::string_view kOwnRunErrorLines[] = {"The screen may be too small.", "Try a lower DPI setting."};
// A ".BAT" goes to the fatal ExecCmd; its own run-error lines.
constexpr launch::ShellAndWaitOptions kOwnLinesShell{.routing = launch::kToolRouting,
                                                            .runErrorLines = kOwnRunErrorLines};
// A ".BAT" goes to the silent ExecCmd.
constexpr launch::ShellAndWaitOptions kSilentBatchShell{
    .routing = launch::kToolRouting, .exec = launch::kExecCmdSilent, .runErrorLines = launch::kToolRunErrorLines};

// Names no program, so viewFile takes the Notepad setting passed to it.
constexpr ToolViewer kSettingViewer{
    {}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kToolShell}};
constexpr ToolViewer kMaximizedViewer{
    kNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}};
// The row gives the full Windows path, yet the case below expects a bare NOTEPAD.EXE from the
// shell runner. kWindowsNotepadViewer, through ExecCmd, keeps the path.
constexpr ToolViewer kShellViewer{
    kWindowsNotepad, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kToolShell}};
// The only row without the short form. REPORT.TXT is short already, so the expected command text
// is the same as for the others.
constexpr ToolViewer kExecViewer{
    kNotepad, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmd}};

// Help that informs and goes on where the help viewer is gone.
constexpr launch::HelpOptions kInformingHelp{.onlyOnXP = false, .exec = launch::kExecCmdMaximized};

// The runner, then the message when the probe is missing, then the message when it ran but left no
// answer.
constexpr GetOsOptions kProbe{launch::viaShell(launch::kToolShell), "Probe not installed", "No probe answer"};
// clang-format on

class ToolServices : public ::testing::Test {
protected:
    // Declared before the recorder, which is built on it: members are constructed in this order
    // and destroyed in reverse.
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    testkit::Recorder recorder{folder};
    testkit::ProcessStarts processes;
};

// `name` becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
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
    // The setting is in lower case to tell it from the rows' own NOTEPAD.EXE, so the result shows
    // which of the two was used.
    viewFile(*c.viewer, "C:\\KIV\\REPORT.TXT", "XP", "notepad.exe");
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, c.program);
    EXPECT_EQ(processes.starts[0].commandText, c.commandText);
    EXPECT_EQ(processes.starts[0].windowStyle, c.windowStyle);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Both shell rows expect window style 3. Of the ExecCmd rows, only the one with kExecCmdMaximized
// does; the silent and the plain one expect 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, Viewers,
    ::testing::Values(ViewerCase{"TheNotepadSetting", &kSettingViewer, "notepad.exe", " C:\\KIV\\REPORT.TXT", 3},
                      ViewerCase{"Maximised", &kMaximizedViewer, "NOTEPAD.EXE", " C:\\KIV\\REPORT.TXT", 3},
                      ViewerCase{"WindowsNotepadByItsPath", &kWindowsNotepadViewer, "C:\\WINDOWS\\NOTEPAD.EXE",
                                 " C:\\KIV\\REPORT.TXT", 1},
                      ViewerCase{"ThroughTheShell", &kShellViewer, "NOTEPAD.EXE", " C:\\KIV\\REPORT.TXT", 3},
                      ViewerCase{"ThroughExecCmd", &kExecViewer, "NOTEPAD.EXE", " C:\\KIV\\REPORT.TXT", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolServices, ShellRowsDifferInTheirBatchRunnerAndRunErrorText) {
    recorder.install("CHILD.EXE");
    folder.write("KIV/RUN.BAT", "CHILD.EXE X\r\n");
    // Applies to whatever program starts, so both runs of the batch file below fail in the same
    // way and only their runners differ.
    recorder.effect("*", "exit|255");
    launch::ShellAndWait("RUN.BAT", "XP", kSilentBatchShell);  // the silent runner goes on
    // The same failure now shows a box and ends the program. endsProgram catches that end, so the
    // test can go on.
    EXPECT_TRUE(endsProgram([] { launch::ShellAndWait("RUN.BAT", "XP", kOwnLinesShell); }));
    // Never installed, so the start itself fails. The message names the program without its folder
    // and closes with the row's own two lines; the program goes on.
    launch::ShellAndWait("C:\\X\\NOPE.EXE A", "XP", kOwnLinesShell);
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Failed to execute RUN.BAT",
                                                         "Call to NOPE.EXE causes error: -2147024894\r\n"
                                                         "The screen may be too small.\r\nTry a lower DPI setting."}));
    // One run for each call of the batch file; the missing program adds none.
    EXPECT_EQ(recorder.runs().size(), 2u);
}

TEST_F(ToolServices, HelpCanInformAndGoOn) {
    // No help viewer is installed here. The call stands outside endsProgram because it has to
    // return after its box.
    launch::Help("KivProof", "W7", kInformingHelp);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Some problem calling KIVWINHELP KivProof"});
    EXPECT_EQ(boxes.boxes[0].style, testkit::kInformation);
}

// The probe as installed: it writes its answer file.
void probeWrites(const testkit::Recorder& recorder) {
    // One write and two appends make a three-line answer: the heading, the platform line and the
    // bits.
    recorder.install("KIVGETOS.EXE");
    recorder.effect("KIVGETOS.EXE",
                    "write|%FOLDER%\\KIVGETOS.TXT|* KIVGETOS version v1.0.0.7 at 01-02-2026 - 10:00:00");
    recorder.effect("KIVGETOS.EXE", "append|%FOLDER%\\KIVGETOS.TXT|W7 Microsoft Windows 7 (Build 7601)");
    recorder.effect("KIVGETOS.EXE", "append|%FOLDER%\\KIVGETOS.TXT|64");
}

TEST_F(ToolServices, GetOsTakesTheCodeFromThePlatformLineAndDeletesTheAnswer) {
    probeWrites(recorder);
    // The code passed in is XP but the answer says W7, so the result can't be an echo of the
    // argument.
    ProbeAnswer answer = GetOs("XP", kProbe);
    EXPECT_EQ(answer.osCode, "W7");
    EXPECT_EQ(answer.bits, "64");
    EXPECT_FALSE(folder.exists("KIV/KIVGETOS.TXT"));
    EXPECT_EQ(processes.starts[0].program, "KIVGETOS.EXE");
}

TEST_F(ToolServices, GetOsNeverTakesAStaleAnswer) {
    recorder.install("KIVGETOS.EXE");  // writes nothing
    // A well-formed answer from an earlier run. Had GetOs accepted it, it would have returned XP
    // and 32 instead of ending the program with the message for no answer.
    folder.write("KIV/KIVGETOS.TXT", "XP Microsoft Windows XP\r\n32\r\n");
    EXPECT_TRUE(endsProgram([] { GetOs("XP", kProbe); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"No probe answer"});
    EXPECT_EQ(boxes.boxes[0].style, testkit::kCritical);
}

TEST_F(ToolServices, GetOsWithoutTheProbeEndsTheProgram) {
    EXPECT_TRUE(endsProgram([] { GetOs("XP", kProbe); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Probe not installed"});
    // The missing probe is noticed without a start being tried.
    EXPECT_TRUE(processes.starts.empty());
}

TEST(ProbeAnswer, LinesAsTheProbeWritesThem) {
    // The code is the first two characters of the platform line. With no third line the bits stay
    // empty, and with the heading alone the code does too; neither is an error.
    auto two = parseProbeAnswer({"* KIVGETOS version v1", "00 OS version could not be established"});
    EXPECT_EQ(two.osCode, "00");
    EXPECT_EQ(two.bits, "");
    auto none = parseProbeAnswer({"* KIVGETOS version v1"});
    EXPECT_EQ(none.osCode, "");
    // No space is needed after the code: exactly two characters are taken.
    EXPECT_EQ(parseProbeAnswer({"*", "SEMicrosoft Windows Server", "32"}).osCode, "SE");
    // LastLine passes over the closing "*" and takes "00" as the platform line. By default, the
    // same kind of answer gives the line after the heading, as the next case shows.
    auto last = parseProbeAnswer({"* KIVGETOS", "2K Microsoft Windows 2000", "00", "*"}, PlatformLine::LastLine);
    EXPECT_EQ(last.osCode, "00");
    EXPECT_EQ(last.platformText, "00");
    auto first = parseProbeAnswer({"* KIVGETOS", "2K Microsoft Windows 2000", "00"});
    EXPECT_EQ(first.platformText, "2K Microsoft Windows 2000");
}

}  // namespace
}  // namespace kiv::tools
