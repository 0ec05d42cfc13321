// The ACCS front end: ACCS.INI's command line, the panel's load over the
// files present and absent, the run against an ACCS stand-in that changes
// files, the preparation and the view of ACCS.INI.
#include "accs_panel.h"

#include "tests/testkit/switchboard_panel.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv::shell {
namespace {

// Calls accsIniCommand on its own, without a panel or a folder; the lambda takes the place of the
// file test. It compares names exactly, so the one configuration that is there is CFG-13.BIN in
// capitals.
TEST(AccsIni, TheCommandLineKeepsEverythingButTheListSwitch) {
    auto exists = [](const std::string& name) { return name == "CFG-13.BIN"; };
    struct Case {
        std::vector<std::string> lines;
        const char* command;
    } cases[] = {
        {{"[accs]", "/k 5 /cfg CFG-13.BIN /i OLD.LST /x"}, "/k 5 /cfg CFG-13.BIN /x"},
        {{"[accs]", "/k 5 /I c:\\old.lst"}, "/k 5"},
        {{"[accs]", "/k 5 /i"}, "/k 5 /i"},  // no blank after it: not the switch
        {{"[accs]", "/k 5", ""}, "/k 5"},    // a closing empty line keeps the user's command line
        {{"[accs]", "/a", "/b /i x.lst"}, "/b"},
        {{"[accs]"}, ""},
    };
    // In the first case the switch, its list and one blank go, which leaves "/k 5 /cfg CFG-13.BIN
    // /x". The second shows that /I counts as /i and that the blank before a closing switch goes
    // with it. No line here names an absent configuration, so the second value must stay nullopt.
    for (const Case& c : cases) {
        AccsIniCommand got = accsIniCommand(c.lines, exists);
        EXPECT_EQ(got.command, c.command) << c.lines.back();
        EXPECT_EQ(got.missingConfiguration, std::nullopt);
    }
    // An empty name is still a report and differs from nullopt, so the second row expects "" and
    // would fail if the panel took the empty name for no configuration at all.
    struct Missing {
        const char* line;
        const char* name;
    } missing[] = {
        {"/k /CFG OTHER.BIN /x", "OTHER.BIN"},
        {"/k /cfg  CFG-13.BIN", ""},  // two blanks: the name is empty, and no such file is there
    };
    for (const Missing& m : missing) EXPECT_EQ(accsIniCommand({m.line}, exists).missingConfiguration, m.name) << m.line;
}

// A test first lays out the files and the effects of the outside programs, then plays a script
// against the panel with open(), and last checks the transcript, the recorded runs and the folder.
// Settings, options and names can be changed until the panel is first opened.
class AccsPanelTest : public ::testing::Test {
protected:
    AccsPanelTest() : recorder(folder) {
        testkit::startAs("KIV.EXE");
        control.accsPath = "C:\\ACCS\\ACCS.EXE";
        control.libPath = "C:\\SCORE\\LIB";
        recorder.install("NOTEPAD.EXE");
        recorder.install("KIVSCORE.EXE");
    }
    void installAccs() {
        recorder.install("C:\\ACCS\\ACCS.EXE");
        // The line carries an old list and the file closes with an empty line, so opening the
        // panel has something to cut and must not take the empty line for the command.
        folder.write("ACCS/ACCS.INI", "[accs]\r\n/k 5 /cfg CFG-13.BIN /i OLD.LST /x\r\n\r\n");
        folder.write("ACCS/CFG-13.BIN", "cfg");
        folder.write("ACCS/ACCS.BIN", "bin");
    }
    // A music file stamped a while ago, so that a change by the run shows.
    void oldFile(const std::string& relative, const std::string& bytes = "music") {
        folder.write(relative, bytes);
        std::string path = "C:\\" + relative;
        // The folder helper takes names with "/", while the platform functions get a full path
        // with "\": "MUS/A.MUS" becomes C:\MUS\A.MUS.
        for (char& c : path)
            if (c == '/') c = '\\';
        // The file has just been written, so its stamp can be read without a test for a missing
        // one. Setting it 100 seconds back spares snapshot() its wait for the clock and gives a
        // later write by ACCS a different stamp, which is what markChanged() compares.
        platform::setModifiedTime(path, *platform::modifiedTime(path) - 100);
    }
    // Made at the first call and kept for the rest of the test, so a second open() shows the same
    // form object again. The two lambdas count how often the panel hides and shows the launcher.
    AccsPanel& panel() {
        if (!panel_)
            panel_ = std::make_unique<AccsPanel>(
                AccsLinks{shell, control, options, names, {[this] { ++hidden; }, [this] { ++shown; }}});
        return *panel_;
    }
    // The form is shown without being modal, so the message loop has to be run here for the script
    // to reach it. The loop ends once the panel is left, which is why the scripts finish by
    // clicking Return, closing the form or making it close.
    forms::InProcessSession open(const std::string& script) {
        return forms::runInProcess(script, [this] {
            panel().form().show();
            forms::run();
        });
    }
    // The command text brings its own leading blank, so plain joining gives "NOTEPAD.EXE
    // C:\ACCS\KIVACCS.PRN". The runs add up over all sessions of a test.
    std::vector<std::string> programsRun() const {
        std::vector<std::string> p;
        for (const auto& r : recorder.runs()) p.push_back(r.program + r.commandText);
        return p;
    }

