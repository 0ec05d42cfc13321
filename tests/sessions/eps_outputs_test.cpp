// Every byte the EPS tools write for SCORE's real prints, held against the
// outputs as they were before the tools were made faster: reports, traces
// and rewritten files, each by its length and its FNV-1a digest.
#include "common/caller_tokens.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kiv {
namespace {

// Runs each EPS tool once per table entry and compares the files it leaves with a stored length
// and digest. SetUp builds the same drive C for every entry, the test writes the entry's selection
// and plays its script, and fnv1a reduces each output to one number. The entries hold bare
// pointers, among them kToken.c_str(), so this string must stay alive and unchanged while the
// tests run. An intended change to a tool's output means new numbers in the table.
const std::string kToken(tokens::kEpsToolCaller);

// The xor comes before the multiplication, which wraps modulo 2^64. The loop variable must be
// unsigned: a sign-extended byte from 0x80 up would change the upper bits too. Empty input gives
// the start value, and "a" gives 0xaf63dc4c8601ec8c.
std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

struct Output {
    const char* file;  // on drive C:
    std::size_t size;
    std::uint64_t digest;
};

// One session and the files to check after it. Files not listed go unchecked: LedgerAuditPercent,
// for one, names no KIVWORK.TXT.
struct ToolRun {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* program;
    const char* commandText;
    const char* names;  // NAMESEPS.KIV
    const char* script;
    std::vector<Output> outputs;
};

class EpsOutputs : public ::testing::TestWithParam<ToolRun> {
protected:
    // The clock is fixed first, since a date or time written into an output would change its
    // digest from run to run.
    void SetUp() override {
        ::setenv("KIV_CLOCK", "2026-12-21 10:00:00", 1);
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nNotepadPath=NOTEPAD.EXE\r\nlibPath=C:\\SCORE\\LIB\r\n");
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\EPS\r\nFontPreference=PSC\r\n");
        runner.folder().write("SCORE/LIB/FM00.PSC", testkit::fontMetricFile("Times-Roman"));
        runner.folder().write("SCORE/LIB/FM01.PSC", testkit::fontMetricFile("Times-Bold"));
        const std::string chopin = testkit::scoreFixture("chopin2801.eps");
        // The 15 is the length of the searched text, 13 characters and CR LF, so `at` is the start
        // of the next line. The fixture must hold that line with CR LF.
        std::size_t at = chopin.find("%%EndComments\r\n") + 15;
        runner.folder().write("EPS/BRAHMS.EPS", testkit::scoreFixture("brahms-op76n7-p1.eps"));
        runner.folder().write("EPS/CHOPIN.EPS", chopin);
        runner.folder().write("EPS/CHOR005.EPS", testkit::scoreFixture("chor005.eps"));
        runner.folder().write(
            "EPS/SETPAGE.EPS",
            chopin.substr(0, at) + " statusdict /setpage known { mark 1 2 3 cleartomark } if\r\n" + chopin.substr(at));
        recorder.install("NOTEPAD.EXE");
        runner.install(testkit::Recorder::executable(), "KIVNAMES.EXE");
        runner.install(testkit::Recorder::executable(), "KIVOLE.EXE");
        // CmpPS picks its files through these two: the click makes CHOR005.EPS the selection, the
        // later drop replaces it with CHOPIN.EPS.
        recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\CHOR005.EPS 1");
        recorder.effect("KIVOLE.EXE", "write|C:\\KIV\\NAMESEPS.KIV|C:\\EPS\\CHOPIN.EPS 1");
    }

