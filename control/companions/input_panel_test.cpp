// The note-input panel with its object-staves dialog and the theme, clef and
// duration panels it opens, the recorder standing in for the companions, SCORE's
// starter, the tablature-lines tool and the viewer.
#include "control/companions/input_panel.h"

#include "tests/testkit/switchboard_panel.h"

#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiv::companions {
namespace {

using testkit::crlf;

class InputPanelTest : public ::testing::Test {
protected:
    // The clock is fixed because its value ends up in files compared line by line: the batch
    // header shows 12-21-2026 - 10:00:00 and KIVDUR.PRO shows 12-21-2026,10:00:00.
    InputPanelTest() : recorder(folder) {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        testkit::startAs("KIV.EXE");
        for (const char* p : {"NOTEPAD.EXE", "KIVSCORE.EXE", "KIVINPUT.EXE", "KIVC.EXE", "KIVINTAB.EXE", "KIVCVTAB.EXE",
                              "KIVINPUTW.EXE", "KIVLITAB.EXE", "KIVTHEMA.EXE", "KIVNAMES.EXE", "KIVOLE.EXE",
                              "KIVDUR1.EXE", "KIVDUR2.EXE", "KIVDUR3.EXE", "KIVDUR4.EXE"})
            recorder.install(p);
        // Copies whatever file Notepad is told to open to SEEN.TXT. The theme and duration tests
        // expect their .PRN report to be gone afterwards, so this copy is the one place its text
        // can still be read.
        recorder.effect("NOTEPAD.EXE", "copy|%COMMAND%|C:\\KIV\\SEEN.TXT");
        // The DOS run has to carry the companion text from KIV to the SCORE folder; giving it
        // known content lets a test recognise the copy.
        for (const char* f : {"KIVINPUT.TXT", "KIVINTAB.TXT"}) folder.write(std::string("KIV/") + f, "companion text");
        folder.write("SCORE/SCORE.EXE", "");
        control.scorePath = "C:\\SCORE\\SCORE.EXE";
        control.scoreFolder = "C:\\SCORE\\";
        // Folder and suffix of the selection the check panels work on; the duration test puts
        // A.MUS here and lists it in NAMES.KIV.
        options.musicFolder = "C:\\MUS";
        options.preferredSuffix = "MUS";
    }
    // The environment belongs to the whole process, so the fixed clock must be removed or later
    // tests would run with it too.
    ~InputPanelTest() override { ::unsetenv("KIV_CLOCK"); }

    // Mode and profile path are set together and before the panel is built, as the launcher would
    // do, because the panel reads both through references. Calling it again replaces the panel, so
    // the new session has nothing but the files on disk to start from.
    forms::InProcessSession open(std::int16_t m, const std::string& script) {
        mode = m;
        profilePath = m == kTablature ? "C:\\SCORE\\KIVINTAB.INI" : "C:\\SCORE\\KIVINPUT.INI";
        // The designated initialisers must keep the declaration order of InputLinks. Most links
        // are references to fixture members, hence the panel may not outlive the fixture.
        panel = std::make_unique<InputPanel>(InputLinks{
            .shell = shell,
            .control = control,
            .projectOptionsPath = projectOptionsPath,
            .inputPlatform = platformLetter,
            .inputMode = mode,
            .profilePath = profilePath,
            .options = options,
            .helpPath = helpPath,
            .names = names,
            .launcher = {[this] { ++hidden; }, [this] { ++shown; }},
            .viewInViewer = [this](const std::string& path) { viewed.push_back(path); },
        });
        return forms::runInProcess(script, [this] {
            panel->form().show();
            forms::run();
        });
    }
    // Reads the saved profile as lines, so tests address a setting by its position. Adding or
    // moving a line in the written profile shifts the indexes used below.
    std::vector<std::string> profile(const char* name = "SCORE/KIVINPUT.INI") const {
        return platform::splitLines(folder.read(name));
    }

