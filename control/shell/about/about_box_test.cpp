/*
 * Drives the About box and the colour legend through scripts of clicks and expected states, then
 * checks the transcript and the programs recorded as started. A fixture supplies a launcher form
 * with a saved position, so the tests can tell that the launcher comes back where it was. The
 * scripts close frmLogo at the end, after the form under test has given the place back.
 */
#include "control/shell/about/about_box.h"

#include "control/shell/buttons/shell_test_support.h"
#include "platform/dialogs.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

using testkit::holds;
// Fixture with a launcher form and the panel object that hides, shows, saves and places it. The
// panel works on logo by reference in its two callbacks, so logo is declared first and is
// destroyed last.
class AboutAndColors : public testkit::ShellTest {
protected:
    AboutAndColors() {
        platform::setApplicationTitle("KIV");
        // The LEFT value is the one the scripts expect from frmLogo once the launcher is shown
        // again.
        write("WINDOWS/WIN.INI", {"[KIV]", "TOP=1200", "LEFT=3360"});
    }
    // The application title is global to the process, so it is cleared again for the tests that
    // follow.
    ~AboutAndColors() override { platform::setApplicationTitle(""); }
    // The launcher hidden and the About box shown, as the About menu does.
    forms::InProcessSession about(AboutBox& box, const std::string& script) {
        return testkit::session(box.form(), script, [&] {
            logo.show();
            panel.hide();
        });
    }

    forms::Form logo{testkit::logoForm()};
    FormLauncherPanel panel{logo, [this] { testkit::saveLogo(logo); }, [this] { testkit::placeLogo(logo); }};
};

TEST_F(AboutAndColors, TheAboutBoxShowsTitleAndVersionAndGivesThePanelBack) {
    // A fixed version keeps the expected "Version 2.1.37" independent of the program's own version
    // number.
    AboutBox box(panel, values, ProgramVersion{"KIV.EXE", 2, 1, 37, "12-21-2026"});
    auto r = about(box,
                   "expect frmAbout caption \"About KIV\"\n"
                   "expect lblTitle caption KIV\n"
                   "expect lblVersion caption \"Version 2.1.37\"\n"
                   "expect frmAbout height 3930\n"
                   "click cmdDisclaimer\n"
                   "expect msgbox \"supplied as is\"\nanswer OK\n"
                   "click frmAbout.cmdOK\n"
                   "expect frmAbout unloaded\nexpect frmLogo shown\nexpect frmLogo left 3360\n"
                   "close frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(holds(r.transcript, "msgbox Information OK title \"KIV - Disclaimer\"")) << r.transcript;

    // The box holds values by reference and reads osCode at each load, so the same object now
    // opens 200 higher: 3930 becomes 4130.
    values.osCode = "W7";
    r = about(box, "expect frmAbout height 4130\nclick frmAbout.cmdOK\nclose frmLogo\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
}

TEST_F(AboutAndColors, SystemInformationFromEitherRegistryPlace) {
    AboutBox box(panel, values);
    // Each case is the whole content of the test registry and whether a program must start from
    // it. The list covers no entry at all, a PATH whose program is missing, a good PATH, a good
    // folder in the second place, and a folder without the program.
    struct Case {
        std::vector<std::string> registry;
        bool started;
    } cases[] = {
        {{}, false},
        // A PATH that names a missing program: unavailable, the second place is not asked.
        {{"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]", "PATH=C:\\NONE\\MSINFO32.EXE",
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]", "MSINFO=C:\\INFO"},
         false},
        {{"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]", "PATH=C:\\INFO\\MSINFO32.EXE"}, true},
        {{"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]", "MSINFO=C:\\INFO"}, true},
        {{"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]", "MSINFO=C:\\ELSEWHERE"}, false},
    };
    // Only this path counts as an installed program, so C:\NONE and C:\ELSEWHERE must end in the
    // message.
    recorder.install("C:\\INFO\\MSINFO32.EXE");
    for (const Case& c : cases) {
        write("WINDOWS/REGISTRY.INI", c.registry);
        // The recorder keeps its runs across the cases, so each case compares with the count
        // before it: one more when started, otherwise the same.
        std::size_t before = recorder.runs().size();
        std::string script = "click cmdSysInfo\n";
        // The box is expected and answered only in the cases that fail, since the script must
        // match the dialogs that really appear.
        if (!c.started) script += "expect msgbox \"System Information Is Unavailable At This Time\"\nanswer OK\n";
        auto r = about(box, script + "click frmAbout.cmdOK\nclose frmLogo\n");
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(recorder.runs().size(), before + (c.started ? 1 : 0));
        if (!c.started) {
            EXPECT_TRUE(holds(r.transcript, "msgbox NoIcon OK")) << r.transcript;
        }
    }
}

TEST_F(AboutAndColors, TheColourLegendTakesThePanelsPlaceAndGivesItBack) {
    ColorLegend legend(panel, values);
    auto r = testkit::session(logo,
                              "menu mnuColors\n"
                              "expect frmLogo hidden\n"
                              "expect frmColor caption \"KIV - color explanation\"\n"
                              "expect frmColor height 6660\n"
                              "expect txtColor backcolor \"#FFFFFF\"\nexpect Text1 backcolor \"#FFFF80\"\n"
                              "expect Text2 backcolor \"#FFFF00\"\nexpect Text3 backcolor \"#C0FFFF\"\n"
                              "expect Text1 disabled\nexpect Text2 disabled\nexpect Text3 enabled\n"
                              "click txtColor\n"
                              "expect inputbox \"This example is for demonstration only...\"\n"
                              "answer \"anything\"\n"
                              "click cmdColorReturn\n"
                              "expect frmColor unloaded\nexpect frmLogo shown\nexpect frmLogo left 3360\n"
                              "close frmLogo\n",
                              [&] {
                                  logo.on("mnuColors", forms::Event::Click, [&] {
                                      // Set busy as an opener would, so that the "pointer default"
                                      // checked below can show that the legend's load() ended it.
                                      panel.setBusy(true);
                                      legend.form().show();
                                  });
                              });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_TRUE(holds(r.transcript, "pointer default")) << r.transcript;
}

}  // namespace
}  // namespace kiv::shell
