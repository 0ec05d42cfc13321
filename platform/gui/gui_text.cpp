/*
 * Converts measures, captions and filters between the form model and the screen, with no toolkit
 * and no state kept here. Only the pixel functions depend on something besides their arguments:
 * they read the screen's scale at each call. Texts are handled byte by byte, and dialogFilter
 * builds on split and anyCasePattern.
 */
#include "platform/gui/gui_text.h"

#include "platform/ascii_text.h"

#include "platform/host_identity.h"

#include <algorithm>

#include <cctype>
#include <vector>

namespace kiv::gui {

namespace {

// The scale of the screen the programs are given: the one their placement
// measures the monitors in.
int twipsPerPixel() { return std::max(1, platform::screenIdentity().twipsPerPixel); }

}  // namespace

int pixels(int twips) {
    // Halves round away from zero, and negative values are mirrored because integer division cuts
    // towards zero. At 15 twips a pixel half is 7, so 7 gives 0, 8 gives 1 and -8 gives -1.
    const int t = twipsPerPixel(), half = t / 2;
    return twips >= 0 ? (twips + half) / t : -((-twips + half) / t);
}

// Rounds both edges and subtracts, instead of rounding the length. At 15 twips a pixel, a length
// of 8 starting at 8 spans 0 pixels, although pixels(8) is 1.
int pixelSpan(int start, int length) { return pixels(start + length) - pixels(start); }

int twips(int pixels) { return pixels * twipsPerPixel(); }

std::string boxText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += '\n';
        char pair = c == '\r' ? '\n' : '\r';
        // Only the opposite character completes a pair, so CR LF CR LF stays two breaks.
        if (i + 1 < text.size() && text[i + 1] == pair) ++i;
    }
    return out;
}

std::string anyCasePattern(std::string_view pattern) {
    // A dot in a host pattern has to be matched, so names without an extension would be left out.
    if (pattern == "*.*") return "*";
    std::string out;
    for (char c : pattern) {
        // std::isalpha is undefined for negative values, which a plain char above 127 can have.
        auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += platform::asciiUpperOf(c);
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// The parts are views into the text and must not outlive it. There is at least one: an empty text
// gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

std::string dialogFilter(std::string_view filter) {
    std::vector<std::string_view> parts = split(filter, '|');
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    if (parts.empty()) return "*";
    // A description without its patterns: the description names them itself.
    if (parts.size() % 2) parts.push_back(parts.back());
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '|';
        // Even parts are descriptions and stay as written; odd ones are pattern lists.
        if (i % 2 == 0) {
            out += parts[i];
            continue;
        }
        std::vector<std::string_view> patterns = split(parts[i], ';');
        for (size_t k = 0; k < patterns.size(); ++k) {
            if (k) out += ';';
            out += anyCasePattern(patterns[k]);
        }
    }
    return out;
}

std::string withoutAccessKeys(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // The character after a mark is copied unseen, so "&&" leaves one "&"; a mark at the very
        // end is dropped.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            out += caption[++i];
            continue;
        }
        if (caption[i] != '&') out += caption[i];
    }
    return out;
}

std::string wrapWords(std::string_view caption, int width, const std::function<int(std::string_view)>& widthOf) {
    std::string out, line;
    size_t at = 0;
    // Equality is let in so that a trailing space still yields its last, empty word and is kept.
    while (at <= caption.size()) {
        size_t end = std::min(caption.find(' ', at), caption.size());
        std::string_view word = caption.substr(at, end - at);
        std::string longer = line;
        if (at > 0) longer += ' ';
        longer += word;
        // An empty line takes any word, however wide, so an overlong word gets its own line.
        if (!line.empty() && widthOf(longer) > width) {
            out += line;
            out += '\n';
            line.assign(word);
        } else {
            line = std::move(longer);
        }
        at = end + 1;
    }
    out += line;
    return out;
}

std::string folderEntryName(std::string_view path) {
    if (path.empty() || path.back() == '\\') return std::string(path);
    size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace kiv::gui
