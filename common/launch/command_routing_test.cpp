/*
 * Checks the shell routing and the process-creation split with two tables, where each row is a
 * named case of a parameterised test. A routing row holds the command, system code and rules, then
 * the route they must give. A split row holds a command line and its two expected parts, judged
 * against a fixed set of program names that stands in for a disk lookup.
 */
#include "common/launch/command_routing.h"

#include <gtest/gtest.h>

#include <set>

namespace kiv::launch {
namespace {

// The first fields after the name are the input of routeShellCommand, the rest the expected route.
// `program` is the bare file name only for the kind Shell; for the other kinds it repeats the
// whole command and `arguments` is empty.
struct RouteCase {
    const char* name;
    std::string command;
    std::string os;
    RoutingRules rules;
    ShellRouteKind kind;
    std::string program;
    std::string arguments;
    int style;
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, OfShellAndWait) {
    const RouteCase& c = GetParam();
    ShellRoute r = routeShellCommand(c.command, c.os, c.rules);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.program, c.program);
    EXPECT_EQ(r.arguments, c.arguments);
    // The style is compared only for the two kinds started through the shell; in ExecCmd and Error
    // rows it just fills the field.
    if (c.kind == ShellRouteKind::Shell || c.kind == ShellRouteKind::ShellWhole) {
        EXPECT_EQ(r.windowStyle, c.style);
    }
}

using K = ShellRouteKind;
const RoutingRules S = kSwitchboardRouting;

// In the first row ".EXE" stands at position 8, so the cut at 12 leaves " C:\A.MUS,,"; its first
// two characters followed by everything from the second on give " CC:\A.MUS,,". The "2K
// Professional" row shows that only the first two characters of the system code count, and the
// lower-case score.exe row that doubling depends on letter case, unlike the search for ".EXE" and
// for the text viewers. The tool rows repeat earlier commands under other rules, so that a rule
// switched off is seen to change the route.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(RouteCase{"StarterArgumentDoubledOn2K", "KIVSCORE.EXE C:\\A.MUS,,", "2K", S, K::Shell,
                                "KIVSCORE.EXE", " CC:\\A.MUS,,", 1},
                      RouteCase{"StarterArgumentUnchangedOnXP", "KIVSCORE.EXE C:\\A.MUS,,", "XP", S, K::Shell,
                                "KIVSCORE.EXE", " C:\\A.MUS,,", 1},
                      RouteCase{"NoFileDotDoubledOn2K", "KIVSCORE.EXE .,,", "2K Professional", S, K::Shell,
                                "KIVSCORE.EXE", " ..,,", 1},
                      RouteCase{"ScoreWithFolderDoubled", "C:\\SCORE\\SCORE.EXE C:\\B.MUS", "2K", S, K::Shell,
                                "SCORE.EXE", " CC:\\B.MUS", 1},
                      RouteCase{"LowerCaseScoreIsNotDoubled", "c:\\score\\score.exe C:\\B.MUS", "2K", S, K::Shell,
                                "score.exe", " C:\\B.MUS", 1},
                      RouteCase{"FolderIsDropped", "C:\\TOOLS\\KIVAD.EXE", "XP", S, K::Shell, "KIVAD.EXE", "", 1},
                      RouteCase{"LowerCaseNotepadRunsMaximised", "c:\\windows\\notepad.exe C:\\KIV\\R.TXT", "XP", S,
                                K::Shell, "notepad.exe", " C:\\KIV\\R.TXT", 3},
                      RouteCase{"WordpadWinhelpClipbrdMaximised", "WORDPAD.EXE X", "XP", S, K::Shell, "WORDPAD.EXE",
                                " X", 3},
                      RouteCase{"SplitAtTheFirstExe", "A.EXE B.EXE", "XP", S, K::Shell, "A.EXE", " B.EXE", 1},
                      RouteCase{"SelectorGoesToTheProcessRunner", "C:\\KIV\\KIVNAMES.EXE STARTDIR=C:\\KIV,SUFFIX=MUS",
                                "XP", S, K::ExecCmd, "C:\\KIV\\KIVNAMES.EXE STARTDIR=C:\\KIV,SUFFIX=MUS", "", 1},
                      RouteCase{"BatchWithoutExeGoesToTheProcessRunner", "C:\\ACCS\\ACCS.BAT X", "XP", S, K::ExecCmd,
                                "C:\\ACCS\\ACCS.BAT X", "", 1},
                      RouteCase{"ScoreEngineKeepsItsFolderWhole", "C:\\SE\\ScoreEngine.EXE RES", "2K", S, K::ShellWhole,
                                "C:\\SE\\ScoreEngine.EXE RES", "", 1},
                      RouteCase{"NeitherExeNorBatIsAnError", " C:\\KIV\\REPORT.TXT", "XP", S, K::Error,
                                " C:\\KIV\\REPORT.TXT", "", 1},
                      RouteCase{"ToolsStartTheSelectorThroughTheShell", "C:\\KIV\\KIVNAMES.EXE X", "XP", kToolRouting,
                                K::Shell, "KIVNAMES.EXE", " X", 1},
                      RouteCase{"ToolsSplitAScoreEngineCommand", "C:\\SE\\ScoreEngine.EXE RES", "XP", kToolRouting,
                                K::Shell, "ScoreEngine.EXE", " RES", 1},
                      RouteCase{"ToolsDoNotDoubleOn2K", "KIVSCORE.EXE C:\\A.MUS,,", "2K", kToolRouting, K::Shell,
                                "KIVSCORE.EXE", " C:\\A.MUS,,", 1},
                      RouteCase{"KivStackDoublesOn2K", "KIVSCORE.EXE C:\\A.MUS,,", "2K", kToolRoutingWith2K, K::Shell,
                                "KIVSCORE.EXE", " CC:\\A.MUS,,", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    std::string command;
    std::string program;
    std::string arguments;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, AsProcessCreationDoes) {
    // Names are matched exactly, letter case included, so a candidate counts as existing only in
    // this spelling.
    std::set<std::string> present{"C:\\Program Files\\SE\\ScoreEngine.EXE", "KIVWINHELP.EXE", "C:\\KIV\\KIVAD.EXE"};
    auto exists = [&](const std::string& p) { return present.count(p) > 0; };
    CommandLine line = splitCommandLine(GetParam().command, exists);
    EXPECT_EQ(line.program, GetParam().program);
    EXPECT_EQ(line.arguments, GetParam().arguments);
}

// In the "BlanksInAFolder" row the prefix "C:\Program" is not in the set, so the split goes on to
// the blank after ScoreEngine.EXE. "KIVWINHELP" is found only once ".EXE" is added. "NOPE.EXE" is
// never found, so the first token stands and both blanks stay in the arguments. The row of blanks
// must give an empty program, not ".EXE".
INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(SplitCase{"FirstToken", "C:\\KIV\\KIVAD.EXE A B", "C:\\KIV\\KIVAD.EXE", " A B"},
                      SplitCase{"BareNameGetsExe", "KIVWINHELP PMX", "KIVWINHELP.EXE", " PMX"},
                      SplitCase{"BlanksInAFolder", "C:\\Program Files\\SE\\ScoreEngine.EXE CALLEDBY=KIV",
                                "C:\\Program Files\\SE\\ScoreEngine.EXE", " CALLEDBY=KIV"},
                      SplitCase{"Quoted", "\"C:\\A B\\X.EXE\" Y", "C:\\A B\\X.EXE", " Y"},
                      SplitCase{"UnknownProgramIsTheFirstToken", "NOPE.EXE  A", "NOPE.EXE", "  A"},
                      SplitCase{"Empty", "   ", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiv::launch
