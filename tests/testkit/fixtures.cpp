#include "tests/testkit/fixtures.h"

#include <fstream>
#include <iterator>

namespace kiv::testkit {

std::string hostBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace kiv::testkit