    // Declared before the recorder, which is constructed from it; members are initialised in
    // declaration order, whatever the initialiser list says.
    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
    testkit::ShellStore shellStore;
    const services::ShellValues& shell = shellStore.values;
    settings::ControlSettings control;
    settings::ProjectOptionValues options;
    std::string projectOptionsPath = "C:\\KIV\\KIVPROJ.PRO";
    // The panel holds a reference to this letter. "D" selects the DOS route; a test wanting the
    // Windows processor clears it before open().
    std::string platformLetter = "D";
    std::int16_t mode = kStaffNotation;
    std::string profilePath;
    std::string helpPath = "C:\\KIV\\KIVCNTRL.HLP";
    names::NamesTable names;
    // Declared after the settings and strings it refers to, so it is destroyed before them.
    std::unique_ptr<InputPanel> panel;
    std::vector<std::string> viewed;
    // Count the launcher callbacks: hidden goes up when the panel hides the launcher, shown when
    // it brings it back.
    int hidden = 0, shown = 0;
};

// Starts from a partial profile: settings it lacks take defaults, such as the ticked signatures
// box. Bad answers are replaced, not refused: "COM" has no slash and gives 2/2, and cancelling the
// delay counts as non-numeric, so 7000 becomes 20000. Stepping from SONG09 to SONG10 disables
// erasing because no such file exists; stepping down returns to the file that is then erased.
TEST_F(InputPanelTest, TheProfileSetsTheOptionsAndEveryChangeRewritesIt) {
    folder.write("SCORE/KIVINPUT.INI", crlf({"* Profile", "Keysign=6F", "Timesign=5/4", "LeftBarType=BRACE",
                                             "BarLineStack=21", "STM=NO", "ClickDelay=7000"}));
    folder.write("SCORE/KIVINPUT.PAR", crlf({"song09", "second line"}));
    folder.write("SCORE/SONG09.KIV", "keys");
    auto r = open(kStaffNotation,
                  "expect frmInput caption \"KivInput - Input processor [Staff notation]\"\n"
                  "expect optInput6f value 1\n"
                  "expect panInputTime text 5/4\n"
                  "expect optInputLeftBarBracket value 1\n"
                  "expect optInputStack21 value 1\n"
                  "expect chkInputSTM value 0\n"
                  "expect chkInputSignatures value 1\n"
                  "expect panInputClick text 7000\n"
                  "expect frmStrings hidden\n"
                  "expect cmdInputScore enabled\n"
                  "expect cmdInputPage disabled\n"
                  "expect chkScoreEngine disabled\n"
                  "expect panInputCurrent text SONG09\n"
                  "expect cmdInputErase enabled\n"
                  "click optInput3s\n"
                  "click panInputTime\n"
                  "expect inputbox \"Time signature\"\nanswer \"COM\"\n"
                  "expect msgbox \"Invalid input (missing slash). Assumed 2/2.\"\nanswer OK\n"
                  "click panInputTime\n"
                  "expect inputbox \"Time signature\"\nanswer \"3/4\"\n"
                  "expect optInput3t4 value 1\n"
                  "click panInputClick\n"
                  "expect inputbox \"Click delay\"\nanswer Cancel\n"
                  "expect msgbox \"Invalid input (Non-numeric). Assumed 20000.\"\nanswer OK\n"
                  "click cmdInputUp\n"
                  "expect panInputCurrent text SONG10\n"
                  "expect cmdInputErase disabled\n"
                  "click cmdInputDown\n"
                  "click cmdInputErase\n"
                  "expect msgbox \"Erase file C:\\SCORE\\SONG09.KIV ?\"\nanswer OK\n"
                  "expect cmdInputErase disabled\n"
                  "click cmdInputEnd\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    auto p = profile();
    // Seven lines went in and 41 come out, as a rewrite puts out the complete profile and not just
    // the changed settings.
    ASSERT_EQ(p.size(), 41u);
    EXPECT_EQ(p[2], "ClickDelay=20000");
    EXPECT_EQ(p[3], "Keysign=3s");
    EXPECT_EQ(p[4], "Timesign=3/4");
    EXPECT_EQ(p[6], "STM=No");
    // BRACE in the old file selects the bracket option, so the rewrite stores it as BRACKET;
    // likewise NO comes back as No.
    EXPECT_EQ(p[7], "LeftBarType=BRACKET");
    EXPECT_EQ(p[8], "BarLineStack=21");
    EXPECT_FALSE(folder.exists("SCORE/SONG09.KIV"));
    // One step up and one down cancel out, which brings the first line back to song09.
    EXPECT_EQ(platform::splitLines(folder.read("SCORE/KIVINPUT.PAR")),
              (std::vector<std::string>{"song09", "second line"}))
        << "a step keeps the companions' further lines";
}

TEST_F(InputPanelTest, ADosRunCopiesTheCompanionsWritesTheBatchAndShowsTheReport) {
    recorder.effect("KIVC.EXE", "write|C:\\SCORE\\KIVC.PRN|converted");
    recorder.effect("KIVC.EXE", "write|C:\\SCORE\\Z|score input");
    auto r = open(kStaffNotation,
                  "expect cmdInputViewZ disabled\n"
                  "click cmdInputRun\n"
                  "expect cmdInputViewZ enabled\n"
                  "click cmdInputEnd\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    // The second remark names C:\KIV as current folder although the program itself is run in
    // C:\SCORE, which is checked separately below.
    EXPECT_EQ(platform::splitLines(folder.read("SCORE/KIVINPUT.BAT")),
              (std::vector<std::string>{"rem --- dynamically created batch for KivInput on 12-21-2026 - 10:00:00",
                                        "rem --- 12-21-2026 10:00:00 Current dir=C:\\KIV", "KIVINPUT", "KIVC"}));
    EXPECT_EQ(folder.read("SCORE/KIVINPUT.TXT"), "companion text");
    ASSERT_EQ(recorder.runsOf("KIVINPUT").size(), 1u);
    EXPECT_EQ(recorder.runsOf("KIVINPUT")[0].folder, "C:\\SCORE");
    ASSERT_EQ(recorder.runsOf("KIVSCORE").size(), 1u);
    // In staff mode on the DOS route the SCORE starter gets the extra FORCEDOSVERSION token; the
    // tablature run further down passes " .,," without it.
    EXPECT_EQ(recorder.runsOf("KIVSCORE")[0].commandText, " .,,FORCEDOSVERSION=YES");
    EXPECT_EQ(folder.read("KIV/SEEN.TXT"), "converted\r\n");
    EXPECT_EQ(profile().size(), 41u) << "the default profile, written at the opening";
}

// Covers the route without a batch, and also that opening, running and closing leave an existing
// profile alone. Applying the loaded settings to the controls must not count as a change, or the
// single line "* mine" would be replaced by a full profile.
TEST_F(InputPanelTest, AWindowsRunStartsOnlyTheWindowsProcessor) {
    platformLetter = "";
    folder.write("SCORE/KIVINPUT.INI", crlf({"* mine"}));
    auto r = open(kStaffNotation, "click cmdInputRun\nclose frmInput\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(recorder.runsOf("KIVINPUTW").size(), 1u);
    EXPECT_TRUE(recorder.runsOf("KIVINPUT.EXE").empty());
    EXPECT_EQ(profile(), std::vector<std::string>{"* mine"});
    EXPECT_FALSE(folder.exists("SCORE/KIVINPUT.BAT"));
}

TEST_F(InputPanelTest, TablatureModeKeepsThePartsStringsAndSize) {
    folder.write("SCORE/KIVINTAB.PAR", crlf({"TAB01"}));
    InputProfile three;
    // Built with the program's own profile writer, so the input has the layout the panel itself
    // would save: three parts, four strings, size 0.8.
    folder.write("SCORE/KIVINTAB.INI", crlf(inputProfileLines(three, kTablature, {true, true, 3, 4, "0.8"}, "s")));
    auto r = open(kTablature,
                  "expect frmInput caption \"KivInTab - Input processor [Tablature]\"\n"
                  "expect optParts3 value 1\n"
                  "expect optStrings4 value 1\n"
                  "expect txtStaffSize text 0.8\n"
                  "expect fraInputKey hidden\n"
                  "expect cmdInputObject hidden\n"
                  "expect frmParts visible\n"
                  "expect cmdTabLines enabled\n"
                  "click txtStaffSize\n"
                  "expect inputbox \"Tablature staff size\"\nanswer \"0.05\"\n"
                  "expect msgbox \"Size less than 0.1 not allowed. Assumed 1.0\"\nanswer OK\n"
                  "click optParts2\n"
                  "click cmdTabLines\n"
                  "click cmdInputRun\n"
                  "click cmdInputEnd\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    auto p = profile("SCORE/KIVINTAB.INI");
    // Two lines more than in staff mode: Strings and TablatureSize follow at positions 41 and 42.
    ASSERT_EQ(p.size(), 43u);
    EXPECT_EQ(p[16], "Voice4=ORDINARY");
    EXPECT_EQ(p[23], "Voice3=ORDINARY");
    // Position 30 is the third staff's Voice2, eight lines after the second staff's at 22. It must
    // be empty after the change from three parts to two.
    EXPECT_EQ(p[30], "Voice2=");
    EXPECT_EQ(p[41], "Strings=4");
    // The answer 0.05 is below the lower limit of 0.1, so 1.0 is stored and the earlier 0.8 is
    // lost.
    EXPECT_EQ(p[42], "TablatureSize=1.0");
    auto tab = recorder.runsOf("KIVLITAB");
    ASSERT_EQ(tab.size(), 1u);
    // The file name comes from the first line of KIVINTAB.PAR and the string count from the
    // selected option.
    EXPECT_EQ(tab[0].commandText, " STRINGS=4,FILE=C:\\SCORE\\TAB01.mus");
    EXPECT_EQ(platform::splitLines(folder.read("SCORE/KIVINTAB.BAT"))[0],
              "rem --- dynamically created batch for KivInTab");
    auto score = recorder.runsOf("KIVSCORE");
    // Two starts in click order: the tablature-lines tool hands over its file by path, the input
    // run passes a dot.
    ASSERT_EQ(score.size(), 2u);
    EXPECT_EQ(score[0].commandText, " C:\\SCORE\\TAB01.mus,,");
    EXPECT_EQ(score[1].commandText, " .,,");
}

// ALL is accepted at the opening even with one object staff; the stacking is settled on return
// from the dialog. Here a second staff has been added by then, so ALL stays. Size 2.01 lies just
// above the limit of 2.0 and becomes 0.7, while 1.25 is taken as typed.
TEST_F(InputPanelTest, TheObjectStavesDialogEditsTheStavesAndSettlesTheStacking) {
    folder.write("SCORE/KIVINPUT.INI", crlf({"* Profile", "BarLineStack=ALL", "GenerateSignatures=NO"}));
    auto r = open(kStaffNotation,
                  "expect optInputStackAll value 1\n"
                  "click cmdInputObject\n"
                  "expect frmInput hidden\n"
                  "expect panObjectNumber text 1\n"
                  "expect panObjectMaps1_4 text 4\n"
                  "expect cmdObject1_4 caption ORDINARY\n"
                  "expect panObjectSize2 hidden\n"
                  "click cmdObjectPlus\n"
                  "expect panObjectNumber text 2\n"
                  "expect cmdObject2_3 visible\n"
                  "click cmdObject2_3\n"
                  "expect cmdObject2_3 caption UP\n"
                  "click cmdObjectClef2\n"
                  "click panObjectSize2\n"
                  "expect inputbox \"Staff size\"\nanswer \"2.01\"\n"
                  "expect msgbox \"Size outside limits 0.2-2.0, assumed 0.7\"\nanswer OK\n"
                  "click panObjectSize1\n"
                  "expect inputbox \"Staff size\"\nanswer \"1.25\"\n"
                  "click cmdVoicePlus\n"
                  "expect panObjectNumberVoices text 3\n"
                  "click cmdObjectReturn\n"
                  "expect frmInput visible\n"
                  "expect optInputStackAll value 1\n"
                  "click cmdInputEnd\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    auto p = profile();
    EXPECT_EQ(p[5], "GenerateSignatures=No");
    EXPECT_EQ(p[8], "BarLineStack=ALL");
    EXPECT_EQ(p[11], "Size=1.25");
    // Second staff: its lines sit eight positions after those of the first, so with the first Size
    // at 11 the second is at 19 and the clef follows at 20.
    EXPECT_EQ(p[20], "Clef=BA");
    EXPECT_EQ(p[22], "Voice2=ORDINARY");
    EXPECT_EQ(p[23], "Voice3=UP");

    // One object staff left: "ALL" becomes "1".
    auto again = open(kStaffNotation,
                      "click cmdInputObject\n"
                      "click cmdObjectMinus\n"
                      "expect panObjectNumber text 1\n"
                      "click cmdObjectReturn\n"
                      "expect optInputStack1 value 1\n"
                      "click cmdInputEnd\n");
    ASSERT_TRUE(again.status == 0) << again.transcript;
    // The second session loads the two staves saved by the first and removes one, which leaves
    // nothing for ALL to span.
    EXPECT_EQ(profile()[8], "BarLineStack=1");
}

// L2 typed as 95 equals R1 of 95.00, and touching columns already count as overlapping. The
// message is only a warning: Run is clicked once and one run is recorded. Defaults are restored
// after it, so the saved columns are 110.00 and 200.00 again.
TEST_F(InputPanelTest, TheThemePanelKeepsItsFilesAndRunsTheCompanionWithTheToken) {
    recorder.effect("KIVTHEMA.EXE", "write|C:\\KIV\\KIVTHEMA.PRN|themes");
    folder.write("KIV/KIVTHEMA.PAR", "* mine\r\n");
    auto r = open(kStaffNotation,
                  "click cmdInputThema\n"
                  "expect frmInput hidden\n"
                  "expect txtR1 text 95.00\n"
                  "expect cmdThemaEdit enabled\n"
                  "expect cmdThemaRun enabled\n"
                  "expect cmdThemaScore disabled\n"
                  "click cmdThemaCreate\n"
                  "expect msgbox \"Overwrite with a dummy file (with explanation) ?\"\nanswer Yes\n"
                  "type txtL2 \"95\"\n"
                  "click cmdThemaRun\n"
                  "expect msgbox \"Columns overlap\"\nanswer OK\n"
                  "click cndDefaults\n"
                  "click cmdThemaReturn\n"
                  "expect frmInput visible\n"
                  "click cmdInputEnd\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(platform::splitLines(folder.read("KIV/KIVTHEMA.PRO")),
              (std::vector<std::string>{"L1=0.00", "R1=95.00", "L2=110.00", "R2=200.00"}));
    // The single line "* mine" has given way to the ten-line dummy, after the overwrite question
    // was answered with Yes.
    EXPECT_EQ(platform::splitLines(folder.read("KIV/KIVTHEMA.PAR")).size(), 10u);
    auto runs = recorder.runsOf("KIVTHEMA");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandText, " CALLER=KIVTOOLS");
    EXPECT_EQ(folder.read("KIV/SEEN.TXT"), "themes\r\n");
    EXPECT_FALSE(folder.exists("KIV/KIVTHEMA.PRN"));
}

// NAMES.KIV supplies the selection and KIVDUR.BAT the program to run. The "during" steps check
// that Run and Return are locked while the batch is busy, so neither a second run nor leaving can
// interrupt it. The profile's view button is enabled only once the run has written KIVDUR.PRO.
TEST_F(InputPanelTest, TheDurationCheckWritesItsProfileAndRunsItsBatchOverTheSelection) {
    folder.write("MUS/A.MUS", "x");
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    folder.write("KIV/KIVDUR.BAT", crlf({"KIVDUR1.EXE"}));
    recorder.effect("KIVDUR1.EXE", "write|C:\\KIV\\KIVDUR.PRN|durations");
    auto r = open(kStaffNotation,
                  "click cmdInputDur\n"
                  "expect frmDur caption \"KIV Duration verification\"\n"
                  "expect cmdDurRun enabled\n"
                  "expect cmdDurViewProfile disabled\n"
                  "click optDurVoice2\n"
                  "check chkDurSuppressErr\n"
                  "click cmdDurRun\n"
                  "during expect cmdDurRun disabled\n"
                  "during expect cmdDurReturn disabled\n"
                  "expect cmdDurRun enabled\n"
                  "expect cmdDurViewProfile enabled\n"
                  "click cmdDurViewProfile\n"
                  "click cmdDurReturn\n"
                  "click cmdInputClef\n"
                  "expect cmdClefRun disabled\n"
                  "click cmdClefReturn\n"
                  "click cmdInputEnd\n");
    ASSERT_TRUE(r.status == 0) << r.transcript;
    EXPECT_EQ(platform::splitLines(folder.read("KIV/KIVDUR.PRO")),
              (std::vector<std::string>{"* KIVDUR.PRO created 12-21-2026,10:00:00", "Voices=2",
                                        "SuppressVerticalError=YES"}));
    EXPECT_EQ(folder.read("KIV/SEEN.TXT"), "durations\r\n");
    EXPECT_FALSE(folder.exists("KIV/KIVDUR.PRN"));
    // The profile goes to the viewer callback, whereas the report was opened in Notepad; the list
    // therefore holds the profile alone.
    EXPECT_EQ(viewed, std::vector<std::string>{"C:\\KIV\\KIVDUR.PRO"});
}

}  // namespace
}  // namespace kiv::companions
