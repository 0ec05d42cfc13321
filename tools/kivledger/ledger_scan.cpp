/*
 * Turns one line at a time into table rows, picked by the number of tokens and the words among
 * them. The last move, the translation and the line width are kept between calls and copied into a
 * row when it is made. The lines must therefore come in file order, numbered one by one, or a draw
 * would not be matched with the move before it.
 */
#include "ledger_scan.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <optional>

namespace kivledger {
namespace {

// A token's number rounded to a 32-bit whole number; nullopt when it does not fit.
std::optional<std::int32_t> rounded(std::string_view token) { return kiv::vbCLng(kiv::vbVal(token)); }

}  // namespace

std::optional<TokenNumber> tokenNumber(std::string_view token) {
    // SCORE writes its coordinates as whole numbers: an optional "-" and at
    // most nine digits are read here; every other text as vbVal reads it.
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view digits = token.substr(negative ? 1 : 0);
    // Nine digits reach at most 999999999, which fits in 32 bits; ten might not. The text -120 is
    // built up as 1, 12, 120 and then negated.
    if (!digits.empty() && digits.size() <= 9) {
        std::int32_t magnitude = 0;
        bool whole = true;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                whole = false;
                break;
            }
            magnitude = magnitude * 10 + (c - '0');
        }
        if (whole) {
            // "-0" reads as -0, as vbVal reads it.
            double value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
            return TokenNumber{value, negative ? -magnitude : magnitude};
        }
    }
    // Text that is no number gives nothing at all, while a number too large for 32 bits gives its
    // value with `rounded` empty, so a caller that needs the whole number must test both.
    if (!kiv::isNumericText(token)) return std::nullopt;
    double value = kiv::vbVal(token);
    return TokenNumber{value, kiv::vbCLng(value)};
}

// A full table drops the row and raises the flag. The tables are then incomplete, and the
// selection leaves such a file as it is.
template <class Row>
bool LedgerScan::append(std::vector<Row>& table, Row row) {
    if (table.size() >= kMaxRows) {
        tables_.overflowed = true;
        return false;
    }
    table.push_back(row);
    return true;
}

std::size_t LedgerScan::line(std::int32_t number, std::string_view trimmed) {
    constexpr std::string_view kBeginFont = "%%BeginFont:";
    // Set before the tokenizer is called, so that it gets the font state with this very line.
    if (trimmed.size() >= kBeginFont.size() && trimmed.find(kBeginFont) != std::string_view::npos) font_.inFont = true;
    kiv::eps::tokenize(trimmed, tokens_, &font_);
    const kiv::eps::LineTokens& t = tokens_;
    switch (t.size()) {
        case 2:
            if (t[1] == "lw")
                if (auto width = tokenNumber(t[0])) lineWidth_ = static_cast<float>(width->value);
            break;
        case 3: {
            // Only a translation, a move, or a draw right after a move: the numbers of other lines are not needed.
            const bool draw = t[2] == "l" && moveLine_ == number - 1;
            if (!draw && t[2] != "tr" && t[2] != "m") break;
            const auto nx = tokenNumber(t[0]);
            if (!nx) break;
            const auto ny = tokenNumber(t[1]);
            if (!ny || !nx->rounded || !ny->rounded) break;
            const double vx = nx->value;
            const double vy = ny->value;
            if (t[2] == "tr") {
                trX_ = *nx->rounded;
                trY_ = *ny->rounded;
            } else if (t[2] == "m") {
                moveX_ = *nx->rounded;
                moveY_ = *ny->rounded;
                moveLine_ = number;
            } else if (vy == moveY_) {
                classify(vx, number);
            }
            break;
        }
        case 6:
            // With the mark @ledger this takes a line such as 120 340 m save (@ledger) show.
            if (options_.collectMarks && t[2] == "m" && t[3] == "save" && t[5] == "show" && t[4] == markToken_) {
                auto x = rounded(t[0]);
                auto y = rounded(t[1]);
                if (x && y) append(tables_.marks, Mark{*x, *y, trX_, trY_, 0, number});
            }
            if (t[0] == "/size" && t[2] == "def" && t[3] == "/wdl" && t[5] == "def")
                wdl_ = static_cast<float>(kiv::vbVal(t[4]));
            break;
        case 7:
            if (t[0] == "size" && t[1] == "dup" && t[2] == "scale" && t[3] == "wdl" && t[4] == "lw" &&
                t[6] == "setlinejoin")
                lineWidth_ = wdl_;
            break;
        case 8:
            if (t[6] == "wdl" && t[7] == "lw") lineWidth_ = wdl_;
            break;
        default: break;
    }
    return t.size();
}

void LedgerScan::classify(double x, std::int32_t number) {
    double length = x - moveX_;
    auto rite = kiv::vbCLng(x);
    if (!rite) return;
    // number - 1 is the move line, and the rewrite later finds the row by that line.
    HorizontalLine row{moveY_, moveX_, *rite, lineWidth_, trX_, trY_, number - 1};
    // Both limits are lowered by one: with 10000 and 1000 a length over 9999 is a staff line and
    // one under 999 a ledger line. A length from 999 to 9999 goes into neither table.
    if (length > options_.minStaffLine - 1)
        append(tables_.lines, row);
    else if (length < options_.maxLedgerLine - 1)
        append(tables_.ledgers, LedgerLine{row});
}

void sortLines(std::vector<HorizontalLine>& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const HorizontalLine& a, const HorizontalLine& b) {
        return a.epsLine != b.epsLine ? a.epsLine < b.epsLine : a.left < b.left;
    });
}

}  // namespace kivledger
