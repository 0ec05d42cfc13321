// Fuzz target of the recovery's readers and walks. Any bytes must end every walk
// without a crash, a hang or a read out of bounds, and what the recovery writes
// must be a music file that the suite's readers read whole.
//
// Built with clang's libFuzzer as recovery_fuzz (scripts/fuzz.sh recovery);
// under any compiler as recovery_fuzz_replay, which runs the files or folders it
// is given (the seed corpus in fuzz_corpus/ runs as a test).
#include "backward_walk.h"
#include "forward_walk.h"
#include "recovery_run.h"
#include "staff_check.h"

#include "common/music/music_walk.h"
#include "common/music/variants.h"
#include "platform/dialogs.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
using namespace kivrecov;

// Every box is answered with OK.
class Silent final : public kiv::platform::DialogHandler {
public:
    kiv::platform::Answer messageBox(const kiv::platform::MessageBoxRequest&) override {
        return kiv::platform::Answer::OK;
    }
    std::optional<std::string> inputBox(const kiv::platform::InputBoxRequest&) override { return std::nullopt; }
    kiv::platform::OpenFileAnswer openFile(const kiv::platform::OpenFileRequest&) override { return {}; }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
};

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "recovery fault: %s\n", what);
    std::abort();
}

void check(const std::string& bytes, bool ignoreWordCount, int highestStaff) {
    DamagedFile file(bytes);
    RecoveryLog log;
    WalkSettings walk{true, ignoreWordCount};
    int limit = qualify(file, walk, log, {});
    RecoveredItems items;
    if (forwardRecovery(file, limit, walk, items, {}) == WalkEnd::TableFull) return;
    std::int64_t forwardLimit = file.position();
    Trailer trailer = searchTrailer(file, forwardLimit, log);
    if (itemsFromEnd(file, trailer, {forwardLimit, highestStaff}, items, log, {}) == WalkEnd::TableFull) return;
    sortItems(items);
    if (!checkStaves(items, highestStaff, log, {})) return;
    for (Item& item : items.rows) item.par[2] = std::fabs(item.par[2]);
    sortItems(items);
    std::string out = recoveredBytes(items, trailer.creator, trailer.units, log);
    if (out.empty()) return;  // more words than a file holds
    kiv::music::MusicWalk reread(out, false, kiv::music::switchboardMusic().reader.walk);
    kiv::music::WalkStatus s;
    while ((s = reread.readItem()) == kiv::music::WalkStatus::Item) {
    }
    if (s != kiv::music::WalkStatus::End) {
        std::fprintf(stderr, "item %d: %s\n", reread.itemNumber(), kiv::music::describe(reread.error()));
        fault("a recovered file does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool installed = [] {
        kiv::platform::setDialogHandler(std::make_unique<Silent>());
        return true;
    }();
    (void)installed;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, false, 32);
    check(bytes, true, 4);
    return 0;
}

#include "common/fuzz_replay.h"
