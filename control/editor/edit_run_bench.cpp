// The batch editor's run over a selection of a few thousand real music files:
// every file read into the item table, changed and rewritten, the report
// written, shown and deleted, as a user's Run does it.
#include "editor_panel.h"

#include "control/services/options/shell_test_support.h"

#include "common/strings.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace kiv;

constexpr int kCopies = 1000;  // of each fixture

std::string fixture(const std::string& name) {
    std::ifstream in(fs::path(KIV_FIXTURES_DIR) / (name + ".mus"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Selection {
public:
    Selection() {
        std::string templ = (fs::temp_directory_path() / "kiveditbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directories(root_ / "KIV");
        fs::create_directories(root_ / "MUS");
        platform::setDriveMap(platform::DriveMap::parse("C=" + root_.string()));
        // The report is shown by a viewer that closes at once.
        std::ofstream(root_ / "platform.ini") << "[Programs]\nNOTEPAD.EXE=/usr/bin/true\n";
        ::setenv("KIV_PLATFORM", (root_ / "platform.ini").c_str(), 1);
        std::vector<std::string> names;
        for (const char* f : {"chor005", "brahms-op76n7-p1", "chopin2801"}) {
            std::string bytes = fixture(f);
            for (int i = 0; i < kCopies; ++i) {
                std::string path = "C:\\MUS\\" + upperCase(f) + "-" + std::to_string(i) + ".MUS";
                platform::replaceFile(path, bytes);
                names.push_back(path + " 1");
                bytes_ += static_cast<std::int64_t>(bytes.size());
            }
        }
        platform::writeLines("C:\\KIV\\NAMES.KIV", names);
        platform::writeLines("C:\\KIV\\KIVPROJ.PRO", {"* options"});
        files_ = static_cast<int>(names.size());
    }
    ~Selection() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    int files() const { return files_; }
    std::int64_t bytes() const { return bytes_; }

private:
    fs::path root_;
    int files_ = 0;
    std::int64_t bytes_ = 0;
};

void editRun(benchmark::State& state) {
    Selection selection;
    services::testing::ShellStore shell;
    settings::ProjectOptionValues options;
    std::string optionsPath = "C:\\KIV\\KIVPROJ.PRO";
    names::NamesTable names;
    score_files::FontNameTable fonts{};
    editor::EditsByTab edits = editor::builtEdits();
    edits[editor::kFontTab] = [](editor::EditPass& p) { ++p.counters.fileChangeCount; };  // every file rewritten
    for (auto _ : state) {
        editor::EditorPanel panel({shell.values, options, optionsPath, names, fonts, {}, [] { return std::string(); }},
                                  edits);
        auto r = forms::runInProcess("uncheck chkEditBackup\ntab tabEdit 12\nclick cmdEditRun\nclick cmdEditReturn\n",
                                     [&] {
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
