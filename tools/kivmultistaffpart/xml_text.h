// The text layer of the MusicXML merger: which of UTF-8, UTF-16LE and UTF-16BE
// the input is written in, its lines in one internal form (the UTF-8 bytes of
// the line, without its end), and the output lines in the input's encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivmsp {

enum class Encoding { Utf8, Utf16LE, Utf16BE };

struct Detection {
    bool recognised = false;  // false: the user is asked whether to assume UTF-8
    Encoding encoding = Encoding::Utf8;
    bool apostrophes = false;  // UTF-16BE whose declaration quotes its values with '
    int carriageReturns = 0;   // CR bytes among the bytes looked at
};

// Looks at the first 1000 bytes of the file (fewer when it is shorter).
Detection detectEncoding(std::string_view fileStart);

// The copy of a UTF-8 file without carriage returns that the reorganisation
// writes (KIVXML2SCORE.WRK): each record up to a line feed, then CR LF; every
// record after the first begins with a blank; bytes after the last line feed
// are not written.
std::string reorganisedCopy(std::string_view bytes);

struct ReadOptions {
    Encoding encoding = Encoding::Utf8;
    bool apostrophes = false;
    bool lineFeedEndsLine = false;  // a UTF-8 file whose records end with a line feed alone
};

// The lines of the file one at a time, normalised, by the rules of readXmlLines.
// The file's bytes stay the caller's and must outlive the reader.
class XmlLineReader {
public:
    XmlLineReader(std::string_view file, const ReadOptions& options);
    // The next line; false after the last.
    bool next(std::string& line);

private:
    bool nextUtf8(std::string& line);
    bool nextUtf16(std::string& line);

    std::string_view file_;
    ReadOptions options_;
    std::size_t pos_;
};

// Every line of the file, normalised. UTF-8 lines end at CR LF or CR (and at a
// lone LF when asked); UTF-16 lines end at each CR and each LF unit, so CR LF
// gives an empty line of its own; a last line without an end counts, unless it
// holds half a unit.
std::vector<std::string> readXmlLines(std::string_view file, const ReadOptions& options);

// The normalisation of each line read: inside tags (outside quoted values), the
// apostrophes that quote an attribute value become double quotes (when asked)
// and blanks around "=" go; every line-feed byte becomes a blank. Text content
// is left as written.
std::string normaliseLine(std::string line, bool apostrophes);

// One internal line as UTF-16 code units, two bytes each.
std::string utf16(std::string_view line, bool bigEndian);

// The output file, line by line in the input's encoding: UTF-8 lines end with
// CR LF; UTF-16 output starts with its byte-order mark and ends each line with
// the CR LF units.
class XmlWriter {
public:
    explicit XmlWriter(Encoding encoding) : encoding_(encoding) {}
    void write(std::string_view line);
    const std::string& bytes() const { return bytes_; }
    std::string takeBytes() { return std::move(bytes_); }
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    long lines() const { return lines_; }

private:
    Encoding encoding_;
    std::string bytes_;
    long lines_ = 0;
};

}  // namespace kivmsp
