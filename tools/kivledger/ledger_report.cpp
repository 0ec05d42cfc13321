/*
 * Turns the tables of recognised lines into text: the analysis report with its overlaps, the trace
 * line for each input line, and the trace of the tables. The reports are built as vectors of lines
 * without line ends, with kiv::PrintLine placing items in print zones. The trace lines avoid
 * PrintLine for speed: TraceLineWriter writes the same zone layout straight into a caller's buffer
 * and keeps the text of the next line number ready between calls. Rows are numbered from 1, so p
 * and q in an overlap line match the row numbers in the ledger table of traceTables().
 */
#include "ledger_report.h"

#include "common/print_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kivledger {
namespace {

// Gives the digits without the surrounding blanks that printed() adds, for numbers that stand
// directly after an equals sign or a slash.
std::string plain(long n) { return std::to_string(n); }

// "##0.00"
std::string twoDecimals(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::string printed(double n) { return kiv::PrintLine().number(n).str(); }

}  // namespace

// Rounds down and adds 1: a height of 600 gives 289.16, then 289, then 290. A height of 0 gives 1.
// traceTables() repeats this formula for its VertDist column, so both have to change together.
std::int32_t staffDefaultLength(const Staff& s) {
    return static_cast<std::int32_t>(std::floor((s.top - s.bottom) / 2.075)) + 1;
}

// Compares each ledger line that has a staff with all others of the same staff and the same
// height. The inner loop cannot start at i + 1, because a pair is reported from its left line,
// which may stand later in the table. Two lines with equal left ends are reported twice, once from
// each side.
std::vector<std::string> overlapLines(const LedgerTables& t, double minHorzPixel) {
    std::vector<std::string> out;
    const std::vector<LedgerLine>& l = t.ledgers;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].staff == 0) continue;
        for (std::size_t j = 0; j < l.size(); ++j) {
            if (j == i || l[j].staff != l[i].staff || l[j].hite != l[i].hite) continue;
            // The minimum distance widens the line to the right, so near misses count too. With a
            // line from 100 to 200 and a minimum of 20, another starting at 215 is reported and
            // one starting at 225 is not.
            if (!(l[i].left <= l[j].left && l[j].left <= l[i].rite + minHorzPixel)) continue;
            // Level and pixels describe line i, while Par3 is taken from the left end of line j.
            out.push_back(
                kiv::PrintLine()
                    .text("Ledger line overlap in staff " + plain(l[i].staff))
                    .zone()
                    .text("level=" + plain(l[i].level))
                    .zone()
                    .text("pixels=" + plain(l[i].rite - l[i].left))
                    .zone()
                    .text("Par3= " + twoDecimals(l[j].left / 150.0))
                    .zone()
                    .text("L/R(p=" + plain(static_cast<long>(i) + 1) + ")=" + plain(l[i].left) + "/" + plain(l[i].rite))
                    .zone()
                    .text("L/R(q=" + plain(static_cast<long>(j) + 1) + ")=" + plain(l[j].left) + "/" + plain(l[j].rite))
                    .str());
        }
    }
    return out;
}

std::vector<std::string> analysisReport(const LedgerTables& t, std::string_view path, double minHorzPixel) {
    std::vector<std::string> out{"Analysis of ledger lines for file . . . " + std::string(path), ""};
    for (std::string& line : overlapLines(t, minHorzPixel)) out.push_back(std::move(line));
    // Both extremes start at 0, the value they keep without ledger lines. Levels of 1 to 3 only
    // therefore give a lowest level of 0.
    int count = 0, highest = 0, lowest = 0;
    for (const LedgerLine& l : t.ledgers) {
        // Lines with staff 0 are left out here just as in overlapLines(), so the count agrees with
        // the lines examined for overlaps.
        if (l.staff == 0) continue;
        ++count;
        highest = std::max(highest, l.level);
        lowest = std::min(lowest, l.level);
    }
    out.push_back("Number of staves. . . . . . . . . . . ." + printed(static_cast<double>(t.staves.size())));
    out.push_back("Number of ledger lines. . . . . . . . ." + printed(count));
    out.push_back("Highest ledger line level . . . . . . ." + printed(highest));
    out.push_back("Lowest ledger line level. . . . . . . ." + printed(lowest));
    out.push_back("");
    return out;
}

