// The bytes of host files, texts with CR LF line ends, names files, the built programs, and
// the real SCORE files kept with the tests
// (tests/fixtures/score/: .mus, .pmx and .eps of each piece).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::testkit {

// The whole file; empty when it cannot be read.
std::string hostBytes(const std::filesystem::path& path);
// Each line followed by CR LF.
std::string crlf(const std::vector<std::string>& lines);
// True when `part` is found in `text` (a transcript, a report).
inline bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// A names file selecting the files: each path with " 1", CR LF after each.
std::string namesFileText(const std::vector<std::string>& paths);
// The text with every LF written as CR LF.
std::string crlfText(const std::string& text);
// A built program of the program folder ("KIV.EXE"), as bytes.
std::string distProgram(const std::string& fileName);

// A font-metric file FMnn.PSC as SCORE's library holds it: 694 bytes, "K",
// byte 129, the name padded with blanks to 28 characters.
std::string fontMetricFile(const std::string& name, char second = '\x81', std::size_t size = 694);

// An EPS print with `text` put in after its header's "%%EndComments" line.
inline std::string afterEpsHeader(const std::string& eps, std::string_view text) {
    std::size_t at = eps.find("%%EndComments\r\n") + 15;
    return eps.substr(0, at) + std::string(text) + eps.substr(at);
}

#ifdef KIV_FIXTURES_DIR
// A fixture by its file name: scoreFixture("chor005.eps").
inline std::string scoreFixture(const std::string& fileName) {
    return hostBytes(std::filesystem::path(KIV_FIXTURES_DIR) / fileName);
}
// A music fixture by its piece: musicFixture("chor005") is chor005.mus.
inline std::string musicFixture(const std::string& piece) { return scoreFixture(piece + ".mus"); }
#endif

// The byte offset of the count word of item `n` (from 1) of music-file bytes.
inline std::size_t itemOffset(const std::string& music, int n) {
    std::size_t at = 2;
    for (int i = 1; i < n && at + 4 <= music.size(); ++i) {
        float count = 0;
        std::memcpy(&count, music.data() + at, 4);
        at += 4 * (1 + static_cast<std::size_t>(count));
    }
    return at;
}

// The music-file bytes with a WordCount that ends the file after item `n` (its
// words and a trailer's six), all that follows left in place: a page that a
// walk by its count alone takes as complete.
inline std::string endingAfterItem(std::string music, int n) {
    auto count = static_cast<std::uint16_t>((itemOffset(music, n + 1) - 2) / 4 + 6);
    music[0] = static_cast<char>(count & 0xFF);
    music[1] = static_cast<char>(count >> 8);
    return music;
}

// A 2 GB sparse file whose word count says 16, as a disk image or a wrong file
// picked on a large drive looks to a music reader.
constexpr std::uintmax_t kHugePageBytes = std::uintmax_t{2} << 30;
void writeHugePage(const std::filesystem::path& file);

}  // namespace kiv::testkit
