// Every form of the programs in real windows: each caption fits its control in
// the font it is shown in, each control lies inside its form, frame (below its
// caption) and tab page, and no control covers a sibling (the back end's fit
// report, from the toolkit's own sizes), and the toolkit reports no critical
// fault (a widget given less room than it needs). The launcher
// and the project options panel are kept as screenshots.
#include "tests/gui/gui_program.h"
#include "tests/gui/x_session.h"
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

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the forms' own design does: captions it gives less room than their text
// takes in the original 8-point dialog font too (each one's text is cut there as
// well), and controls it lays over a sibling.
// clang-format off
const std::set<std::string> kDesigned = {
    "frmKivCleanPhase4.Label6 Label caption",    // "Total space to be deleted:" in 1815 twips
    "frmKivFind.Label4 Label caption",           // "Par" and 15 spaces before "="
    "frmKivFind.chkAllValidate CheckBox caption",  // 89 characters in one line of 5295 twips
    "frmKivSystem.Label6 Label caption",         // "First conversion result file name" in 2055 twips
    "frmKivLJ.Label1 Label caption",             // 140 characters, three lines, in 495 twips of height
    "frmSplit.optSplitLeftBarLineNone Option caption",  // "None" beside its circle in 495 twips
    // Controls the design lays over another one on purpose:
    "frmBar.picPage Picture designed-over",          // the page picture under the panel's buttons and labels
    "frmBar.picPage Picture blank",                  // the page is drawn once the panel has read its file
    "frmthema.Frame1 Frame designed-over",           // the column fields and Defaults drawn over the frame
    "frmEdit.Label13(1) Label designed-over txtp4",  // fields in the blank runs of their sentences
    "frmEdit.Label19 Label designed-over txtGeneralEdit",
    "frmKivCleanPhase3.Label2 Label designed-over txtNumber",
    "frmKivClean.List1 ListBox designed-over txtDrag",  // the hint in the empty list
    "frmKivCleanPhase4.ListDelete ListBox designed-over txtYouNeed",
    "frmKivVersion.Label1 Label designed-over Label2",  // the panel's given places; the texts end before
    "frmKivVersion.Label2 Label designed-over Label3",
    "frmKivVersion.lblHelp Label designed-outside",   // below the visible area until it is moved up
};
// clang-format on

bool designedCut(const std::string& line) {
    for (const std::string& cut : kDesigned)
        if (line == "misfit " + cut || line.rfind("misfit " + cut + " ", 0) == 0) return true;
    return false;
}

struct FitLines {
    std::string misfits;
    std::set<std::string> forms;
};

FitLines fitLines(const std::string& report) {
    FitLines lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("misfit ", 0) == 0 && !designedCut(line)) lines.misfits += line + "\n";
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
        ASSERT_TRUE(eventually([&] { return readText(fit).find(std::string("checked ") + form) != std::string::npos; },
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
    FitLines lines = fitLines(readText(fit));
    EXPECT_EQ(lines.misfits, "");
    EXPECT_EQ(criticals(readText(errors)), "");
    for (const char* form :
         {"frmLogo", "frmGlobalOptions", "frmEdit", "frmSelectFolder", "frmSelectMusicFiles", "frmKivAd", "frmKivFind",
          "frmKivXlyr", "frmKivScHlp", "frmSplit", "frmRenum", "frmKivLJ", "frmKivSystemRip"})
        EXPECT_TRUE(lines.forms.count(form)) << form << " was not checked";
}

}  // namespace
}  // namespace kiv::guitest
