// The ledger-line scan of one EPS file: every line is tokenized (the lines of
// an embedded font whole) and the few PostScript forms with which SCORE draws
// horizontal lines, sets line widths and translations and shows begin/end
// marks are collected into the tables. The scan state starts anew with every
// file, so nothing of one file leaks into the next.
#pragma once

#include "ledger_tables.h"

#include "common/eps/line_tokenizer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivledger {

struct ScanOptions {
    double minStaffLine = 10000;  // longer lines are staff-line candidates
    double maxLedgerLine = 1000;  // shorter lines are ledger-line candidates
    std::string beginEndMark = "@ledger";
    bool collectMarks = false;  // "Change length of specific ledger lines"
};

class LedgerScan {
public:
    explicit LedgerScan(ScanOptions options)
        : options_(std::move(options)), markToken_("(" + options_.beginEndMark + ")") {}

    // One line as read: its number (1-based) and its trimmed text. Gives the
    // number of tokens, for the trace.
    std::size_t line(std::int32_t number, std::string_view trimmed);

    LedgerTables& tables() { return tables_; }

private:
    void classify(double x, std::int32_t number);
    template <class Row>
    bool append(std::vector<Row>& table, Row row);

    ScanOptions options_;
    std::string markToken_;        // the begin/end mark as a shown string
    kiv::eps::LineTokens tokens_;  // of the current line (every case tests at most eight)
    LedgerTables tables_;
    kiv::eps::FontState font_;
    float lineWidth_ = 0;
    float wdl_ = 0;
    std::int32_t trX_ = 0, trY_ = 0;
    std::int32_t moveX_ = 0, moveY_ = 0, moveLine_ = 0;
};

// A token that is a number (isNumericText): its value as vbVal reads it and
// that value rounded as vbCLng rounds it.
struct TokenNumber {
    double value = 0;
    std::optional<std::int32_t> rounded;
};
std::optional<TokenNumber> tokenNumber(std::string_view token);

// The horizontal lines in ascending EPS-Line, ties by ascending Left.
void sortLines(std::vector<HorizontalLine>& lines);

}  // namespace kivledger
