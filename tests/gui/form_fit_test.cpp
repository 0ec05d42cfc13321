// Every form of the programs in real windows: each caption fits its control in
// the font it is shown in, each control lies inside its form, frame (below its
// caption) and tab page, and no control hides any of a sibling (the back end's
// fit report, from the toolkit's own sizes), and the toolkit reports no critical
// fault (a widget given less room than it needs). The gallery shows the forms as
// defined; the panels a program arranges anew at start-up are checked as it
// shows them. Some forms are kept as screenshots.
#include "tests/gui/gui_program.h"
#include "tests/gui/x_session.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace kiv::guitest {
namespace {

namespace fs = std::filesystem;

// What the forms' own design does, kept as designed where the free room
// beside and below a control cannot take its text either: captions whose text
// the original 8-point dialog font cuts as well, and controls laid over another.
// clang-format off
const std::set<std::string> kDesigned = {
    "frmKivFind.Label4 Label caption",           // "Par" and 15 spaces before "=", between two fields 8 px apart
    "frmKivFind.chkAllValidate CheckBox caption",  // 89 characters in one line of 5295 twips, the next box below
    "frmSplit.optSplitLeftBarLineNone Option caption",  // "None" beside its circle in 500 twips, a row of six
    "frmBar.picPage Picture designed-over",          // the page picture under the panel's buttons and labels
    "frmBar.picPage Picture blank",                  // the page is drawn once the panel has read its file
    "frmKivClean.List1 ListBox designed-over txtDrag",  // the hint in the empty list
    "frmKivCleanPhase4.ListDelete ListBox designed-over txtYouNeed",
};
// clang-format on

// The entry of the designed list a misfit line is, if any.
const std::string* designedCut(const std::string& line) {
    for (const std::string& cut : kDesigned)
        if (line == "misfit " + cut || line.rfind("misfit " + cut + " ", 0) == 0) return &cut;
    return nullptr;
}

struct FitLines {
    std::string misfits;
    std::set<std::string> forms;
    std::set<std::string> designedSeen;
};

FitLines fitLines(const std::string& report) {
    FitLines lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("misfit ", 0) == 0) {
            if (const std::string* cut = designedCut(line))
                lines.designedSeen.insert(*cut);
            else
                lines.misfits += line + "\n";
        }
        if (line.rfind("checked ", 0) == 0) lines.forms.insert(line.substr(8, line.find(' ', 8) - 8));
    }
    return lines;
}

// The toolkit's critical messages: a widget given less room than it needs to draw itself.
std::string criticals(const std::string& errors) {
    std::string found;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (line.find("-CRITICAL **") != std::string::npos) found += line + "\n";
    return found;
}

TEST(FormFit, EveryFormOfTheProgramsFits) {
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    testkit::SessionRunner runner;
    runner.install(testkit::testProgramsDir() / "TESTGALLERY.EXE", "TESTGALLERY.EXE");
    fs::path fit = runner.folder().root() / "fit.txt";
    ::setenv("KIV_GUI_FIT", fit.c_str(), 1);
    fs::path errors = runner.folder().root() / "errors.txt";
    GuiProgram gallery(x, runner, "TESTGALLERY.EXE", "frmLogo frmColor frmGlobalOptions", errors);
    // Each held form: its screenshot, then on.
    for (const char* form : {"frmLogo", "frmColor", "frmGlobalOptions"}) {
        ASSERT_TRUE(eventually(
            [&] { return testkit::hostBytes(fit).find(std::string("checked ") + form) != std::string::npos; },
            std::chrono::seconds(60)))
            << form << " was not shown";
        std::string shot = x.screenshot(std::string("FormFit-") + form);
        if (std::string(form) == "frmColor") {
            // The disabled field on dark yellow keeps its text dark enough to read.
            auto field = gallery.waitFor("control",
                                         "Dark yellow fields cannot be changed. They contain system or "
                                         "progress information");
            ASSERT_TRUE(field);
            std::string crop = std::to_string(field->width) + "x" + std::to_string(field->height) + "+" +
                               std::to_string(field->x) + "+" + std::to_string(field->y);
            const std::string convert = (fs::path(KIV_IMPORT).parent_path() / "convert").string();
            std::string darkest =
                runTool({convert, shot, "-crop", crop, "-colorspace", "gray", "-format", "%[fx:minima]", "info:"})
                    .value_or("1");
            EXPECT_LT(std::stod(darkest), 0.4) << "the text on dark yellow is too faint";
        }
        std::ofstream(fit.string() + ".go") << "go";
    }
    std::optional<int> status = gallery.exitStatus(std::chrono::seconds(240));
    ::unsetenv("KIV_GUI_FIT");
    ASSERT_EQ(status, 0) << "the gallery did not end";
    FitLines lines = fitLines(testkit::hostBytes(fit));
    EXPECT_EQ(lines.misfits, "");
    EXPECT_EQ(criticals(testkit::hostBytes(errors)), "");
    // The report still sees each designed case: the list holds nothing the back end has mended.
    for (const std::string& cut : kDesigned) EXPECT_TRUE(lines.designedSeen.count(cut)) << cut << " is not seen";
    for (const char* form :
         {"frmLogo", "frmGlobalOptions", "frmEdit", "frmSelectFolder", "frmSelectMusicFiles", "frmKivAd", "frmKivFind",
          "frmKivXlyr", "frmKivScHlp", "frmSplit", "frmRenum", "frmKivLJ", "frmKivSystemRip"})
        EXPECT_TRUE(lines.forms.count(form)) << form << " was not checked";
}

// Programs whose start-up arranges their panel anew: the finder in its maximum
// frame (the screen's width, where the Finale box shows), the version panel at
// its platform height.
TEST(FormFit, PanelsFitAsTheirProgramsArrangeThemAtStartUp) {
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    testkit::SessionRunner runner;
    runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nlibPath=C:\\LIB\r\n");
    runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nFontPreference=PSC\r\n");
    fs::path fit = runner.folder().root() / "fit.txt";
    ::setenv("KIV_GUI_FIT", fit.c_str(), 1);
    struct Panel {
        const char *program, *form, *shows;  // a control that shows only once the program has arranged the panel
    };
    for (const Panel& panel : {Panel{"KIVFIND.EXE", "frmKivFind", "Ignore Finale MUS files"},
                               Panel{"KIVVERSION.EXE", "frmKivVersion", "Run"}}) {
        fs::path errors = runner.folder().root() / (std::string(panel.program) + ".errors");
        GuiProgram program(x, runner, panel.program, "", errors);
        auto checked = [&] {
            return testkit::hostBytes(fit).find(std::string("checked ") + panel.form) != std::string::npos;
        };
        ASSERT_TRUE(eventually(checked)) << panel.form << " was not shown";
        EXPECT_TRUE(program.waitFor("control", panel.shows)) << panel.program;
        x.screenshot(std::string("FormFit-") + panel.program);
        auto exit = program.waitFor("control", "Return");
        ASSERT_TRUE(exit);
        x.click(exit->center());
        EXPECT_EQ(program.exitStatus(), 0) << panel.program;
        EXPECT_EQ(criticals(testkit::hostBytes(errors)), "") << panel.program;
    }
    ::unsetenv("KIV_GUI_FIT");
    EXPECT_EQ(fitLines(testkit::hostBytes(fit)).misfits, "");
}

}  // namespace
}  // namespace kiv::guitest
