// The switchboard's built-in panels opened for the first time from the
// launcher, and a start that opens none, as the real KIV.EXE runs them: each
// session's whole transcript (forms, boxes, programs, and a look at every
// control of the panel while it is shown and of the launcher before the exit)
// and every file it leaves on the drive, compared with what was recorded in
// first_openings/. KIV_RECORD_EXPECTED=1 records them anew.
#include "control/companions/input_form.h"
#include "control/companions/split_form.h"
#include "control/editor/editor_form.h"
#include "control/maintenance/pmx_panel.h"
#include "control/maintenance/renum_panel.h"
#include "control/maintenance/resize_panel.h"
#include "control/maintenance/valid_panel.h"
#include "control/services/options/options_form.h"
#include "control/shell/accs/accs_form.h"
#include "control/shell/logo_panel.h"

#include "tests/testkit/dist_version.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kiv {
namespace {

namespace fs = std::filesystem;

using testkit::crlf;

struct Opening {
    const char* name;                     // the recording's file name in first_openings/
    const char* open;                     // the steps that open the panel
    const char* close;                    // the steps after the look at it
    forms::FormDef (*panel)() = nullptr;  // the panel looked at while shown
    const char* splitDOS = "False";
};

const Opening kOpenings[] = {
    {"none", "", ""},
    {"edit", "tab tabLogo 1\nclick cmdEdit\n", "click cmdEditReturn\n", editor::editForm},
    {"valid", "tab tabLogo 1\nclick cmdValid\n", "click cmdValidateReturn\n", maintenance::validForm},
    {"pmx", "tab tabLogo 1\nclick cmdPmx\n", "click cmdPmxReturn\n", maintenance::pmxForm},
    {"resize", "tab tabLogo 1\nclick cmdResiz\n", "click cmdResizReturn\n", maintenance::resizeForm},
    {"renum", "tab tabLogo 1\nclick cmdRenum\n", "click cmdRenumReturn\n", maintenance::renumForm},
    {"split", "click cmdLogoSplit\n", "click cmdSplitExit\n", companions::splitForm, "True"},
    // Reading the project options' choice loads their panel; then the companion program runs.
    {"split-program", "click cmdLogoSplit\n", ""},
    {"input", "tab tabLogo 2\nclick cmdLogoInput\n", "click cmdInputEnd\n", companions::inputForm},
    {"intab", "tab tabLogo 2\nclick cmdLogoIntab\n", "click cmdInputEnd\n", companions::inputForm},
    {"accs",
     "tab tabLogo 3\nclick cmdAccs\nexpect msgbox \"The folder of the ACCS package is not yet known to KIV.\"\n"
     "answer OK\n",
     "click cmdAccsReturn\n", shell::accsForm},
    {"options", "click cmdProjectOptions\n", "click cmdGlobalOptionsReturn\n", services::globalOptionsForm},
    // A panel after another one, and after the options panel whose finger size it reads.
    {"valid-then-edit", "tab tabLogo 1\nclick cmdValid\nclick cmdValidateReturn\nclick cmdEdit\n",
     "click cmdEditReturn\nclick cmdValid\nclick cmdValidateReturn\n", editor::editForm},
    {"options-then-edit", "click cmdProjectOptions\nclick cmdGlobalOptionsReturn\ntab tabLogo 1\nclick cmdEdit\n",
     "click cmdEditReturn\n", editor::editForm},
};

// A look at every control of the form, in the order of its definition.
std::string looks(const forms::FormDef& def) {
    std::string out;
    for (const forms::ControlDef& c : def.controls)
        out += "look " + def.name + "." + c.name + (c.index < 0 ? "" : "(" + std::to_string(c.index) + ")") + "\n";
    return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool printable(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u == '\r' || u == '\n' || u == '\t' || (u >= 0x20 && u < 0x7f);
    });
}

