/*
 * Checks the font analysis and the font fixing on small EPS texts written in place and on real
 * score fixtures. The analysis tests feed tokenized lines to a usage object and compare its lists
 * and report. The fixing tests follow one path: split the lines, prescan them, decide what may
 * move, ask whether the file must be left whole, and convert only if not. Expected output is
 * mostly compared line by line, but the tests on binary sections search the raw bytes, because
 * splitting would hide a change there.
 */
#include "font_analysis.h"
#include "font_fixing.h"

#include "common/eps/line_tokenizer.h"
#include "tests/testkit/fixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace kivepsfx {
namespace {

using Lines = std::vector<std::string>;

// The token vector is reused, and its views are consumed by line() before the next tokenize call
// refills it.
void analyse(FontUsage& usage, const std::string& path, const Lines& lines) {
    usage.startFile(path);
    std::vector<std::string_view> tokens;
    for (const std::string& line : lines) {
        kiv::eps::tokenize(kiv::eps::trimBlanks(line), tokens);
        usage.line(tokens);
    }
}

TEST(FontAnalysis, RecordsFontsPerFileAndCharactersPerFont) {
    FontUsage usage;
    // The third line has no "save", so it makes five tokens instead of six and its "x" must not
    // appear among the characters of Times-Roman.
    analyse(usage, "C:\\EPS\\P1.EPS",
            {"/Times-Roman f [ 12 0 0 12 0 0] mkf sf", "100 200 m save (Ab) show", "100 200 m (x) show"});
    // Symbol is selected directly after Times-Roman and therefore gets all the later texts. "\("
    // is made plain and joins the plain characters as "(", while "\050" stays an escape, although
    // both print the same character.
    analyse(
        usage, "C:\\EPS\\P2.EPS",
        {"100 200 m save (lost) show", "/Times-Roman f [ 12 0 0 12 0 0] mkf sf", "/Symbol f [ 12 0 0 12 0 0] mkf sf",
         "100 200 m save (\\141\\050a\\051) show", "100 200 m save (a\\(b) show", "1 2 m save 0 0 0 0 0 (cd) aw"});
    // This file selects no font: it is missing from files() below, yet counts among the 3 files
    // given to the report.
    analyse(usage, "C:\\EPS\\NOFONT.EPS", {"100 200 m save (zz) show"});
    ASSERT_EQ(usage.fonts().size(), 2u);
    EXPECT_EQ(usage.fonts()[0].plain, "Ab") << "text before a file's first font is no font's";
    EXPECT_EQ(usage.fonts()[1].plain, "a(bcd");
    EXPECT_EQ(usage.fonts()[1].escapes, "\\141\\050\\051");
    EXPECT_EQ(usage.files(), (Lines{"P1", "P2"}));
    Lines report = usage.report(3);
    // Entries 0 to 2 are the empty line, the title and its rule, so the column heading is entry 3
    // and the fonts follow. 18 blanks and the 11 letters of Times-Roman fill the 29 columns of the
    // name field.
    EXPECT_EQ(report[3], std::string(29, ' ') + "        P1        P2");
    EXPECT_EQ(report[4], std::string(18, ' ') + "Times-Roman" + "x         x         ");
    EXPECT_EQ(report[5], std::string(23, ' ') + "Symbol" + "-         x         ");
    EXPECT_EQ(report.back(), "Number of files processed . . . . . . . 3 ");
    EXPECT_EQ(sortString1("cab"), "abc");
    // The result is sorted, and it lacks "\9", which is too short, and "\400", which is above
    // \377.
    EXPECT_EQ(sortString2("\\141\\050\\9\\400"), "\\050\\141");
    EXPECT_EQ(reportFileName("C:\\EPS\\PAGE0012.EPS"), "PAGE0012");
}

// Both objects see the same files, one with every line and one with only the lines the filter lets
// through. Equal reports show that the filter drops nothing the analysis would have recorded.
TEST(FontAnalysis, OnlyLinesThatMayRecordNeedTheirTokens) {
    FontUsage every, filtered;
    std::vector<std::string_view> tokens;
    for (const char* name : {"chor005", "chopin2801", "brahms-op76n7-p1"}) {
        std::string bytes = kiv::testkit::scoreFixture(std::string(name) + ".eps");
        every.startFile(name);
        filtered.startFile(name);
        for (const auto& line : kiv::eps::splitEpsLines(bytes)) {
            std::string_view trimmed = kiv::eps::trimBlanks(line.text);
            kiv::eps::tokenize(trimmed, tokens);
            every.line(tokens);
            if (FontUsage::mayRecord(trimmed)) filtered.line(tokens);
        }
    }
    // These lines continue the last fixture without a new startFile, so the first text falls to
    // the font selected there. Three of them end in a comment, which only the filter's search for
    // "%" can let through; the last one ends in "aw".
    for (const char* line : {"1 2 m save (a) show % c", "1 2 m save (a) show   %", "/F f [ 1 0 0 1 0 0] mkf sf %x",
                             "1 2 m save 0 0 0 0 0 (b) aw"}) {
        kiv::eps::tokenize(line, tokens);
        every.line(tokens);
        if (FontUsage::mayRecord(line)) filtered.line(tokens);
    }
    EXPECT_EQ(filtered.report(4), every.report(4));
    // An empty view may have a null data pointer, so this also covers the length test in front of
    // memchr.
    EXPECT_FALSE(FontUsage::mayRecord(""));
    EXPECT_FALSE(FontUsage::mayRecord("26769 10392 l"));
}

// Copies each line into a string of its own, so the result may outlive the bytes, as it must when
// fix() passes a temporary.
Lines texts(const std::string& bytes) {
    Lines out;
    for (const auto& line : kiv::eps::splitEpsLines(bytes)) out.emplace_back(line.text);
    return out;
}

// The converted lines of a file, and whether it was converted at all.
struct Fixed {
    // Holds a value when the file was not converted, and lines then stays empty; nullopt means
    // that lines holds the output.
    std::optional<std::string> leftWhole;
    Lines lines;
    Moves moves;
};

// Takes the steps in the order they depend on each other: the moves come from the prescan, and
// convert runs only once leftWhole has found no reason against it. The fixed date and time keep
// the mark line predictable.
Fixed fix(const std::string& eps, const FontChange& change) {
    auto lines = kiv::eps::splitEpsLines(eps);
    Prescan p = prescan(lines, change);
    Fixed f;
    f.moves = movesOf(p);
    f.leftWhole = leftWhole(p, f.moves, change);
    if (!f.leftWhole) f.lines = texts(convert(lines, p, f.moves, change, "12-19-2026", "13:50:40"));
    return f;
}

TEST(FontFixing, MovesTheBlockAndReencodingInFrontOfGScore) {
    std::string eps =
        "%!PS\r\n%%Creator: SCORE\r\n%%Title: X\r\nline4\r\n   g SCORE  \r\n"
        "/Times-Roman f [ 12 0 0 12 0 0] mkf sf % a comment\r\n"
        "/CopyFont { } def\r\n/ReE { pop pop pop } def /acc [ ] def\r\n% this must be here to end the file\r\n"
        "/Times-Roman /Times-Roman acc ReE\r\n0 0 m\r\n%%Trailer\r\nend";
    auto lines = kiv::eps::splitEpsLines(eps);
    FontChange change{true, "Times-Roman", "Helvetica"};
    Prescan p = prescan(lines, change);
    EXPECT_EQ(p.fontUses, 1);
    EXPECT_EQ(p.blockStart, 7);
    EXPECT_EQ(p.blockEnd, 9);
    ASSERT_TRUE(needsConversion(p, change));
    Fixed f = fix(eps, change);
    ASSERT_FALSE(f.leftWhole);
    EXPECT_TRUE(f.moves.block && f.moves.reencoding && !f.moves.whyNot);
    // The mark becomes the fourth line. The block, the old font's re-encoding and the one added
    // for the new font come before "g SCORE", so everything the selection relies on is defined by
    // then. The trailer records the single replacement.
    EXPECT_EQ(f.lines,
              (Lines{"%!PS", "%%Creator: SCORE", "%%Title: X", "%%Postprocessed by KivEpsFx on 12-19-2026 at 13:50:40",
                     "line4", "/CopyFont { } def", "/ReE { pop pop pop } def /acc [ ] def",
                     "% this must be here to end the file", "/Times-Roman /Times-Roman acc ReE",
                     "/Helvetica /Helvetica acc ReE", "g SCORE", "/Helvetica f [ 12 0 0 12 0 0] mkf sf", "0 0 m",
                     "%%Trailer - Note that KivEpsFx modified font Times-Roman to Helvetica 1 times.", "end"}));
}

// Keeps two questions apart: whether there is anything to do, and whether it can be done. The
// first case selects Times-Roman while the change names Times, so a name must match as a whole,
// and a block alone is no reason to convert.
TEST(FontFixing, LeavesFilesItCannotOrNeedNotConvert) {
    FontChange change{true, "Times", "Helvetica"};
    struct Case {
        std::string eps;
        bool needs;
        bool converted;
    } cases[] = {
        {"%!PS\r\nSCORE\r\ng SCORE\r\n/CopyFont x\r\n% this must\r\n/Times-Roman f [ 1 0 0 1 0 0] mkf sf\r\n", false,
         false},
        {"%!PS\r\nSCORE\r\n/F /F acc ReE\r\n", true, false},                        // no "g SCORE"
        {"%!PS\r\nSCORE\r\ng SCORE\r\ng SCORE\r\n/F /F acc ReE\r\n", true, false},  // two of them
        {"%!PS\r\nSCORE\r\n/Times f [ 1 0 0 1 0 0] mkf sf\r\n", true, true},        // a font change needs no move
        {"%!PS\r\nSCORE\r\n/Times /Times acc ReE\r\n/Times f [ 1 0 0 1 0 0] mkf sf\r\n", true, true},    // nor this
        {"%!PS\r\nSCORE\r\n/Times f [ 1 0 0 1 0 0] mkf sf\r\n%%BeginBinary: 4\r\nab\r\n", true, false},  // no end
    };
    for (const Case& c : cases) {
        Prescan p = prescan(kiv::eps::splitEpsLines(c.eps), change);
        EXPECT_EQ(needsConversion(p, change), c.needs) << c.eps;
        // A file that needs nothing is not put through fix(), so its converted value is not
        // tested.
        if (c.needs) {
            EXPECT_EQ(!fix(c.eps, change).leftWhole, c.converted) << c.eps;
        }
    }
    // A block that starts with "/CopyFont" but never reaches its end line is reported by the
    // prescan itself.
    EXPECT_TRUE(prescan(kiv::eps::splitEpsLines("/CopyFont x\r\nno end\r\n"), change).unterminated);
    EXPECT_TRUE(validFontName("Helvetica-Bold"));
    // A blank, a parenthesis, a slash or a percent sign would end the PostScript name early, and
    // an empty name selects nothing.
    for (const char* bad : {"Times New Roman", "", "a(b", "x/y", "p%"}) EXPECT_FALSE(validFontName(bad)) << bad;
}

TEST(FontFixing, ReencodingMovesOnlyAfterTheDefinitionsItUses) {
    // No case selects this font, so moving the re-encoding is the only work left, and leftWhole
    // must give a reason exactly when that move is refused.
    FontChange none{true, "NoSuchFont", "Helvetica"};
    const std::string head = "%!PS\r\nSCORE\r\n";
    const std::string defs = "/ReE { pop pop pop } def\r\n/acc [ 0/aacute ] def\r\n";
    const std::string block = "/CopyFont { } def\r\n" + defs + "% this must be here to end the file\r\n";
    const std::string reencode = "/Times-Roman /Times-Roman acc ReE\r\n";
    // Here the body of ReE names rncsmdict, so having ReE itself in front of "g SCORE" is not
    // enough: that dictionary must be defined there too.
    const std::string usesDict = "/ReE { rncsmdict begin pop pop pop end } def\r\n/acc [ 0/aacute ] def\r\n";
    struct Case {
        std::string eps;
        bool moves;
    } cases[] = {
        {head + defs + "g SCORE\r\n0 0 m\r\n" + reencode, true},   // defined before the insertion point
        {head + "g SCORE\r\n0 0 m\r\n" + block + reencode, true},  // moved with the block
        {head + "g SCORE\r\n0 0 m\r\n" + defs + reencode, false},  // defined after it (SCORE 4.00)
        {head + "/ReE { } def\r\ng SCORE\r\n" + "/acc [ ] def\r\n" + reencode, false},  // one of the two late
        {head + "g SCORE\r\n" + reencode, false},                                       // defined nowhere
        {head + "g SCORE\r\n/acc [ ] def\r\n% this must\r\n" + reencode, false},        // an end without a block start
        // Only named before "g SCORE", defined after it.
        {head + "/acc where { pop } if /ReE where { pop } if\r\ng SCORE\r\n" + defs + reencode, false},
        // Defined before it, but undone again before it by the end or restore around the definitions.
        {head + "5 dict begin\r\n" + defs + "end\r\ng SCORE\r\n0 0 m\r\n" + reencode, false},
        {head + "/sv save def\r\n" + defs + "sv restore\r\ng SCORE\r\n0 0 m\r\n" + reencode, false},
        // A save or begin that lasts past "g SCORE" leaves them standing there.
        {head + "save\r\n" + defs + "g SCORE\r\n0 0 m\r\n" + reencode + "restore\r\n", true},
        // Defined before it, but what the definition uses only after it.
        {head + usesDict + "g SCORE\r\n/rncsmdict 12 dict def\r\n" + reencode, false},
        {head + "/rncsmdict 12 dict def " + usesDict + "g SCORE\r\n" + reencode, true},
    };
    for (const Case& c : cases) {
        auto lines = kiv::eps::splitEpsLines(c.eps);
        Prescan p = prescan(lines, none);
        ASSERT_TRUE(needsConversion(p, none)) << c.eps;
        EXPECT_EQ(movesOf(p).reencoding, c.moves) << c.eps;
        // With no font to replace, a refused move leaves nothing to convert, so both expectations
        // hang on the same flag.
        EXPECT_EQ(!leftWhole(p, movesOf(p), none), c.moves) << "nothing else to do: " << c.eps;
    }
}

// A binary or data section is copied as read: its bytes are not lines of the program.
TEST(FontFixing, BinaryAndDataSectionsKeepTheirBytes) {
    // The bytes imitate program lines: they hold a "g SCORE" and a "% this must", blanks at both
    // ends, a control byte, a byte above 127 and a line feed before a carriage return. Reading
    // them as lines would add a second insertion point, and trimming them would change the image.
    const std::string image = "  \x01{\r\n\xff  g SCORE \n\r% this must \r\n  ";
    for (const char* kind : {"Binary", "Data"}) {
        std::string section = std::string("%%Begin") + kind + ": 42\r\n" + image + "\r\n%%End" + kind + "\r\n";
        std::string eps = "%!PS\r\nSCORE\r\n%%Title: X\r\nline4\r\ng SCORE\r\n" + section +
                          "  /Times-Roman f [ 1 0 0 1 0 0] mkf sf  \r\n";
        auto lines = kiv::eps::splitEpsLines(eps);
        FontChange change{true, "Times-Roman", "Times-Bold"};
        Prescan p = prescan(lines, change);
        // Only the "g SCORE" outside the section counts. Two would block the move, as the earlier
        // cases show.
        EXPECT_EQ(p.insertionPoints, 1) << kind;
        std::string out = convert(lines, p, movesOf(p), change, "d", "t");
        EXPECT_NE(out.find(section), std::string::npos) << kind;
        // The selection after the section loses its outer blanks, so trimming still applies to
        // program lines while the section stays byte for byte.
        EXPECT_TRUE(out.ends_with(section + "/Times-Bold f [ 1 0 0 1 0 0] mkf sf\r\n")) << kind;
    }
}

// The new font is re-encoded where the old one is, unless the print re-encodes it already by then.
TEST(FontFixing, TheNewFontIsReencodedBeforeItsFirstSelection) {
    const std::string head = "%!PS\r\nSCORE\r\n/ReE { pop pop pop } def /acc [ ] def\r\ng SCORE\r\n";
    const std::string italic = "/Times-Italic /Times-Italic acc ReE\r\n",
                      roman = "/Times-Roman /Times-Roman acc ReE\r\n";
    // The "d" is written as \x64 because a plain d after \xe9 would be read as one more hex digit
    // of that escape.
    const std::string shown = "/Times-Italic f [ 1 0 0 1 0 0] mkf sf\r\n(Fr\xe9\x64\xe9ric) show\r\n";
    FontChange change{true, "Times-Italic", "Times-Roman"};
    struct Case {
        std::string eps;
        int romanReencodings;  // in the converted file
    } cases[] = {
        {head + italic + shown + roman, 2},  // its own re-encoding comes later: one is added where Times-Italic's is
        {head + roman + italic + shown, 1},  // re-encoded by then: none is added
        {head + italic + shown, 1},
    };
    for (const Case& c : cases) {
        Fixed f = fix(c.eps, change);
        ASSERT_FALSE(f.leftWhole) << c.eps;
        std::size_t firstSelection = 0, firstReencoding = 0;
        int reencodings = 0;
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            // The counter rises only on a matching line, and the place is kept for the first match
            // alone.
            if (f.lines[i] == "/Times-Roman /Times-Roman acc ReE" && ++reencodings == 1) firstReencoding = i;
            if (f.lines[i].starts_with("/Times-Roman f ") && firstSelection == 0) firstSelection = i;
        }
        EXPECT_EQ(reencodings, c.romanReencodings) << c.eps;
        // The count alone would also accept a re-encoding that comes too late, so the order is
        // checked as well.
        EXPECT_LT(firstReencoding, firstSelection) << c.eps;
    }
}

