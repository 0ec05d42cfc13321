/*
 * Builds the rewritten text of one EPS file in a single forward pass. The ledger and mark tables
 * are first cut down to one row per EPS line and sorted, so two cursors can move along with the
 * lines and tell which need changing. Lines kept as they are go out as runs of the file's own
 * bytes; a ledger line takes its move line and the line after it in one step. The length comes
 * from the settings and, under the relative rules, from the staff. The line views and the tables
 * must stay unchanged during the call.
 */
#include "ledger_rewrite.h"

#include "ledger_report.h"

#include "common/eps/eps_sections.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace kivledger {
namespace eps = kiv::eps;

std::string rj(std::string_view s, std::string_view c, bool audit) {
    std::string line(s);
    if (!audit) return line;
    std::string_view comment = eps::trimBlanks(c);
    // With 20 characters of s and 30 of comment, 75 blanks go between them. At 125 or more
    // together the comment follows s without a blank.
    if (line.size() + comment.size() < 125) line.append(125 - line.size() - comment.size(), ' ');
    return line + std::string(comment);
}

std::string numberedOutput(std::string_view path, int f) {
    std::size_t slash = path.rfind('\\');
    std::string folder(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1));
    char number[16];
    std::snprintf(number, sizeof number, "%05d", f);
    return folder + "EPS" + number + ".EPS";
}

namespace {

long rounded(double v) { return static_cast<long>(kiv::roundHalfEven(v)); }

struct NewLength {
    long length;
    std::string note;
};

// k.staff counts from 1 and must not be 0 here, as it picks the staff. LengthRule::None must not
// come here either: it would be worked as the plus-minus rule.
NewLength newLength(const LedgerLine& k, const LedgerTables& t, const RewriteSettings& s) {
    if (s.rule == LengthRule::Fixed) {
        long len = rounded(s.fixedPixels);
        if (k.grace) len = rounded(static_cast<double>(len) * s.graceRelation);
        return {len, " % KivLedger - Modified to fixed length" + std::to_string(len)};
    }
    double d = staffDefaultLength(t.staves[k.staff - 1]);
    // The grace factor is applied and rounded before the rule's own change. A staff 1000 high has
    // the default length 481 + 1 = 482; a grace line gets 482 * 0.6 = 289.2, so 289, which 110
    // percent makes 318 and plus 20 makes 309.
    if (k.grace) d = static_cast<double>(rounded(d * s.graceRelation));
    if (s.rule == LengthRule::RelativePercent) {
        long len = rounded(static_cast<double>(s.percent * static_cast<float>(d) / 100.0f));
        return {len, " % KivLedger - Modified to relative " + s.percentText + "% length" + std::to_string(len)};
    }
    long len = rounded(d + s.plusMinus);
    return {len, " % KivLedger - Modified to relative +- length" + std::to_string(len)};
}

}  // namespace