    testkit::SessionRunner runner;
    // Built from runner's folder, so it must be declared after runner.
    testkit::Recorder recorder{runner.folder()};
};

TEST_P(EpsOutputs, EveryByteAsBefore) {
    const ToolRun& run = GetParam();
    runner.folder().write("KIV/NAMESEPS.KIV", run.names);
    auto r = runner.run(run.program, run.commandText, run.script);
    // Stops here if the script failed, as the outputs of a broken session would only add
    // misleading differences.
    ASSERT_TRUE(r.passed()) << r.transcript;
    for (const Output& out : run.outputs) {
        std::string bytes = runner.folder().read(out.file);
        // Needs 19 characters: "0x", 16 hex digits and the closing null. A failure prints the new
        // size and digest in the form the table uses.
        char digest[24];
        std::snprintf(digest, sizeof digest, "0x%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
        EXPECT_EQ(bytes.size(), out.size) << out.file << " is now " << bytes.size() << " bytes, " << digest;
        EXPECT_EQ(fnv1a(bytes), out.digest) << out.file << " is now " << bytes.size() << " bytes, " << digest;
    }
}

// The order counts for LedgerRun, which numbers its outputs: EPS00002.EPS has 197075 bytes, as has
// CHOPIN.EPS, the second name, when LedgerAuditPercent overwrites it.
const char* const kAll = "C:\\EPS\\BRAHMS.EPS 1\r\nC:\\EPS\\CHOPIN.EPS 1\r\nC:\\EPS\\CHOR005.EPS 1\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tools, EpsOutputs, ::testing::Values(
    ToolRun{"LedgerAnalyze", "KIVLEDGER.EXE", kToken.c_str(), kAll, "click cmdAnalyze\nclick cmdReturn\n",
        {{"KIV/KIVLEDGER.SUM", 3993, 0x7d76df68540be5c4}, {"KIV/KIVWORK.TXT", 1325884, 0x30fd26567ac1c075}}},
    ToolRun{"LedgerRun", "KIVLEDGER.EXE", kToken.c_str(), kAll, "click cmdRun\nclick cmdReturn\n",
        {{"KIV/KIVLEDGER.SUM", 634, 0xe2ea8f2cbe9449fc}, {"KIV/KIVWORK.TXT", 1325884, 0x30fd26567ac1c075}, {"EPS/EPS00001.EPS", 208485, 0xaf7281685e2cece8},
         {"EPS/EPS00002.EPS", 197075, 0xa1d46c153e073d7b}, {"EPS/EPS00003.EPS", 82702, 0x8a025ee7b7b47e5b}}},
    ToolRun{"LedgerAuditPercent", "KIVLEDGER.EXE", kToken.c_str(), kAll,
        "click optRelativePercent\nclick optOutputOverwrite\nclick cmdRun\nclick cmdReturn\n",
        {{"KIV/KIVLEDGER.SUM", 629, 0x142af1e984d9d2e9}, {"EPS/BRAHMS.EPS", 208487, 0x9858da7e19c26db1}, {"EPS/CHOPIN.EPS", 197075, 0x9db724126aad16e9}, {"EPS/CHOR005.EPS", 82702, 0x6cafb95638b649ac}}},
    ToolRun{"EpsFxAnalyze", "KIVEPSFX.EXE", kToken.c_str(), kAll, "tab SSTab1 1\nclick cmdAnalyze\nclick cmdReturn\n",
        {{"KIV/KivEpsFx.sum", 1155, 0x74c790166ef60444}}},
    ToolRun{"EpsFxFontChange", "KIVEPSFX.EXE", kToken.c_str(), "C:\\EPS\\BRAHMS.EPS 1\r\n",
        "tab SSTab1 1\nclick txtFontFrom\nselect lstFontNames \"00  Times-Roman\"\n"
        "click txtFontTo\nselect lstFontNames \"01  Times-Bold\"\nclick Command1\nclick Command2\n",
        {{"KIV/KivEpsFx.sum", 209, 0x40cf70145c00c25f}, {"EPS/BRAHMS.EPS", 191276, 0x9bdb5f069b07849b}}},
    ToolRun{"Eps02", "KIVEPS02.EXE", "", "C:\\EPS\\SETPAGE.EPS 1\r\nC:\\EPS\\CHOR005.EPS 1\r\n", "",
        {{"KIV/kiveps02.sum", 186, 0x3a6b0b29980fac88}, {"EPS/SETPAGE.EPS", 193777, 0x28c7ec7adec6ed08}}},
    ToolRun{"CmpPS", "KIVCMPPS.EXE", kToken.c_str(), "", "click cmdSelectFile1\ndrop cmdSelectFile2 C:\\EPS\\CHOPIN.EPS\nclick cmdRun\nclick cmdReturn\n",
        {{"KIV/KIVCMPPS.TXT", 1047836, 0xaf8eef7ebd544ec9}}}),
    [](const ::testing::TestParamInfo<ToolRun>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace kiv