// The mark goes after a binary or data section that holds line 4, never into it.
TEST(FontFixing, TheMarkStaysOutOfASectionThatHoldsLine4) {
    const std::string section = "%%BeginBinary: 11\r\nimage\r\nbytes\r\n%%EndBinary\r\n";
    const std::string eps = "%!PS\r\nSCORE\r\n" + section + "g SCORE\r\n/Times-Roman f [ 1 0 0 1 0 0] mkf sf\r\n";
    auto lines = kiv::eps::splitEpsLines(eps);
    FontChange change{true, "Times-Roman", "Helvetica"};
    Prescan p = prescan(lines, change);
    std::string out = convert(lines, p, movesOf(p), change, "d", "t");
    // The expected text joins the untouched section, the mark and "g SCORE", so it fails if the
    // mark lands inside the section or after the insertion point.
    EXPECT_NE(out.find("SCORE\r\n" + section + "%%Postprocessed by KivEpsFx on d at t\r\ng SCORE"), std::string::npos)
        << out;
}

TEST(FontFixing, EveryRealPrintGetsTheFontChangeWithItsReencodingInPlace) {
    // SCORE 4.00 defines "acc" and "ReE" near the end of the file, after "g SCORE" and outside any block.
    for (const char* name : {"chor005", "chopin2801", "brahms-op76n7-p1"}) {
        std::string bytes = kiv::testkit::scoreFixture(std::string(name) + ".eps");
        auto lines = kiv::eps::splitEpsLines(bytes);
        FontChange none{true, "NoSuchFont", "Helvetica"};
        Prescan p = prescan(lines, none);
        EXPECT_FALSE(p.unterminated) << name;
        EXPECT_EQ(needsConversion(p, none), !p.reencode.empty()) << name;
        if (needsConversion(p, none)) {
            // The re-encodings in these files rely on definitions that follow "g SCORE", so they
            // cannot move, and without a font to replace the file stays whole.
            EXPECT_TRUE(leftWhole(p, movesOf(p), none)) << name;
        }

        FontChange bold{true, "Times-Roman", "Times-Bold"};
        Fixed f = fix(bytes, bold);
        ASSERT_FALSE(f.leftWhole) << name;
        std::size_t reencoded = 0;
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            EXPECT_FALSE(f.lines[i].starts_with("/Times-Roman f ")) << name << " line " << i;
            if (f.lines[i].starts_with("/Times-Roman ") && f.lines[i].ends_with(" acc ReE")) {
                ++reencoded;
                // The added re-encoding must come directly after the old one. at() throws if the
                // old one is the last line, instead of reading past the end.
                EXPECT_EQ(f.lines.at(i + 1), "/Times-Bold /Times-Bold acc ReE") << name;
            }
        }
        // Compares the Times-Roman re-encodings in the output with all those the prescan found in
        // the input, so none may be lost or doubled.
        EXPECT_EQ(reencoded, p.reencode.size()) << name << ": in place";
    }
}

}  // namespace
}  // namespace kivepsfx
