// The selection's handlers on neutral rows of this test, one for each way the
// tools' rows run their selector, drop handler and viewer; each tool tests its
// own row.
#include "common/tools/selection_handlers.h"
#include "common/tools/selection_rows.h"

#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

using testkit::endsProgram;

// clang-format off
// Through the shell with the panel hidden; a missing selector ends the program.
constexpr SelectionRow kShellSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kSwitchboardNames,
    .prompt = "Select music",
    .selector = rows::selector(launch::viaShell(launch::kToolShell), true,
                               rows::ending("Selector missing: {path}")),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kToolShell), true,
                                     rows::goingOn("No drop handler", rows::kInformation)),
    .viewer = {{}, {.shortPath = true, .runner = launch::Runner::ShellAndWait, .shell = launch::kToolShell}},
};
// Maximised, by its path, with the panel shown; a missing one is told and the run goes on.
constexpr SelectionRow kMaximizedSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNamesSorted,
    .selector = rows::selector(rows::kMaximized, false, rows::goingOn("Selector not located")),
    .dropHandler = rows::dropHandler(rows::kMaximized, true, rows::goingOn("Drop handler not located")),
    .viewer = {kNotepad, {.shortPath = true, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmdMaximized}},
};
// The same programs and messages with a second names file, as for a tool that keeps two lists.
constexpr SelectionRow kMaximizedSelection2 =
    rows::withNamesFile(kMaximizedSelection, names::kNames2File, names::kToolNamesSorted);
// Its own names file; a missing names file to view names the file and ends the program.
constexpr SelectionRow kOwnNamesFileSelection{
    .namesFile = "KIVNAMES.TXT",
    .reader = names::kSwitchboardNames,
    .prompt = "Select file(s)",
    .selector = rows::selector(launch::viaExecCmd(launch::kExecCmd), true, rows::ending("No selector."), false),
    .dropHandler = rows::dropHandler(launch::viaExecCmd(launch::kExecCmd), true, rows::ending("No drop handler."), false),
    .viewer = {kNotepad, {.shortPath = false, .runner = launch::Runner::ExecCmd, .exec = launch::kExecCmd}},
    .viewMissing = rows::ending("{name} not there. Hit OK to abort"),
};
// Silent runs; the drop carries the suffix and the music folder; a missing names file to view is told.
constexpr SelectionRow kCarryingSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNames,
    .selector = rows::selector(rows::kSilent, false, rows::goingOn("Selector missing", rows::kInformation)),
    .dropHandler = rows::dropHandler(rows::kSilent, true, rows::ending("Drop handler missing"), false),
    .dropCarriesSuffixAndFolder = true,
    .viewer = kWindowsNotepadViewer,
    .viewMissing = rows::goingOn("No names file. Expecting {name}", rows::kInformation),
};
// A missing drop handler says nothing; a drop error has a line of its own.
constexpr SelectionRow kQuietDropSelection{
    .namesFile = names::kNamesFile,
    .reader = names::kToolNames,
    .selector = rows::selector(launch::viaExecCmd(launch::kExecCmd), true, rows::ending("No selector.")),
    .dropHandler = rows::dropHandler(launch::viaShell(launch::kToolShell), true, {}),
    .dropErrorLine = "Select files by pushing the button.",
    .viewer = kWindowsNotepadViewer,
};
// clang-format on

class Selection : public testkit::SelectionTest {};

