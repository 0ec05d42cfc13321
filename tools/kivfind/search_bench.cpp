// The finder's whole search (folder catalogue, music-file scan and matcher)
// over a tree of a few thousand copies of the fixtures, as a user runs it on a
// folder of scores. KIVFIND_BENCH_FILES sets the number of files (2400).
#include "folder_catalogue.h"
#include "music_scan.h"

#include "platform/drive_map.h"
#include "platform/files.h"
#include "tests/testkit/fixtures.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using namespace kivfind;

// C: is a temporary folder holding C:\KIV and the tree C:\SCORES\Fnn\ of copies.
class Tree {
public:
    explicit Tree(int files) {
        std::string templ = (fs::temp_directory_path() / "kivfind-bench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        kiv::platform::setDriveMap(kiv::platform::DriveMap::parse("C=" + root_.string()));
        fs::create_directories(root_ / "KIV");
        const std::string sources[] = {kiv::testkit::musicFixture("chor005"),
                                       kiv::testkit::musicFixture("brahms-op76n7-p1"),
                                       kiv::testkit::musicFixture("chopin2801")};
        for (int i = 0; i < files; ++i) {
            fs::path folder = root_ / "SCORES" / ("F" + std::to_string(i / 100)) / (i % 2 ? "PARTS" : "");
            fs::create_directories(folder);
            std::ofstream(folder / ("P" + std::to_string(i) + ".MUS"), std::ios::binary) << sources[i % 3];
        }
        std::cerr << "tree: " << (root_ / "SCORES").string() << " (" << files << " files)\n";
    }
    ~Tree() {
        if (std::getenv("KIVFIND_BENCH_KEEP")) return;
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    fs::path root_;
};

int fileCount() {
    const char* n = std::getenv("KIVFIND_BENCH_FILES");
    return n ? std::atoi(n) : 2400;
}

void search(benchmark::State& state, Criterion criterion) {
    Tree tree(fileCount());
    CatalogueContext context{
        "C:\\KIV", {"*.MUS", "*.PAG"}, *establishDateOrder(":", "/", "M/d/yyyy"), {}, {2026, 12, 21}};
    kiv::music::ItemTable table(4000);
    size_t found = 0;
    for (auto _ : state) {
        ResultTable rows;
        std::string lookIn = "C:\\SCORES\\";
        makeDirectory(lookIn, context, rows, {});
        ScanCounters counters;
        processDrives(rows, criterion, counters, {}, table);
        found = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

void registerAll() {
    Criterion symbol;
    symbol.tab = Tab::Symbol;
    symbol.symbol = "70";
    Criterion validate;  // the All tab with validation: every file read and judged
    Criterion listed;    // the All tab without validation: the catalogue alone
    listed.validate = false;
    Criterion text;
    text.tab = Tab::Text;
    text.latinText = "Allegro";
    benchmark::RegisterBenchmark("Search/Symbol", search, symbol)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Search/AllValidated", search, validate)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Search/Text", search, text)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Search/ListedOnly", search, listed)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
