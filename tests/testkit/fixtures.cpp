/*
 * Reads host files whole and builds the texts and binary files that tests use as input.
 * distProgram reads through hostBytes, so a program that cannot be read gives an empty string.
 */
#include "tests/testkit/fixtures.h"

#include <fstream>
#include <iterator>

namespace kiv::testkit {

std::string hostBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string namesFileText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& p : paths) text += p + " 1\r\n";
    return text;
}

std::string crlfText(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string distProgram(const std::string& fileName) {
    return hostBytes(std::filesystem::path(KIV_DIST_DIR) / fileName);
}

std::string fontMetricFile(const std::string& name, char second, std::size_t size) {
    std::string bytes = "K";
    bytes += second;
    // A name over 28 characters is not cut; the check keeps the unsigned subtraction from
    // wrapping.
    bytes += name + std::string(name.size() < 28 ? 28 - name.size() : 0, ' ');
    bytes.resize(size, '\0');
    return bytes;
}

void writeHugePage(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The explicit length 2 keeps the zero byte; the bytes 10 00 are 16 in little-endian order.
    std::ofstream(file, std::ios::binary) << std::string("\x10\x00", 2);
    // Extends the file without writing data, once the temporary stream has closed.
    std::filesystem::resize_file(file, kHugePageBytes);
}

}  // namespace kiv::testkit
