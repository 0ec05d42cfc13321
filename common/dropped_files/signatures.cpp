/*
 * Recognises EPS, Sibelius EPS and XML files by their first lines. The path functions go through
 * fileHas, which reads a bounded start of the file and passes it to hasSignature; that picks the
 * test, and the tests cut their lines with line().
 */
#include "common/dropped_files/signatures.h"

#include "platform/files.h"

#include <string>

namespace kiv::dropped {
namespace {

// Line `n` (from 1) of the text; empty when the text has fewer lines.
std::string_view line(std::string_view bytes, int n) {
    std::size_t start = 0;
    for (int i = 1;; ++i) {
        // After a last line without CR the start is one past the size, hence ">=" and not "==".
        if (start >= bytes.size()) return {};
        std::size_t end = bytes.find('\r', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (i == n) return bytes.substr(start, end - start);
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

constexpr std::string_view kXmlStart = "<?xml v";
constexpr std::size_t kSibeliusOneLine = 50;

bool sibelius(std::string_view bytes) {
    constexpr std::string_view kPs = "%!PS-Adobe-", kBox = "%%BoundingBox: ", kCreator = "%%Creator: Sibelius ";
    std::string_view first = line(bytes, 1);
    // A text with bare LFs arrives here as one long line, and its marks may then stand in any
    // order.
    if (first.size() > kSibeliusOneLine)
        return contains(first, kPs) && contains(first, kBox) && contains(first, kCreator);
    return contains(first, kPs) && contains(line(bytes, 2), kBox) && contains(line(bytes, 3), kCreator);
}

bool xml(std::string_view bytes) {
    std::string_view first = line(bytes, 1);
    // After FF FE the start is still expected in single bytes; UTF-16 text, with a zero byte after
    // each of these characters, does not match.
    return first.starts_with(kXmlStart) || first.starts_with(std::string("\xEF\xBB\xBF") + std::string(kXmlStart)) ||
           first.starts_with(std::string("\xFF\xFE") + std::string(kXmlStart));
}

// Every signature stands in the first three lines of a real file: a dropped file
// is read no further than this, whatever its size.
constexpr std::size_t kSignatureBytes = 64 * 1024;

bool fileHas(std::string_view path, Signature signature) {
    auto bytes = platform::readFileStart(path, kSignatureBytes);
    return bytes && hasSignature(*bytes, signature);
}

}  // namespace

bool hasSignature(std::string_view bytes, Signature signature) {
    switch (signature) {
        // The whole line must be equal, so even a trailing blank refuses the file; the Sibelius
        // test looks for parts of lines.
        case Signature::Eps: return line(bytes, 1) == "%!PS-Adobe-2.0 EPSF-1.2";
        case Signature::SibeliusEps: return sibelius(bytes);
        case Signature::Xml: return xml(bytes);
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

bool IsValidEps(std::string_view path) { return fileHas(path, Signature::Eps); }
bool IsSibeliusEps(std::string_view path) { return fileHas(path, Signature::SibeliusEps); }
bool IsValidXml(std::string_view path) { return fileHas(path, Signature::Xml); }

}  // namespace kiv::dropped