namespace {

// A whole number as a printed item in its print zone: a blank for its sign
// when it is not negative, the digits, one blank, then blanks up to the next
// zone (PrintLine's number and zone for whole numbers, without the general
// number formatting: a trace line is written for every line of every file).
// `at` is where the item starts in `line`, which holds the line from its start.
char* zonedNumber(char* line, char* at, long long n) {
    if (n >= 0) *at++ = ' ';
    at = std::to_chars(at, at + 24, n).ptr;
    *at++ = ' ';
    auto written = static_cast<std::size_t>(at - line);
    // The padding is at least one blank and at most a whole zone. With zones of 14, the number 42
    // at the line start takes 4 characters and gets 10 blanks; a number of 12 digits fills all 14
    // and gets 14 more, so the next item starts at 28.
    std::size_t pad = kiv::kPrintZoneWidth - written % kiv::kPrintZoneWidth;
    std::memset(at, ' ', pad);
    return at + pad;
}

}  // namespace

// Adds 1 to the decimal text in head_, whose digits stand at positions 1 to digits_ after the
// sign's blank. For 199 the two nines become zeros and the 1 becomes 2; for 99 the loop reaches
// position 0 and the text becomes 100. A 32-bit number has at most 10 digits, so the text stays
// inside the first zone.
void TraceLineWriter::countOn() {
    std::size_t at = digits_;
    while (at > 0 && head_[at] == '9') head_[at--] = '0';
    if (at > 0) {
        ++head_[at];
        return;
    }
    // 9...9 becomes 10...0: one digit more.
    head_[1] = '1';
    head_[++digits_] = '0';
}

char* TraceLineWriter::write(char* out, std::int32_t number, std::size_t tokens, std::string_view trimmed) {
    // The usual line: each number with its blanks fills exactly one zone.
    constexpr long long kFitsAZone = 100'000'000'000;  // 11 digits and a blank each side leave a blank to pad
    static_assert(kiv::kPrintZoneWidth == 14 && kTraceHeadRoom >= 2 * (24 + kiv::kPrintZoneWidth));
    static_assert(sizeof head_ == 2 * kiv::kPrintZoneWidth);
    char* end;
    // A negative number, or a token count of 12 digits or more, breaks the fixed layout of two
    // zones and takes the slower route below.
    if (number >= 0 && static_cast<long long>(tokens) >= 0 && static_cast<long long>(tokens) < kFitsAZone) {
        // Consecutive numbers find their head already made by the previous call. Any other number
        // rebuilds it, and the whole head is blanked first so that no digits of a longer number
        // remain.
        if (number != next_) {
            std::memset(head_, ' ', sizeof head_);
            digits_ = static_cast<std::size_t>(std::to_chars(head_ + 1, head_ + kiv::kPrintZoneWidth - 1, number).ptr -
                                               (head_ + 1));
        }
        // Copies both zones at once. The second zone of head_ is kept blank, so only the digits of
        // the token count have to be put in after this.
        std::memcpy(out, head_, sizeof head_);
        // The next line's head is made now, while this one is written: a head
        // read whole right after its digits were stored a byte at a time waits
        // for those stores.
        if (number < std::numeric_limits<std::int32_t>::max()) {
            countOn();
            next_ = number + 1;
        } else {
            next_ = -1;
        }
        if (tokens < 10)  // most lines
            out[kiv::kPrintZoneWidth + 1] = static_cast<char>('0' + tokens);
        else
            std::to_chars(out + kiv::kPrintZoneWidth + 1, out + 2 * kiv::kPrintZoneWidth - 1,
                          static_cast<long long>(tokens));
        end = out + sizeof head_;
    } else {
        next_ = -1;
        // Two numbers of at most 20 digits each, a sign, two blanks and a zone's padding.
        end = zonedNumber(out, out, number);
        end = zonedNumber(out, end, static_cast<long long>(tokens));
    }
    // An empty view may hold a null pointer, which memcpy must not be given even for a length of
    // 0.
    if (!trimmed.empty()) std::memcpy(end, trimmed.data(), trimmed.size());
    end += trimmed.size();
    *end++ = '\r';
    *end++ = '\n';
    // Points just past the CR LF. No closing zero is written, so the caller has to take the length
    // from this pointer.
    return end;
}

// Uses a new writer for each call, so nothing is carried over between lines. For a run of
// consecutive numbers one TraceLineWriter kept by the caller saves rebuilding the head.
char* writeTraceLine(char* out, std::int32_t number, std::size_t tokens, std::string_view trimmed) {
    return TraceLineWriter().write(out, number, tokens, trimmed);
}

