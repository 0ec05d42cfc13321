// Fuzz target of the version-resource reader: any bytes must give a status
// without a crash or a read out of bounds, and a found version must come from a
// file with a PE header.
//
// Built with clang's libFuzzer as version_fuzz (scripts/fuzz.sh version); under
// any compiler as version_fuzz_replay, which runs the seed corpus as a test.
#include "common/pe_version.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kiv::PeVersion v = kiv::readPeVersion(bytes);
    if (v.status == kiv::PeVersionStatus::Found && (size < 64 || bytes.substr(0, 2) != "MZ")) {
        std::fprintf(stderr, "version fault: a version without a PE header\n");
        std::abort();
    }
    return 0;
}

#include "common/fuzz_replay.h"
