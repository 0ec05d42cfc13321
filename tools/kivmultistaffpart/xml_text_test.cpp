/*
 * Checks the text layer from detection through reading and normalising to writing, mostly with
 * tables of literal input and expected output. UTF-16 input is built from ASCII by le and be, with
 * the byte-order mark put in front by each test that needs one. Characters beyond ASCII are
 * spelled as bytes, so the results do not depend on the encoding of the source. The last test
 * reads back what the writer produced and so ties both directions together.
 */
#include "xml_text.h"

#include <gtest/gtest.h>

namespace kivmsp {
namespace {

using Lines = std::vector<std::string>;

// The braces build a string of exactly two characters, so the zero byte is kept; a plain literal
// would end at it.
std::string le(std::string_view ascii) {
    std::string s;
    for (char c : ascii) s += std::string{c, '\0'};
    return s;
}
std::string be(std::string_view ascii) {
    std::string s;
    for (char c : ascii) s += std::string{'\0', c};
    return s;
}

TEST(DetectEncoding, TheFirstBytesDecide) {
    struct Case {
        std::string bytes;
        bool recognised;
        Encoding encoding;
        bool apostrophes;
    } cases[] = {
        {"\xFF\xFE" + le("<?xml version=\"1.0\"?>"), true, Encoding::Utf16LE, false},
        {"<?xml version=\"1.0\"?>", true, Encoding::Utf8, false},
        {"\xFE\xFF" + be("<?xml version=\"1.0\"?>"), true, Encoding::Utf16BE, false},
        {"\xFE\xFF" + be("<?xml version='1.0'?>"), true, Encoding::Utf16BE, true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", true, Encoding::Utf8, false},
        {le("<?xml version=\"1.0\"?>"), false, Encoding::Utf8, false},  // UTF-16 without its mark
        {"<score-partwise>", false, Encoding::Utf8, false},
        {"", false, Encoding::Utf8, false},
    };
    for (const Case& c : cases) {
        Detection d = detectEncoding(c.bytes);
        EXPECT_EQ(d.recognised, c.recognised) << c.bytes;
        // For unrecognised input the encoding is only a default, so it is compared only where
        // detection succeeded.
        if (c.recognised) {
            EXPECT_EQ(d.encoding, c.encoding) << c.bytes;
        }
        EXPECT_EQ(d.apostrophes, c.apostrophes) << c.bytes;
    }
}

TEST(DetectEncoding, CountsCarriageReturnsInTheFirstThousandBytes) {
    // The opening line has 9 bytes and the filler 991, which makes exactly 1000. The three closing
    // carriage returns lie just past the probe, and only the one in the first line counts.
    std::string text = "<?xml?>\r\n" + std::string(991, 'x') + "\r\r\r";
    EXPECT_EQ(detectEncoding(text).carriageReturns, 1);
    EXPECT_EQ(detectEncoding("<?xml?>\n<a/>\n").carriageReturns, 0);
}

TEST(ReorganisedCopy, RecordsEndAtLineFeedsAndTheRestIsDropped) {
    EXPECT_EQ(reorganisedCopy("a\nb\nc"), "a\r\n b\r\n");
    // Nothing is written until a line feed comes, so text without one gives an empty copy.
    EXPECT_EQ(reorganisedCopy("no line feed"), "");
}

TEST(ReadXmlLines, Utf8LinesEndAtCrLfOrCr) {
    ReadOptions utf8;
    // The lone line feed between c and d does not end the line but turns into a blank, while two
    // CR LF in a row leave an empty line.
    EXPECT_EQ(readXmlLines("a\r\nb\rc\nd\r\n\r\ne", utf8), (Lines{"a", "b", "c d", "", "e"}));
    ReadOptions lineFeeds{Encoding::Utf8, false, true};
    // CR LF still counts as a single end when line feeds alone may end lines too, so no empty line
    // follows b.
    EXPECT_EQ(readXmlLines("a\nb\r\nc", lineFeeds), (Lines{"a", "b", "c"}));
    EXPECT_EQ(readXmlLines("\xEF\xBB\xBF<?xml?>\r\n", utf8), (Lines{"\xEF\xBB\xBF<?xml?>"}))
        << "the byte-order mark stays part of the first line";
}

TEST(ReadXmlLines, Utf16LinesEndAtEachCrAndLfUnit) {
    ReadOptions little{Encoding::Utf16LE, false, false};
    ReadOptions big{Encoding::Utf16BE, false, false};
    // The LF unit after each CR closes an empty line of its own, including after the last line of
    // text.
    EXPECT_EQ(readXmlLines("\xFF\xFE" + le("a\r\nb\r\n"), little), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(readXmlLines("\xFE\xFF" + be("a\r\nb"), big), (Lines{"a", "", "b"}))
        << "a last line without its end is delivered";
    // The single byte at the end cannot form a unit. The line it belongs to, with the b already
    // read, is lost, while the finished line before it is kept.
    EXPECT_EQ(readXmlLines("\xFF\xFE" + le("a\rb") + "\x01", little), (Lines{"a"}))
        << "the line that holds half a unit is not";
    // e-acute (2 bytes), the euro sign (3 bytes) and a surrogate pair (two three-byte forms).
    std::string units = std::string("\xE9\x00\xAC\x20\x3D\xD8\x00\xDE", 8);
    // The pair gives six bytes instead of the four of standard UTF-8, since each half is converted
    // by itself.
    EXPECT_EQ(readXmlLines("\xFF\xFE" + units, little), (Lines{"\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80"}));
}

TEST(NormaliseLine, ChangesTagsOnlyOutsideTheirValues) {
    struct Case {
        const char* in;
        bool apostrophes;
        const char* out;
    } cases[] = {
        {"<score-part id = \"P1\">", false, "<score-part id=\"P1\">"},
        {"<a b  =  'x'>", false, "<a b='x'>"},
        {"<words>a = b</words>", false, "<words>a = b</words>"},
        {"<a t=\"x = y\">", false, "<a t=\"x = y\">"},
        {"<?xml version='1.0' encoding='UTF-16'?>", true, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"},
        {"<part id='P1'>", true, "<part id=\"P1\">"},
        {"<words>don't</words>", true, "<words>don't</words>"},
        {"<a t='say \"hi\"'>", true, "<a t='say \"hi\"'>"},
        {"<!-- it's = -->", true, "<!-- it's = -->"},
        {"a\nb", false, "a b"},
    };
    // The cases cover both sides of each rule: blanks around an equals sign go in a tag but stay
    // in text and in quoted values, and apostrophes stay in text, in comments and around a value
    // that holds double quotes.
    for (const Case& c : cases) EXPECT_EQ(normaliseLine(c.in, c.apostrophes), c.out) << c.in;
}

TEST(XmlWriter, WritesTheInputsEncoding) {
    XmlWriter utf8(Encoding::Utf8);
    utf8.write("<a>");
    utf8.write("\xC3\xA9");
    // UTF-8 output gets no byte-order mark, and the two bytes of the accented letter pass through
    // unchanged.
    EXPECT_EQ(utf8.bytes(), "<a>\r\n\xC3\xA9\r\n");

    // The same bytes that the UTF-16 reading test expects, so both tests together show that the
    // internal form converts both ways.
    std::string line = "\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80";
    XmlWriter little(Encoding::Utf16LE);
    little.write("a");
    little.write(line);
    // Two lines were written, but the mark stands only before the first.
    EXPECT_EQ(little.bytes(),
              "\xFF\xFE" + le("a\r\n") + std::string("\xE9\x00\xAC\x20\x3D\xD8\x00\xDE", 8) + le("\r\n"));
    XmlWriter big(Encoding::Utf16BE);
    big.write("a");
    EXPECT_EQ(big.bytes(), "\xFE\xFF" + be("a\r\n"));
    // The writer counts calls to write, so this is 2 although reading the same bytes back gives
    // four lines.
    EXPECT_EQ(little.lines(), 2);
    // What a UTF-16 file read gives goes out as the same units.
    EXPECT_EQ(readXmlLines(little.bytes(), {Encoding::Utf16LE, false, false}), (Lines{"a", "", line, ""}));
}

}  // namespace
}  // namespace kivmsp