void appendTraceLine(std::string& out, std::int32_t number, std::size_t tokens, std::string_view trimmed) {
    std::size_t at = out.size();
    // Grows the string to the upper limit for one line, and the second resize cuts it back to what
    // was written. The data pointer is taken only after this step, since growing may move the
    // buffer.
    out.resize(at + traceLineRoom(trimmed));
    char* end = writeTraceLine(out.data() + at, number, tokens, trimmed);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string traceLine(std::int32_t number, std::size_t tokens, std::string_view trimmed) {
    std::string line;
    appendTraceLine(line, number, tokens, trimmed);
    // Drops the CR LF that write() puts at the end.
    line.resize(line.size() - 2);
    return line;
}

namespace {

// A line in columns: each item at the next column boundary; an empty item leaves its column blank.
struct Columns {
    kiv::PrintLine line;
    bool first = true;
    // Moves to the next zone before each item but the first, so an empty text still uses up its
    // column.
    Columns& next() {
        if (!first) line.zone();
        first = false;
        return *this;
    }
    Columns& text(std::string_view s) {
        next().line.text(s);
        return *this;
    }
    Columns& number(double n, kiv::Precision p = kiv::Precision::Double) {
        next().line.number(n, p);
        return *this;
    }
    Columns& boolean(bool b) { return text(b ? "True" : "False"); }
    std::string str() const { return line.str(); }
};

// A line with a single blank separates the table from what stands before it. The empty names at
// the start of a column list stand over the row number and the row's tag.
std::vector<std::string> heading(std::string_view title, std::initializer_list<std::string_view> columns) {
    Columns c;
    for (std::string_view column : columns) c.text(column);
    return {" ", std::string(title), c.str()};
}

void append(std::vector<std::string>& out, std::vector<std::string> more) {
    for (std::string& line : more) out.push_back(std::move(line));
}

}  // namespace

// Each row has to supply as many items as its heading has columns, in the same order, or the
// values slide under the wrong names.
std::vector<std::string> traceTables(const LedgerTables& t) {
    std::vector<std::string> out;
    append(out, heading("Horizontal (staff) lines", {"", "", "Hite", "Left", "Rite", "Thick", "EPS-Line"}));
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        const HorizontalLine& h = t.lines[i];
        out.push_back(Columns()
                          .number(static_cast<double>(i + 1))
                          .text("HLine")
                          .number(h.hite)
                          .number(h.left)
                          .number(h.rite)
                          .number(h.thick, kiv::Precision::Single)
                          .number(h.epsLine)
                          .str());
    }
    append(out, heading("Ledger lines", {"", "", "Hite", "Left", "Rite", "Thick", "EPS-Line", "Staff", "Level",
                                         "PixWid", "StafVsiz", "VertDist ", "Grace"}));
    for (std::size_t i = 0; i < t.ledgers.size(); ++i) {
        const LedgerLine& l = t.ledgers[i];
        double v = 1;
        // Staff numbers count from 1, hence the index staff - 1. A line with staff 0 or a number
        // beyond the table keeps the value 1 instead of reading outside the vector.
        if (l.staff > 0 && l.staff <= static_cast<int>(t.staves.size()))
            v = std::floor((t.staves[l.staff - 1].top - t.staves[l.staff - 1].bottom) / 2.075) + 1;
        // The empty text holds the place of the StafVsiz column, so that v lands under VertDist.
        out.push_back(Columns()
                          .number(static_cast<double>(i + 1))
                          .text("LLine")
                          .number(l.hite)
                          .number(l.left)
                          .number(l.rite)
                          .number(l.thick, kiv::Precision::Single)
                          .number(l.epsLine)
                          .number(l.staff)
                          .number(l.level)
                          .number(l.rite - l.left)
                          .text("")
                          .number(v)
                          .boolean(l.grace)
                          .str());
    }
    // The last column name is wider than a zone; standing at the end, it pushes no other name out
    // of place.
    append(out, heading("Staves", {"", " ", "gvSTbottom", "gvSTtop", "gvSTleft", "gvSTrite", "gvSTapart",
                                   "gvSTtop  - gvSTbottom"}));
    for (std::size_t i = 0; i < t.staves.size(); ++i) {
        const Staff& s = t.staves[i];
        out.push_back(Columns()
                          .number(static_cast<double>(i + 1))
                          .text("ST")
                          .number(s.bottom)
                          .number(s.top)
                          .number(s.left)
                          .number(s.rite)
                          .number(s.apart)
                          .number(s.top - s.bottom)
                          .str());
    }
    // These rows carry no tag after the row number, so the heading starts with one empty name
    // instead of two.
    append(out, heading("Maxima", {"", "MAx", "MAy", "Staff", "EPS-Line"}));
    for (std::size_t i = 0; i < t.marks.size(); ++i) {
        const Mark& m = t.marks[i];
        out.push_back(Columns()
                          .number(static_cast<double>(i + 1))
                          .number(m.x)
                          .number(m.y)
                          .number(m.staff)
                          .number(m.epsLine)
                          .str());
    }
    return out;
}

}  // namespace kivledger
