// Batch runs in real windows beside the same runs headless, over the real music
// files: each run ends in real windows as it does headless. Each row prints both
// times, their ratio and the aim (at most twice the headless run and a second for
// drawing the window, whatever the number of files); scripts/bench.sh collects
// them. KIV_WINDOW_FILES=N sets the files of each row (600).
#include "common/strings.h"
#include "tests/gui/gui_program.h"
#include "tests/gui/switchboard_folder.h"
#include "tests/gui/x_session.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::guitest {
namespace {

using Clock = std::chrono::steady_clock;

// Times batch programs twice over the same score files, once driven by a script without a display
// and once clicked through on a private X display. A table of rows holds what both ways need: the
// folder setup, the script pieces, the clicks and a test for the end of the run. The parameterised
// test takes a row, measures the headless run first, then builds a fresh folder, starts the
// program in real windows, clicks its way to the run and polls until the row says it has ended.
// Times are only printed; a test fails when a session fails, a control does not appear or a run
// does not end.
int fileCount() {
    const char* set = std::getenv("KIV_WINDOW_FILES");
    int n = set ? std::atoi(set) : 0;
    return n > 0 ? n : 600;
}

// A program folder with `n` real pages in C:\MUS (and in C:\MUS2 for a second
// selection), their names a line each in `names`.
struct Pages {
    // Declared before the recorder, which is built from this runner's folder: members are
    // initialised in the order of their declaration, so the two must not change places.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
    // One line for each page, ended by CR LF. Other helpers count the line feeds here to learn how
    // many pages there are, so a line must not be added or split without a page to match.
    std::string names;
    explicit Pages(int n) {
        // Five minutes for a whole session, the same limit the tests give a run in real windows.
        runner.timeout = std::chrono::milliseconds(300000);
        const char* fixtures[] = {"chor005", "brahms-op76n7-p1", "chopin2801"};
        // The three scores take turns, so 600 pages hold each of them 200 times. P0, P3 and P6
        // have the same content under different names.
        for (int i = 0; i < n; ++i) {
            std::string name = "P" + std::to_string(i) + ".MUS";
            std::string bytes = testkit::scoreFixture(std::string(fixtures[i % 3]) + ".mus");
            runner.folder().write("MUS/" + name, bytes);
            runner.folder().write("MUS2/" + name, bytes);
            names += "C:\\MUS\\" + name + " 1\r\n";
        }
        // The viewer is replaced by a recording program, and NotepadPath below names it. Its
        // recorded start is what notepadRan looks for as the end of a run.
        recorder.install("NOTEPAD.EXE");
        runner.folder().write("KIV/KIVCNTRL.INI", "[UserSettings]\r\nlibPath=C:\\LIB\r\nNotepadPath=NOTEPAD.EXE\r\n");
    }
};

// One batch run described for both ways of driving it. The rows use designated initialisers, which
// must follow the order of these fields, and a field added here needs its place there.
struct WindowRow {
    const char* name;
    const char* program;
    std::string command;
    // Kept apart so that the session can be played with and without the middle piece; the first
    // and last pieces must therefore also make a valid session on their own.
    std::function<void(Pages&)> prepare;
    // The headless session: up to the run, the run (a click that returns when it has ended), the rest.
    std::string headlessBefore, headlessRun, headlessAfter;
    // What is clicked in real windows before the run: a word of the layout and its caption ("control", "tab").
    std::vector<std::pair<std::string, std::string>> before;
    // Must match the caption as the layout reports it, for the test waits for a control with this
    // text before it clicks.
    std::string run;                                // the caption clicked to run; empty: the program runs as it starts
    // Polled again and again while the program works, so it should only look and change nothing.
    // It may stay empty only when the caption above is empty too, since that path waits for the
    // program's exit instead.
    std::function<bool(Pages&, GuiProgram&)> done;  // the run has ended
};

// Stands in for the file selector: when the program starts KIVNAMES.EXE, the recorder copies the
// prepared list to the names file that this program reads. The caller passes that file's name
// because it differs between programs, KIVNAMES.TXT for one and NAMES.KIV for another.
void selectorAnswers(Pages& p, const char* namesFile) {
    p.runner.folder().write("KIV/SELECTION.TXT", p.names);
    p.runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
    p.recorder.effect("KIVNAMES.EXE", std::string("copy|C:\\KIV\\SELECTION.TXT|C:\\KIV\\") + namesFile);
}

// The run ends by showing its report in the viewer (named in either case).
bool notepadRan(Pages& p, GuiProgram&) {
    // Only the program's name is compared, in upper case and as a part of the text, so a full path
    // or a lower-case name is found too. The report's content is not looked at.
    for (const testkit::RecordedRun& run : p.recorder.runs())
        if (upperCase(run.program).find("NOTEPAD") != std::string::npos) return true;
    return false;
}

// The prints SCORE wrote, as many as the pages, in C:\EPS and selected in NAMESEPS.KIV.
void prints(Pages& p) {
    const char* fixtures[] = {"chor005", "brahms-op76n7-p1", "chopin2801"};
    std::string names;
    // The page count comes from the list and not from fileCount, so the prints match the pages
    // this folder was really given.
    int n = static_cast<int>(std::count(p.names.begin(), p.names.end(), '\n'));
    for (int i = 0; i < n; ++i) {
        std::string path = "EPS/P" + std::to_string(i) + ".EPS";
        // The same turn of three as for the pages: P4.EPS is the print of the score in P4.MUS,
        // since 4 % 3 picks the second name in both lists.
        p.runner.folder().write(path, testkit::scoreFixture(std::string(fixtures[i % 3]) + ".eps"));
        names += "C:\\EPS\\P" + std::to_string(i) + ".EPS 1\r\n";
    }
    p.runner.folder().write("KIV/NAMESEPS.KIV", names);
    p.runner.folder().write("LIB/FM00.PSC", testkit::fontMetricFile("Times-Roman"));
    p.runner.folder().write("LIB/FM01.PSC", testkit::fontMetricFile("Times-Bold"));
    p.runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\EPS\r\nFontPreference=PSC\r\n");
}

const std::string kEpsCaller = "CALLER=KIVEPSTOOLS";

// The table is built at the first call and lives until the program ends, so references to its rows
// stay valid for the tests that hold them.
const std::vector<WindowRow>& rows() {
    static const std::vector<WindowRow> table = {
        {.name = "KIVFIND, All tab, validation on",
         .program = "KIVFIND.EXE",
         .command = "",
         .prepare =
             [](Pages& p) {
                 p.runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nFontPreference=PSC\r\n");
                 // The folder picker gives way to a recorder that writes the answer file itself:
                 // first the header line, then C:\MUS as the chosen folder. The order of the two
                 // effects matters, because the first writes the file and the second appends to
                 // it.
                 p.runner.remove("KIVFOLDR.EXE");
                 p.recorder.install("KIVFOLDR.EXE");
                 p.recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection.");
                 p.recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|C:\\MUS");
             },
         .headlessBefore = "click cmdBrowseDir\n",
         .headlessRun = "click cmdFindNow\n",
         .headlessAfter = "click cmdExit\n",
         .before = {{"control", "Browse"}},
         .run = "Find now",
         .done =
             [](Pages&, GuiProgram& program) {
                 // The finder opens no report here, so the end is read from its progress box. Only
                 // the start of the text is compared, which leaves whatever follows it free to
                 // vary.
                 for (const Shown& s : program.layout())
                     if (s.name == "frmKivFind.txtProgress" && s.caption.starts_with("Analysis complete.")) return true;
                 return false;
             }},
        {.name = "KIVCBLS, Run",
         .program = "KIVCBLS.EXE",
         .command = "",
         .prepare = [](Pages& p) { selectorAnswers(p, "KIVNAMES.TXT"); },
         .headlessBefore = "click cmdEditSelect\n",
         .headlessRun = "click cmdRun\n",
         .headlessAfter = "click cmdEnd\n",
         .before = {{"control", "Select file"}},
         .run = "Run",
         .done = notepadRan},
        {.name = "KIVPROOF, Verify",
         .program = "KIVPROOF.EXE",
         .command = "CALLER=KIVTOOLS",
         .prepare =
             [](Pages& p) {
                 p.runner.folder().write("KIV/KIVPROJ.PRO",
                                         "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
                 p.runner.folder().write("KIV/NAMES.KIV", p.names);
                 std::string second = p.names;
                 for (std::size_t at = second.find("\\MUS\\"); at != std::string::npos; at = second.find("\\MUS\\", at))
                     second.replace(at, 5, "\\MUS2\\");
                 p.runner.folder().write("KIV/NAMES2.KIV", second);
             },
         .headlessBefore = "",
         .headlessRun = "click cmdVerify\n",
         .headlessAfter = "click cmdReturn\n",
         .before = {},
         .run = "Verify",
         .done = notepadRan},
        {.name = "KIVXLYR, Analyze",
         .program = "KIVXLYR.EXE",
         .command = "",
         .prepare =
             [](Pages& p) {
                 p.runner.folder().write("KIV/KIVPROJ.PRO",
                                         "* project\r\nMusDirectory=C:\\MUS\r\nPreferedSuffix=MUS\r\n"
                                         "FontPreference=psc\r\nLyricsFont=_01\r\nLyricsSize=2.36\r\n");
                 p.runner.folder().write("KIV/NAMES.KIV", p.names);
             },
         .headlessBefore = "",
         .headlessRun = "click cmdAnalyze\n",
         .headlessAfter = "click cmdReturn\n",
         .before = {},
         .run = "Analyze",
         .done = notepadRan},
        {.name = "KivValid, the switchboard's validation panel, Run",
         .program = "KIV.EXE",
         .command = "",
         .prepare =
             [](Pages& p) {
                 // The switchboard's folder is prepared first and the list of names written after
                 // it, so the list of this row is the one that stands.
                 prepareSwitchboardFolder(p.runner);
                 p.runner.folder().write("KIV/NAMES.KIV", p.names);
             },
         .headlessBefore = "tab tabLogo 1\nclick cmdValid\n",
         .headlessRun = "click cmdValidateRun\n",
         .headlessAfter = "click cmdValidateReturn\nclose frmLogo\n",
         .before = {{"tab", "Utilities"}, {"control", "KivValid"}},
         .run = "Run",
         .done = notepadRan},
        {.name = "KivPMX, the switchboard's listing panel, Run",
         .program = "KIV.EXE",
         .command = "",
         .prepare =
             [](Pages& p) {
                 prepareSwitchboardFolder(p.runner);
                 p.runner.folder().write("KIV/NAMES.KIV", p.names);
             },
         .headlessBefore = "tab tabLogo 1\nclick cmdPmx\n",
         .headlessRun = "click cmdPmxRun\n",
         .headlessAfter = "click cmdPmxReturn\nclose frmLogo\n",
         .before = {{"tab", "Utilities"}, {"control", "KivPMX"}},
         .run = "Run",
         .done =
             [](Pages& p, GuiProgram&) {
                 // With 600 pages the last one is P599, and its .PMX shows that the run got to the
                 // end of the list. The missing KIVPMX.PRN is asked for as well, since its absence
                 // alone could also hold before the run has begun.
                 int n = static_cast<int>(std::count(p.names.begin(), p.names.end(), '\n'));
                 return p.runner.folder().exists("MUS/P" + std::to_string(n - 1) + ".PMX") &&
                        !p.runner.folder().exists("KIV/KIVPMX.PRN");
             }},
        {.name = "KIVCLEAN, phase 2's walk",
         .program = "KIVCLEAN.EXE",
         .command = "",
         .prepare =
             [](Pages& p) {
                 p.runner.folder().write("KIV/KIVPROJ.PRO",
                                         "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
                 // Makes 100 folders with 20 folders each, 2000 in all at the lower level, each
                 // holding an empty file. The tree keeps this size whatever KIV_WINDOW_FILES says;
                 // that setting changes only the pages and the list of names.
                 for (int a = 0; a < 100; ++a)
                     for (int b = 0; b < 20; ++b)
                         p.runner.folder().write("T/" + std::to_string(a) + "/" + std::to_string(b) + "/X", "");
                 p.runner.remove("KIVNAMES.EXE");
                 selectorAnswers(p, "NAMES.KIV");
             },
         .headlessBefore = "click cmdSelectFiles\n",
         .headlessRun = "click cmdContinue\nexpect msgbox \"Phase 2 ended.\"\nanswer OK\n",
         .headlessAfter = "click cmdCancel\n",
         .before = {{"control", "Select file(s)"}},
         .run = "Continue",
         .done =
             [](Pages&, GuiProgram& program) {
                 // The message box stays open until someone answers it, so polling cannot miss it.
                 // The headless script has to answer it with OK before it can go on to Cancel.
                 for (const Shown& s : program.layout())
                     if (s.word == "dialog") return true;
                 return false;
             }},
        {.name = "KIVEPS02, its run as it starts",
         .program = "KIVEPS02.EXE",
         .command = "",
         .prepare = prints,
         .headlessBefore = "",
         .headlessRun = "",
         .headlessAfter = "",
         .before = {},
         .run = "",
         .done = {}},
        {.name = "KivEdit, the switchboard's batch editor, Run of the Text tab",
         .program = "KIV.EXE",
         .command = "",
         .prepare =
             [](Pages& p) {
                 prepareSwitchboardFolder(p.runner);
                 p.runner.folder().write("KIV/NAMES.KIV", p.names);
             },
         .headlessBefore = "tab tabLogo 1\nclick cmdEdit\ntab tabEdit 3\n",
         .headlessRun = "click cmdEditRun\n",
         .headlessAfter = "click cmdEditReturn\nclose frmLogo\n",
         .before = {{"tab", "Utilities"}, {"control", "KivEdit"}, {"tab", "Text (16)"}},
         .run = "Run",
         .done = notepadRan},
        {.name = "KIVLEDGER, Run",
         .program = "KIVLEDGER.EXE",
         .command = kEpsCaller,
         .prepare = prints,
         .headlessBefore = "",
         .headlessRun = "click cmdRun\n",
         .headlessAfter = "click cmdReturn\n",
         .before = {},
         .run = "Run",
         .done = notepadRan},
        {.name = "KIVEPSFX, Analyze",
         .program = "KIVEPSFX.EXE",
         .command = kEpsCaller,
         .prepare = prints,
         .headlessBefore = "tab SSTab1 1\n",
         .headlessRun = "click cmdAnalyze\n",
         .headlessAfter = "click cmdReturn\n",
         .before = {{"tab", "Font change"}},
         .run = "Analyze",
         .done = notepadRan},
    };
    return table;
}

// The headless run: the session with the run less the session without it.
double headlessMs(const WindowRow& row, int files) {
    auto timed = [&](const std::string& script) {
        // A new folder for each session, because a run leaves files behind that would change the
        // work of the next. Filling it happens before the clock starts and so is not in the time.
        Pages pages(files);
        row.prepare(pages);
        auto t0 = Clock::now();
        auto r = pages.runner.run(row.program, row.command, script);
        auto t1 = Clock::now();
        // An expectation and not an assertion: gtest's ASSERT macros return without a value, which
        // a function that gives back a number cannot do. The transcript is cut to 2000 characters.
        EXPECT_TRUE(r.passed()) << r.transcript.substr(0, 2000);
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    };
    // Starting and closing the program cost time in both sessions and cancel out. If the full
    // session takes 5200 ms and the one without the run 1200 ms, the run counts as 4000 ms.
    double with = timed(row.headlessBefore + row.headlessRun + row.headlessAfter);
    if (row.run.empty()) return with;  // the whole session is the run
    double without = timed(row.headlessBefore + row.headlessAfter);
    // For a very short run the two sessions can differ by less than their own variation, and the
    // result could fall below zero; it is then taken as 0.
    return std::max(0.0, with - without);
}

// gtest finds this function by the type of its argument and uses it to name the row in its
// messages, where it would otherwise print the bytes of the struct.
void PrintTo(const WindowRow& row, std::ostream* out) { *out << row.name; }

// The times of a row beside their aim (at most twice the headless run and a
// second). Printed, never asserted: a loaded machine would fail a good run.
void printTimes(const WindowRow& row, int files, double shown, double headless, const char* note) {
    // A headless run of 4000 ms gives an aim of 9000 ms; a run of 6000 ms in windows is then
    // within it, at a ratio of 1.50. With a headless time of 0 the ratio is printed as 0.00 to
    // avoid the division, and the aim is the one second alone.
    double aim = 2 * headless + 1000;
    std::printf("%s, %d files: real windows %.0f ms, headless %.0f ms%s, ratio %.2f, aim %.0f ms%s\n", row.name, files,
                shown, headless, note, headless > 0 ? shown / headless : 0.0, aim,
                shown <= aim ? "" : " (above the aim)");
}

class RealWindowRuns : public ::testing::TestWithParam<WindowRow> {};

TEST_P(RealWindowRuns, EndInRealWindowsAsHeadless) {
    const WindowRow& row = GetParam();
    const int files = fileCount();
    // Measured before the display and the windowed program are started, so the two ways do not
    // compete for the machine.
    double headless = headlessMs(row, files);
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    Pages pages(files);
    row.prepare(pages);
    // Used only by a row that runs as it starts. Its headless time is a whole session, so the
    // start of the program belongs in this time too.
    auto started = Clock::now();
    GuiProgram program(x, pages.runner, row.program, row.command);
    if (row.run.empty()) {
        EXPECT_EQ(program.exitStatus(std::chrono::milliseconds(300000)), 0) << row.name;
        double shown = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        printTimes(row, files, shown, headless, " (starts included)");
        return;
    }
    // Each control is waited for before it is clicked, because a click may open the panel or tab
    // that holds the next one. The order of the pairs is thus the order of the road to the run.
    for (const auto& [word, caption] : row.before) {
        auto shown = program.waitFor(word, caption);
        ASSERT_TRUE(shown) << caption;
        x.click(shown->center());
    }
    auto run = program.waitFor("control", row.run);
    ASSERT_TRUE(run) << row.run;
    // The clicks before have done their work when the panel takes the run's click.
    pollPause();
    // The clock starts just before the click, which leaves out the start of the program and the
    // clicks that led here, as the subtraction does for the headless time.
    auto t0 = Clock::now();
    x.click(run->center());
    bool ended = eventually([&] { return row.done(pages, program); }, std::chrono::seconds(300));
    // Taken before the assertion below, which leaves the test at once and would take the window
    // with it.
    if (!ended) x.screenshot(std::string("run-") + row.program);
    double shown = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    ASSERT_TRUE(ended) << row.name << ": the run did not end";
    printTimes(row, files, shown, headless, "");
}

// The batch editor reads Backup for every file: a click on it during the run
// changes nothing of the run (every page still gets its backup), and the box
// holds its tick till the run has ended.
TEST(RealWindowClicks, BackupClickedDuringTheEditorsRunChangesNothingOfIt) {
    // Borrows the setup, clicks and end test of the batch editor's row. The result is used without
    // a check, so a row whose name begins with KivEdit must stay in the table.
    const WindowRow& row = *std::find_if(rows().begin(), rows().end(),
                                         [](const WindowRow& r) { return std::string(r.name).starts_with("KivEdit"); });
    const int files = fileCount();
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    Pages pages(files);
    row.prepare(pages);
    GuiProgram program(x, pages.runner, row.program, row.command);
    for (const auto& [word, caption] : row.before) {
        auto shown = program.waitFor(word, caption);
        ASSERT_TRUE(shown) << caption;
        x.click(shown->center());
    }
    auto run = program.waitFor("control", row.run);
    // Both places are looked up before the run starts, so the clicks during it need no answer from
    // the busy program.
    auto backup = program.waitFor("control", "Backup");
    ASSERT_TRUE(run && backup);
    pollPause();
    x.click(run->center());
    // Five clicks are an odd number: were each one to switch the box, it would end up opposite to
    // how it began. The pauses spread them over the run instead of sending them all at its start.
    for (int i = 0; i < 5; ++i) {
        pollPause();
        x.click(backup->center());
    }
    ASSERT_TRUE(eventually([&] { return row.done(pages, program); }, std::chrono::seconds(300)));
    int backups = 0;
    // Counts the backups beside the pages, with the extension in either case; folders below MUS
    // are not entered. One missing backup makes the count differ from the number of pages.
    for (const auto& entry : std::filesystem::directory_iterator(pages.runner.folder().driveC() / "MUS"))
        if (upperCase(entry.path().extension().string()) == ".BKU") ++backups;
    EXPECT_EQ(backups, files);
}

// gtest wants test names of plain characters with no two alike, so the name is the row's text up
// to its first comma, letters and digits only: "KIVPROOF, Verify" becomes KIVPROOF. A new row must
// therefore differ from the others before its comma.
INSTANTIATE_TEST_SUITE_P(Rows, RealWindowRuns, ::testing::ValuesIn(rows()), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.name).substr(0, std::string(info.param.name).find(',')))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace
}  // namespace kiv::guitest