    // Declared ahead of the recorder, because members are made in this order and the recorder's
    // constructor is given the folder.
    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    settings::ControlSettings control;
    settings::ProjectOptionValues options;
    names::NamesTable names;
    int hidden = 0, shown = 0;

private:
    // Stays the last member: it is destroyed first, while the settings, options and names it
    // refers to still exist.
    std::unique_ptr<AccsPanel> panel_;
};

// With every ACCS file present the load is silent. No names file exists yet, so View is disabled,
// but Run is enabled all the same.
TEST_F(AccsPanelTest, OpeningRewritesAccsIniForTheNamesFile) {
    installAccs();
    auto r = open(
        "expect txtAccsPath text C:\\ACCS\\\n"
        "expect cmdAccsRun enabled\n"
        "expect cmdViewAccsINI enabled\n"
        "expect cmdAccsView disabled\n"
        "expect cmdAccsPrepare tooltip \"Run ACCSKERN.EXE and KRN-BIN.EXE in directory C:\\ACCS\\\"\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(r.transcript.find("msgbox"), std::string::npos) << r.transcript;
    // The kept part "/k 5 /cfg CFG-13.BIN /x" comes first and the new list switch is put at its
    // end; the section line stays and the closing empty line is gone.
    EXPECT_EQ(folder.read("ACCS/ACCS.INI"), "[accs]\r\n/k 5 /cfg CFG-13.BIN /x /i C:\\KIV\\NAMES.KIV\r\n");
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

// Two sessions on one panel: first with ACCS.EXE alone in the folder, then with an ACCS.INI that
// names an absent configuration.
TEST_F(AccsPanelTest, WhatIsMissingIsTold) {
    recorder.install("C:\\ACCS\\ACCS.EXE");
    auto r = open(
        "expect msgbox \"ACCS requires that the file ACCS.INI is loaded in directory: C:\\ACCS\\\"\n"
        "answer OK\n"
        "expect msgbox \"The file ACCS.BIN does not yet exist, so you must prepare ACCS for first use\"\n"
        "answer OK\n"
        "expect cmdAccsRun disabled\n"
        "expect cmdViewAccsINI disabled\n"
        "close frmAccs\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(shown, 1);  // closed by its close box, the panel still shows the launcher

    folder.write("ACCS/ACCS.INI", "[accs]\r\n/cfg GONE.BIN\r\n");
    // The second OK answers the notice about ACCS.BIN, which is still missing from the first
    // session.
    r = open(
        "expect msgbox \"The file ACCS.INI specifies the configuration file: GONE.BIN\"\n"
        "answer OK\n"
        "answer OK\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // With a configuration missing, ACCS.INI is left as it was, without a list switch added.
    EXPECT_EQ(folder.read("ACCS/ACCS.INI"), "[accs]\r\n/cfg GONE.BIN\r\n");
}

TEST_F(AccsPanelTest, UndefinedAccsPath) {
    // Cleared before open() makes the panel, so the panel never sees the path set by the fixture.
    control.accsPath.clear();
    auto r = open(
        "expect msgbox \"The folder of the ACCS package is not yet known to KIV.\"\n"
        "answer OK\n"
        "expect txtAccsPath text <undefined>\n"
        "expect cmdAccsRun disabled\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The script above gives just the start of the message; the transcript also shows its icon,
    // button, title and line break.
    EXPECT_NE(
        r.transcript.find("msgbox Information OK title \"KIV\" \"The folder of the ACCS package is not yet known to "
                          "KIV.<CR><LF>This package should be loaded"),
        std::string::npos)
        << r.transcript;
}

TEST_F(AccsPanelTest, ARunFindsTheFilesAccsChangedAndOpensTheFirst) {
    installAccs();
    oldFile("MUS/A.MUS");
    oldFile("MUS/B.MUS");
    oldFile("MUS/C.MUS");
    oldFile("MUS/B.ACC", "old backup");
    // B.MUS stands first, so its folder C:\MUS is the one scanned, and it is the name the panel
    // shows. A.MUS changes too and sorts before it, so A.MUS must be the file opened: the order of
    // paths decides, not the order of names.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\B.MUS 1\r\nC:\\MUS\\A.MUS 1\r\nC:\\MUS\\C.MUS 1\r\n");
    recorder.effect("ACCS.EXE", "print|ACCS listing of %FOLDER%");
    recorder.effect("ACCS.EXE", "append|C:\\MUS\\B.MUS|aligned");
    recorder.effect("ACCS.EXE", "write|C:\\MUS\\B.ACC|backup");
    recorder.effect("ACCS.EXE", "append|C:\\MUS\\A.MUS|aligned");
    // A file that ACCS creates has no entry in the table taken before the run, so it is never
    // marked as changed.
    recorder.effect("ACCS.EXE", "write|C:\\MUS\\NEW.MUS|new");
    // run() removes the listing once it has been viewed, so its text can be read only while the
    // viewer has it; this copy keeps it for the check below.
    recorder.effect("NOTEPAD.EXE", "copy|C:\\ACCS\\KIVACCS.PRN|C:\\KIV\\SEEN.PRN");
    auto r = open(
        "expect txtAccsFileName text C:\\MUS\\B.MUS\n"
        "expect cmdAccsView tooltip \"Names file NAMES.KIV has 3 filenames, the first: C:\\MUS\\B.MUS\"\n"
        "click cmdAccsRun\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(r.transcript.find("msgbox"), std::string::npos) << r.transcript;
    auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 3u);
    // The command text is empty because ACCS reads its switches from ACCS.INI; the second field is
    // the folder it was started in.
    EXPECT_EQ(runs[0], (testkit::RecordedRun{"ACCS.EXE", "C:\\ACCS", ""}));
    EXPECT_EQ(runs[1].program + runs[1].commandText, "NOTEPAD.EXE C:\\ACCS\\KIVACCS.PRN");
    EXPECT_EQ(runs[2].program + runs[2].commandText, "KIVSCORE.EXE C:\\MUS\\A.MUS,,");
    EXPECT_EQ(folder.read("KIV/SEEN.PRN"), "ACCS listing of C:\\ACCS\r\n");
    EXPECT_FALSE(folder.exists("ACCS/KIVACCS.PRN"));
    EXPECT_FALSE(folder.exists("ACCS/ACCS.BAT"));
}

// A file stamped in the present second holds the snapshot until the clock has passed it.
TEST_F(AccsPanelTest, TheSnapshotWaitsForTheClockToPassAStamp) {
    // A.MUS is written directly and not through oldFile(), so it keeps its present stamp.
    installAccs();
    folder.write("MUS/A.MUS", "music");
    std::int64_t stamp = *platform::modifiedTime("C:\\MUS\\A.MUS");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    int readings = 0;
    // Readings one to three give the file's own second and the fourth the next one, so
    // waitPastStamp() goes round its loop until the clock moves on.
    platform::setClock([&] { return platform::localDateTime(++readings < 4 ? stamp : stamp + 1); });
    // The "during" lines are checked while the wait handles events, when run() holds these
    // controls locked; afterwards Return must be enabled again.
    auto r = open(
        "click cmdAccsRun\n"
        "during expect cmdAccsRun disabled\n"
        "during expect cmdAccsPrepare disabled\n"
        "during expect cmdAccsReturn disabled\n"
        "expect msgbox \"ACCS did not modify any files...\"\n"
        "answer OK\n"
        "expect cmdAccsReturn enabled\n"
        "click cmdAccsReturn\n");
    // The clock function refers to local variables, so it is taken away before they go out of
    // scope.
    platform::setClock({});
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_GE(readings, 4);
}

// Both halves must end without KIVSCORE.EXE: the first because nothing in the table changed, the
// second because the box is unchecked although A.MUS did change. The listing is shown in either
// case.
TEST_F(AccsPanelTest, NoChangeOrNoShowLeavesScoreAlone) {
    installAccs();
    oldFile("MUS/A.MUS");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    recorder.effect("ACCS.EXE", "write|C:\\MUS\\NEW.MUS|new");
    auto r = open(
        "click cmdAccsRun\n"
        "expect msgbox \"ACCS did not modify any files...\"\n"
        "answer OK\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(programsRun(), (std::vector<std::string>{"ACCS.EXE", "NOTEPAD.EXE C:\\ACCS\\KIVACCS.PRN"}));

    recorder.effect("ACCS.EXE", "append|C:\\MUS\\A.MUS|aligned");
    r = open(
        "uncheck chkAccsShowFirst\n"
        "click cmdAccsRun\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // Two runs from each session, ACCS and the viewer; a fifth would be SCORE.
    EXPECT_EQ(recorder.runs().size(), 4u);
    EXPECT_EQ(recorder.runs().back().program, "NOTEPAD.EXE");
}

TEST_F(AccsPanelTest, ThePreparationMakesAccsBin) {
    installAccs();
    platform::removeFile("C:\\ACCS\\ACCS.BIN");
    recorder.install("C:\\ACCS\\ACCSKERN.EXE");
    recorder.install("C:\\ACCS\\KRN-BIN.EXE");
    recorder.effect("KRN-BIN.EXE", "write|C:\\ACCS\\ACCS.BIN|bin");
    // The DRW libraries are still missing from the libPath= folder, so the preparation stops at
    // the first of them and starts no program.
    auto r = open(
        "answer OK\n"  // ACCS.BIN does not yet exist
        "click cmdAccsPrepare\n"
        "expect msgbox \"ACCS preparation requires that the file LIBRO.DRW is loaded in directory: C:\\SCORE\\LIB\"\n"
        "answer OK\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    for (const char* drw : {"LIBRO.DRW", "LIBRA.DRW", "LIBRB.DRW"}) folder.write(std::string("SCORE/LIB/") + drw, "d");
    // The first click makes ACCS.BIN, which enables Run without reopening the panel. The second
    // finds it there and asks before making it again.
    r = open(
        "answer OK\n"
        "expect cmdAccsRun disabled\n"
        "click cmdAccsPrepare\n"
        "expect msgbox \"File ACCS.BIN with following date/time stamp is current:\"\n"
        "answer OK\n"
        "expect cmdAccsRun enabled\n"
        "click cmdAccsPrepare\n"
        "expect msgbox \"Do you still want to create it?\"\n"
        "answer No\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    auto runs = recorder.runs();
    // Just the accepted preparation ran its two programs, ACCSKERN.EXE before KRN-BIN.EXE; the
    // refused and the declined one add nothing.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (testkit::RecordedRun{"ACCSKERN.EXE", "C:\\ACCS", ""}));
    EXPECT_EQ(runs[1], (testkit::RecordedRun{"KRN-BIN.EXE", "C:\\ACCS", ""}));
}

TEST_F(AccsPanelTest, AnEditedAccsIniClosesThePanel) {
    installAccs();
    auto r = open(
        "click cmdViewAccsINI\n"
        "expect frmAccs shown\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The first session left the file as it was and the panel stayed open. Now the editor changes
    // it, and the next script has no click on Return: the panel has to close by itself for the
    // loop to end.
    recorder.effect("NOTEPAD.EXE", "append|C:\\ACCS\\ACCS.INI|/z");
    r = open("click cmdViewAccsINI\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // One showing of the launcher by Return, one by the panel closing itself.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(recorder.runs().back().commandText, " C:\\ACCS\\ACCS.INI");
}

TEST_F(AccsPanelTest, TheSelectorTakesTheMusicFilesPrompt) {
    installAccs();
    folder.write("MUS/A.MUS", "a");
    options.preferredSuffix = "MUS";
    options.musicFolder = "C:\\MUS";
    recorder.install("KIVNAMES.EXE");
    // Stands for the user's choice in the selector: the names file appears while it runs, and the
    // panel must read it again afterwards to fill the text and enable View.
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\MUS\\A.MUS 1");
    auto r = open(
        "click cmdAccsSelectFiles\n"
        "expect txtAccsFileName text C:\\MUS\\A.MUS\n"
        "expect cmdAccsView enabled\n"
        "expect cmdAccsView tooltip \"Names file NAMES.KIV has one filename: C:\\MUS\\A.MUS\"\n"
        "click cmdAccsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(recorder.runs().at(0).commandText,
              " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\MUS,NAMESFILE=NAMES.KIV,DEBUG=NO,MSG=Select Score music "
              "file(s)");
}

// View names on a names file that has gone since it was loaded: a critical box, and the program ends.
TEST_F(AccsPanelTest, ViewingAVanishedNamesFileEndsTheProgram) {
    installAccs();
    oldFile("MUS/A.MUS");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    // The file goes during the run, after the panel has loaded it, so View is still enabled when
    // it is clicked.
    recorder.effect("ACCS.EXE", "delete|C:\\KIV\\NAMES.KIV");
    auto r = open(
        "click cmdAccsRun\n"
        "expect msgbox \"ACCS did not modify any files...\"\n"
        "answer OK\n"
        "click cmdAccsView\n"
        "expect msgbox \"C:\\KIV\\NAMES.KIV creation failed. Programming error. Hit OK to abort\"\n"
        "answer OK\n");
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Critical OK title \"KIV\" \"C:\\KIV\\NAMES.KIV creation failed."),
              std::string::npos)
        << r.transcript;
    EXPECT_NE(r.transcript.find("end KIV.EXE status 1"), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kiv::shell