std::string fnv(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::ostringstream out;
    out << std::hex << h;
    return out.str();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FirstOpening : public ::testing::TestWithParam<Opening> {
protected:
    FirstOpening() { ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1); }
    ~FirstOpening() override { ::unsetenv("KIV_CLOCK"); }

    void SetUp() override {
        runner.setPlatformSettings("[System]\nComputerName=STUDIO\n");
        for (const char* p : {"KIVMONIT.EXE", "KIVNAMES.EXE", "KIVOLE.EXE", "KIVSCORE.EXE", "KIVSKORE.EXE",
                              "KIVSPLI1.EXE", "KIVSPLI2.EXE", "KIVSPLI5.EXE", "KIVSPLI6.EXE", "NOTEPAD.EXE"}) {
            runner.remove(p);
            recorder.install(p);
        }
        recorder.effect("KIVMONIT.EXE", "write|%FOLDER%\\KivMonit.TXT|* KIVMONIT answer");
        recorder.effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|numberOfMonitors=1");
        recorder.effect("KIVMONIT.EXE", "append|%FOLDER%\\KivMonit.TXT|currentMonitorRight=1920");
        // What enables the input buttons; never run here.
        for (const char* f : {"KIVCNTRL.HLP", "KIVINPUT.TXT", "KIVC.EXE", "KIVINPUT.EXE", "KIVINTAB.EXE",
                              "KIVINTAB.TXT", "KIVCVTAB.EXE"})
            folder().write(std::string("KIV/") + f, "x");
        folder().write("KIV/KIVSPLIT.BAT", crlf({"KIVSPLI1.EXE", "KIVSPLI2.EXE"}));
        folder().write("KIV/KIVCNTRL.INI",
                       crlf({"[KivVariables]", "FirstExecuted=12-20-2026,09:00:00",
                             "LastExecuted=12-20-2026,09:00:00,STUDIO,XP,32", "TimesExecuted=1",
                             "LastVersionExecuted=" + testkit::distVersionText("KIV.EXE"), "[UserSettings]",
                             "MaxLogRecords=1000", "NotepadPath=notepad.exe", "WordpadPath=wordpad.exe",
                             "BypassLibTest1=True", "ScorePath=C:\\SCORE\\SCORE.EXE"}));
        folder().write("KIV/KIVPROJ.PRO",
                       crlf({"* options", "MusDirectory=C:\\MUS", "PanelPreference=0", "StaffRange=32",
                             "PageNumberLength=2", "KivSplitDOS=" + std::string(GetParam().splitDOS)}));
        folder().write("WINDOWS/WIN.INI", crlf({"[KIV]", "TOP=1200", "LEFT=3360"}));
        folder().write("SCORE/SCORE.EXE", "");
        folder().write("MUS/CHOR005.MUS", testkit::scoreFixture("chor005.mus"));
        folder().write("KIV/NAMES.KIV", crlf({"C:\\MUS\\CHOR005.MUS 1"}));
    }

    testkit::ProgramFolder& folder() const { return runner.folder(); }

    // The session's transcript, then every file of the tree (the programs linked in
    // and the session's own files aside): its path and size, and its lines, or a
    // hash of its bytes when it is not text.
    std::string record(const std::string& transcript) const {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(folder().root()))
            if (!e.is_symlink() && e.is_regular_file() && e.path().parent_path().filename() != "session")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::string out = transcript + "--- files\n";
        for (const fs::path& f : files) {
            std::string bytes = readFile(f);
            out += fs::relative(f, folder().root()).generic_string() + " " + std::to_string(bytes.size()) + "\n";
            if (!printable(bytes)) {
                out += "  fnv " + fnv(bytes) + "\n";
                continue;
            }
            std::istringstream lines(replaceAll(bytes, "\r\n", "\n"));
            for (std::string line; std::getline(lines, line);) out += "  " + line + "\n";
        }
        return neutral(out);
    }
    // The texts that change from build to build and from run to run.
    std::string neutral(std::string text) const {
        ProgramVersion v = testkit::distVersion("KIV.EXE");
        text = replaceAll(std::move(text), folder().root().string(), "<root>");
        text = replaceAll(std::move(text), versionText(v), "<version>");
        return replaceAll(std::move(text), v.buildDate, "<build date>");
    }

    mutable testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_P(FirstOpening, LeavesTheRecordedTranscriptAndFiles) {
    const Opening& o = GetParam();
    std::string script = std::string("start KIV.EXE\n") + o.open + (o.panel ? looks(o.panel()) : "") + o.close +
                         looks(shell::logoPanelDefinition()) + "click cmdExit\nend KIV.EXE\n";
    auto r = runner.run("KIV.EXE", "", script);
    ASSERT_TRUE(r.passed()) << r.transcript;
    std::string seen = record(r.transcript);
    fs::path expected = fs::path(KIV_SOURCE_DIR) / "control/shell/first_openings" / (std::string(o.name) + ".txt");
    if (std::getenv("KIV_RECORD_EXPECTED")) {
        std::ofstream(expected, std::ios::binary) << seen;
        return;
    }
    std::string recorded = readFile(expected);
    ASSERT_FALSE(recorded.empty()) << "nothing recorded in " << expected;
    EXPECT_EQ(seen, recorded);
}

INSTANTIATE_TEST_SUITE_P(Panels, FirstOpening, ::testing::ValuesIn(kOpenings), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

}  // namespace
}  // namespace kiv
