// The batch editor's run over a selection of a few thousand real music files:
// every file read into the item table, changed and rewritten, the report
// written, shown and deleted, as a user's Run does it.
#include "editor_panel.h"

#include "tests/testkit/switchboard_panel.h"

#include "common/strings.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "tests/testkit/bench_selection.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using namespace kiv;

void editRun(benchmark::State& state) {
    testkit::BenchSelection selection(1000);
    testkit::ShellStore shell;
    settings::ProjectOptionValues options;
    std::string optionsPath = "C:\\KIV\\KIVPROJ.PRO";
    names::NamesTable names;
    score_files::FontNameTable fonts{};
    editor::EditsByTab edits = editor::builtEdits();
    edits[editor::kFontTab] = [](editor::EditPass& p) { ++p.counters.fileChangeCount; };  // every file rewritten
    for (auto _ : state) {
        editor::EditorPanel panel({shell.values, options, optionsPath, names, fonts, {}, [] { return std::string(); }},
                                  edits);
        auto r =
            forms::runInProcess("uncheck chkEditBackup\ntab tabEdit 12\nclick cmdEditRun\nclick cmdEditReturn\n", [&] {
                panel.form().show();
                forms::run();
            });
        if (r.status != 0) state.SkipWithError(r.transcript.c_str());
    }
    state.SetBytesProcessed(state.iterations() * selection.bytes());
    state.counters["files"] = selection.files();
}

}  // namespace

int main(int argc, char** argv) {
    char name[] = "KIV.EXE";
    char* args[] = {name, nullptr};
    platform::startProgram(1, args);
    benchmark::RegisterBenchmark("EditRun/3000 real files", editRun)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
