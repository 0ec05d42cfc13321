// The tables of one EPS file that KivLedger's scan fills and its analysis
// completes: the long horizontal lines (staff-line candidates), the short ones
// (ledger-line candidates), the begin/end marks and the staves.
#pragma once

#include <cstdint>
#include <vector>

namespace kivledger {

// A table holds at most this many rows (its count is 16-bit).
inline constexpr std::size_t kMaxRows = 32767;

struct HorizontalLine {
    std::int32_t hite = 0, left = 0, rite = 0;
    float thick = 0;
    std::int32_t trX = 0, trY = 0;
    std::int32_t epsLine = 0;  // the line of its move (1-based)
};

struct LedgerLine : HorizontalLine {
    int staff = 0;  // 0: not a qualified ledger line; staves count from 1
    int level = 0;  // -17..-1 below the staff, 1..17 above it
    bool grace = false;
};

struct Mark {
    std::int32_t x = 0, y = 0, trX = 0, trY = 0;
    int staff = 0;
    std::int32_t epsLine = 0;  // the line that shows the mark
};

struct Staff {
    std::int32_t bottom = 0, top = 0, left = 0, rite = 0, trX = 0, trY = 0, apart = 0;
};

struct LedgerTables {
    std::vector<HorizontalLine> lines;
    std::vector<LedgerLine> ledgers;
    std::vector<Mark> marks;
    std::vector<Staff> staves;
    bool overflowed = false;  // a table would have passed kMaxRows: the file is left as it is
};

}  // namespace kivledger
