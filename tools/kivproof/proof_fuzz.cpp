// Fuzz target of the proof comparison: two pages of any bytes (the input cut
// at a page mark, else the input and itself with its last item changed), read
// as KivProof reads them and compared with and without staff dumps. Never a
// crash, a hang or a read out of bounds.
#include "kivproof_rows.h"
#include "pair_comparison.h"

#include "common/fuzz_items.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

kivproof::ProofFile proofFile(std::string_view bytes, const char* path) {
    kivproof::ProofFile file;
    file.path = path;
    int number = 0;
    kiv::music::ItemTable table = kiv::fuzzing::loadedTable(bytes, kivproof::kivProofMusic().reader);
    for (kiv::music::Item item : table.rows()) {
        item.par[21] = static_cast<float>(++number);
        file.items.push_back(std::move(item));
    }
    file.units = "Inches";
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto pages = kiv::fuzzing::pagesOf(data, size, 2);
    kivproof::ProofFile primary = proofFile(pages.front(), "A.MUS");
    kivproof::ProofFile secondary = proofFile(pages.back(), "B.MUS");
    if (pages.size() == 1 && !secondary.items.empty()) secondary.items.back().par[3] += 1;
    for (bool dump : {false, true}) {
        std::vector<std::string> report;
        kivproof::ProofFile first = primary, second = secondary;
        kivproof::comparePair(1, first, second, 40, {size > 0 ? data[0] % 16 : 7, dump}, report);
    }
    return 0;
}

#include "common/fuzz_replay.h"