namespace {

// The first row of each EPS line of a table, in ascending line order.
template <class Row>
std::vector<std::pair<std::int32_t, const Row*>> firstByLine(const std::vector<Row>& rows, bool (*wanted)(const Row&)) {
    std::vector<std::pair<std::int32_t, const Row*>> first;
    for (const Row& r : rows)
        if (wanted(r)) first.emplace_back(r.epsLine, &r);
    std::stable_sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    first.erase(
        std::unique(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        first.end());
    return first;
}

// The rows of one EPS line, taken in ascending line order.
template <class Row>
class RowCursor {
public:
    explicit RowCursor(std::vector<std::pair<std::int32_t, const Row*>> rows) : rows_(std::move(rows)) {}
    // The row of line `n`, or nullptr; `n` only grows from call to call.
    const Row* at(std::int32_t n) {
        while (next_ < rows_.size() && rows_[next_].first < n) ++next_;
        return next_ < rows_.size() && rows_[next_].first == n ? rows_[next_].second : nullptr;
    }
    // The next line at or after `n` that holds a row.
    std::int32_t nextFrom(std::int32_t n) {
        while (next_ < rows_.size() && rows_[next_].first < n) ++next_;
        // With no row left the largest 32-bit number is given, so the test against the current
        // line fails from then on.
        return next_ < rows_.size() ? rows_[next_].first : std::numeric_limits<std::int32_t>::max();
    }

private:
    std::vector<std::pair<std::int32_t, const Row*>> rows_;
    std::size_t next_ = 0;
};

}  // namespace

Rewritten rewriteLedgerLines(const std::vector<eps::EpsLine>& lines, const LedgerTables& t, const RewriteSettings& s,
                             const Stamp& stamp, const RewriteProgress& progress) {
    // The first qualified ledger row and the first mark row of each EPS line.
    RowCursor<LedgerLine> ledgers(firstByLine<LedgerLine>(t.ledgers, [](const LedgerLine& l) { return l.staff != 0; }));
    RowCursor<Mark> marks(firstByLine<Mark>(t.marks, [](const Mark&) { return true; }));
    // Inserted lines end as the file's lines do.
    const std::string_view end = !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";

    Rewritten out;
    if (!lines.empty()) {
        const eps::EpsLine& last = lines.back();
        // This difference is right only if the line texts lie in one buffer in file order. An
        // eighth more and 256 bytes are set aside for inserted text: 800000 bytes reserve 900256.
        auto bytes = static_cast<std::size_t>(last.text.data() + last.text.size() - lines.front().text.data());
        out.bytes.reserve(bytes + bytes / 8 + 256);
    }
    // Lines kept as they are go out as runs of the file's bytes: a run grows
    // while each line follows the last one in the file, and is written before
    // anything else is.
    const char* runStart = nullptr;
    const char* runEnd = nullptr;
    auto flush = [&] {
        if (runStart != runEnd) out.bytes.append(runStart, runEnd);
        runStart = runEnd = nullptr;
    };
    auto keep = [&](const eps::EpsLine& line) {
        if (line.text.data() != runEnd || runEnd == nullptr) {
            flush();
            runStart = line.text.data();
        }
        runEnd = line.text.data() + line.text.size();
        if (!line.end.empty()) {
            if (line.end.data() != runEnd) {
                flush();  // the run holds the line's text
                out.bytes.append(line.end);
                return;
            }
            runEnd = line.end.data() + line.end.size();
        }
    };
    auto write = [&](std::string_view text, std::string_view lineEnd) {
        flush();
        out.bytes.append(text).append(lineEnd);
    };
    bool first = true;
    auto perLine = [&](std::size_t length) {
        // Without a counter `shown` is not called at all, so a caller that looks at Cancel there
        // must give one.
        if (progress.counter == nullptr) return;
        int percent = progress.counter->line(length);
        if (percent >= 0 || first) {
            first = false;
            if (progress.shown) progress.shown(percent);
        }
    };
    std::int32_t nextLedger = ledgers.nextFrom(1), nextMark = marks.nextFrom(1);
    eps::Sections sections;  // their bytes are copied as read
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const eps::EpsLine& line = lines[i];
        std::int32_t n = static_cast<std::int32_t>(i + 1);
        const bool data = sections.holds(eps::trimBlanks(line.text));
        if (data || (n != nextLedger && n != nextMark)) {
            // The common line: no row of either table.
            if (!data && line.text.size() == 13 && line.text == "%%EndComments")
                write("%% Post-Processing by KivLedger - " + stamp.version + " - " + stamp.date + " - " + stamp.time,
                      end);
            keep(line);
            perLine(line.text.size());
            continue;
        }
        const LedgerLine* ledger = ledgers.at(n);
        // A qualified move line as the file's last line has no draw line to replace.
        bool adapt = ledger != nullptr && s.rule != LengthRule::None && i + 1 < lines.size();
        if (!adapt) {
            const Mark* mark = marks.at(n);
            if (ledger == nullptr && mark != nullptr) {
                const Mark& m = *mark;
                // The new line still moves, saves and shows, but with one blank as its text: the
                // mark no longer prints, and a restore further on still finds its save. The
                // original line follows as a comment.
                write(rj("     " + std::to_string(m.x) + "  " + std::to_string(m.y) + " m save ( ) show",
                         " % KivLedger - dummy text ", s.audit),
                      end);
                write(std::string(1, '%').append(rj(line.text, " % KivLedger - BeginEndMark ", s.audit)), line.end);
            } else {
                if (ledger == nullptr && line.text == "%%EndComments")
                    write(
                        "%% Post-Processing by KivLedger - " + stamp.version + " - " + stamp.date + " - " + stamp.time,
                        end);
                keep(line);
            }
            perLine(line.text.size());
            // Both cursors go past this line at once, so the quick test at the top of the loop is
            // right for the next one.
            nextLedger = ledgers.nextFrom(n + 1);
            nextMark = marks.nextFrom(n + 1);
            continue;
        }
        const LedgerLine& k = *ledger;
        const eps::EpsLine& draw = lines[++i];
        write(std::string(1, '%').append(rj(line.text, " % KivLedger - original 'm' of ledger line ", s.audit)),
              line.end);
        // The draw line may be the file's last and have no end of its own, so this comment takes
        // the common end and the new draw line below gets the original one.
        write(std::string(1, '%').append(rj(draw.text, " % KivLedger - original 'l' of ledger line ", s.audit)), end);
        // The new line keeps the old middle. Left 1000 and right 1481 give 1240; a length of 318
        // gives a half of 159 and a line from 1081 to 1399.
        std::int32_t centre = (k.left + k.rite) / 2;
        NewLength len = newLength(k, t, s);
        // Ties go to the even number and both halves are equal, so an odd length shifts by one:
        // 265 gives 132 on each side, 264 drawn.
        long half = rounded(static_cast<double>(len.length) / 2.0);
        std::string moveLine =
            rj("  " + std::to_string(centre - half) + " " + std::to_string(k.hite) + " m", len.note, s.audit);
        write(moveLine, end);
        write(rj("  " + std::to_string(centre + half) + " " + std::to_string(k.hite) + " l", len.note, s.audit),
              draw.end);
        ++out.adapted;
        perLine(moveLine.size());
        // `i` now stands at the draw line, whose number is i + 1, so the search goes on at i + 2.
        nextLedger = ledgers.nextFrom(static_cast<std::int32_t>(i + 2));
        nextMark = marks.nextFrom(static_cast<std::int32_t>(i + 2));
    }
    flush();
    return out;
}

}  // namespace kivledger
