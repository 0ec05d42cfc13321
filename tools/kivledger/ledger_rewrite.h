// The rewrite of one analysed EPS file: every qualified ledger line (its move
// line and its draw line) is kept as two comments and drawn anew at the
// length its rule gives, the begin/end marks no longer print, and the header
// notes the post-processing. Every other line, and every line end, stays as read.
#pragma once

#include "ledger_tables.h"

#include "common/eps/eps_lines.h"
#include "common/eps/eps_services.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivledger {

enum class LengthRule { None, Fixed, RelativePercent, RelativePlus };

struct RewriteSettings {
    LengthRule rule = LengthRule::Fixed;
    double fixedPixels = 300;  // txtFixedNumberPixels
    float percent = 110;       // txtPercent, read as a 32-bit float
    std::string percentText = "110";
    double plusMinus = 0;        // txtPlusMinus
    double graceRelation = 0.6;  // txtGrace
    bool audit = false;          // comments at column 125 on every changed line
};

// The audit form of a line: s padded so that its comment c (trimmed) ends in
// column 125, unless s is longer already; s alone without the audit.
std::string rj(std::string_view s, std::string_view c, bool audit);

struct Rewritten {
    std::string bytes;
    int adapted = 0;
};

// The header comment: "%% Post-Processing by KivLedger - <version> - <date> - <time>".
struct Stamp {
    std::string version, date, time;
};

// The rewrite's progress: `counter` counts the length of each line step as it
// is done; `shown` is called at the first step with the percent the step gives
// (-1 when it gives none) and then at each step that gives a new one, where
// the caller shows it and looks at Cancel. The Cancel flag changes only while
// events are handled, so a look at these steps sees what a look at every step would.
struct RewriteProgress {
    kiv::eps::FileProgress* counter = nullptr;
    std::function<void(int)> shown;
};

Rewritten rewriteLedgerLines(const std::vector<kiv::eps::EpsLine>& lines, const LedgerTables& t,
                             const RewriteSettings& s, const Stamp& stamp, const RewriteProgress& progress = {});

// "<folder of path>\EPS" & f in five digits & ".EPS" (f from 1).
std::string numberedOutput(std::string_view path, int f);

}  // namespace kivledger
