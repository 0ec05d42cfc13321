#include "common/tools/selection_handlers.h"
#include "tests/testkit/tool_rows.h"
#include "tools/kivcbls/kivcbls_rows.h"
#include "tools/kivlj/kivlj_rows.h"

#include "tests/testkit/process_starts.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

using testkit::endsProgram;
using testkit::RecordedBoxes;

// The selector of a test: it writes the names file as a selection of two files would.
void writesTwoNames(const testkit::Recorder& recorder, const std::string& program) {
    recorder.install(program);
    recorder.effect(program, "write|%FOLDER%\\NAMES.KIV|C:\\MUS\\A.MUS 1");
    recorder.effect(program, "append|%FOLDER%\\NAMES.KIV|C:\\MUS\\B.MUS 1");
}

class Selection : public ::testing::Test {
protected:
    testkit::ProgramFolder folder;
    RecordedBoxes boxes;
    testkit::Recorder recorder{folder};
    testkit::ProcessStarts processes;
    names::NamesTable table;
    SelectionContext context{"C:\\KIV", "MUS", "C:\\MUS", "XP", "C:\\WINDOWS\\NOTEPAD.EXE"};
    std::vector<std::string> events;
    PanelHooks panel{[this] { events.push_back("hide"); }, [this] { events.push_back("show"); },
                     [this](const names::NamesTable& t) { events.push_back("loaded " + std::to_string(t.count)); }};

    void SetUp() override {
        for (const char* f : {"MUS/A.MUS", "MUS/B.MUS"}) folder.write(f, "x");
    }
    std::string namesFile() const { return folder.read("KIV/NAMES.KIV"); }
};

TEST_F(Selection, ArgumentTexts) {
    const std::vector<std::string> three{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"};
    SelectionContext cbls{"C:\\KIV", "MUS", "*", "XP", ""};
    EXPECT_EQ(selectArguments(context, kKivAdSelection),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,"
              "MSG=Select Score music file(s)");
    EXPECT_EQ(selectArguments(context, kKivProofSelection2),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES2.KIV,DEBUG=NO");
    EXPECT_EQ(selectArguments(cbls, kivcbls::kSelection),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=*,NAMESFILE=KIVNAMES.TXT,DEBUG=NO,MSG=Select Score file(s)");
    EXPECT_EQ(dropArguments(context, kKivProofSelection, three),
              "STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,"
              "C:\\MUS\\C.MUS,");
    EXPECT_EQ(dropArguments(context, kivcut::kSelection, {three[0]}),
              "STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,"
              "LIST=C:\\MUS\\A.MUS,");
    EXPECT_EQ(namesFilePath({"C:\\", "", "", "", ""}, kKivAdSelection), "C:\\NAMES.KIV");
}

TEST_F(Selection, SelectRunsTheSelectorWithThePanelHiddenAndLoadsItsNamesFile) {
    writesTwoNames(recorder, "KIVNAMES.EXE");
    selectFiles(table, kKivAdSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "KIVNAMES.EXE");  // through the shell, by its name
    EXPECT_EQ(processes.starts[0].commandText,
              " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,"
              "MSG=Select Score music file(s)");
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "loaded 2"}));
    EXPECT_EQ(table.names, (std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"}));
    EXPECT_EQ(namesToolTip(table, "NAMES.KIV"), "Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Selection, KivProofRunsTheSelectorByItsPathWithThePanelShown) {
    writesTwoNames(recorder, "KIVNAMES.EXE");
    selectFiles(table, kKivProofSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "C:\\KIV\\KIVNAMES.EXE");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded 2"}));
}

TEST_F(Selection, DropRunsTheDropHandlerAndLoadsItsNamesFile) {
    writesTwoNames(recorder, "KIVOLE.EXE");
    dropFiles(table, kKivProofSelection, context, {"C:\\MUS\\B.MUS", "C:\\MUS\\A.MUS"}, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "C:\\KIV\\KIVOLE.EXE");
    EXPECT_EQ(processes.starts[0].commandText,
              " STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\MUS\\B.MUS,C:\\MUS\\A.MUS,");
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "loaded 2"}));
    EXPECT_EQ(table.count, 2);
}

// A missing selector or drop handler, program by program.
struct MissingCase {
    const char* name;
    const SelectionRow* row;
    bool drop;
    std::vector<std::string> boxes;
    int style;
    bool ends;
};

