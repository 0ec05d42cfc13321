// Reading and writing music files: the real fixtures and a file of the largest
// size a WordCount allows, through the codec and through the files of a drive.
#include "common/music/music_encode.h"
#include "common/music/music_reader.h"
#include "common/music/music_walk.h"
#include "common/music/music_writer.h"
#include "common/music/variants.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "tests/testkit/fixtures.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using namespace kiv::music;

// 1559 items of 21 words and one text item of 22: 32767 words with the trailer.
std::string largestFile() {
    // The notes take 1559 * 21 = 32739 words and the text 1 + 13 + 32 / 4 = 22; with 6 trailer
    // words that makes 32767, so one more word would be refused.
    std::vector<Item> rows(1559);
    // No value is 0, so no trailing parameter is dropped and a row keeps 20 values after its count
    // word.
    for (Item& item : rows)
        for (int n = 1; n <= 20; ++n) item.par[static_cast<std::size_t>(n)] = static_cast<float>(n);
    Item text;
    text.par[1] = 16;
    text.par[2] = 1;
    text.text = std::string(32, 'x');
    rows.push_back(text);
    return encodeMusic(rows, {}, switchboardMusic().reader.walk, switchboardMusic().writer.encode).bytes;
}

std::vector<Item> readAll(const std::string& bytes) {
    // Any status but Item ends the loop, and the items read so far are returned.
    MusicWalk walk(bytes, false, switchboardMusic().reader.walk);
    std::vector<Item> items;
    while (walk.readItem() == WalkStatus::Item) items.push_back(walk.item());
    return items;
}

void walkBytes(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        std::vector<Item> items = readAll(bytes);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void encodeItems(benchmark::State& state, const std::string& bytes) {
    // Decoded once, before the timing. encodeMusic may change the rows it is given, but a second
    // pass sets the same values, so the passes do equal work.
    std::vector<Item> items = readAll(bytes);
    for (auto _ : state) {
        EncodeResult r = encodeMusic(items, {}, switchboardMusic().reader.walk, switchboardMusic().writer.encode);
        benchmark::DoNotOptimize(r.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The shared load of bytes already read into a table, as the batch programs load.
void loadBytes(benchmark::State& state, const std::string& bytes) {
    // Reader and table are built outside the loop, so reserving the 5001 rows is not part of the
    // time.
    MusicReader reader(switchboardMusic().reader);
    ItemTable table(5000);
    for (auto _ : state) {
        loadMusBytes(reader, "C:\\BENCH.MUS", bytes, table);
        benchmark::DoNotOptimize(table.rows().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A temporary C: drive for the file-level measurements.
class TemporaryDrive {
public:
    TemporaryDrive() {
        std::string templ = (fs::temp_directory_path() / "kivbench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in templ, so root_ is taken from it after
        // the call.
        if (::mkdtemp(templ.data())) root_ = templ;
        kiv::platform::setDriveMap(kiv::platform::DriveMap::parse("C=" + root_.string()));
    }
    ~TemporaryDrive() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    fs::path root_;
};

void loadAndRewrite(benchmark::State& state, const std::string& bytes) {
    // Must come before the first use of the C: path, which is found through the drive map set
    // here, and last until the loop ends.
    TemporaryDrive drive;
    const std::string path = "C:\\BENCH.MUS";
    kiv::platform::replaceFile(path, bytes);
    MusicReader reader(switchboardMusic().reader);
    ItemTable table(5000);
    // Each pass after the first loads what the pass before wrote; the trailer just read is passed
    // on to the writer.
    for (auto _ : state) {
        loadMusFile(reader, path, table);
        writeFile(path, table, reader.trailer(), switchboardMusic());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void registerAll() {
    for (const char* name : {"chor005", "brahms-op76n7-p1", "chopin2801"}) {
        // The library keeps its own copy of the bytes, so this local may end before the benchmarks
        // run.
        std::string bytes = kiv::testkit::musicFixture(name);
        benchmark::RegisterBenchmark((std::string("Read/") + name).c_str(), walkBytes, bytes);
        benchmark::RegisterBenchmark((std::string("Load/") + name).c_str(), loadBytes, bytes);
        benchmark::RegisterBenchmark((std::string("Write/") + name).c_str(), encodeItems, bytes);
        benchmark::RegisterBenchmark((std::string("LoadAndRewrite/") + name).c_str(), loadAndRewrite, bytes);
    }
    std::string largest = largestFile();
    benchmark::RegisterBenchmark("Read/largest", walkBytes, largest);
    benchmark::RegisterBenchmark("Write/largest", encodeItems, largest);
    benchmark::RegisterBenchmark("LoadAndRewrite/largest", loadAndRewrite, largest);
}

}  // namespace

int main(int argc, char** argv) {
    // RunSpecifiedBenchmarks runs what is registered by then, so this has to come before it.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
