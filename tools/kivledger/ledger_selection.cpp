/*
 * Takes the selected files one after the other through reading, scan, analysis and then report or
 * rewrite. A rewritten file is handed over to be replaced in the background while the next one is
 * read, and its summary lines wait until the outcome is known. At most one output is under way,
 * and it is waited for before the next file adds to the summary, so the summary keeps the order of
 * the selection. The trace is gathered in a large buffer and appended to its file in pieces.
 */
#include "ledger_selection.h"

#include "ledger_analysis.h"
#include "ledger_report.h"

#include "common/date_time_text.h"
#include "common/eps/eps_sections.h"
#include "common/eps/score_eps_check.h"
#include "common/print_line.h"
#include "common/strings.h"
#include "platform/background_replace.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text_lines.h"

#include <cstring>
#include <optional>

namespace kivledger {
namespace eps = kiv::eps;
namespace platform = kiv::platform;

namespace {

constexpr std::size_t kPiece = 1 << 20;
constexpr std::size_t kSlack = 1 << 16;  // lines beyond a piece's megabyte

[[noreturn]] void traceFailed() { eps::OutputOpenError(eps::kOutputErrorNumber, std::string(kTrace)); }

std::string printed(double n) { return kiv::PrintLine().number(n).str(); }

bool sameFile(const std::string& a, const std::string& b) { return kiv::upperCase(a) == kiv::upperCase(b); }

class Selection {
public:
    Selection(const SelectionSettings& s, eps::SummaryReport& summary, LedgerTrace& trace, const SelectionHooks& hooks)
        : s_(s), summary_(summary), trace_(trace), hooks_(hooks) {}

    SelectionOutcome run(const std::vector<std::string>& names) {
        const int n = static_cast<int>(names.size());
        for (int i = 0; i < n; ++i) file(names[i], i + 1, n);
        // The last output may still be under way after the loop; without this its summary lines
        // and its name in the outcome would be lost.
        landed();
        trace_.write();
        return outcome_;
    }

private:
    // An output under way: its file, the lines it adapted, the file it replaces as it was.
    struct Output {
        std::string path;
        int adapted = 0;
        std::optional<platform::FileIdentity> replaced;
    };

    void file(const std::string& path, int i, int n) {
        if (hooks_.fileStarted) hooks_.fileStarted(i, n, path);
        bar(0);
        step("Prescan");
        // The next input may be the very file the last output is replacing. It must be finished
        // first, or the read could get the old contents.
        if (beingReplaced(path)) landed();
        // A file beyond what a print can reach is no print, and is not read.
        if (auto size = platform::fileSize(path); size && static_cast<std::uint64_t>(*size) > eps::kPrintBound)
            stop(eps::tooLargeForAPrintText(path));
        auto bytes = platform::readFileStart(path, eps::kPrintBound);
        if (!bytes) {
            landed();
            eps::InputOpenError(eps::openErrorNumber(path), path, "cmdRun");
        }
        // The lines are views into `bytes`, which must therefore live until the rewrite of this
        // file has made its own copy.
        std::vector<eps::EpsLine> lines = eps::splitEpsLines(*bytes);
        LedgerScan scan(s_.scan);
        prescan(lines, scan, static_cast<std::int64_t>(bytes->size()));
        bar(100);
        step("Sorting lines");
        LedgerTables& t = scan.tables();
        if (auto fault = analyse(t, s_.between)) stop(*fault + "\r\nFile is " + path);
        step("Matching");
        for (const std::string& line : traceTables(t)) trace_.add(line);
        step("Analysis");
        // The last file's output must be settled here, before this file adds to the summary and
        // before another output is started.
        landed();
        // Tables that ran full lack rows, so a rewrite from them would change some ledger lines
        // and miss others.
        if (t.overflowed) {
            summary_.add("File left as it is, it draws more lines than a table holds: " + path);
        } else if (s_.analyzeOnly) {
            for (std::string& line : analysisReport(t, path, s_.minHorzPixel)) summary_.add(line);
        } else {
            rewrite(path, i, lines, t, static_cast<std::int64_t>(bytes->size()));
            return;  // its summary lines once it has landed
        }
        summary_.add("");
        summary_.add("");
    }

    void prescan(const std::vector<eps::EpsLine>& lines, LedgerScan& scan, std::int64_t size) {
        eps::FileProgress progress(size);
        std::int32_t lineNumber = 0;
        TraceLineWriter traceLines;
        eps::Sections sections;
        for (const eps::EpsLine& line : lines) {
            // Only the first two lines can fail the test.
            if (++lineNumber <= 2)
                if (auto fault = eps::scoreEpsFault(lineNumber, line.text)) stop(*fault);
            std::string_view trimmed = eps::trimBlanks(line.text);
            // The bytes of a binary or data section draw nothing: no line of them is adapted.
            if (sections.holds(trimmed)) trimmed = {};
            // A line of a data section is still scanned, as empty text, so the line numbers in the
            // tables stay in step with `lines`, which the rewrite counts through.
            std::size_t tokens = scan.line(lineNumber, trimmed);
            // The writer puts the line straight into the trace's buffer: room() gives the place,
            // and wrote() must follow with the end before the trace is used again.
            trace_.wrote(traceLines.write(trace_.room(traceLineRoom(trimmed)), lineNumber, tokens, trimmed));
            if (int percent = progress.line(line.text.size()); percent >= 0) shown(percent);
            checkCancel();
        }
    }

