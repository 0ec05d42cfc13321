/*
 * Turns the bytes of a MusicXML file into lines of one internal form and turns such lines back
 * into bytes. What detectEncoding finds supplies the encoding and apostrophe options for
 * XmlLineReader, which cuts the file into lines and passes each through normaliseLine; XmlWriter
 * encodes lines for the output. UTF-16 units are converted one by one, so each half of a surrogate
 * pair becomes a three-byte form of its own, and utf16 must accept those forms for the text to
 * come out unchanged. Original line ends are not kept: output lines end with CR LF.
 */
#include "xml_text.h"

#include <algorithm>
#include <cstdint>

namespace kivmsp {
namespace {

constexpr std::size_t kProbeBytes = 1000;

// Compares as unsigned values, since a plain char may be signed and 0xFF would then read as -1. A
// text shorter than the pattern does not match.
bool startsWithBytes(std::string_view s, std::initializer_list<unsigned char> bytes) {
    if (s.size() < bytes.size()) return false;
    return std::equal(bytes.begin(), bytes.end(), s.begin(),
                      [](unsigned char b, char c) { return b == static_cast<unsigned char>(c); });
}

// Works on a single unit and never looks for a surrogate partner. For example 0x20AC (8364) gives
// 224 + 2, 128 + 2 and 128 + 44, the bytes E2 82 AC.
void appendUnitAsBytes(std::string& out, unsigned value) {
    if (value < 128) {
        out += static_cast<char>(value);
    } else if (value < 2048) {
        out += static_cast<char>(192 + value / 64);
        out += static_cast<char>(128 + value % 64);
    } else {
        out += static_cast<char>(224 + value / 4096);
        out += static_cast<char>(128 + (value / 64) % 64);
        out += static_cast<char>(128 + value % 64);
    }
}

// Walks a line and calls `inTag(i)` for each byte inside a tag but outside its
// quoted values; comments count as text.
template <class F>
void forTagBytes(const std::string& line, F inTag) {
    // The state starts afresh with each line, so the rest of a tag or comment opened on an earlier
    // line is walked as text.
    enum class State { Text, Tag, Quoted, Comment } state = State::Text;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        switch (state) {
            case State::Text:
                if (c == '<') state = line.compare(i, 4, "<!--") == 0 ? State::Comment : State::Tag;
                break;
            case State::Comment:
                if (line.compare(i, 3, "-->") == 0) {
                    state = State::Text;
                    // Together with the loop's own step this passes all three characters of the
                    // end mark.
                    i += 2;
                }
                break;
            case State::Quoted:
                if (c == quote) state = State::Tag;
                break;
            case State::Tag:
                if (c == '>') {
                    state = State::Text;
                } else if (c == '"' || c == '\'') {
                    std::size_t before = i;
                    inTag(i);  // may turn an apostrophe into a double quote
                    // Read again from the line because c still holds the old character. When the
                    // callback has changed both quotes of a value, the walk must look for the new
                    // one, or it would run past the value's end.
                    quote = line[before];
                    state = State::Quoted;
                } else {
                    inTag(i);
                }
                break;
        }
    }
}

// Replaces characters in place and never changes the length, so the positions of the walk stay
// valid.
void quoteValuesWithDoubleQuotes(std::string& line) {
    forTagBytes(line, [&line](std::size_t i) {
        if (line[i] != '\'') return;
        std::size_t close = line.find('\'', i + 1);
        if (close == std::string::npos) return;
        // When no double quote follows, find gives npos, which is larger than close, and the value
        // is converted.
        if (line.find('"', i + 1) < close) return;  // a value holding " keeps its apostrophes
        line[i] = '"';
        line[close] = '"';
    });
}

void joinEqualsSigns(std::string& line) {
    // The positions are collected first and the blanks erased afterwards, because erasing during
    // the walk would shift the line under it.
    std::vector<std::size_t> equals;
    forTagBytes(line, [&](std::size_t i) {
        if (line[i] == '=') equals.push_back(i);
    });
    // From the right, so that earlier positions stay valid: " = " becomes "=" as
    // long as a blank stands on both sides.
    for (auto it = equals.rbegin(); it != equals.rend(); ++it) {
        std::size_t at = *it;
        std::size_t before = 0, after = 0;
        while (before < at && line[at - 1 - before] == ' ') ++before;
        while (at + 1 + after < line.size() && line[at + 1 + after] == ' ') ++after;
        // Only as many blanks go as stand on both sides: with two before and one after, k is 1 and
        // one blank stays before the sign.
        std::size_t k = std::min(before, after);
        // The right side is erased first, which leaves the position of the sign valid for the left
        // side.
        line.erase(at + 1, k);
        line.erase(at - k, k);
    }
}

}  // namespace

