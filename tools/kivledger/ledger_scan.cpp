#include "ledger_scan.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <optional>

namespace kivledger {
namespace {

bool numeric(std::string_view token) { return kiv::isNumericText(token); }

// A token's number rounded to a 32-bit whole number; nullopt when it does not fit.
std::optional<std::int32_t> rounded(std::string_view token) { return kiv::vbCLng(kiv::vbVal(token)); }

}  // namespace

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
    if (trimmed.find("%%BeginFont:") != std::string_view::npos) font_.inFont = true;
    kiv::eps::tokenize(trimmed, tokens_, &font_);
    const std::vector<std::string_view>& t = tokens_;
    switch (t.size()) {
        case 2:
            if (t[1] == "lw" && numeric(t[0])) lineWidth_ = static_cast<float>(kiv::vbVal(t[0]));
            break;
        case 3: {
            // Only a translation, a move, or a draw right after a move: the numbers of other lines are not needed.
            const bool draw = t[2] == "l" && moveLine_ == number - 1;
            if (!draw && t[2] != "tr" && t[2] != "m") break;
            if (!numeric(t[0]) || !numeric(t[1])) break;
            const double vx = kiv::vbVal(t[0]);
            const double vy = kiv::vbVal(t[1]);
            auto x = kiv::vbCLng(vx);
            auto y = kiv::vbCLng(vy);
            if (!x || !y) break;
            if (t[2] == "tr") {
                trX_ = *x;
                trY_ = *y;
            } else if (t[2] == "m") {
                moveX_ = *x;
                moveY_ = *y;
                moveLine_ = number;
            } else if (vy == moveY_) {
                classify(vx, number);
            }
            break;
        }
        case 6:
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
    HorizontalLine row{moveY_, moveX_, *rite, lineWidth_, trX_, trY_, number - 1};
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
