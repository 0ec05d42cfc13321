// The panel's load sequence over the files present and absent, its implicit
// load by a read of one of its controls, the selection and folder settings,
// the pop-up lists, the lyrics-font list and Defaults.
#include "options_test_support.h"

#include "control/shell/buttons/button_table.h"

#include "common/placement/win_ini_keys.h"
#include "platform/files.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

namespace kiv::services {
namespace {

using testkit::kDefaultProjectFile;

// Joins the gtest fixture to the panel fixture shared with other code. Paths given to folder are
// relative to the root of C:, so KIV/KIVPROJ.PRO is the C:\KIV\KIVPROJ.PRO of the messages. The
// panel reads its files and shared values while loading, so a test prepares them before it calls
// openOptions.
class OptionsPanel : public ::testing::Test, public testkit::OptionsPanelFixture {
protected:
    // Puts the extra lines after the default text, where a repeated key wins: with Project=a=b
    // added, the project name shows as a=b and no longer as the default one. Each extra line must
    // bring its own CR LF.
    void withProjectLines(const std::string& extra) { folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile + extra); }
};

TEST_F(OptionsPanel, TheDefaultFileLoadsWithoutMessages) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    // The expects run in order on the loaded panel. The closing click on Return is needed, because
    // showAndWait goes on processing events until Return clears the open flag.
    auto r = openOptions(
        "expect frmGlobalOptions shown\n"
        "expect SSTab1 tab 7\n"
        "expect txtProjectName text \"Installation verification\"\n"
        "expect txtInitialMusFolder text C:\\KIV\n"
        "expect txtPreferredSuffix text MUS\n"
        "expect optPageNumberSide value 1\n"
        "expect optPageNumberTop value 1\n"
        "expect optBarNumberFirst value 1\n"
        "expect opt32 value 1\n"
        "expect optFontPreferencePSC value 1\n"
        "expect optKivInputDOS value 0\n"
        "expect optKivInputWindows value 0\n"
        "expect fraKivInput hidden\n"
        "expect fraKivSplit caption \"KivSplit - neither version is present\"\n"
        "expect fraKivSplit disabled\n"
        "expect txtLibFolder text C:\\SCORE\\LIB\n"
        "expect txtCode9TextPath text C:\\SCORE\\LIB\\CODE9.DAT\n"
        "expect cmdViewPref caption PREF.SCR\n"
        "expect cmdViewPref disabled\n"
        "expect cmdViewCode9 disabled\n"
        "expect cmdGlobalSetFolder disabled\n"
        "expect cmdPrintScr disabled\n"
        "expect txtFingerFontRH text _26\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // Looks through the whole run, so a message box at load, while the panel is open or at Return
    // would fail the test.
    EXPECT_EQ(r.transcript.find("msgbox"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("show frmGlobalOptions \"KIV - Global Options\" at 10365,4770 size 8070x6660"),
              std::string::npos)
        << r.transcript;
    // Same number as the second coordinate of the position 10365,4770 in the show line above.
    EXPECT_EQ(placement::getRegistry("TOP"), "4770");
    // The load hands the CODE9.DAT path to the shared options even though the file is absent; its
    // absence shows in the disabled view button.
    EXPECT_EQ(options.code9Path, "C:\\SCORE\\LIB\\CODE9.DAT");
}

// Needs no loaded panel: it reads the form's definition and compares the three preference buttons,
// by index, with the captions of the launcher's tabs.
TEST(OptionsPanelLayout, ThePanelPreferencesAreCaptionedLikeTheLaunchersTabs) {
    forms::FormDef def = globalOptionsForm();
    int found = 0;
    for (const forms::ControlDef& c : def.controls) {
        if (c.name != "optPanelPreference") continue;
        // Must come before the caption lookup: a failed ASSERT leaves the test, so kTabCaptions is
        // not read with an index outside 0 to 2.
        ASSERT_TRUE(c.index >= 0 && c.index <= 2);
        EXPECT_EQ(c.caption, shell::kTabCaptions[c.index]) << c.index;
        ++found;
    }
    // Without this count the test would pass even if no control bore the name, as the loop would
    // then compare nothing.
    EXPECT_EQ(found, 3);
}

TEST_F(OptionsPanel, AMissingFileEndsTheProgramAtLoad) {
    // The script has no click on Return, since the program ends as soon as the box is answered.
    auto r = openOptions(
        "expect msgbox \"C:\\KIV\\KIVPROJ.PRO could not be opened for input. Hit Enter to abort\"\n"
        "answer OK\n");
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox NoIcon OK "), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find("end KIV.EXE status 1"), std::string::npos) << r.transcript;
    // The program ends inside the load, so the panel never hands back to the launcher.
    EXPECT_EQ(launcherShown, 0);
}

TEST_F(OptionsPanel, HandMadeLinesAndTheirOptions) {
    // One odd line for each rule of the reader. A line without an equals sign is reported and
    // skipped, and reading goes on. A value starts after the first equals sign, so Project=a=b
    // gives a=b. FingerSizeRH takes the leading number, .75, and drops the rest. KivSplitDOS=maybe
    // is not True, so the Windows button is on. The blank before BarNumberPlace keeps that line
    // from changing the bar-number choice.
    withProjectLines(
        "PageNumberPlace\r\n"
        "Project=a=b\r\n"
        "PageNumberPlace=centerBottom\r\n"
        "FingerSizeRH=.75   x\r\n"
        "StaffRange=200\r\n"
        "KivInputDOS=True\r\n"
        "KivInputWindows=False\r\n"
        "KivSplitDOS=maybe\r\n"
        "WarnOnPathLength=1\r\n"
        " BarNumberPlace=None\r\n"
        "ScoreEnginePreference=4\r\n"
        "PanelPreference=1.5\r\n");
    auto r = openOptions(
        "expect msgbox \"ignored invalid command in KIVPROJ.PRO: PageNumberPlace\"\n"
        "answer OK\n"
        "expect txtProjectName text a=b\n"
        "expect optPageNumberCenter value 1\n"
        "expect optPageNumberBottom value 1\n"
        "expect txtFingerSizeRH text .75\n"
        "expect opt99 value 1\n"
        "expect optKivInputDOS value 1\n"
        "expect optKivSplitWindows value 1\n"
        "expect chkWarnOnPathLength value 1\n"
        "expect optBarNumberFirst value 1\n"
        "expect optScoreEngine4 value 1\n"
        "expect optPanelPreference(2) value 1\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(values.inputProcessorLetter, "D");
    EXPECT_TRUE(values.warnOnPathLength);
    // The panel shows 200 as its opt99 button, but the number itself must survive: the shared
    // options keep 200 and Return writes 200, not 99.
    EXPECT_EQ(options.staffRange, 200);
    // 1.5 is rounded to 2, which selects optPanelPreference(2) and is written back as 2.
    EXPECT_EQ(options.panelPreference, 2);
    std::string written = projectFile();
    // The line breaks at both ends make each search match a whole line, so StaffRange=2000 would
    // not pass for StaffRange=200. The first entry also shows that centerBottom is read without
    // regard to its small c and is written back as CenterBottom.
    for (const char* line : {"\r\nPageNumberPlace=CenterBottom\r\n", "\r\nStaffRange=200\r\n",
                             "\r\nKivInputDOS=True\r\n", "\r\nKivInputWindows=False\r\n", "\r\nWarnOnPathLength=1\r\n",
                             "\r\nScoreEnginePreference=4\r\n", "\r\nPanelPreference=2\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line << written;
}

TEST_F(OptionsPanel, ThePartExtractionVersionsPresentDecideTheFrame) {
    // The file asks for DOS, so the first case, with only the Windows programs there, shows that
    // the files present overrule the saved choice. The file is written once, before the loop;
    // Return rewrites it, so the second and third cases load what the case before them saved.
    withProjectLines("KivSplitDOS=True\r\nKivSplitWindows=False\r\n");
    struct Case {
        std::vector<const char*> files;
        const char* caption;
        const char* state;
        const char* on;
    } cases[] = {{.files = {"KIVSPLI5.EXE", "KIVSPLI6.EXE"},
                  .caption = "KivSplit - only the Windows version is present",
                  .state = "disabled",
                  .on = "optKivSplitWindows"},
                 {.files = {"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE"},
                  .caption = "KivSplit - only the DOS version is present",
                  .state = "disabled",
                  .on = "optKivSplitDOS"},
                 {.files = {"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE", "KIVSPLI5.EXE", "KIVSPLI6.EXE"},
                  .caption = "KivSplit - both DOS and Windows version are present",
                  .state = "enabled",
                  .on = "optKivSplitDOS"}};
    for (const Case& c : cases) {
        // Files stay in the folder from one case to the next. Without this removal the second case
        // would still find KIVSPLI5.EXE and KIVSPLI6.EXE from the first and report both versions.
        for (const char* f : {"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE", "KIVSPLI5.EXE", "KIVSPLI6.EXE"})
            platform::removeFile(std::string("C:\\KIV\\") + f);
        for (const char* f : c.files) folder.write(std::string("KIV/") + f, "x");
        auto r = openOptions(std::string("expect fraKivSplit caption \"") + c.caption + "\"\nexpect fraKivSplit " +
                             c.state + "\nexpect " + c.on + " value 1\nclick cmdGlobalOptionsReturn\n");
        EXPECT_EQ(r.status, 0) << c.caption << r.transcript;
    }
}

TEST_F(OptionsPanel, TheKivInputFrameShowsInDeveloperModeOnly) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    // Must be set before the panel opens, because the load decides whether the frame is shown. The
    // form is then 6860 high, 200 more than the 6660 it has in the default test, where the frame
    // is hidden.
    shellStore.developerMode = true;
    shellStore.osCode = "W7 Windows 7";
    auto r = openOptions(
        "expect frmGlobalOptions height 6860\n"
        "expect fraKivInput visible\n"
        "expect fraKivInput caption \"KivInput (Windows) - is NOT present\"\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    folder.write("KIV/KIVINPUTW.EXE", "x");
    folder.write("KIV/KIVCW.EXE", "x");
    // Return has unloaded the panel, so this second opening runs the load again and finds the two
    // programs just written.
    r = openOptions("expect fraKivInput caption \"KivInput (Windows) - is present\"\nclick cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(OptionsPanel, SettingsFilesFoundEnableTheirButtons) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    folder.write("SCORE/LIB/PREF.SCR", "PREF LINE 1\r\nPREF LINE 2\r\n");
    folder.write("SCORE/LIB/CODE9.DAT", "3001 X\r\n");
    folder.write("SCORE/LIB/PRINT.SCR", "P\r\n");
    folder.write("SE/SE.EXE", "x");
    folder.write("SE/ScoreEngineLinkProfile.TXT", "C:\\SCORE\\SCORE.EXE,1000\r\n");
    // These two paths come from the control settings and not from KIVPROJ.PRO. The load copies
    // them into their fields; the ACCS path is shown although this test writes no such program.
    control.scoreEngineProgramPath = "C:\\SE\\SE.EXE";
    control.accsPath = "C:\\ACCS\\ACCS.EXE";
    // Tooltips are compared to the last blank: the one for CODE9.DAT ends in a blank, the one for
    // PREF.SCR does not. Pointing at a view button fills List1 with the lines of its file, and
    // moving on to the surrounding frame hides the list again.
    auto r = openOptions(
        "expect cmdViewPref enabled\n"
        "expect cmdViewPref tooltip \"View/edit this file. Path is C:\\SCORE\\LIB\\PREF.SCR\"\n"
        "expect cmdViewCode9 enabled\n"
        "expect cmdViewCode9 tooltip \"View/edit this file. Path is C:\\SCORE\\LIB\\CODE9.DAT \"\n"
        "expect txtPRINTinLIB enabled\n"
        "expect cmdViewPrefWin disabled\n"
        "expect txtScoreEnginePath text C:\\SE\\SE.EXE\n"
        "expect optScoreEngine3 enabled\n"
        "expect optScoreEngine4 disabled\n"
        "expect txtGlobalAccsPath text C:\\ACCS\\ACCS.EXE\n"
        "tab SSTab1 SCORE\n"
        "mousemove cmdViewPref\n"
        "expect List1 visible\n"
        "expect List1 list \"PREF LINE 1\" \"PREF LINE 2\"\n"
        "mousemove fraUpdateScore\n"
        "expect List1 hidden\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(OptionsPanel, ViewButtonsOpenTheEditorOrTellThatTheFileIsMissing) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    folder.write("SCORE/LIB/CODE9.DAT", "3001 X\r\n");
    folder.write("SCORE/PRINT.SCR", "P\r\n");
    testkit::Recorder recorder(folder);
    recorder.install("NOTEPAD.EXE");
    // The first view removes PRINT.SCR, which the panel found at load.
    recorder.effect("NOTEPAD.EXE", "delete|C:\\SCORE\\PRINT.SCR");
    // The order of the clicks matters. Viewing CODE9.DAT runs the editor, whose recorded effect
    // deletes PRINT.SCR; the second button was enabled at load and finds its file gone only when
    // clicked.
    auto r = openOptions(
        "tab SSTab1 SCORE\n"
        "click cmdViewCode9\n"
        "click cmdPrintScr\n"
        "expect msgbox \"PRINT.SCR does not exist in the\"\n"
        "answer OK\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The path found at load is kept after the file has gone.
    EXPECT_EQ(values.printScrPath, "C:\\SCORE\\PRINT.SCR");
    auto runs = recorder.runs();
    // One run for two clicks: a missing file brings up the box and starts no editor. ASSERT stops
    // the test here, before runs[0] is read from an empty list.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandText, " C:\\SCORE\\LIB\\CODE9.DAT");
    // The script names just the first line of the box; this checks the full text with its icon,
    // button, title and line breaks.
    EXPECT_NE(r.transcript.find("msgbox Information OK title \"KIV\" \"PRINT.SCR does not exist in the<CR><LF>   (1) "
                                "directory indicated by the NAMES file,<CR><LF>   (2) not in the SCORE/SCOR4 "
                                "directory.<CR><LF><CR><LF>Hit OK to continue\""),
              std::string::npos)
        << r.transcript;
}

TEST_F(OptionsPanel, AFolderOfTheSelectionAndItsPrintSettings) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    folder.write("MUS/A.MUS", "x");
    folder.write("MUS/PRINT.SCR", "x");
    // The folder is taken from the first path in NAMES.KIV: C:\MUS\A.MUS gives C:\MUS, both for
    // the initial folder and for the search for PRINT.SCR.
    folder.write("KIV/NAMES.KIV", "C:\\MUS\\A.MUS 1\r\n");
    auto r = openOptions(
        "expect cmdGlobalSetFolder enabled\n"
        "expect cmdGlobalSetFolder tooltip \"This will set the Initial folder to the path prefix of the first file in "
        "NAMES.KIV: C:\\MUS\\A.MUS\"\n"
        "expect cmdPrintScr enabled\n"
        "expect cmdPrintScr tooltip \"View/edit this file. Path  is C:\\MUS\\PRINT.SCR\"\n"
        "click cmdGlobalSetFolder\n"
        "expect txtInitialMusFolder text C:\\MUS\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(projectFile().find("\r\nMusDirectory=C:\\MUS\r\n"), std::string::npos);
    // Setting the folder from the selection changes the field and the project file but not the
    // registry value, unlike a folder from the picker, which sets both.
    EXPECT_EQ(placement::getRegistry("InitialFolder"), "");

    // SCORE's own folder beside the selection does not count.
    folder.write("WORK/SCORE/A.MUS", "x");
    folder.write("WORK/SCORE/PRINT.SCR", "x");
    folder.write("KIV/NAMES.KIV", "C:\\WORK\\SCORE\\A.MUS 1\r\n");
    // PRINT.SCR does lie in C:\WORK\SCORE, yet its button stays disabled while the path field
    // still shows that folder.
    r = openOptions(
        "expect cmdPrintScr disabled\nexpect txtPRINTpathNames text C:\\WORK\\SCORE\\\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(OptionsPanel, TheInitialFolderFromThePicker) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    testkit::Recorder recorder(folder);
    recorder.install("KIVFOLDR.EXE");
    // The picker answers through a file: a first line that starts with an asterisk, then the
    // chosen folder on the second line.
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection. File created on x");
    recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|C:\\MUS");
    auto r = openOptions(
        "tab SSTab1 General\n"
        "click txtInitialMusFolder\n"
        "expect txtInitialMusFolder text C:\\MUS\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    ASSERT_EQ(recorder.runs().size(), 1u);
    // The picker gets one text of comma-separated settings, with the start folder and the name of
    // the answer file the panel will read.
    EXPECT_EQ(recorder.runs()[0].commandText,
              " REMARK=Select initial MUS folder,STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO");
    EXPECT_NE(r.transcript.find("hide frmGlobalOptions"), std::string::npos) << r.transcript;
    EXPECT_EQ(placement::getRegistry("InitialFolder"), "C:\\MUS");
    EXPECT_EQ(options.musicFolder, "C:\\MUS");
}

TEST_F(OptionsPanel, ACancelledOrMissingPickKeepsTheFolder) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    // Gives the registry a known value, so that the check at the end can tell an untouched entry
    // from one that was overwritten.
    placement::WinIniWrite("InitialFolder", "C:\\KIV");
    const char* script =
        "tab SSTab1 General\n"
        "click txtInitialMusFolder\n"
        "expect txtInitialMusFolder text C:\\KIV\n"
        "click cmdGlobalOptionsReturn\n";
    {
        testkit::Recorder recorder(folder);
        recorder.install("KIVFOLDR.EXE");
        recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection - user canceled");
        // After a cancel the second line is empty, and an empty folder must not replace the one
        // shown.
        recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|");
        auto r = openOptions(script);
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(recorder.runs().size(), 1u);
    }
    // An answer left from an earlier pick is removed before the picker (installed above, now answering nothing) runs.
    {
        testkit::Recorder recorder(folder);
        // C:\OLD would be taken as the new folder if the panel did not delete this file before it
        // starts the picker, which here writes no answer.
        folder.write("KIV/KIVFOLDR.KIV", "* old\r\nC:\\OLD\r\n");
        auto r = openOptions(script);
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_NE(r.transcript.find("hide frmGlobalOptions"), std::string::npos) << r.transcript;
        EXPECT_FALSE(folder.exists("KIV/KIVFOLDR.KIV"));
    }
    // Without the picker, an answer left from an earlier pick is not taken.
    platform::removeFile("C:\\KIV\\KIVFOLDR.EXE");
    folder.write("KIV/KIVFOLDR.KIV", "* old\r\nC:\\OLD\r\n");
    auto r = openOptions(script);
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(placement::getRegistry("InitialFolder"), "C:\\KIV");
    EXPECT_NE(projectFile().find("\r\nMusDirectory=C:\\KIV\r\n"), std::string::npos);
}

// The picker reads its arguments up to the next comma: such a start folder is not handed to it.
TEST_F(OptionsPanel, AStartFolderWithACommaIsNotHandedToThePicker) {
    shellStore.startFolder = "C:\\K,IV";
    folder.write("K,IV/KIVPROJ.PRO", kDefaultProjectFile);
    // The picker is present, so the refusal can come only from the comma. Handed over,
    // STARTDIR=C:\K,IV would be read as C:\K.
    folder.write("K,IV/KIVFOLDR.EXE", "x");
    auto r = openOptions(
        "tab SSTab1 General\n"
        "click txtInitialMusFolder\n"
        "expect msgbox \"Cannot hand this name to KIVFOLDR.EXE, since it holds a comma:\"\n"
        "answer OK\n"
        "expect txtInitialMusFolder text C:\\KIV\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("since it holds a comma:<CR><LF>C:\\K,IV\""), std::string::npos) << r.transcript;
    // The project file is read from and written to the start folder, here C:\K,IV, while the music
    // folder keeps its old value.
    EXPECT_NE(folder.read("K,IV/KIVPROJ.PRO").find("\r\nMusDirectory=C:\\KIV\r\n"), std::string::npos);
}

TEST_F(OptionsPanel, TheLyricsFontFromTheLibrarysFonts) {
    withProjectLines("LyricsFont=_05\r\n");
    // The index is the font number: entry 5 is _05 in the project file and "05 - Times Roman" in
    // the list. Numbers without a name are left out, so the list holds these two and (cancel).
    fontNames[5] = "Times Roman";
    fontNames[12] = "Helvetica";
    // The first pick, (cancel), closes the list and leaves _05. The second sets the field to _12
    // and brings the font name along, and Return writes _12.
    auto r = openOptions(
        "tab SSTab1 Lyrics\n"
        "expect txtFontName text \"Times Roman\"\n"
        "click txtLyricsFont\n"
        "expect lstFont list \"05 - Times Roman\" \"12 - Helvetica\" (cancel)\n"
        "select lstFont (cancel)\n"
        "expect lstFont hidden\n"
        "expect txtLyricsFont text _05\n"
        "click txtLyricsFont\n"
        "select lstFont \"12 - Helvetica\"\n"
        "expect txtLyricsFont text _12\n"
        "expect txtFontName text Helvetica\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(projectFile().find("\r\nLyricsFont=_12\r\n"), std::string::npos);
}

TEST_F(OptionsPanel, DefaultsDeletesTheFileAndEndsTheProgram) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    const char* question =
        "tab SSTab1 General\n"
        "click cmdGlobalOptionsDefault\n"
        "expect msgbox \"Are you sure? \"\n";
    // After Cancel the panel is still open, so the script has to click Return. After OK, in the
    // next run, the program ends by itself and no click follows.
    auto r = openOptions(std::string(question) + "answer Cancel\nclick cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("msgbox Exclamation OKCancel title \"Default Global Options\" \"This will reset the "
                                "Global Options and terminate the program.<CR><LF>Default options will be created on "
                                "restart of KIV.<CR><LF>Are you sure? \" -> Cancel"),
              std::string::npos)
        << r.transcript;
    EXPECT_TRUE(folder.exists("KIV/KIVPROJ.PRO"));
    r = openOptions(std::string(question) + "answer OK\n");
    // Defaults ends the program with status 0, whereas a project file missing at load ends it with
    // status 1.
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_NE(r.transcript.find("end KIV.EXE status 0"), std::string::npos) << r.transcript;
    EXPECT_FALSE(folder.exists("KIV/KIVPROJ.PRO"));
}

// The launcher reads optKivSplitDOS, the batch editor txtFingerSizeRH: the
// panel loads hidden, and a later show does not load it again.
TEST_F(OptionsPanel, ReadingAControlLoadsThePanelHidden) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile + std::string("KivSplitDOS=True\r\n"));
    int dos = -1;
    std::string fingerSize;
    // Uses runInProcess and not openOptions, because the controls must be read before the panel is
    // shown.
    auto r = forms::runInProcess("click cmdGlobalOptionsReturn\n", [&] {
        // This first read runs the whole load. The variable starts at -1, so a read that never
        // took place could not pass for a button that is off.
        dos = panel().form()["optKivSplitDOS"].value();
        fingerSize = panel().form()["txtFingerSizeRH"].text();
        EXPECT_TRUE(panel().form().isLoaded());
        EXPECT_FALSE(panel().form().isShown());
        // The load hides the launcher even though the panel itself stays hidden.
        EXPECT_EQ(launcherHidden, 1);
        panel().showAndWait();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(dos, 1);
    EXPECT_EQ(fingerSize, ".75");
    // Still 1 after showAndWait: a second load would have hidden the launcher again. Return then
    // shows the launcher once.
    EXPECT_EQ(launcherHidden, 1);
    EXPECT_EQ(launcherShown, 1);
}

TEST_F(OptionsPanel, ADoubleClickShowsTheDiagnosticsBox) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    options.musicFolder = "C:\\KIV";
    auto r = openOptions(
        "dblclick frmGlobalOptions\n"
        "expect msgbox \"Initial folder = C:\\KIV\"\n"
        "answer OK\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The title is matched only up to the date, which changes with the build.
    EXPECT_NE(r.transcript.find("msgbox Information OK title \"KIV build date: "), std::string::npos) << r.transcript;
}

}  // namespace
}  // namespace kiv::services
