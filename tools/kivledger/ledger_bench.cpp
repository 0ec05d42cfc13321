// The ledger-line engine (scan, analysis, rewrite) over the real EPS files,
// file by file as a run treats them.
#include "ledger_analysis.h"
#include "ledger_rewrite.h"
#include "ledger_scan.h"

#include "tests/testkit/fixtures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The fixture is read before the timed loop, so file access isn't measured. A scan carries state
// from line to line, so each pass builds a new one and numbers its lines from 1 again.
void ledgerRun(benchmark::State& state, const std::string& name) {
    const std::string bytes = kiv::testkit::scoreFixture(name + ".eps");
    for (auto _ : state) {
        auto lines = kiv::eps::splitEpsLines(bytes);
        kivledger::LedgerScan scan({});
        std::int32_t n = 0;
        for (const auto& line : lines) scan.line(++n, kiv::eps::trimBlanks(line.text));
        // With false the marks exclude no ledger line, so all the qualified ones reach the
        // rewrite.
        kivledger::analyse(scan.tables(), false);
        auto r = kivledger::rewriteLedgerLines(lines, scan.tables(), {}, {"v", "d", "t"});
        benchmark::DoNotOptimize(r.bytes.data());
    }
    // Throughput counts the bytes of the input, not those of the rewritten result.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(ledgerRun, chor005, std::string("chor005"));
BENCHMARK_CAPTURE(ledgerRun, chopin2801, std::string("chopin2801"));
BENCHMARK_CAPTURE(ledgerRun, brahms, std::string("brahms-op76n7-p1"));

}  // namespace

BENCHMARK_MAIN();