Detection detectEncoding(std::string_view fileStart) {
    std::string_view probe = fileStart.substr(0, std::min(fileStart.size(), kProbeBytes));
    Detection d;
    d.carriageReturns = static_cast<int>(std::count(probe.begin(), probe.end(), '\r'));
    // Assumed here and withdrawn in the last branch, where the encoding keeps its default of
    // UTF-8.
    d.recognised = true;
    if (startsWithBytes(probe, {0xFF, 0xFE, 0x3C, 0x00, 0x3F, 0x00, 0x78, 0x00, 0x6D, 0x00, 0x6C, 0x00})) {
        d.encoding = Encoding::Utf16LE;
    } else if (startsWithBytes(probe, {0x3C, 0x3F, 0x78, 0x6D})) {
        d.encoding = Encoding::Utf8;
    } else if (startsWithBytes(probe, {0xFE, 0xFF, 0x00, 0x3C, 0x00, 0x3F, 0x00, 0x78, 0x00, 0x6D, 0x00, 0x6C})) {
        d.encoding = Encoding::Utf16BE;
        // The mark takes bytes 0 and 1, and the 14 characters of "<?xml version=" take bytes 2 to
        // 29. The quote is then the unit at 30 and 31, with its character in the low byte, 31.
        d.apostrophes = probe.size() >= 32 && probe[31] == '\'';  // the quote that opens the version value
    } else if (startsWithBytes(probe, {0xEF, 0xBB, 0xBF, 0x3C, 0x3F, 0x78, 0x6D, 0x6C})) {
        d.encoding = Encoding::Utf8;
    } else {
        d.recognised = false;
    }
    return d;
}

std::string reorganisedCopy(std::string_view bytes) {
    // Each record is written when its line feed comes, so it is copied once.
    std::string out;
    std::size_t start = 0;
    for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', start)) {
        // start is 0 only for the first record; after any line feed it is at least 1, even when
        // that first record is empty.
        if (start > 0) out += ' ';
        out.append(bytes.substr(start, lf - start));
        out += "\r\n";
        start = lf + 1;
    }
    return out;
}

// UTF-16 reading starts behind the two mark bytes without looking at them, so the file must have a
// mark. A UTF-8 mark is not skipped and stays in the first line.
XmlLineReader::XmlLineReader(std::string_view file, const ReadOptions& options)
    : file_(file), options_(options), pos_(options.encoding == Encoding::Utf8 ? 0 : 2) {}

// Both readers append to the line, so it has to be cleared first.
bool XmlLineReader::next(std::string& line) {
    line.clear();
    bool read = options_.encoding == Encoding::Utf8 ? nextUtf8(line) : nextUtf16(line);
    if (read) line = normaliseLine(std::move(line), options_.apostrophes);
    return read;
}

