// The launch sequence of every button that runs a program, against the recorder.
#include "control/shell/buttons/launch_sequence.h"

#include "control/shell/buttons/launcher.h"
#include "control/shell/buttons/shell_test_support.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

// Transcript lines give left before top: 3360,1200 is LEFT=3360 and TOP=1200, the values a
// position save must write.
constexpr const char* kShown = "show frmLogo \"KIV Switchboard - v1.0.0.0\" at 3360,1200 size 8700x6660";
constexpr const char* kHidden = "hide frmLogo \"KIV Switchboard - v1.0.0.0\"";
// The 600,500 here comes from LEFT=600 and TOP=500 in MOVED.INI, so this line appears only if
// placing reads what the program left behind.
constexpr const char* kMoved = "move frmLogo at 600,500 size 8700x6660";

// Drives a real Launcher and form against recorded programs. The panel and launcher hold
// references to logo, so logo has to stay declared before them.
class LaunchSequence : public testkit::ShellTest {
protected:
    LaunchSequence() {
        // These values differ from the form's own 1200 and 3360, so a test can tell a saved
        // position from an untouched file.
        write("WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
        // Another panel of the suite, moved while the program ran, leaves its position.
        write("KIV/MOVED.INI", {"[KIV]", "TOP=500", "LEFT=600"});
    }
    // Runs the program of a row as the button does; the program records WIN.INI as it found it.
    forms::InProcessSession press(const std::string& button, const std::string& program,
                                  const std::string& script = "") {
        // The order of the two effects matters: WIN.INI is copied out before it is overwritten.
        // The other way round, DURING.INI would hold 500 and 600 whether or not the panel had
        // saved.
        recorder.effect(program, "copy|C:\\WINDOWS\\WIN.INI|C:\\KIV\\DURING.INI");
        recorder.effect(program, "copy|C:\\KIV\\MOVED.INI|C:\\WINDOWS\\WIN.INI");
        return forms::runInProcess(script, [&] {
            logo.show();
            // The lookup result is dereferenced unchecked, so the name has to be one from the
            // button table.
            launcher.press(*findButton(button));
            // Read while the form is still loaded; 600 means the panel was placed, 3360 that it
            // stayed where it was.
            leftAfter = logo.left();
            logo.unload();
        });
    }
    // A missing file or key gives an empty text, which fails the comparisons instead of passing
    // for a position.
    std::string during(const char* key) { return platform::getProfileString("KIV", key, "", "C:\\KIV\\DURING.INI"); }

    int leftAfter = 0;
    forms::Form logo{testkit::logoForm()};
    FormLauncherPanel panel{logo, [this] { testkit::saveLogo(logo); }, [this] { testkit::placeLogo(logo); }};
    Launcher launcher{logo, panel, values};
};

// Every button that runs a program: its program, its argument text and its steps.
TEST_F(LaunchSequence, EachButtonRunsItsCommandLineWithItsSteps) {
    struct Case {
        const char* button;
        const char* program;
        // The leading blank belongs to the expected text, since the recorder's arguments are
        // compared exactly.
        const char* arguments;  // as the program receives them
        // Each letter is only searched for, so its place in the text has no meaning; the order of
        // the steps is checked through the transcript.
        const char* steps;      // B, S, P
    } cases[] = {
        {"cmdKivSplitPreProcess", "KIVSPLIP.EXE", " CALLER=KIVTOOLS", "B"},
        {"cmdKivXref", "KIVXREF.EXE", "", "B"},
        {"cmdKivtext", "KIVTEXT.EXE", " TEST DRAVNIK", ""},
        {"cmdEps01", "KIVEPS01.EXE", "", "SP"},
        {"cmdKivAd", "KIVAD.EXE", "", "SP"},
        {"cmdXMLtoScore", "KIVXML2SCORE.EXE", "", "SP"},
        {"cmdScoreToXML", "KIVSCORE2XML.EXE", "", ""},
        {"cmdXMLxtract", "KIVXMLXTRACT.EXE", "", "BSP"},
        {"cmdXMLisolate", "KIVXMLISOLATE.EXE", "", "BSP"},
        {"cmdKivCBLS", "KIVCBLS.EXE", "", ""},
        {"cmdKivProof", "KIVPROOF.EXE", " CALLER=KIVTOOLS", ""},
        {"cmdLogoThema", "KIVTHEMA.EXE", " CALLER=KIVTOOLS", ""},
        {"cmdCombi", "KIVCOMBI.EXE", "", ""},
        {"cmdKivCut", "KIVCUT.EXE", "", ""},
        {"cmdKivVert", "KIVVERT.EXE", " CALLER=KIVTOOLS", ""},
        {"cmdXlyr", "KIVXLYR.EXE", "", "B"},
        {"cmdKivFrench", "KIVFRENCH.EXE", " CALLER=KIVTOOLS", ""},
        {"cmdRip", "KIVRIP.EXE", " CALLER=KIVTOOLS", ""},
        {"cmdKivSystem", "KIVSYSTEM.EXE", " CALLER=KIVSYSTEMFORMAT,FUNCTION=MAIN", ""},
        {"cmsKivStack", "KIVSTACK.EXE", "", "B"},
        {"cmdKivClean", "KIVCLEAN.EXE", "", ""},
        {"cmdFontConv", "KIVFONTC.EXE", " CALLER=KIVSYSTEMMOVER,", ""},
        {"cmdFind", "KIVFIND.EXE", "", "B"},
        {"cmdKivPlay", "KIVPLAY.EXE", " CALLER=KIVSYSTEMMOVER,", ""},
        {"cmdKivSystemRip", "KIVSYSTEMRIP.EXE", " CALLER=KIVSYSTEMMOVER", ""},
        {"cmdKivEpsFx", "KIVEPSFX.EXE", " CALLER=KIVEPSTOOLS", "B"},
        {"cmdKivLedger", "KIVLEDGER.EXE", " CALLER=KIVEPSTOOLS", "BSP"},
        {"cmdKivEdTab", "KIVEDTAB.EXE", "", "B"},
        {"cmdKivStraddle", "KIVSTRAD.EXE", "", ""},
        {"cmdKivTtoS", "KIVTTOS.EXE", "", ""},
        {"cmdTpose", "KIVTPOSE.EXE", "", "B"},
        {"cmdKivCheckPart", "KIVCHECKPART.EXE", "", ""},
        {"cmdKivLJ", "KIVLJ.EXE", "", "B"},
        {"cmdKivBeam", "KIVBEAM.EXE", "", "B"},
        {"cmdKivSeps4id", "KIVSEPS4ID.EXE", " CALLER=KIVEPSTOOLS", ""},
        {"cmdCompareEPS", "KIVCMPPS.EXE", " CALLER=KIVEPSTOOLS", "B"},
    };
    // The rows share only the fixture's values. Folder, recorder, form, panel and launcher are
    // made anew, so a position written for one button cannot satisfy the checks of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        testkit::ProgramFolder fresh;  // a clean folder, WIN.INI and recorder log for each button
        testkit::Recorder rec(fresh);
        testkit::writeText(fresh, "WINDOWS/WIN.INI", {"[KIV]", "TOP=999", "LEFT=888"});
        testkit::writeText(fresh, "KIV/MOVED.INI", {"[KIV]", "TOP=500", "LEFT=600"});
        // The row's own program is present, so a button with a fallback, such as cmdXMLtoScore,
        // has to take its first choice here.
        rec.install(c.program);
        rec.effect(c.program, "copy|C:\\WINDOWS\\WIN.INI|C:\\KIV\\DURING.INI");
        rec.effect(c.program, "copy|C:\\KIV\\MOVED.INI|C:\\WINDOWS\\WIN.INI");
        forms::Form form(testkit::logoForm());
        FormLauncherPanel formPanel(
            form, [&] { testkit::saveLogo(form); }, [&] { testkit::placeLogo(form); });
        Launcher l(form, formPanel, values);
        auto r = forms::runInProcess("", [&] {
            form.show();
            l.press(*findButton(c.button));
            forms::doEvents();  // back in the event loop
            form.unload();
        });
        std::string steps = c.steps;
        bool busy = steps.find('B') != std::string::npos, save = steps.find('S') != std::string::npos,
             place = steps.find('P') != std::string::npos;
        // For cmdKivXref, with B alone, the text becomes: start, show, hourglass, hide, run, done,
        // show, default pointer, hide, end. A P row such as cmdEps01 gets the move line straight
        // after the second show.
        std::string expected = "start the program \"\" in C:\\KIV\n" + std::string(kShown) + "\n";
        if (busy) expected += "pointer hourglass\n";
        expected += std::string(kHidden) + "\nrun " + c.program + " " + forms::quote(c.arguments) +
                    " in C:\\KIV\ndone " + c.program + " status 0\n" + kShown + "\n";
        if (place) expected += std::string(kMoved) + "\n";
        if (busy) expected += "pointer default\n";
        // This last hide comes from unloading the form, not from the launch.
        expected += std::string(kHidden) + "\nend the program status 0\n";
        // The whole transcript is compared, so an extra or misplaced step fails too. Saving leaves
        // no line of its own in it, which is why the WIN.INI values are checked separately below.
        EXPECT_EQ(r.transcript, expected);
        // S: the program found the panel's position in WIN.INI; P: the panel went where the program left it.
        EXPECT_EQ(platform::getProfileString("KIV", "TOP", "", "C:\\KIV\\DURING.INI"), save ? "1200" : "999");
        EXPECT_EQ(platform::getProfileString("KIV", "LEFT", "", "C:\\KIV\\DURING.INI"), save ? "3360" : "888");
        // Expected for every row, with or without S: a save made after the run instead of before
        // it would put 1200 and 3360 back over the program's values.
        EXPECT_EQ(winIni("TOP"), "500");
        EXPECT_EQ(winIni("LEFT"), "600");
        std::vector<testkit::RecordedRun> runs{{c.program, "C:\\KIV", c.arguments}};
        EXPECT_EQ(rec.runs(), runs);
    }
}

