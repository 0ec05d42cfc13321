/*
 * Checks how the probe's answer is read, how the position is worded and how often a probe started
 * ahead may be used. The reading tests pass lines directly and need no files; the last test runs a
 * recorded probe in a program folder.
 */
#include "control/shell/panel_monitors.h"

#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

TEST(MonitorAnswer, KeepsTheTwoKeysItReadsAndTestsEveryIndexedLine) {
    SharedValues v;
    v.currentMonitorRight = 1024;
    // The result is a fault text or nothing, so EXPECT_FALSE means that all lines were accepted.
    // "other=text without comma" passes because only lines with a comma are tested.
    EXPECT_FALSE(readMonitorLines({"* KIVMONIT at 12-21-2026", "numberOfMonitors= 2 ", "monitorHandle=1, 65537 ",
                                   "monitorRight= 2 , 3200", "no equals sign here", "other=text without comma"},
                                  v));
    EXPECT_EQ(v.numberOfMonitors, 2);
    EXPECT_EQ(v.currentMonitorRight, 1024);  // not in this answer: the earlier value stays
    EXPECT_FALSE(readMonitorLines({"CURRENTMONITORRIGHT=1919.5", "numberOfMonitors =5"}, v));
    EXPECT_EQ(v.currentMonitorRight, 1920);                            // halves to even
    EXPECT_EQ(v.numberOfMonitors, 2);                                  // the key keeps its blank: read past
    EXPECT_FALSE(readMonitorLines({"currentMonitorRight=,1280"}, v));  // an empty index passes
    EXPECT_EQ(v.currentMonitorRight, 1280);
}

// A sign is no digit, so index -1 fails, and nothing after the comma is no number. The last case
// shows that a key whose value is used gets the same tests.
TEST(MonitorAnswer, FormatErrorsOfIndexedLines) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"monitorLeft=A1,0", "Format error in KivMonit.TXT (par2)."},
        {"monitorLeft=-1,0", "Format error in KivMonit.TXT (par2)."},
        {"monitorLeft=1,x", "Format error in KivMonit.TXT (par3)."},
        {"monitorLeft=1,", "Format error in KivMonit.TXT (par3)."},
        {"numberOfMonitors=1,two", "Format error in KivMonit.TXT (par3)."},
    };
    for (const Case& c : cases) {
        SharedValues v;
        // The valid line in front shows that a fault is also found further down the answer.
        EXPECT_EQ(readMonitorLines({"numberOfMonitors=3", c.line}, v), c.message) << c.line;
    }
    SharedValues v;
    EXPECT_FALSE(readMonitorLines({"*monitorLeft=A1,0"}, v));  // a comment is not tested
}

TEST(MonitorAnswer, ToolTipOfThePosition) {
    EXPECT_EQ(positionToolTip(1200, 3360), "Top = 1200, Left = 3360.");
    EXPECT_EQ(positionToolTip(-15, 0), "Top =-15, Left = 0.");
}

TEST(MonitorProbe, IsWaitedForOnceAndAStepAfterThatRunsTheProbeItself) {
    testkit::ProgramFolder folder;
    testkit::Recorder recorder{folder};
    recorder.install("KIVMONIT.EXE");
    // Each run writes a new answer where readKivMonit looks for it; without this the second read
    // would end in the critical message.
    recorder.effect("KIVMONIT.EXE", "write|C:\\KIV\\KivMonit.TXT|numberOfMonitors=2");
    SharedValues v;
    v.osCode = "XP";
    MonitorProbe probe(v);
    ASSERT_TRUE(probe.started());
    readKivMonit(v, &probe);
    EXPECT_EQ(v.numberOfMonitors, 2);
    EXPECT_FALSE(probe.started());
    readKivMonit(v, &probe);  // its answer was read and removed: the probe runs again
    EXPECT_EQ(recorder.runs().size(), 2u);
    EXPECT_FALSE(folder.exists("KIV/KivMonit.TXT"));
}

}  // namespace
}  // namespace kiv::shell