bool XmlLineReader::nextUtf8(std::string& line) {
    // A file that closes with a line end gives no extra empty line, as the position is then
    // already at the end.
    if (pos_ >= file_.size()) return false;
    for (; pos_ < file_.size(); ++pos_) {
        char c = file_[pos_];
        // Without the option a lone line feed is added to the line, and normaliseLine later makes
        // it a blank: "c\nd" becomes "c d".
        if (c == '\r' || (c == '\n' && options_.lineFeedEndsLine)) {
            if (c == '\r' && pos_ + 1 < file_.size() && file_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
            return true;
        }
        line += c;
    }
    return true;  // a last line without its end
}

bool XmlLineReader::nextUtf16(std::string& line) {
    bool bigEndian = options_.encoding == Encoding::Utf16BE;
    if (pos_ >= file_.size()) return false;
    bool ended = false;
    while (pos_ + 2 <= file_.size()) {
        auto first = static_cast<unsigned char>(file_[pos_]);
        auto second = static_cast<unsigned char>(file_[pos_ + 1]);
        pos_ += 2;
        unsigned value = bigEndian ? 256u * first + second : 256u * second + first;
        // CR and LF each end a line, so "a", CR, LF gives "a" and then an empty line.
        if (value == 13 || value == 10) {
            ended = true;
            break;
        }
        appendUnitAsBytes(line, value);
    }
    // The text gathered so far may still be in the line when this returns false, so a caller must
    // go by the result alone.
    if (!ended && pos_ < file_.size()) {  // half a unit at the end: that line is lost
        pos_ = file_.size();
        return false;
    }
    return ended || !line.empty();
}

std::vector<std::string> readXmlLines(std::string_view file, const ReadOptions& options) {
    std::vector<std::string> lines;
    XmlLineReader reader(file, options);
    for (std::string line; reader.next(line);) lines.push_back(line);
    return lines;
}

std::string normaliseLine(std::string line, bool apostrophes) {
    if (apostrophes) quoteValuesWithDoubleQuotes(line);
    // Done before the equals signs are joined, so that a line feed next to one counts as a blank
    // and can go with it.
    std::replace(line.begin(), line.end(), '\n', ' ');
    joinEqualsSigns(line);
    return line;
}

std::string utf16(std::string_view line, bool bigEndian) {
    std::string out;
    auto put = [&](unsigned unit) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    // False past the end of the line, so a sequence cut short falls through to the single-byte
    // branch.
    auto cont = [&](std::size_t i) { return i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80; };
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(line[i])); };
    for (std::size_t i = 0; i < line.size();) {
        unsigned b = byteAt(i);
        if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
            put(((b & 0x1F) << 6) | (byteAt(i + 1) & 0x3F));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            // Surrogate halves are passed on unchecked, which rebuilds the pairs the reader split
            // into two three-byte forms.
            put(((b & 0x0F) << 12) | ((byteAt(i + 1) & 0x3F) << 6) | (byteAt(i + 2) & 0x3F));
            i += 3;
        } else if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            unsigned cp = ((b & 0x07) << 18) | ((byteAt(i + 1) & 0x3F) << 12) | ((byteAt(i + 2) & 0x3F) << 6) |
                          (byteAt(i + 3) & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                // U+1F600 leaves 0xF600 here; its upper bits 0x3D give 0xD83D and its lower ten
                // bits 0x200 give 0xDE00.
                cp -= 0x10000;
                put(0xD800 + (cp >> 10));
                put(0xDC00 + (cp & 0x3FF));
            } else {
                put(0xFFFD);
            }
            i += 4;
        } else {
            // ASCII characters take this branch too.
            put(b);  // a stray byte stands for itself
            ++i;
        }
    }
    return out;
}

void XmlWriter::write(std::string_view line) {
    // Counted before writing, so the first line finds 1 and puts out the byte-order mark. Taking
    // the bytes does not reset the count, and later lines get no second mark.
    ++lines_;
    switch (encoding_) {
        case Encoding::Utf8:
            bytes_ += line;
            bytes_ += "\r\n";
            break;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            bool big = encoding_ == Encoding::Utf16BE;
            if (lines_ == 1) bytes_ += big ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
            bytes_ += utf16(line, big);
            bytes_ += utf16("\r\n", big);
            break;
        }
    }
}

}  // namespace kivmsp
