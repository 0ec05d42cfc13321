// The bytes of host files, and of the real SCORE files kept with the tests
// (tests/fixtures/score/: .mus, .pmx and .eps of each piece).
#pragma once

#include <filesystem>
#include <string>

namespace kiv::testkit {

// The whole file; empty when it cannot be read.
std::string hostBytes(const std::filesystem::path& path);

#ifdef KIV_FIXTURES_DIR
// A fixture by its file name: scoreFixture("chor005.eps").
inline std::string scoreFixture(const std::string& fileName) {
    return hostBytes(std::filesystem::path(KIV_FIXTURES_DIR) / fileName);
}
#endif

}  // namespace kiv::testkit