class MissingHelper : public Selection, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingHelper, ShowsItsMessageAndReloadsUnlessItEnds) {
    const MissingCase& c = GetParam();
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");  // left by an earlier selection
    bool ended = endsProgram([&] {
        if (c.drop)
            dropFiles(table, *c.row, context, {"C:\\MUS\\B.MUS"}, panel);
        else
            selectFiles(table, *c.row, context, panel);
    });
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(boxes.prompts(), c.boxes);
    if (!c.boxes.empty()) {
        EXPECT_EQ(boxes.boxes[0].style, c.style);
    }
    EXPECT_EQ(events, ended ? std::vector<std::string>{} : std::vector<std::string>{"loaded 1"});
    EXPECT_TRUE(processes.starts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissingHelper,
    ::testing::Values(
        MissingCase{"KivAdSelector", &kKivAdSelection, false, {"Module not installed: C:\\KIV\\KIVNAMES.EXE"}, 16,
                    true},
        MissingCase{"KivAdDropHandler", &kKivAdSelection, true, {"KIVOLE.EXE not (properly) installed"}, 64, false},
        MissingCase{"KivProofSelector", &kKivProofSelection, false,
                    {"Installation problem - KIVNAMES.EXE not located"}, 16, false},
        MissingCase{"KivCombiSelector", &kivcombi::kSelection, false,
                    {"Installation problem - Missing module KivNames.exe"}, 64, false},
        MissingCase{"KivStackDropHandlerSaysNothing", &kKivStackSelection, true, {}, 0, false},
        MissingCase{"KivCutDropHandler", &kivcut::kSelection, true, {"Module KIVOLE.EXE not properly installed"}, 16,
                    true},
        MissingCase{"KivRipSelector", &kivrip::kSelection, false, {"Installation porblem - KIVNAMES.EXE not located"},
                    16, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selection, ADropWithoutFilesIsADropError) {
    dropFiles(table, kKivAdSelection, context, {}, panel);
    dropFiles(table, kKivStackSelection, context, {}, panel);
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"Drop error 461", "Drop error 461\r\nSelect files by pushing the button."}));
    EXPECT_EQ(boxes.boxes[0].style, testkit::kInformation);
    EXPECT_TRUE(events.empty());
}

TEST_F(Selection, ANameWithACommaIsRefusedBeforeAnythingRuns) {
    writesTwoNames(recorder, "KIVNAMES.EXE");
    writesTwoNames(recorder, "KIVOLE.EXE");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    dropFiles(table, kKivAdSelection, context, {"C:\\MUS\\B.MUS", "C:\\MUS\\X,NAMESFILE=KIVLOG.LOG"}, panel);
    context.musicFolder = "C:\\MY,MUS";
    selectFiles(table, kKivAdSelection, context, panel);
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{
                  "Cannot hand this name to KIVOLE.EXE, since it holds a comma:\r\nC:\\MUS\\X,NAMESFILE=KIVLOG.LOG",
                  "Cannot hand this name to KIVNAMES.EXE, since it holds a comma:\r\nC:\\MY,MUS"}));
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(namesFile(), "C:\\MUS\\A.MUS 1\r\n");
}

TEST_F(Selection, ViewNamesShowsTheFileAndReloadsWhatTheUserLeft) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    recorder.install("NOTEPAD.EXE");
    recorder.effect("NOTEPAD.EXE", "write|%FOLDER%\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    viewNames(table, kKivAdSelection, context, panel);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(processes.starts[0].commandText, " C:\\KIV\\NAMES.KIV");
    EXPECT_EQ(processes.starts[0].windowStyle, 3);
    EXPECT_EQ(table.names, std::vector<std::string>{"C:\\MUS\\B.MUS"});
    EXPECT_EQ(events, std::vector<std::string>{"loaded 1"});
}

TEST_F(Selection, ViewNamesWithoutANamesFile) {
    EXPECT_TRUE(endsProgram([&] { viewNames(table, kKivAdSelection, context, panel); }));
    EXPECT_TRUE(endsProgram([&] { viewNames(table, kivcbls::kSelection, context, panel); }));
    viewNames(table, kivlj::kSelection, context, panel);
    EXPECT_EQ(boxes.prompts(),
              (std::vector<std::string>{"C:\\KIV\\NAMES.KIV creation failed. Programming error. Hit OK to abort",
                                        "KIVNAMES.TXT creation failed. Programming error. Hit OK to abort",
                                        "No names file located. Expecting NAMES.KIV"}));
    std::vector<int> styles;
    for (const auto& b : boxes.boxes) styles.push_back(b.style);
    EXPECT_EQ(styles, (std::vector<int>{0, 16, 64}));
    EXPECT_TRUE(events.empty());
}

TEST_F(Selection, AFaultyNamesFileIsShownInTheProgramsViewerAndDeleted) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\NONE.MUS 1\r\n");
    recorder.install("C:\\WINDOWS\\NOTEPAD.EXE");
    loadNames(table, kivcombi::kSelection, context);
    EXPECT_EQ(recorder.runs(), (std::vector<testkit::RecordedRun>{{"NOTEPAD.EXE", "C:\\KIV", " C:\\KIV\\NAMES.KIV"}}));
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_EQ(table.count, 0);
}

TEST_F(Selection, ToolTipTexts) {
    EXPECT_EQ(namesToolTip(table, "NAMES.KIV"), std::nullopt);
    table.names = {"C:\\MUS\\A.MUS"};
    table.count = 1;
    EXPECT_EQ(namesToolTip(table, "NAMES2.KIV"), "Names file NAMES2.KIV has one filename: C:\\MUS\\A.MUS");
}

}  // namespace
}  // namespace kiv::tools
