/*
 * Reads host files as raw bytes and gives texts CR LF line ends. fixture and distProgram build a
 * path below a folder set at build time and read it through readHostFile, so a missing file gives
 * an empty string.
 */
#include "tests/testkit/host_files.h"

#include <fstream>
#include <iterator>

namespace kiv::testkit {

std::string readHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string crlfText(const std::string& text) {
    std::string out;
    // A CR already before the LF is kept as well, so the input should hold bare LFs.
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::filesystem::path fixturePath(const std::string& fileName) {
    return std::filesystem::path(KIV_FIXTURES_DIR) / fileName;
}

std::string fixture(const std::string& name) { return readHostFile(fixturePath(name + ".mus")); }

std::string distProgram(const std::string& fileName) {
    return readHostFile(std::filesystem::path(KIV_DIST_DIR) / fileName);
}

}  // namespace kiv::testkit
