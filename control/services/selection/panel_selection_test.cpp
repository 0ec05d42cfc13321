// The selection buttons of a file panel against the recorder standing in for
// the selector, the drop handler and the viewer: the command texts, the reload
// step of each handler, and the rows of the panels that differ.
#include "panel_selection.h"

#include "tests/testkit/switchboard_panel.h"

#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv::services {
namespace {

using forms::ControlDef;
using forms::Kind;

// The texts "old" and "before" are values no reload step writes, so an expect that finds something
// else shows that the step ran. cmdRun stands for a control that depends on the selection,
// cmdOther for one that does not.
forms::FormDef testPanel() {
    return {.name = "frmPanel",
            .caption = "Panel",
            .clientWidth = 6000,
            .clientHeight = 3000,
            .controls = {
                {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select file(s)"},
                {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .toolTip = "before"},
                {.kind = Kind::Button, .name = "cmdRun", .caption = "Run"},
                {.kind = Kind::Button, .name = "cmdOther", .caption = "Other"},
                {.kind = Kind::TextBox, .name = "txtFirst", .caption = "old"},
                {.kind = Kind::CheckBox, .name = "chkAny", .caption = "Bypass validation"},
            }};
}

// The validation panel's row: View and Run follow the selection, the field shows the first file.
PanelSelectionRow canonicalRow() {
    // The fields left out keep their defaults: the load enables controls too, and txtFirst follows
    // the load, Select and a drop but not View.
    return {.selectButton = "cmdSelect",
            .viewButton = "cmdView",
            .enabledBySelection = {"cmdView", "cmdRun"},
            .enabledByView = {"cmdView", "cmdRun"},
            .fileField = "txtFirst"};
}

// The listing panel's row.
PanelSelectionRow listingRow() {
    // cmdRun is in neither list, so a test can check that the reload step leaves other controls
    // alone.
    return {.selectButton = "cmdSelect",
            .viewButton = "cmdView",
            .prompt = "Select PMX file(s)",
            .enabledBySelection = {"cmdView"},
            .enabledByView = {"cmdView"},
            .loadEnables = false,
            .toolTipSetsView = true,
            .dropEmptiesNames = true,
            .dropTakesFilesTmp = true,
            .dropErrorNamesTheFile = true};
}

// Drives one panel through a script, with recorder programs in place of the real ones. The names
// table, the options, the program folder and the list of reloads belong to the fixture and last
// through a whole test, while each open() builds a new form and a new PanelSelection. A test that
// opens twice therefore starts its second session with what the first left behind.
class PanelSelectionTest : public ::testing::Test {
protected:
    // The recorder is built on the folder, so folder has to stay declared before it.
    PanelSelectionTest() : recorder(folder) {
        testkit::startAs("KIV.EXE");
        // A test that needs one of these programs missing removes it from the program folder
        // afterwards.
        for (const char* p : {"KIVNAMES.EXE", "KIVOLE.EXE", "NOTEPAD.EXE"}) recorder.install(p);
        for (const char* f : {"A.MUS", "B.MUS", "C.MUS"}) folder.write(std::string("MUS/") + f, "music");
        options.preferredSuffix = "MUS";
        options.musicFolder = "C:\\MUS";
    }
    // The selector (or another helper) writes these names.
    void answers(const std::string& program, const std::vector<std::string>& lines) {
        // The first line starts the file and the others are appended: three names make one write
        // and two appends. With write alone, only the last name would remain.
        for (std::size_t i = 0; i < lines.size(); ++i)
            recorder.effect(program, std::string(i == 0 ? "write" : "append") + "|C:\\KIV\\NAMES.KIV|" + lines[i]);
    }
    // `setup` gives the panel handlers of the test's own.
    forms::InProcessSession open(const PanelSelectionRow& row, const std::string& script,
                                 const std::function<void(forms::Form&)>& setup = {}) {
        form = std::make_unique<forms::Form>(testPanel());
        // Runs before the PanelSelection exists, so setup may use the form it is given but not the
        // selection member.
        if (setup) setup(*form);
        selection = std::make_unique<PanelSelection>(*form, row, SelectionLinks{shell, options, names},
                                                     [this](Reload r) { reloads.push_back(r); });
        selection->wire();
        // The load hangs on the form's Load event, as in a real panel, so the script's first line
        // already sees the result of a reload and the recorded reloads begin with Load.
        form->on(forms::Event::Load, [this] { selection->load(); });
        // Unloading the form is how a script ends its session normally, which is why most scripts
        // close with a click on cmdOther.
        form->on("cmdOther", forms::Event::Click, [this] { form->unload(); });
        return forms::runInProcess(script, [this] {
            form->show();
            forms::run();
        });
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        // Nothing is put between the two parts: the blank after the program name in the expected
        // texts comes with commandText.
        for (const auto& r : recorder.runs()) out.push_back(r.program + r.commandText);
        return out;
    }
    static bool has(const forms::InProcessSession& r, const std::string& part) {
        return r.transcript.find(part) != std::string::npos;
    }

    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    // Bound to the values inside shellStore, which must be declared first.
    const ShellValues& shell = shellStore.values;
    settings::ProjectOptionValues options;
    names::NamesTable names;
    std::unique_ptr<forms::Form> form;
    std::unique_ptr<PanelSelection> selection;
    std::vector<Reload> reloads;
};

TEST_F(PanelSelectionTest, SelectRunsTheSelectorHiddenAndReloads) {
    // The names file does not exist until the selector runs, so the first two expects see a load
    // without a selection.
    answers("KIVNAMES.EXE", {"C:\\MUS\\A.MUS 1"});
    auto r = open(canonicalRow(),
                  "expect cmdRun disabled\n"
                  "expect txtFirst text \"\"\n"
                  "click cmdSelect\n"
                  "expect cmdRun enabled\n"
                  "expect cmdView enabled\n"
                  "expect cmdView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\A.MUS\"\n"
                  "expect txtFirst text C:\\MUS\\A.MUS\n"
                  "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // SUFFIX and MUSFOLDER come from the options set in the fixture's constructor. There is no MSG
    // pair because this row has an empty prompt.
    EXPECT_EQ(commands(),
              std::vector<std::string>{
                  "KIVNAMES.EXE STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO"});
    // The text spans two transcript lines, so it is found only when the hiding comes directly
    // before the run; the next check does the same for the end of the run and the showing.
    EXPECT_TRUE(has(r, "hide frmPanel \"Panel\"\nrun C:\\KIV\\KIVNAMES.EXE")) << r.transcript;
    EXPECT_TRUE(has(r, "done C:\\KIV\\KIVNAMES.EXE status 0\nshow frmPanel")) << r.transcript;
    EXPECT_EQ(reloads, (std::vector<Reload>{Reload::Load, Reload::Select}));
}

TEST_F(PanelSelectionTest, ADropHandsEveryPathFollowedByACommaToTheDropHandler) {
    // The files are dropped as C, A, B but written as A, B, C. The tool tip naming A.MUS first
    // thus shows that the selection is taken from the names file, not from the drop.
    answers("KIVOLE.EXE", {"C:\\MUS\\A.MUS 1", "C:\\MUS\\B.MUS 1", "C:\\MUS\\C.MUS 1"});
    PanelSelectionRow row = canonicalRow();
    row.dropAnyTypeBox = "chkAny";  // the renumbering panel's bypass of the music-file test
    auto r = open(row,
                  "drop cmdSelect C:\\MUS\\C.MUS C:\\MUS\\A.MUS C:\\MUS\\B.MUS\n"
                  "expect cmdView tooltip \"Names file NAMES.KIV has 3 filenames, the first: C:\\MUS\\A.MUS\"\n"
                  "check chkAny\n"
                  "drop cmdSelect C:\\MUS\\A.MUS\n"
                  "drop cmdSelect C:\\MUS\\A,B.MUS\n"
                  "expect msgbox \"since it holds a comma\"\nanswer OK\n"
                  "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    std::string head = "KIVOLE.EXE STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=";
    // Three drops make two commands. The box is unchecked for the first, which gives TYPE=MUS, and
    // checked for the second, which gives TYPE=ANY. The third path holds the comma that separates
    // the entries of LIST, so it is refused with a message before the drop handler is started.
    EXPECT_EQ(commands(), (std::vector<std::string>{head + "MUS,LIST=C:\\MUS\\C.MUS,C:\\MUS\\A.MUS,C:\\MUS\\B.MUS,",
                                                    head + "ANY,LIST=C:\\MUS\\A.MUS,"}));
}

TEST_F(PanelSelectionTest, ViewShowsTheNamesFileAndAFaultyOneIsDeleted) {
    // Two valid names, so that the load enables View and Run and sets the tool tip that the faulty
    // edit later leaves standing.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\nC:\\MUS\\B.MUS 1\r\n");
    // The user edits the selection in the viewer so that a name lacks its folder.
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\NAMES.KIV|A.MUS 1");
    // After the edit the selection is invalid, which disables both controls in enabledByView. No
    // new tool tip is set, so the one with 2 filenames stays.
    auto r = open(canonicalRow(),
                  "expect cmdRun enabled\n"
                  "click cmdView\n"
                  "expect msgbox \"Invalid record format in Names file.\"\nanswer OK\n"
                  "expect cmdRun disabled\n"
                  "expect cmdView disabled\n"
                  "expect cmdView tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\MUS\\A.MUS\"\n"
                  "expect txtFirst text C:\\MUS\\A.MUS\n"  // View leaves the file field
                  "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/NAMES.KIV"));
    EXPECT_EQ(commands().front(), "NOTEPAD.EXE C:\\KIV\\NAMES.KIV");
}

TEST_F(PanelSelectionTest, ViewWithoutANamesFileEndsTheProgram) {
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    // The user deletes the names file by hand while the panel is open.
    auto byHand = [this](forms::Form& f) {
        // cmdRun can be clicked because the load found a valid selection. Deleting the file causes
        // no reload, so View is still enabled when the script clicks it.
        f.on("cmdRun", forms::Event::Click, [this] { std::filesystem::remove(folder.driveC() / "KIV/NAMES.KIV"); });
    };
    auto r = open(canonicalRow(),
                  "click cmdRun\n"
                  "click cmdView\n"
                  "expect msgbox \"C:\\KIV\\NAMES.KIV creation failed. Programming error. Hit OK to abort\"\n"
                  "answer OK\n",
                  byHand);
    // The program ends at the message box, so the script needs no click on cmdOther and the status
    // is 1 instead of 0.
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_TRUE(has(r, "end KIV.EXE status 1")) << r.transcript;
    // The missing file is noticed before the viewer is started.
    EXPECT_TRUE(commands().empty());
}

TEST_F(PanelSelectionTest, AMissingSelectorRunsNothingAndReloadsSilently) {
    std::filesystem::remove(folder.programFolder() / "KIVNAMES.EXE");
    // With no selector to write it, the names file has to be there beforehand for the reload to
    // find a name.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\B.MUS 1\r\n");
    auto r = open(canonicalRow(),
                  "click cmdSelect\n"
                  "expect txtFirst text C:\\MUS\\B.MUS\n"
                  "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(r.transcript.find("msgbox"), std::string::npos) << r.transcript;
    // The load alone already puts B.MUS in the field, so it is the recorded Select that proves the
    // reload after the click.
    EXPECT_EQ(reloads, (std::vector<Reload>{Reload::Load, Reload::Select}));
}

TEST_F(PanelSelectionTest, TheListingPanelTakesALoneFilesTmpItself) {
    // The work file's content is never read as names; its path becomes the single record of
    // NAMES.KIV.
    folder.write("SCORE/FILES.TMP", "work");
    answers("KIVOLE.EXE", {"C:\\MUS\\A.MUS 1"});
    recorder.effect("KIVNAMES.EXE", "delete|C:\\KIV\\NAMES.KIV");  // a cancelled selection
    // The load enables nothing for this row, yet View is disabled: toolTipSetsView goes by the
    // number of names, here 0.
    auto r = open(listingRow(),
                  "expect cmdView disabled\n"  // the tool tip step, with nothing selected
                  "expect cmdRun enabled\n"    // never touched
                  "drop cmdSelect C:\\SCORE\\FILES.TMP\n"
                  "expect cmdView enabled\n"
                  "expect cmdView tooltip \"Names file NAMES.KIV has one filename: C:\\SCORE\\FILES.TMP\"\n"
                  "drop cmdSelect C:\\SCORE\\FILES.TMP C:\\MUS\\A.MUS\n"
                  "expect cmdView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\A.MUS\"\n"
                  "click cmdSelect\n"
                  "expect cmdView disabled\n"
                  "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    auto c = commands();
    // Two drops and one Select, but only two commands, because the lone FILES.TMP is taken without
    // running a program.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0],
              "KIVOLE.EXE STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\SCORE\\FILES.TMP,"
              "C:\\MUS\\A.MUS,");
    // The row's prompt becomes the MSG pair that closes the selector's command.
    EXPECT_TRUE(c[1].ends_with(",DEBUG=NO,MSG=Select PMX file(s)")) << c[1];

    // A names file that cannot be written: the message, and no reload.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\B.MUS 1\r\n");
    // Read-only, the file can still be loaded but not replaced, so the write in dropFilesTmp
    // fails.
    platform::setReadOnly("C:\\KIV\\NAMES.KIV", true);
    // The list still holds the reloads of the first session, which would spoil the comparison
    // below.
    reloads.clear();
    r = open(listingRow(),
             "drop cmdSelect C:\\SCORE\\FILES.TMP\n"
             "expect msgbox \"Drop error 75 or open error of: NAMES.KIV\"\nanswer OK\n"
             "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
    // Only the second session's load is recorded: the failed drop returns before the reload step.
    EXPECT_EQ(reloads, std::vector<Reload>{Reload::Load});
}

TEST_F(PanelSelectionTest, AFileFieldWithTheToolTipFollowsEveryReload) {
    PanelSelectionRow row = canonicalRow();
    row.fileFieldRule = FileField::WithToolTip;
    // cmdRun is left out so that the View list differs from the selection list; it is the later
    // Select that disables it.
    row.enabledByView = {"cmdView"};
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\C.MUS 1\r\n");
    // The viewer's edit replaces C.MUS by B.MUS, so the field can show B.MUS only if View
    // refreshes it, which the AfterSelection rule would not do.
    recorder.effect("NOTEPAD.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\B.MUS 1");
    recorder.effect("KIVNAMES.EXE", "delete|C:\\KIV\\NAMES.KIV");
    auto r = open(row,
                  "expect txtFirst text C:\\MUS\\C.MUS\n"
                  "click cmdView\n"
                  "expect txtFirst text C:\\MUS\\B.MUS\n"
                  "click cmdSelect\n"  // a cancelled selection: no names, the tool tip stays
                  "expect txtFirst text \"\"\n"
                  "expect cmdRun disabled\n"
                  "expect cmdView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\B.MUS\"\n"
                  "click cmdOther\n");
    ASSERT_EQ(r.status, 0) << r.transcript;
}

}  // namespace
}  // namespace kiv::services