// Compares the argument texts in full, since the order of the pairs and the closing comma of LIST
// belong to what the helpers receive.
TEST_F(Selection, ArgumentTexts) {
    const std::vector<std::string> three{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"};
    // A "*" as music folder has to pass through unchanged.
    SelectionContext anyFolder{"C:\\KIV", "MUS", "*", "XP", ""};
    EXPECT_EQ(selectArguments(context, kShellSelection),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select music");
    // This row has no prompt, so the text ends with DEBUG and carries no MSG pair.
    EXPECT_EQ(selectArguments(context, kMaximizedSelection2),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES2.KIV,DEBUG=NO");
    EXPECT_EQ(selectArguments(anyFolder, kOwnNamesFileSelection),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=*,NAMESFILE=KIVNAMES.TXT,DEBUG=NO,MSG=Select file(s)");
    EXPECT_EQ(dropArguments(context, kMaximizedSelection, three),
              "STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,"
              "C:\\MUS\\C.MUS,");
    // The suffix and the music folder appear here because the row asks for them in the drop list;
    // the row above does not.
    EXPECT_EQ(dropArguments(context, kCarryingSelection, {three[0]}),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,"
              "LIST=C:\\MUS\\A.MUS,");
    // A start folder that already ends in a backslash gets no second one.
    EXPECT_EQ(namesFilePath({"C:\\", "", "", "", ""}, kShellSelection), "C:\\NAMES.KIV");
}

TEST_F(Selection, SelectRunsTheSelectorWithThePanelHiddenAndLoadsItsNamesFile) {
    // Stands in for the selector: its run leaves a names file with two names, which the reload
    // then finds.
    writesTwoNames("KIVNAMES.EXE");
    selectFiles(table, kShellSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "KIVNAMES.EXE");  // through the shell, by its name
    EXPECT_EQ(processes.starts[0].commandText,
              " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select music");
    // The order matters: the panel is shown again before the table is reported as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "loaded 2"}));
    EXPECT_EQ(table.names, (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}));
    EXPECT_EQ(namesToolTip(table, "NAMES.KIV"), "Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS");
    EXPECT_TRUE(boxes.boxes.empty());
}

// The row keeps the panel visible during the selector's run, so the only event is the loaded
// table.
TEST_F(Selection, AMaximisedSelectorRunsByItsPathWithThePanelShown) {
    writesTwoNames("KIVNAMES.EXE");
    selectFiles(table, kMaximizedSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "C:\\KIV\\KIVNAMES.EXE");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded 2"}));
}

TEST_F(Selection, DropRunsTheDropHandlerAndLoadsItsNamesFile) {
    writesTwoNames("KIVOLE.EXE");
    // The paths are given with B before A to show that LIST keeps the order of the drop.
    dropFiles(table, kMaximizedSelection, context, {"C:\\MUS\\B.MUS", "C:\\MUS\\A.MUS"}, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "C:\\KIV\\KIVOLE.EXE");
    EXPECT_EQ(processes.starts[0].commandText,
              " STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\B.MUS,C:\\MUS\\A.MUS,");
    // Unlike this row's selector, its drop handler hides the panel, since each helper has its own
    // setting.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "loaded 2"}));
    EXPECT_EQ(table.count, 2);
}

// A missing selector or drop handler, row by row.
struct MissingCase {
    const char* name;
    const SelectionRow* row;
    // True drops files on the button, false presses it; this picks which of the row's two helpers
    // is missing.
    bool drop;
    std::vector<std::string> boxes;
    // The style of the expected box: 16 for the critical ones, 64 for information, and 0 where no
    // box is expected.
    int style;
    // Whether the message ends the program; if not, the handler goes on to reload the table.
    bool ends;
};

class MissingHelper : public Selection, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingHelper, ShowsItsMessageAndReloadsUnlessItEnds) {
    const MissingCase& c = GetParam();
    expectMissingHelper(*c.row, c.drop, c.boxes, c.style, c.ends);
}

// The cases pair both helpers with both outcomes, going on and ending. The quiet row has an empty
// message for its drop handler, so its list of boxes is empty although the program is missing.
INSTANTIATE_TEST_SUITE_P(
    Rows, MissingHelper,
    ::testing::Values(
        MissingCase{
            "SelectorNamedByPath", &kShellSelection, false, {"Selector missing: C:\\KIV\\KIVNAMES.EXE"}, 16, true},
        MissingCase{"DropHandlerGoingOn", &kShellSelection, true, {"No drop handler"}, 64, false},
        MissingCase{"SelectorGoingOn", &kMaximizedSelection, false, {"Selector not located"}, 16, false},
        MissingCase{"SilentSelectorGoingOn", &kCarryingSelection, false, {"Selector missing"}, 64, false},
        MissingCase{"DropHandlerSaysNothing", &kQuietDropSelection, true, {}, 0, false},
        MissingCase{"DropHandlerEnding", &kCarryingSelection, true, {"Drop handler missing"}, 16, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selection, ADropWithoutFilesIsADropError) {
    dropFiles(table, kShellSelection, context, {}, panel);
    // This row adds its own line below the error number, after a CR LF.
    dropFiles(table, kQuietDropSelection, context, {}, panel);
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Drop error 461", "Drop error 461\r\nSelect files by pushing the button."}));
    EXPECT_EQ(boxes.boxes[0].style, testkit::kInformation);
    // Not even a loaded event: the handler returns before the panel is hidden or the table
    // reloaded.
    EXPECT_TRUE(events.empty());
}

TEST_F(Selection, ANameWithACommaIsRefusedBeforeAnythingRuns) {
    // Both helpers are in place, so the empty list of starts below is due to the refusal and not
    // to a missing program.
    writesTwoNames("KIVNAMES.EXE");
    writesTwoNames("KIVOLE.EXE");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    // Joined into the list, the second path would read as a further NAMESFILE pair and name
    // another file. The first path is harmless, which shows that one bad value stops the whole
    // drop.
    dropFiles(table, kShellSelection, context, {"C:\\MUS\\B.MUS", "C:\\MUS\\X,NAMESFILE=KIVLOG.LOG"}, panel);
    // Set only now, for the selector, whose text carries the music folder.
    context.musicFolder = "C:\\MY,MUS";
    selectFiles(table, kShellSelection, context, panel);
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{
                  "Cannot hand this name to KIVOLE.EXE, since it holds a comma:\r\nC:\\MUS\\X,NAMESFILE=KIVLOG.LOG",
                  "Cannot hand this name to KIVNAMES.EXE, since it holds a comma:\r\nC:\\MY,MUS"}));
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(events.empty());
    // The names file written above is unchanged, so neither helper has touched it.
    EXPECT_EQ(namesFile(), "C:\\MUS\\A.MUS 1\r\n");
}

TEST_F(Selection, ViewNamesShowsTheFileAndReloadsWhatTheUserLeft) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    recorder.install("NOTEPAD.EXE");
    // While it is open, the viewer replaces the only name A.MUS with B.MUS, as a user might by
    // editing the file.
    recorder.effect("NOTEPAD.EXE", "write|%FOLDER%\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    viewNames(table, kShellSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    // The row's viewer names no program, so the one from the context is used.
    EXPECT_EQ(processes.starts[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(processes.starts[0].commandText, " C:\\KIV\\NAMES.KIV");
    EXPECT_EQ(processes.starts[0].windowStyle, 3);
    // Finding B.MUS proves that the table was read after the viewer had run, not before.
    EXPECT_EQ(table.names, std::vector<std::string>{"C:\\MUS\\B.MUS"});
    EXPECT_EQ(events, std::vector<std::string>{"loaded 1"});
}

// Takes three rows through the same gap: the default message and the row's own ending message both
// end the program, while the last row only tells the user and returns.
TEST_F(Selection, ViewNamesWithoutANamesFile) {
    EXPECT_TRUE(endsProgram([&] { viewNames(table, kShellSelection, context, panel); }));
    EXPECT_TRUE(endsProgram([&] { viewNames(table, kOwnNamesFileSelection, context, panel); }));
    viewNames(table, kCarryingSelection, context, panel);
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{
                                   "C:\\KIV\\NAMES.KIV creation failed. Programming error. Hit OK to abort",
                                   "KIVNAMES.TXT not there. Hit OK to abort", "No names file. Expecting NAMES.KIV"}));
    std::vector<int> styles;
    for (const auto& b : boxes.boxes) styles.push_back(b.style);
    // 0 is the plain OK box that a row gets when it sets no viewMissing of its own; the other two
    // styles come from the rows.
    EXPECT_EQ(styles, (std::vector<int>{0, 16, 64}));
    // No row reports a loaded table, not even the one that goes on.
    EXPECT_TRUE(events.empty());
}

TEST_F(Selection, AFaultyNamesFileIsShownInTheProgramsViewerAndDeleted) {
    // The file lists a piece that is not in the folder, which makes it faulty for the reader.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\NONE.MUS 1\r\n");
    recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    // Called directly, without a panel, because the faulty file is dealt with during loading and
    // not by the button handlers.
    loadNames(table, kCarryingSelection, context);
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\NAMES.KIV"}}));
    // The file is gone after it was shown, so the next load does not meet the same fault again.
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_EQ(table.count, 0);
}

TEST_F(Selection, ToolTipTexts) {
    // With an empty table there is no text, and the button keeps the tip it had.
    EXPECT_EQ(namesToolTip(table, "NAMES.KIV"), std::nullopt);
    table.names = {"C:\\MUS\\A.MUS"};
    // Set together with the names, because the wording is chosen by count and not by the length of
    // the list.
    table.count = 1;
    EXPECT_EQ(namesToolTip(table, "NAMES2.KIV"), "Names file NAMES2.KIV has one filename: C:\\MUS\\A.MUS");
}

}  // namespace
}  // namespace kiv::tools
