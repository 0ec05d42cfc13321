// Analyze and Run of KivLedger over a selection of EPS files, without a panel:
// each file read, its lines scanned and traced, its tables analysed, then its
// analysis reported or its ledger lines rewritten. A file's output goes to the
// disk while the next file is read; its summary lines follow once it is there,
// before the next file's, and nothing is read from a file still being replaced.
#pragma once

#include "ledger_rewrite.h"
#include "ledger_scan.h"

#include "common/eps/eps_services.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivledger {

inline constexpr std::string_view kSummary = "KIVLEDGER.SUM";
inline constexpr std::string_view kTrace = "KIVWORK.TXT";

// The trace file KIVWORK.TXT, written as it goes: created empty when the run
// starts, then its lines appended in pieces of about a megabyte, and the rest
// when the run ends or stops. Only one piece is ever held in memory; lines are
// written straight into it. A trace that cannot be written ends the program.
class LedgerTrace {
public:
    explicit LedgerTrace(std::string path);
    // Room for `size` more bytes of trace text; a piece that has not that room is written first.
    char* room(std::size_t size);
    // The text now ends at `end` (within the last room given); a full piece is written.
    void wrote(const char* end);
    void add(std::string_view line);
    void write();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<char> piece_;
    std::size_t used_ = 0;
};

struct SelectionSettings {
    ScanOptions scan = {};
    bool between = false;  // the lines between the begin and end marks only
    double minHorzPixel = 0;
    RewriteSettings rewrite = {};
    bool analyzeOnly = false;
    bool numbered = false;     // each output EPSnnnnn.EPS beside its input, else over it
    std::string version = {};  // in each rewritten file's stamp, with the date and time it is rewritten
};

struct SelectionHooks {
    std::function<void(int file, int files, const std::string& path)> fileStarted = {};
    std::function<void(std::string_view step)> step = {};  // "Prescan", "Sorting lines", ... as the panel shows them
    std::function<void(int value)> bar = {};               // the progress bar set: 0 as a phase starts, 100 as it ends
    std::function<void(int percent)> progress = {};        // the share of the phase done, when it changes
    std::function<bool()> cancelled = {};                  // looked at after each line read and each rewrite step
};

struct SelectionOutcome {
    std::string lastNumbered;  // the last numbered output written; empty: none
};

// The run. Ends the program, after the outputs under way have landed, on a file
// that fails the SCORE EPS test or cannot be read, on a fault of the analysis and
// on Cancel, with the panel's messages.
SelectionOutcome runLedgerSelection(const std::vector<std::string>& names, const SelectionSettings& settings,
                                    kiv::eps::SummaryReport& summary, LedgerTrace& trace, const SelectionHooks& hooks);

}  // namespace kivledger