// Only the older program is installed, so the check in Launcher::run has to switch to the row's
// fallback. The saved 1200 and the final left of 600 show that the row's S and P still apply to
// the substitute.
TEST_F(LaunchSequence, XmlToScoreTakesTheOlderConverterWhenTheNewOneIsGone) {
    recorder.install("KIVXML.EXE");
    auto r = press("cmdXMLtoScore", "KIVXML.EXE");
    EXPECT_EQ(r.status, 0) << r.transcript;
    std::vector<testkit::RecordedRun> runs{{"KIVXML.EXE", "C:\\KIV", ""}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_EQ(during("TOP"), "1200");
    EXPECT_EQ(leftAfter, 600);
}

// The program comes from the settings and lies outside the start folder. The recorded run still
// has C:\KIV as its folder, so this launch does not change to the program's own.
TEST_F(LaunchSequence, MidiScorRunsTheLinkedProgramAloneWithExecCmd) {
    values.control.midiScorPath = "C:\\MIDI\\MIDISCOR.EXE";
    recorder.install("C:\\MIDI\\MIDISCOR.EXE");
    auto r = press("cmdMidiScor", "MIDISCOR.EXE");
    EXPECT_EQ(r.status, 0) << r.transcript;
    std::vector<testkit::RecordedRun> runs{{"MIDISCOR.EXE", "C:\\KIV", ""}};
    EXPECT_EQ(recorder.runs(), runs);
    EXPECT_EQ(during("TOP"), "999") << "no position saved";
}

// KIVAD.EXE is never installed here, so the launch itself has to fail and report it.
TEST_F(LaunchSequence, AProgramGoneSinceStartUpIsReportedAndThePanelComesBack) {
    auto r =
        press("cmdKivAd", "KIVAD.EXE", "expect msgbox \"Call to KIVAD.EXE causes error: -2147024894\"\nanswer OK\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The message must follow the hide directly, with no run line between them.
    EXPECT_NE(r.transcript.find(std::string(kHidden) + "\nmsgbox Information OK"), std::string::npos) << r.transcript;
    EXPECT_TRUE(recorder.runs().empty());
}

// The same missing-file situation as above, but through the ExecCmd route: the message is critical
// and the program ends with status 1, where the shell route carries on and ends with 0.
TEST_F(LaunchSequence, AFailingMidiScorEndsTheSwitchboard) {
    values.control.midiScorPath = "C:\\MIDI\\MIDISCOR.EXE";
    auto r =
        press("cmdMidiScor", "MIDISCOR.EXE", "expect msgbox \"Failed to execute C:\\MIDI\\MIDISCOR.EXE\"\nanswer OK\n");
    EXPECT_NE(r.transcript.find("msgbox Critical OK title \"\" \"Failed to execute C:\\MIDI\\MIDISCOR.EXE\""),
              std::string::npos)
        << r.transcript;
    EXPECT_NE(r.transcript.find("end the program status 1"), std::string::npos);
}

}  // namespace
}  // namespace kiv::shell
