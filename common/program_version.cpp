/*
 * Parses a version stamp, finds one in the raw bytes of a program and formats its numbers for
 * display. The search only cuts out candidates and leaves the judgement to parseVersionStamp,
 * which also checks the running program's own stamp.
 */
#include "common/program_version.h"

#include <array>
#include <charconv>

// Defined by the version stamp of each deliverable (cmake/kiv.cmake); absent in
// test programs and libraries, hence weak.
extern "C" [[gnu::weak]] const char* kivVersionStamp();

namespace kiv {
namespace {

constexpr std::string_view kStart = "$KIVVERSION$ ";
constexpr std::string_view kEnd = " $END$";

std::optional<int> wholeNumber(std::string_view t) {
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end check refuses trailing text such as "7a"; an overflowing number fails through ec.
    if (ec != std::errc{} || end != t.data() + t.size() || t.empty() || v < 0) return std::nullopt;
    return v;
}

}  // namespace

std::optional<ProgramVersion> parseVersionStamp(std::string_view stamp) {
    if (!stamp.starts_with(kStart) || !stamp.ends_with(kEnd)) return std::nullopt;
    // In "$KIVVERSION$ $END$" the two markers share a blank, so the count wraps to a huge value
    // and substr yields "$END$": one field, refused below.
    stamp = stamp.substr(kStart.size(), stamp.size() - kStart.size() - kEnd.size());
    // Exactly five fields between single blanks (an empty one counts).
    std::array<std::string_view, 5> f;
    std::size_t fields = 0;
    // The <= lets a blank at the very end yield one more, empty field. After the last field at is
    // size + 1, which ends the loop.
    for (std::size_t at = 0; at <= stamp.size(); ++fields) {
        if (fields == f.size()) return std::nullopt;
        auto blank = stamp.find(' ', at);
        if (blank == std::string_view::npos) blank = stamp.size();
        f[fields] = stamp.substr(at, blank - at);
        at = blank + 1;
    }
    if (fields != f.size()) return std::nullopt;
    auto major = wholeNumber(f[1]), minor = wholeNumber(f[2]), revision = wholeNumber(f[3]);
    // The date is held only to its length of ten.
    if (f[0].empty() || !major || !minor || !revision || f[4].size() != 10) return std::nullopt;
    return ProgramVersion{std::string(f[0]), *major, *minor, *revision, std::string(f[4])};
}

std::optional<ProgramVersion> findVersionStamp(std::string_view bytes) {
    for (auto at = bytes.find(kStart); at != std::string_view::npos; at = bytes.find(kStart, at + 1)) {
        auto end = bytes.find(kEnd, at);
        // No end marker after this start means none after a later one either.
        if (end == std::string_view::npos) return std::nullopt;
        // A stray start marker fails here and the search goes on one byte further, so it cannot
        // hide a real stamp behind it.
        if (auto v = parseVersionStamp(bytes.substr(at, end + kEnd.size() - at))) return v;
    }
    return std::nullopt;
}

ProgramVersion thisProgramVersion() {
    // An undefined weak function has a null address, so this test must precede the call.
    if (kivVersionStamp) {
        if (auto v = parseVersionStamp(kivVersionStamp())) return *v;
    }
    return {};
}

std::string versionText(const ProgramVersion& v) {
    std::string text(1, 'v');
    text += std::to_string(v.major);
    text += '.';
    text += std::to_string(v.minor);
    text += ".0.";
    text += std::to_string(v.revision);
    return text;
}

std::string titleVersionText(const ProgramVersion& v) {
    std::string minor = std::to_string(v.minor);
    std::string text(1, 'v');
    text += std::to_string(v.major);
    text += minor.size() < 2 ? ".0" : ".";
    text += minor;
    return text;
}

}  // namespace kiv
