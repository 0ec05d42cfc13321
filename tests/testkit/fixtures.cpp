#include "tests/testkit/fixtures.h"

#include <fstream>
#include <iterator>

namespace kiv::testkit {

std::string hostBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string fontMetricFile(const std::string& name, char second, std::size_t size) {
    std::string bytes = "K";
    bytes += second;
    bytes += name + std::string(name.size() < 28 ? 28 - name.size() : 0, ' ');
    bytes.resize(size, '\0');
    return bytes;
}

}  // namespace kiv::testkit