    void rewrite(const std::string& path, int i, const std::vector<eps::EpsLine>& lines, const LedgerTables& t,
                 std::int64_t size) {
        summary_.add("Conversion of file. . . . . . . . . . . " + path);
        bar(0);
        step("Update");
        eps::FileProgress update(size);
        Stamp stamp{s_.version, kiv::dateText(platform::now()), kiv::timeText(platform::now())};
        // A cancel during the rewrite ends the run inside this call, before the output is started,
        // so the file on disk is still as it was.
        Rewritten r = rewriteLedgerLines(lines, t, s_.rewrite, stamp, {&update, [&](int percent) {
                                                                           if (percent >= 0) shown(percent);
                                                                           checkCancel();
                                                                       }});
        bar(100);
        step("[...]");
        std::string out = s_.numbered ? numberedOutput(path, i) : path;
        // The output replaces its file at once, or the file stays as it was and
        // no line of it was adapted.
        underWay_ = Output{out, r.adapted, platform::fileIdentity(out)};
        outputs_.start(out, std::move(r.bytes),
                       s_.numbered ? platform::AtLink::Replace : platform::AtLink::WriteThrough);
    }

    // The output under way is on the disk: its summary lines.
    void landed() {
        if (!underWay_) return;
        // No answer from wait() counts as not written, and the summary then gives 0 lines adapted.
        bool written = outputs_.wait().value_or(false);
        if (s_.numbered && written) outcome_.lastNumbered = underWay_->path;
        summary_.add("Number ledger lines adapted . . . . . ." + printed(written ? underWay_->adapted : 0));
        if (written)
            summary_.add("Output file created . . . . . . . . . . " + underWay_->path);
        else
            summary_.add("Output file not written . . . . . . . . " + underWay_->path);
        summary_.add("");
        summary_.add("");
        // Several places call this function to be sure; once reset, a further call does nothing.
        underWay_.reset();
    }

    // The names are compared without regard to case. The identity also finds the same file under
    // another path, and a path that has none does not match.
    bool beingReplaced(const std::string& path) const {
        return underWay_ && (sameFile(underWay_->path, path) ||
                             (underWay_->replaced && underWay_->replaced == platform::fileIdentity(path)));
    }

    // The output under way is settled first, so that the summary tells of it, and the buffered
    // trace is written before fatal ends the run.
    [[noreturn]] void stop(const std::string& text) {
        landed();
        trace_.write();
        eps::fatal(text);
    }

    void shown(int percent) const {
        if (hooks_.progress) hooks_.progress(percent);
    }
    void checkCancel() {
        if (hooks_.cancelled && hooks_.cancelled()) stop("User canceled...");
    }
    void bar(int value) const {
        if (hooks_.bar) hooks_.bar(value);
    }
    void step(std::string_view text) const {
        if (hooks_.step) hooks_.step(text);
    }

    const SelectionSettings& s_;
    eps::SummaryReport& summary_;
    LedgerTrace& trace_;
    const SelectionHooks& hooks_;
    platform::BackgroundReplace outputs_;
    std::optional<Output> underWay_;
    SelectionOutcome outcome_;
};

}  // namespace

// The file is made empty at once, since later writes only append to it.
LedgerTrace::LedgerTrace(std::string path) : path_(std::move(path)), piece_(kPiece + kSlack) {
    if (!platform::writeLines(path_, {})) traceFailed();
}

// The pointer is good until the next call that writes or grows the buffer. With 1040000 bytes used
// and 80000 wanted, the sum 1120000 is over the buffer's 1114112, so the bytes held go to the file
// first and the line starts at 0.
char* LedgerTrace::room(std::size_t size) {
    if (used_ + size > piece_.size()) {
        write();
        if (size > piece_.size()) piece_.resize(size);
    }
    return piece_.data() + used_;
}

// `end` must lie in the place room() gave last, as the fill is worked out from it.
void LedgerTrace::wrote(const char* end) {
    used_ = static_cast<std::size_t>(end - piece_.data());
    if (used_ >= kPiece) write();
}

void LedgerTrace::add(std::string_view line) {
    char* at = room(line.size() + 2);
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    at += line.size();
    *at++ = '\r';
    *at++ = '\n';
    wrote(at);
}

void LedgerTrace::write() {
    if (used_ == 0) return;
    if (!platform::appendFile(path_, std::string_view(piece_.data(), used_))) traceFailed();
    used_ = 0;
}

SelectionOutcome runLedgerSelection(const std::vector<std::string>& names, const SelectionSettings& settings,
                                    eps::SummaryReport& summary, LedgerTrace& trace, const SelectionHooks& hooks) {
    return Selection(settings, summary, trace, hooks).run(names);
}

}  // namespace kivledger
