// KivLedger's texts about one analysed file: the report block of Analyze with
// its overlapping ledger lines, the rewrite's summary lines, and the trace
// blocks of the four tables.
#pragma once

#include "ledger_tables.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivledger {

// Phase2Analyze: the block of one file (its path as listed); ends with an empty line.
std::vector<std::string> analysisReport(const LedgerTables& t, std::string_view path, double minHorzPixel);
// checkOverlap: one line per overlapping pair of qualified ledger lines.
std::vector<std::string> overlapLines(const LedgerTables& t, double minHorzPixel);

// The trace line of one scanned EPS line, in columns: the line's number, its
// token count, the trimmed line.
std::string traceLine(std::int32_t number, std::size_t tokens, std::string_view trimmed);
// The same line with CR LF written at `out`, which has traceLineRoom(trimmed)
// bytes; gives the end of what it wrote.
constexpr std::size_t kTraceHeadRoom = 80;
constexpr std::size_t traceLineRoom(std::string_view trimmed) { return kTraceHeadRoom + trimmed.size() + 2; }
char* writeTraceLine(char* out, std::int32_t number, std::size_t tokens, std::string_view trimmed);
// The same for the lines of a file one after the other: the head of a line
// numbered one above the last is the last one's with its number counted on.
class TraceLineWriter {
public:
    char* write(char* out, std::int32_t number, std::size_t tokens, std::string_view trimmed);

private:
    void countOn();

    char head_[28];           // the head of line next_, with its token count blank
    std::size_t digits_ = 0;  // of the number in head_, from column 2
    std::int32_t next_ = -1;  // that number; -1: none
};
// The same line appended to `out`, with CR LF.
void appendTraceLine(std::string& out, std::int32_t number, std::size_t tokens, std::string_view trimmed);
// The four table blocks written after the analysis of a file.
std::vector<std::string> traceTables(const LedgerTables& t);

// The staff's default ledger-line length: Int((top - bottom) / 2.075) + 1.
std::int32_t staffDefaultLength(const Staff& s);

}  // namespace kivledger
