// The analysis of one scanned EPS file: the five-line staves among the long
// lines, the staff and level of every ledger line, the begin/end marks in
// their staves and pairs, the ledger lines left out by the marks, and the
// ledger lines of grace notes.
#pragma once

#include "ledger_scan.h"
#include "ledger_tables.h"

#include <optional>
#include <string>

namespace kivledger {

// SCORE's geometry at staff size 1.0: a staff is 1400 high, a ledger line 675 long.
inline constexpr double kStaffHeight = 1400;
inline constexpr double kLedgerLength = 675;

void establishStaves(LedgerTables& t);
void qualifyLedgers(LedgerTables& t);
// Gives the fault of the marks (the first line of the critical box), if any.
std::optional<std::string> qualifyMarks(LedgerTables& t);
void processBeginEndMarks(LedgerTables& t, bool between);
void detectGraceNotes(LedgerTables& t);

// The whole analysis in its order; a fault of the marks stops it.
std::optional<std::string> analyse(LedgerTables& t, bool between);

}  // namespace kivledger
